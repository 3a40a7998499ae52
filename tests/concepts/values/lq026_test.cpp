// LQ026, allowance per day under a salary cap. The fixture's employee E1 (8 hours a day, 240 a
// month, June 2026), here 15 days a period (120 hours), a legal transport subsidy of 100,000 a
// month for 2026, a legal minimum salary of 1,200,000 and the concept's value field 1500 (15
// days): the period amount is 100,000 x 8 / 240 x 15 = 50,000.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/values/lq026/lq026.h"
#include "concepts/values/values_fixture.h"
#include "platform/data/tables/payroll.h"

namespace tobra::concepts {
namespace {

class Lq026Test : public ValuesTest {
 protected:
  Lq026Test() : ValuesTest("LQ026") {}
  void SetUp() override {
    ValuesTest::SetUp();
    test::periodAndItsMonth(rt::date(6, 1, 2026), rt::date(6, 30, 2026));
    TNM.DIAS_P = 15;
    VSY.SAL_MIN_LEGA = 1200000;
    GLO.TAB_C.Valor = 1500;
    GLO.W_VLR_P = 0;
    GLO.W_HRS_P = 0;
    test::groupingMember("HB", "0001");
  }
  static void subsidy(double amount) {
    test::exec("INSERT INTO ESSO (ANO, CLAVE, VALOR) VALUES ('2026', 'SUBTRANSP', " +
               std::to_string(amount) + ")");
  }
};

struct Case {
  const char* name;
  std::vector<Var> vars;
  double hourlySalary = 10000;  // the monthly salary is 240 times it
  double hours = 120;           // the hours of grouping HB in the run
  double value = 0;             // 0: nothing posted
  double postedHours = 0;
};

// Each case on the defaults "Ctl_min" "N" (no cap unless the case sets it) and "TpBaseLq" "HB"
// (the hours of grouping HB counted). By hand:
// - 96 of 120 hours: 50,000 x 96 / 120 = 40,000 and 96 hours; the full 120: 50,000.
// - the cap of a blank kind and number: 2 legal minimum salaries, 2,400,000: a salary of exactly
//   2,400,000 is not paid, 2,160,000 is.
// - "NSalTope" 150 in hundredths: 1.5 minimum salaries, 1,800,000: 2,160,000 is not paid,
//   1,680,000 is.
// - "var" with "VlrTope" 0: no cap, 3,600,000 paid; "varsys" with slot 1 holding 3: 3,600,000,
//   so a salary of 3,600,000 is not paid; "varsys" with slot 0: no cap.
// - "HR": 120 less 24 hours to subtract: 96 hours, 40,000; 130 to subtract: no hours, nothing.
// - "HL" with "DiasLab" "D": June 2026 has 4 Sundays, 26 days x 8 = 208 hours of 120 hours of a
//   full period: 50,000 x 208 / 120 = 86,666.67 (the full-period hours with "TpBaseCtl" "F" and
//   "BaseCtl" 240: 43,333.33).
// - a refused conditioner ("N_Con_Per" 2, its conditioner blank), "RestVac" blank or not:
//   nothing; "RestVac" "E" with the employee not on vacation: nothing.
// - "TpPromedio" "A" without "AgrPromedio": not paid, with the row.
TEST_F(Lq026Test, AllowanceUnderTheCap) {
  const std::vector<Case> cases{
      {"96 of 120 hours", {}, 10000, 96, 40000, 96},
      {"the full period", {}, 10000, 120, 50000, 120},
      {"salary at the cap", {{"Ctl_min", ""}}, 10000, 120, 0, 0},
      {"salary under the cap", {{"Ctl_min", ""}}, 9000, 120, 50000, 120},
      {"1.5 minimums, above", {{"Ctl_min", ""}, {"NSalTope", "150"}, {"DivNSalTope", "S"}}, 9000,
       120, 0, 0},
      {"1.5 minimums, under", {{"Ctl_min", ""}, {"NSalTope", "150"}, {"DivNSalTope", "S"}}, 7000,
       120, 50000, 120},
      {"var 0", {{"Ctl_min", "S"}, {"SalariosTope", "var"}, {"VlrTope", "0"}}, 15000, 120, 50000,
       120},
      {"varsys 3", {{"Ctl_min", "S"}, {"SalariosTope", "varsys"}, {"N_Var_Sys", "1"}}, 15000, 120,
       0, 0},
      {"varsys under", {{"Ctl_min", "S"}, {"SalariosTope", "VarSys"}, {"N_Var_Sys", "1"}}, 14000,
       120, 50000, 120},
      {"varsys slot 0", {{"Ctl_min", "S"}, {"SalariosTope", "varsys"}}, 15000, 120, 50000, 120},
      {"Ctl_min n", {{"Ctl_min", "n"}}, 15000, 120, 50000, 120},
      {"HR 24", {{"TpBaseLq", "hr"}}, 10000, 24, 40000, 96},
      {"HR 130", {{"TpBaseLq", "HR"}}, 10000, 130, 0, 0},
      {"HL Sundays", {{"TpBaseLq", "HL"}, {"DiasLab", "D"}}, 10000, 0, 50000.0 * 208 / 120, 208},
      {"HL, fixed full period", {{"TpBaseLq", "HL"}, {"DiasLab", "D"}, {"TpBaseCtl", "F"},
                                 {"BaseCtl", "240"}},
       10000, 0, 50000.0 * 208 / 240, 208},
      {"refused conditioner", {{"N_Con_Per", "2"}}, 10000, 120, 0, 0},
      {"refused conditioner, RestVac", {{"N_Con_Per", "2"}, {"RestVac", "I"}}, 10000, 120, 0, 0},
      {"RestVac E, not on vacation", {{"RestVac", "E"}}, 10000, 120, 0, 0},
      {"no salary grouping", {{"Ctl_min", ""}, {"TpPromedio", "A"}}, 10000, 120, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    subsidy(100000);
    VSY.VAR_SYS_01 = 3;
    GLO.W_SALH_ACT = c.hourlySalary;
    test::movementOfTheRun("0001", c.hours, 0);
    std::vector<Var> list = c.vars;
    for (const Var& d : std::vector<Var>{{"Ctl_min", "N"}, {"TpBaseLq", "HB"}}) {
      bool given = false;
      for (const Var& v : list) given = given || v.name == d.name;
      if (!given) list.push_back(d);
    }
    vars(list);
    vars({{"Agrup_Cpt_BH", "HB", "Ag"}});
    LQ026();
    if (c.value == 0) {
      EXPECT_TRUE(test::postedMovements().empty());
    } else {
      test::expectMovements({{"0700", c.postedHours, c.value}}, 1e-6);
    }
    if (std::string(c.name) == "no salary grouping") {
      EXPECT_EQ(tracesWith("Indico promedio por A agrupacion y no indico la Agrupacio AgrPromedio "
                           "para el empleado E1 Concepto 0700"),
                1);
    }
  }
}

// The employee grouping G1 of the entry: E1 has the row of datum D1. "Pm1Ps1" "I" pays members
// only, any other value pays only those without a row; "Pm1Ps2" "D" also asks for the entry's
// datum.
TEST_F(Lq026Test, EmployeeGroupingBothWays) {
  struct Filter {
    const char* name;
    const char* pm1ps1;
    const char* pm1ps2;
    const char* datum;
    bool paid;
  };
  for (const Filter& f : std::vector<Filter>{{"members, a member", "I", "", "D9", true},
                                             {"members, datum asked", "I", "D", "D9", false},
                                             {"members, datum matches", "I", "D", "D1", true},
                                             {"non-members, a member", "", "", "D1", false},
                                             {"non-members, datum differs", "X", "D", "D9", true}}) {
    SCOPED_TRACE(f.name);
    startOver();
    subsidy(100000);
    test::exec("INSERT INTO OGR (OFICIO, AGRUPACION, DATO) VALUES ('E1', 'G1', 'D1')");
    GLO.TAB_C.Agrup_Trab = "G1";
    GLO.TAB_C.Dato = f.datum;
    test::movementOfTheRun("0001", 120, 0);
    vars({{"Ctl_min", "N"}, {"TpBaseLq", "HB"}, {"Pm1Ps1", f.pm1ps1}, {"Pm1Ps2", f.pm1ps2}});
    vars({{"Agrup_Cpt_BH", "HB", "Ag"}});
    LQ026();
    if (f.paid) test::expectMovements({{"0700", 120, 50000}}, 1e-6);
    else EXPECT_TRUE(test::postedMovements().empty());
  }
}

// What comes in besides the calculation, and what stops it before any amount:
// - a reported value of 700 (3 hours) with 200 carried in: 900 and 3 hours, whatever the gate;
// - 300 carried in and a calculation that reaches its end: replaced by the allowance, 50,000;
// - no subsidy for the year, or a value field of 0: the row, and the 300 carried in still posted;
// - a payroll type without hours a month: no daily subsidy, the row, the 300 carried in posted;
// - the 2026 subsidy 249,095 with the value field 3000 (30 days) and no proration: 249,095.
TEST_F(Lq026Test, CarriedReportedAndStops) {
  auto setUpCase = [&](double subsidyAmount, double hours = 120) {
    startOver();
    if (subsidyAmount > 0) subsidy(subsidyAmount);
    test::movementOfTheRun("0001", hours, 0);
    vars({{"Ctl_min", "N"}, {"TpBaseLq", "HB"}});
    vars({{"Agrup_Cpt_BH", "HB", "Ag"}});
  };
  const rt::Day june10 = rt::date(6, 10, 2026);

  setUpCase(100000);
  vars({{"N_Con_Per", "2"}});
  test::reportNovelties({{"0700", 3, 700}, {"0700", 0, 200, "2"}}, june10);
  LQ026();
  test::expectMovements({{"0700", 3, 900}}, 1e-9);

  setUpCase(100000);
  test::reportNovelties({{"0700", 0, 300, "2"}}, june10);
  LQ026();
  test::expectMovements({{"0700", 120, 50000}}, 1e-6);

  setUpCase(0);
  test::reportNovelties({{"0700", 0, 300, "2"}}, june10);
  LQ026();
  test::expectMovements({{"0700", 0, 300}}, 1e-9);
  EXPECT_EQ(tracesWith("Tabla ESSO Subsidio de Transporte No encontrado , para el AÑO 2026"), 1);

  setUpCase(100000);
  GLO.TAB_C.Valor = 0;
  test::reportNovelties({{"0700", 0, 300, "2"}}, june10);
  LQ026();
  test::expectMovements({{"0700", 0, 300}}, 1e-9);
  EXPECT_EQ(tracesWith("No Liquidado por TBC:VALOR numero de dias EN EL CONCEPTO NO INDICADO"), 1);

  setUpCase(100000);
  TNM.HORS_POR_MES = 0;
  test::reportNovelties({{"0700", 0, 300, "2"}}, june10);
  LQ026();
  test::expectMovements({{"0700", 0, 300}}, 1e-9);
  EXPECT_EQ(tracesWith(" LQ026 TNM:HORS_POR_MES en cero"), 1);

  setUpCase(249095, 240);
  TNM.DIAS_P = 30;
  GLO.TAB_C.Valor = 3000;
  LQ026();
  test::expectMovements({{"0700", 240, 249095}}, 1e-6);
}

}  // namespace
}  // namespace tobra::concepts
