// LQ031, the grouping value concept by days. The fixture's employee, in the employee grouping SEDE
// with datum NORTE (the entry's); the entry's value 300,000; "TpOrdinario" "P" (the payroll
// type's 30 days) unless a case says otherwise. His time away in June: 2 days of absence (3 and
// 4 June, 8 hours each), 3 days of incapacity (10 to 12 June), 5 days of vacation (leaves on the
// 20th, returns on the 25th: state 2).
#include <gtest/gtest.h>

#include "concepts/values/lq031/lq031.h"
#include "concepts/values/values_fixture.h"
#include "platform/data/tables/absences.h"
#include "platform/data/tables/agreements.h"
#include "platform/veks/vacation.h"
#include "frame/loc_route.h"

namespace tobra::concepts {
namespace {

rt::Day jun(int d) { return rt::date(6, d, 2026); }

class Lq031Test : public ValuesTest {
 protected:
  Lq031Test() : ValuesTest("LQ031") {}
  void SetUp() override {
    ValuesTest::SetUp();
    GLO.TAB_C.Valor = 300000;
    GLO.TAB_C.Agrup_Trab = "SEDE";
    GLO.TAB_C.Dato = "NORTE";
    OGR.clear();
    OGR.OFICIO = "E1";
    OGR.AGRUPACION = "SEDE";
    OGR.DATO = "NORTE";
    ASSERT_EQ(OGR.add(), data::kNoError);
    for (int d : {3, 4}) {
      APE.clear();
      APE.EMPLEADO = "E1";
      APE.AUSENCIA = "AU";
      APE.F_INI = jun(d);
      APE.FECHA_FINAL = jun(d);
      APE.HORAS = 8;
      APE.HRS_DIA = 8;
      ASSERT_EQ(APE.add(), data::kNoError);
    }
    INE.clear();
    INE.EMPLEADO = "E1";
    INE.F_INI = jun(10);
    INE.F_FIN = jun(12);
    ASSERT_EQ(INE.add(), data::kNoError);
    GLO.W_VAC = 2;
    GLO.F_SAL_R = jun(20);
    GLO.F_REG_R = jun(25);
  }
  static void otherNovelty() { test::reportNovelties({{"0900", 1, 1}}, jun(10)); }
};

// By grouping, by hand:
//   300,000 / 30 x (30 - 2 - 3 - 5) = 200,000, with or without novelties of other concepts;
//   hired on the 11th: the 10 days before the hire replace the 2 of absence (which fall before
//     it): 10,000 x (30 - 10 - 3 - 5) = 120,000;
//   "X" with a blank grouping: everybody, 300,000 a day x 20 = 6,000,000;
//   "x" (lower case) with the grouping: its members are left out (E1: nothing), an employee of
//     another datum is paid at the rate per period: 200,000;
//   "X" with the grouping for that employee: per day, 6,000,000;
//   only the employees of the grouping: another datum: nothing;
//   no employee grouping, "Pm1Ps1" blank: nothing, with the trace row whatever "debug";
//   "TiposdeDias" "F" (no incapacity day is of type F): 10,000 x 23 = 230,000;
//   "ResVacTipDias" "HF": the vacation days of the types H (5) and F (0): 200,000;
//   "TpOrdinario" "V" with period variable 3 of 25 days: 300,000 / 25 x 15 = 180,000;
//     period variable 0: back to the 30 days, 200,000;
//   "Npag" "s": nothing.
TEST_F(Lq031Test, ByGrouping) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    bool novelties;
    rt::Day hired;
    const char* entryGrouping;
    const char* datum;
    double periodVariable;
    double value;  // 0: nothing posted
  };
  const std::vector<Case> cases{
      {"the period's days", {{"TpOrdinario", "P"}}, true, 0, "SEDE", "NORTE", 0, 200000},
      {"no novelty entries", {{"TpOrdinario", "P"}}, false, 0, "SEDE", "NORTE", 0, 200000},
      {"hired on the 11th", {{"TpOrdinario", "P"}}, true, jun(11), "SEDE", "NORTE", 0, 120000},
      {"X, no grouping", {{"TpOrdinario", "P"}, {"Pm1Ps1", "X"}}, true, 0, "", "NORTE", 0,
       6000000},
      {"x, a member", {{"TpOrdinario", "P"}, {"Pm1Ps1", "x"}}, true, 0, "SEDE", "NORTE", 0, 0},
      {"x, not a member", {{"TpOrdinario", "P"}, {"Pm1Ps1", "x"}}, true, 0, "SEDE", "SUR", 0,
       200000},
      {"X, not a member", {{"TpOrdinario", "P"}, {"Pm1Ps1", "X"}}, true, 0, "SEDE", "SUR", 0,
       6000000},
      {"another datum", {{"TpOrdinario", "P"}}, true, 0, "SEDE", "SUR", 0, 0},
      {"no employee grouping", {{"TpOrdinario", "P"}}, true, 0, "", "NORTE", 0, 0},
      {"incapacity day types", {{"TpOrdinario", "P"}, {"TiposdeDias", "F"}}, true, 0, "SEDE",
       "NORTE", 0, 230000},
      {"vacation day types", {{"TpOrdinario", "P"}, {"ResVacTipDias", "HF"}}, true, 0, "SEDE",
       "NORTE", 0, 200000},
      {"period variable", {{"TpOrdinario", "V"}, {"N_Var_Per", "3"}}, true, 0, "SEDE", "NORTE", 25,
       180000},
      {"period variable 0", {{"TpOrdinario", "V"}, {"N_Var_Per", "3"}}, true, 0, "SEDE", "NORTE",
       0, 200000},
      {"Npag", {{"TpOrdinario", "P"}, {"Npag", "s"}}, true, 0, "SEDE", "NORTE", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars(c.vars);
    if (c.novelties) otherNovelty();
    if (c.hired != 0) EMP.F_INGRESO = c.hired;
    GLO.TAB_C.Agrup_Trab = c.entryGrouping;
    test::exec(std::string("UPDATE OGR SET DATO = '") + c.datum + "'");
    test::exec("UPDATE CPR SET VAR_PER_03 = " + std::to_string(c.periodVariable));
    veks::invalidateRunCaches();
    LQ031();
    if (c.value == 0) {
      EXPECT_TRUE(test::postedMovements().empty());
    } else {
      test::expectMovements({{"0700", 0, c.value}}, 1e-6);
    }
    EXPECT_EQ(tracesWith("Indique agrupacion de empleados 0700 No liquidado"),
              std::string(c.name) == "no employee grouping" ? 1 : 0);
  }
}

// Reported values are posted and no day is counted: 5 hours and 40,000 reported, 1,000 carried
// in: 41,000 for 5 hours. A count of 0 days (a payroll type of 0 days a period) has no rate:
// nothing, with a trace row. The single-code vacation test: "RestVac" "E" passes a refusing
// conditioner whatever the state; "I" only with state 1.
TEST_F(Lq031Test, ReportedValuesNoDaysAndTheGate) {
  test::reportNovelties({{"0700", 5, 40000}, {"0700", 0, 1000, "2"}}, jun(10));
  LQ031();
  test::expectMovements({{"0700", 5, 41000}}, 1e-6);

  startOver();
  vars({{"TpOrdinario", "P"}});
  TNM.DIAS_P = 0;
  LQ031();
  EXPECT_TRUE(test::postedMovements().empty());
  EXPECT_EQ(tracesWith(" LQ031 Dias del periodo en cero: Concepto no liquidado"), 1);

  struct Case {
    const char* restVac;
    int state;
    bool posted;
  };
  for (const Case& c : std::vector<Case>{{"E", 0, true}, {"E", 2, true}, {"I", 2, false},
                                         {"I", 1, true}, {"", 2, false}}) {
    SCOPED_TRACE(std::string(c.restVac) + " " + std::to_string(c.state));
    startOver();
    vars({{"TpOrdinario", "P"}, {"N_Con_Per", "2"}, {"RestVac", c.restVac}});
    GLO.W_VAC = c.state;
    LQ031();
    EXPECT_EQ(test::postedMovements().size(), c.posted ? 1u : 0u);
  }
}

// Two vacation spells (GLO:W_VAC 9): 5 to 7 June (a Friday, Saturday and Sunday) and 20 to 24
// June (Saturday to Wednesday, the 21st a Sunday); the day table gives the Sundays type "D" and
// every other day "H" (the system's class). The system's class: 2 + 4 = 6 vacation days, 10,000
// x (30 - 2 - 3 - 6) = 190,000; "ResVacTipDias" "HD": each type over both spells once, 6 + 2 = 8
// days, 10,000 x 17 = 170,000. The employee's state is 9 again afterwards.
TEST_F(Lq031Test, SeveralSpellsAndVacationDayTypes) {
  struct Case {
    const char* types;
    double value;
  };
  for (const Case& c : std::vector<Case>{{"", 190000}, {"HD", 170000}}) {
    SCOPED_TRACE(c.types);
    startOver();
    GLO.TAB_D.free();
    for (rt::Day d = jun(1); d <= jun(30); ++d) {
      GLO.TAB_D.clearBuffer();
      GLO.TAB_D.FchDia = d;
      GLO.TAB_D.TipDia = rt::weekday(d) == 0 ? "D" : "H";
      GLO.TAB_D.add();
    }
    frame::GLOQVAC.free();
    for (auto [leave, back] : {std::pair{5, 8}, std::pair{20, 25}}) {
      frame::GLOQVAC.clearBuffer();
      frame::GLOQVAC.RECORD.EMPLEADO = "E1";
      frame::GLOQVAC.RECORD.ESTADO = "1";
      frame::GLOQVAC.RECORD.F_SAL_R = jun(leave);
      frame::GLOQVAC.RECORD.F_REG_R = jun(back);
      frame::GLOQVAC.W_VAC = 2;
      frame::GLOQVAC.add();
    }
    GLO.W_VAC = 9;
    vars({{"TpOrdinario", "P"}, {"ResVacTipDias", c.types}});
    LQ031();
    test::expectMovements({{"0700", 0, c.value}}, 1e-6);
    EXPECT_EQ(GLO.W_VAC, 9);
    frame::GLOQVAC.free();
    GLO.TAB_D.free();
  }
}

// By variable ("Pm1Ps1" "V"):
//   "TipoSal" "B": the hourly salary's day, 10,000 x 8 = 80,000, for the 12 days of period
//     variable 2: 960,000; without a period variable: 0 days, nothing;
//   "AgrupBasico" BAS (0001 paid 2,400,000 in the run): 2,400,000 / 30 = 80,000 a day, 12 days:
//     960,000;
//   "TipoAjuste" "A" in a January period: "AgrupAjuste" AJ (0050) paid from 1 to 30 December of
//     the previous year: the 100,000 of the 15th (not the 50,000 of the 31st nor the 70,000 of
//     30 November): 100,000; in a March period: 1 to 28 February (2026): 30,000 of the 28th.
TEST_F(Lq031Test, ByVariable) {
  test::groupingMember("BAS", "0001");
  test::groupingMember("AJ", "0050");
  test::addMovement({"M", "N", "2026", "06", "01", "E1", "0001", "", 240, 2400000, 0});
  test::addAccrual({"E1", "M", "N", "2025", "12", "01", "0050", rt::date(12, 15, 2025), 0, 100000});
  test::addAccrual({"E1", "M", "N", "2025", "12", "02", "0050", rt::date(12, 31, 2025), 0, 50000});
  test::addAccrual({"E1", "M", "N", "2025", "11", "01", "0050", rt::date(11, 30, 2025), 0, 70000});
  test::addAccrual({"E1", "M", "N", "2026", "02", "01", "0050", rt::date(2, 28, 2026), 0, 30000});
  test::exec("UPDATE CPR SET VAR_PER_02 = 12");
  veks::invalidateRunCaches();
  struct Case {
    const char* name;
    std::vector<Var> vars;
    rt::Day periodStart;
    double value;
  };
  const std::vector<Case> cases{
      {"hourly salary's day", {{"TipoSal", "B"}, {"N_Var_Per", "2"}}, jun(1), 960000},
      {"no period variable", {{"TipoSal", "B"}}, jun(1), 0},
      {"grouping's day", {{"AgrupBasico", "BAS"}, {"N_Var_Per", "2"}}, jun(1), 960000},
      {"December", {{"TipoAjuste", "A"}, {"AgrupAjuste", "AJ"}}, rt::date(1, 1, 2026), 100000},
      {"February", {{"TipoAjuste", "a"}, {"AgrupAjuste", "AJ"}}, rt::date(3, 1, 2026), 30000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::exec("DELETE FROM CVR");
    test::exec("DELETE FROM MLQ WHERE CONCEPTO = '0700'");
    GLO.QMLQ.free();  // the run's movements are read afresh, as the next employee's would be
    vars(c.vars);
    vars({{"Pm1Ps1", "V"}});
    GLO.F_INICIAL = c.periodStart;
    LQ031();
    std::vector<test::WantedMovement> wanted{{"0001", 240, 2400000}};
    if (c.value != 0) wanted.push_back({"0700", 0, c.value});
    test::expectMovements(wanted, 1e-6);
  }
}

}  // namespace
}  // namespace tobra::concepts
