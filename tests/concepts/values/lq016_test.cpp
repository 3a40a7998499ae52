// LQ016, worker value by payment form. The fixture's employee (hourly salary 10,000, 30 days of
// 8 hours, 240 hours a month, working-day factor 1); the grouping HP of 0001, which has 60 hours
// in the run (0001: 60 hours, 600,000).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/values/lq016/lq016.h"
#include "concepts/values/values_fixture.h"
#include "platform/data/tables/bank_accounts.h"
#include "platform/data/tables/employee_vars.h"

namespace tobra::concepts {
namespace {

class Lq016Test : public ValuesTest {
 protected:
  Lq016Test() : ValuesTest("LQ016") {}
  void SetUp() override {
    ValuesTest::SetUp();
    test::groupingMember("HP", "0001");
    test::addMovement({"M", "N", "2026", "06", "01", "E1", "0001", "", 60, 600000, 0});
  }
};

// By hand (the worker value, then the payment form):
//   "F" 250000 / 100 = 2,500, "FormaPago" blank: 2,500;
//   "F" 1,200, "P" by "TipoProp" "P" over 8 x 15 days x 1 = 120 hours, 60 paid: 1,200 / 120 x
//     60 = 600;
//   "F" 10 an hour, "P" by "V": for the month's 240 hours, 2,400 (the grouping not read);
//   "F" 1,200, "P" by "A": without "AgrupPaga" 1,200; with HP, 1,200 x 60 = 72,000 and 60 hours;
//   "F" 10, "E" with 3 persons in charge, one less by worker variable 4 (1): 10 x 30 days x 2 =
//     600 ("TipoProp" "A": over 1); no person in charge: nothing;
//   "F" 4 (4 %), "S" with "TopeMin" 5: 10,000 x 0.05 x 60 hours of HP ("TipoProp" "P") =
//     30,000; "TopeMax" 3: 10,000 x 0.03 x 60 = 18,000;
//   "B": the employee's bank 01/S1 and the account "123": its tariff 7,000; no such account:
//     nothing; "M" the second account 02/S2/999, a monthly tariff 24,000 for 8 x 15 of 240
//     hours: 12,000; "P" the same account per period: 24,000;
//   "M": the title 100,000 (worker variable 1) + training 40 (variable 2) over its full measure
//     0 (so 1) at 50: 2,000 + experience 5 (variable 3) over 10 at 20,000: 10,000 = 112,000;
//   "V": the employee variable BONO "3500": 3,500; a variable he has not: nothing;
//   any other: worker variable 5, 8,000; "N_Var_Trab" 0: nothing;
//   "F" 50 with 100 carried in: 150;
//   "FMI": 3 % of the hourly salary for the 60 hours paid, 18,000, when the monthly salary in
//     units of system variable 1 (1,000,000: 2.4 units) falls in a row of table FM whose
//     ceiling is above 0; a ceiling of 0: nothing; the salary outside every row: nothing.
TEST_F(Lq016Test, WorkerValueByPaymentForm) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    double daysOfPeriod;
    double hours, value;  // value 0: nothing posted
  };
  const std::vector<Case> cases{
      {"fixed", {{"TipVar", "F"}, {"VarFijo", "250000"}}, 30, 0, 2500},
      {"prorated by the period", {{"TipVar", "f"}, {"VarFijo", "120000"}, {"FormaPago", "P"},
        {"TipoProp", "P"}, {"AgrupPaga", "HP", "Ag"}}, 15, 0, 600},
      {"an hourly value", {{"TipVar", "F"}, {"VarFijo", "1000"}, {"FormaPago", "P"},
        {"TipoProp", "V"}, {"AgrupPaga", "HP", "Ag"}}, 30, 0, 2400},
      {"A without grouping", {{"TipVar", "F"}, {"VarFijo", "120000"}, {"FormaPago", "P"},
        {"TipoProp", "A"}}, 30, 0, 1200},
      {"A with grouping", {{"TipVar", "F"}, {"VarFijo", "120000"}, {"FormaPago", "P"},
        {"TipoProp", "A"}, {"AgrupPaga", "HP", "Ag"}}, 30, 60, 72000},
      {"per person", {{"TipVar", "F"}, {"VarFijo", "1000"}, {"FormaPago", "E"},
        {"N_Var_Trab", "4"}, {"TipoProp", "A"}}, 30, 0, 600},
      {"percentage floor", {{"TipVar", "F"}, {"VarFijo", "400"}, {"FormaPago", "S"},
        {"TopeMin", "5"}, {"TipoProp", "P"}, {"AgrupPaga", "HP", "Ag"}}, 30, 0, 30000},
      {"percentage ceiling", {{"TipVar", "F"}, {"VarFijo", "400"}, {"FormaPago", "S"},
        {"TopeMax", "3"}, {"TipoProp", "P"}, {"AgrupPaga", "HP", "Ag"}}, 30, 0, 18000},
      {"bank account", {{"TipVar", "B"}, {"CtaBcoG", "123"}}, 30, 0, 7000},
      {"no bank account", {{"TipVar", "B"}, {"CtaBcoG", "555"}}, 30, 0, 0},
      {"second account monthly", {{"TipVar", "B"}, {"CtaBcoG", "m"}}, 15, 0, 12000},
      {"second account per period", {{"TipVar", "B"}, {"CtaBcoG", "P"}}, 15, 0, 24000},
      {"title and training", {{"TipVar", "M"}, {"titulo", "1"}, {"Capacitacion", "2"},
        {"topeCapacitacion", "0"}, {"PorcCapacitacion", "5000"}, {"Experiencia", "3"},
        {"topeexperiencia", "10"}, {"Porcexperiencia", "2000000"}}, 30, 0, 112000},
      {"employee variable", {{"TipVar", "V"}, {"EMVvariable", "BONO"}}, 30, 0, 3500},
      {"no employee variable", {{"TipVar", "V"}, {"EMVvariable", "OTRO"}}, 30, 0, 0},
      {"worker variable", {{"TipVar", "W"}, {"N_Var_Trab", "5"}}, 30, 0, 8000},
      {"no worker variable", {{"TipVar", "W"}}, 30, 0, 0},
      {"fund contribution", {{"TipVar", "F"}, {"VarFijo", "300"}, {"FormaPago", "FMI"},
        {"ClaseTImp", "FM"}, {"NVarMinimo", "1"}, {"TipoProp", "A"},
        {"AgrupPaga", "HP", "Ag"}}, 30, 60, 18000},
      {"fund without ceiling", {{"TipVar", "F"}, {"VarFijo", "300"}, {"FormaPago", "FMI"},
        {"ClaseTImp", "F0"}, {"NVarMinimo", "1"}, {"TipoProp", "A"},
        {"AgrupPaga", "HP", "Ag"}}, 30, 0, 0},
      {"fund outside the table", {{"TipVar", "F"}, {"VarFijo", "300"}, {"FormaPago", "FMI"},
        {"ClaseTImp", "FM"}, {"NVarMinimo", "2"}, {"TipoProp", "A"},
        {"AgrupPaga", "HP", "Ag"}}, 30, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars(c.vars);
    TNM.DIAS_P = c.daysOfPeriod;
    EMP.P_CARGO = 3;
    EMP.VAR_TRA_01 = 100000;
    EMP.VAR_TRA_02 = 40;
    EMP.VAR_TRA_03 = 5;
    EMP.VAR_TRA_04 = 1;
    EMP.VAR_TRA_05 = 8000;
    EMP.BANCO = "01";
    EMP.SUCURSAL = "S1";
    EMP.BANCO_G = "02";
    EMP.SUCURSAL_G = "S2";
    EMP.CTA_BCO_G = "999";
    VSY.VAR_SYS_01 = 1000000;
    VSY.VAR_SYS_02 = 100000;  // 24 units: outside table FM
    test::exec("INSERT INTO BCT (BANCO, SUCURSAL, CTA_BCO, TARIFA) VALUES "
               "('01', 'S1', '123', 7000), ('02', 'S2', '999', 24000)");
    test::exec("INSERT INTO EMV (EMPLEADO, VARIABLE_, DATO) VALUES ('E1', 'BONO', '3500')");
    test::exec("INSERT INTO TIM (CLASE_TIMP, LIMITE_INF, LIMITE_SUP, VAR_IMP_01, VAR_IMP_02) "
               "VALUES ('FM', 0, 10, 4, 5000000), ('F0', 0, 10, 4, 0)");
    LQ016();
    std::vector<test::WantedMovement> wanted{{"0001", 60, 600000}};
    if (c.value != 0) wanted.push_back({"0700", c.hours, c.value});
    test::expectMovements(wanted, 1e-6);
  }
}

// What takes the calculation's place or stops it: values reported (300) with 100 carried in:
// 400, whatever the gate and "Npag" say; a calculated 50 with 100 carried in: 150; no person in
// charge: nothing; "Npag" "S": nothing; a refusing conditioner: nothing; a period of 0 hours a
// month to prorate over: nothing added (a trace row), the 100 carried in still posted.
TEST_F(Lq016Test, ReportedCarriedInAndStops) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    std::vector<test::ReportedNovelty> novelties;
    int persons;
    double hoursAMonth;
    double value;
    const char* trace;
  };
  const std::vector<Var> fixed{{"TipVar", "F"}, {"VarFijo", "5000"}};
  auto with = [&](std::vector<Var> more) {
    std::vector<Var> v = fixed;
    v.insert(v.end(), more.begin(), more.end());
    return v;
  };
  const std::vector<Case> cases{
      {"reported", with({{"N_Con_Per", "4"}, {"Npag", "S"}}),
       {{"0700", 0, 300}, {"0700", 0, 100, "2"}}, 3, 240, 400, ""},
      {"carried in plus calculated", fixed, {{"0700", 0, 100, "2"}}, 3, 240, 150, ""},
      {"no person in charge", with({{"FormaPago", "E"}}), {}, 0, 240, 0, ""},
      {"Npag", with({{"Npag", "S"}}), {}, 3, 240, 0, ""},
      {"refusing conditioner", with({{"N_Con_Per", "4"}, {"Debug", "1"}}), {}, 3, 240, 0,
       "No Liquidado por Condicionador"},
      {"no hours to prorate over", with({{"FormaPago", "P"}}), {{"0700", 0, 100, "2"}}, 3, 0,
       100, " LQ016 whrsPro$ en cero: nada que liquidar EMP:EMPLEADO E1 Concepto 0700"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars(c.vars);
    EMP.P_CARGO = static_cast<std::int16_t>(c.persons);
    TNM.HORS_POR_MES = c.hoursAMonth;
    test::reportNovelties(c.novelties, rt::date(6, 10, 2026));
    LQ016();
    std::vector<test::WantedMovement> wanted{{"0001", 60, 600000}};
    if (c.value != 0) wanted.push_back({"0700", 0, c.value});
    test::expectMovements(wanted, 1e-6);
    if (*c.trace != '\0') {
      EXPECT_EQ(tracesWith(c.trace), 1);
    }
  }
}

}  // namespace
}  // namespace tobra::concepts
