// LQ010, the benefit template, called as the concept loop calls it: the employee, the payroll
// type, the salary-history globals and the concept entry set by hand; templates in EMPB, their
// rows in EMPC, concept variables in CVR, reported and carried-in values in GLO:TAB_N.
//
// Unless a case says otherwise: employee E1 (hired 1 January 2020, already liquidated), an
// ordinary salary type "H", a monthly payroll of 30 days of 8 hours (240 a month), the period and
// month 1-30 June 2026; concept 0060 of policy LQ010; the employee's templates T1 and T2, whose
// last (T2) pays the concept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/employee/lq010/lq010.h"
#include "concepts/employee/lq010/lq010_module.h"
#include "frame/loc_route.h"
#include "platform/data/globals.h"
#include "platform/data/module_queues.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/salary.h"
#include "support/builders.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::concepts {
namespace {

using test::exec;

rt::Day june(int day) { return rt::date(6, day, 2026); }

struct Var {
  std::string name, value, kind = "No";
};

class Lq010Test : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    test::salariedEmployee("M", 30);
    ASSERT_EQ(EMP.add(), data::kNoError);
    period(june(1), june(30));
    GLO.HSLTPSALARIO = "H";
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Concepto = "0060";
    GLO.TAB_C.Tipo = "1";
    GLO.TAB_C.Pol_Period = "LQ010";
    exec("INSERT INTO EMPB (CNSEMPB, EMPLEADO) VALUES ('T1', 'E1'), ('T2', 'E1')");
  }
  void TearDown() override {
    GLO.TAB_C.free();
    GLO.TAB_N.free();
    test::DbTest::TearDown();
  }
  void startOver() {
    TearDown();
    SetUp();
  }
  static void period(rt::Day from, rt::Day to) { test::periodAndItsMonth(from, to); }
  static void row(const char* templ, const char* conceptCode, double value, int condPer = 0) {
    exec("INSERT INTO EMPC (EMPLEADO, CNSEMPB, CONCEPTO, VALOR, CALCULADO, COND_PER) VALUES ('E1', '" +
         std::string(templ) + "', '" + conceptCode + "', " + std::to_string(value) + ", '0', " +
         std::to_string(condPer) + ")");
  }
  static void vars(const std::vector<Var>& list) {
    for (const Var& v : list) test::conceptVariable("0060", v.name, v.value, v.kind);
  }
  // A novelty of the concept: operation blank is a reported value, "2" a carried-in one.
  static void novelty(double value, const char* operation = "") {
    GLO.TAB_N.clearBuffer();
    GLO.TAB_N.CONCEPTO = "0060";
    GLO.TAB_N.VALOR = value;
    GLO.TAB_N.OPERACION = operation;
    GLO.TAB_N.add();
    GLO.N_NVN = static_cast<std::int32_t>(GLO.TAB_N.records());
  }
  int tracesWith(const std::string& part) { return test::countContaining(traceRows(), part); }
};

// The value of the template row, by the salary type, the reported and carried-in values and the
// split at a salary change.
TEST_F(Lq010Test, TemplateRowsAndReportedValues) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    const char* salaryType;
    double reported, carried;
    double expected;  // 0: nothing posted
  };
  const std::vector<Case> cases{
      // The last template, T2, pays 1,000 (T1 would pay 500).
      {"last template", {}, "H", 0, 0, 1000},
      // "N": no template; only the carried-in value.
      {"salary type N", {}, "N", 0, 70, 70},
      // Reported values without "MnjNovRep" "S": the template is not used.
      {"reported values stand", {}, "H", 77, 0, 77},
      // "MnjNovRep" "S", "TpReportado" "P": 50 % of 1,000.
      {"reported percentage", {{"MnjNovRep", "S", "Ag"}, {"TpReportado", "P", "Ag"}}, "H", 50, 0,
       500},
      // "V": 1,000 + the carried-in 100 (once) + the reported 10.
      {"reported value added", {{"MnjNovRep", "S", "Ag"}, {"TpReportado", "V", "Ag"}}, "H", 10,
       100, 1110},
      // "Npag" "S" skips the calculation; the carried-in value is still posted.
      {"do not pay", {{"Npag", "S"}}, "H", 0, 70, 70},
      // Lower case does not skip: 1,000 + 70.
      {"do not pay in lower case", {{"Npag", "s"}}, "H", 0, 70, 1070},
      // The row of concept 0070 of the same template pays the concept.
      {"row of another concept", {{"CptEMPC", "0070", "Ag"}}, "H", 0, 0, 250},
      // The percentage method yields nothing.
      {"percentage method", {{"TpVlrEMPC", "P"}}, "H", 0, 0, 0},
      // Flexible salary: the template the salary history names (T1).
      {"flexible salary template", {{"MnjSalario", "70", "Ag"}}, "F", 0, 0, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    row("T1", "0060", 500);
    row("T2", "0060", 1000);
    row("T2", "0070", 250);
    GLO.HSLTPSALARIO = c.salaryType;
    GLO.HSLCNMED = "T1";
    vars(c.vars);
    if (c.reported > 0) novelty(c.reported);
    if (c.carried > 0) novelty(c.carried, "2");
    LQ010();
    if (c.expected == 0)
      test::expectMovements({});
    else
      test::expectMovements({{"0060", 0, c.expected}}, 1e-6);
  }
}

// A salary change on the 16th of 1-30 June, the previous template T1 (row 300), the current T2
// (row 600), 30 period days and nothing to subtract ("DiasLabReg" "A", no absences):
//   15 days before x 300 / 30 = 150, 15 days from the change x 600 / 30 = 300: 450; the hours
//   proportion is not applied to a split row (the grouping BH has no hours: it would pay 0).
// The employee hired on the 5th: no split, 600 (without the hour grouping).
// The previous template without the row: the days before are worth 0 (300), with the trace
// line written always.
TEST_F(Lq010Test, SplitAtSalaryChange) {
  struct Case {
    const char* name;
    rt::Day seniority;
    bool previousRow;
    bool hourGrouping;
    double expected;
  };
  const std::vector<Case> cases{
      {"split", rt::date(1, 1, 2020), true, true, 450},
      {"hired in the period", june(5), true, false, 600},
      {"previous row missing", rt::date(1, 1, 2020), false, true, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    EMP.F_ANTIGUEDAD = c.seniority;
    if (c.previousRow) row("T1", "0060", 300);
    row("T2", "0060", 600);
    GLO.W_F_CAMBIO = june(16);
    MOD.HSLCNSEMPBA = "T1";
    vars({{"DiasLabReg", "A"}});
    if (c.hourGrouping) vars({{"Agrup_Cpt_BH", "BH", "Ag"}});
    LQ010();
    test::expectMovements({{"0060", 0, c.expected}}, 1e-6);
    EXPECT_EQ(tracesWith("pantilla anterior no encontrada GLO:HSLCNSEMPBA T1"),
              c.previousRow ? 0 : 1);
  }
}

// "TpVlrFijo" "M", row 300,000 a month: paid in the whole periods the month holds, the month's
// days / the period's days rounded to a whole number, the same share in every period of the
// month whatever its days.
//   Fortnights: June 30 / 15 = 2, July 31 / 15 = 2.07 -> 2, February 2026 28 / 15 = 1.87 -> 2:
//   300,000 / 2 = 150,000 in each half (by the fraction of periods July paid 145,161.29 and
//   February 160,714.29, never the month's 300,000 over its two halves).
//   A monthly payroll of 30 days: March 31 / 30 = 1.03 -> 1, February 28 / 30 = 0.93 -> 1:
//   300,000 (by the fraction 290,322.58 and 321,428.57).
TEST_F(Lq010Test, MonthSpread) {
  struct Case {
    const char* name;
    double periodDays;
    rt::Day from, to;  // the period, inside its month
    double expected;
  };
  const std::vector<Case> cases{
      {"30-day month, second half", 15, june(16), june(30), 150000},
      {"31-day month, first half", 15, rt::date(7, 1, 2026), rt::date(7, 15, 2026), 150000},
      {"31-day month, second half", 15, rt::date(7, 16, 2026), rt::date(7, 31, 2026), 150000},
      {"February, first half", 15, rt::date(2, 1, 2026), rt::date(2, 15, 2026), 150000},
      {"February, second half", 15, rt::date(2, 16, 2026), rt::date(2, 28, 2026), 150000},
      {"monthly, March", 30, rt::date(3, 1, 2026), rt::date(3, 31, 2026), 300000},
      {"monthly, February", 30, rt::date(2, 1, 2026), rt::date(2, 28, 2026), 300000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    TNM.DIAS_P = c.periodDays;
    period(c.from, c.to);
    row("T2", "0060", 300000);
    vars({{"TpVlrFijo", "m"}});
    LQ010();
    ASSERT_EQ(test::postedMovements().size(), 1u);
    EXPECT_NEAR(test::postedMovements()[0].valor, c.expected, 0.005);
  }
}

// The row missing, a template statement that fails: nothing is posted, with a trace row
// written whatever the debug settings (a failed statement stops even the carried-in value).
TEST_F(Lq010Test, MissingRowAndFailedStatement) {
  novelty(70, "2");
  LQ010();
  test::expectMovements({{"0060", 0, 70}});
  EXPECT_EQ(tracesWith(" Error EMPC Empleado E1 LOC:HSLCNMED T2 TBC:CONCEPTOO 0060"), 1);

  startOver();
  row("T2", "0060", 1000);
  novelty(70, "2");
  exec("DROP TABLE EMPB");
  LQ010();
  test::expectMovements({});
  EXPECT_EQ(tracesWith(" LQ010 ERROR SQL"), 1);
}

// The period conditioner 1 refuses the period (no calendar row): the vacation rule decides.
// "RestVac" "I": liquidated when the employee leaves on vacation in the period (state 2), not
// when away the whole period (1); blank: never; "Revisames" "M" with nothing paid in the month:
// never. A row conditioner refusing the period decides in the same way.
TEST_F(Lq010Test, VacationRestriction) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    int rowConditioner;
    std::uint8_t vacation;
    bool liquidated;
  };
  const std::vector<Case> cases{
      {"leaves on vacation", {{"N_Con_Per", "1"}, {"RestVac", "I"}}, 0, 2, true},
      {"away the whole period", {{"N_Con_Per", "1"}, {"RestVac", "I"}}, 0, 1, false},
      {"no vacation rule", {{"N_Con_Per", "1"}}, 0, 2, false},
      {"month review, nothing paid",
       {{"N_Con_Per", "1"}, {"RestVac", "I"}, {"Revisames", "M"}}, 0, 2, false},
      {"row conditioner, leaves", {{"RestVac", "I"}}, 1, 2, true},
      {"row conditioner, away", {{"RestVac", "I"}}, 1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    row("T2", "0060", 1000, c.rowConditioner);
    vars(c.vars);
    GLO.W_VAC = c.vacation;
    LQ010();
    if (c.liquidated)
      test::expectMovements({{"0060", 0, 1000}});
    else
      test::expectMovements({});
  }
}

// The conditioner window on 16-28 February 2023, "VerificaConper" "N", "BusIncPrdAnt" "S",
// "TipodeDiasInc" "M": the month, 1-28 February.
TEST_F(Lq010Test, ConditionerWindowOfTheMonth) {
  period(rt::date(2, 16, 2023), rt::date(2, 28, 2023));
  vars({{"VerificaConper", "N"}, {"BusIncPrdAnt", "S"}, {"TipodeDiasInc", "M"}});
  lq010_detail::Lq010Module m;
  m.TBC.N_CON_PER = 1;
  m.CONDICIONADOR();
  EXPECT_EQ(m.LOC.FINICIAL, rt::date(2, 1, 2023));
  EXPECT_EQ(m.LOC.FFINAL, rt::date(2, 28, 2023));
}

// Leaving on vacation (state 2) in July (31 days), "MnjDia31" "C": after the concept's own
// movement, a second one of the day 31 under "CptDia31": 2,400,000 / 240 x 8 = 80,000. The
// restriction code is blank: no restriction call. Not leaving (state 1): no day 31.
TEST_F(Lq010Test, DayThirtyOne) {
  for (const std::uint8_t vacation : {std::uint8_t{2}, std::uint8_t{1}}) {
    SCOPED_TRACE(static_cast<int>(vacation));
    startOver();
    period(rt::date(7, 1, 2026), rt::date(7, 31, 2026));
    row("T2", "0060", 2400000);
    vars({{"MnjDia31", "C"}, {"CptDia31", "0061"}});
    GLO.W_VAC = vacation;
    LQ010();
    if (vacation == 2)
      test::expectMovements({{"0060", 0, 2400000}, {"0061", 0, 80000}});
    else
      test::expectMovements({{"0060", 0, 2400000}});
    EXPECT_EQ(GLO.TAB_C.Concepto.trim(), "0060");
  }
}

// The reduction of a row of 600,000 ("RestAusIncVac" "S", "TpOrdinario" "P": 30 ordinary days,
// a day value of 20,000) in 1-30 June, the day classes the system's ("TiposdeDias" blank, the
// ordinary days are of class "N"):
//   3 incapacity days (10-12 June), "TipoDiasRest" "I": 20,000 x 27 = 540,000;
//   the same under "TipoDiasRest" "A" (absences only): 600,000;
//   "TpOrdinario" "M": 240 / 8 = 30 days, 540,000;
//   entry on the 11th with "Ctl_Ing" "A": 10 days outside the employment, 20,000 x 17 = 340,000;
//   "TpOrdinario" "X" names no count: no ordinary days, nothing posted, with one trace row.
TEST_F(Lq010Test, AbsenceReduction) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    rt::Day seniority;
    double expected;  // 0: nothing posted
  };
  const std::vector<Case> cases{
      {"incapacity", {{"TipoDiasRest", "I"}}, rt::date(1, 1, 2020), 540000},
      {"absences only", {{"TipoDiasRest", "A"}}, rt::date(1, 1, 2020), 600000},
      {"month's days", {{"TipoDiasRest", "I"}, {"TpOrdinario", "M"}}, rt::date(1, 1, 2020), 540000},
      {"entry", {{"TipoDiasRest", "I"}, {"Ctl_Ing", "A"}}, june(11), 340000},
      {"no ordinary days", {{"TipoDiasRest", "I"}, {"TpOrdinario", "X"}}, rt::date(1, 1, 2020), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    VSY.clear();
    VSY.CLASE_DIA = "N";
    EMP.F_ANTIGUEDAD = c.seniority;
    row("T2", "0060", 600000);
    exec("INSERT INTO INE (EMPLEADO, F_INI, F_FIN) VALUES ('E1', '20260610', '20260612')");
    vars(c.vars);
    vars({{"RestAusIncVac", "S"}});
    LQ010();
    if (c.expected == 0) {
      test::expectMovements({});
      EXPECT_EQ(tracesWith("en cero"), 1);
    } else {
      test::expectMovements({{"0060", 0, c.expected}}, 1e-6);
    }
  }
}

// The income control ("Ctl_Ing" "S") of a monthly row of 3,000,000 (240 hours a month, 8 a day:
// 100,000 a day) over 30 period days:
//   entry on 11 June in 1-30 June: 20 days, 2,000,000; retirement on 20 June: 30 - (10 + 1) = 19
//   days, 1,900,000; a first liquidation with the seniority date 10 days before the period: 40
//   days, 4,000,000; employed all the period: 3,000,000 as it stands;
//   entry on 1 March 2026 for a period from 28 February: 3 days under the commercial calendar
//   (27 left, 2,700,000), 1 day on a calendar payroll (29 left, 2,900,000).
TEST_F(Lq010Test, IncomeControl) {
  struct Case {
    const char* name;
    rt::Day from, to, seniority, retirement;
    const char* calendar;
    const char* liquidated;
    double expected;
  };
  const std::vector<Case> cases{
      {"entry", june(1), june(30), june(11), 0, "", "1", 2000000},
      {"retirement", june(1), june(30), rt::date(1, 1, 2020), june(20), "", "1", 1900000},
      {"first liquidation", june(1), june(30), rt::date(5, 22, 2026), 0, "", "0", 4000000},
      {"employed all the period", june(1), june(30), rt::date(1, 1, 2020), 0, "", "1", 3000000},
      {"commercial calendar", rt::date(2, 28, 2026), rt::date(3, 29, 2026), rt::date(3, 1, 2026), 0,
       "C", "1", 2700000},
      {"calendar days", rt::date(2, 28, 2026), rt::date(3, 29, 2026), rt::date(3, 1, 2026), 0, "J",
       "1", 2900000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    period(c.from, c.to);
    EMP.F_ANTIGUEDAD = c.seniority;
    EMP.F_RETIRO = c.retirement;
    EMP.IND_P_LIQ = c.liquidated;
    NOM.CALENDARIO = c.calendar;
    row("T2", "0060", 3000000);
    vars({{"Ctl_Ing", "S"}});
    LQ010();
    test::expectMovements({{"0060", 0, c.expected}}, 1e-6);
  }
  NOM.CALENDARIO = "";
}

// The averages of the second cycle ("RftePromedio" "S"), an average of 1,000 for the concept on
// a row of 1,500 with "CptGrabado" 0062: 500 posted under 0062, then the concept keeps the
// average with "RftePromResto" "R" (1,000), its own value otherwise (1,500). Without an average
// for the concept: 1,500 only.
TEST_F(Lq010Test, Averages) {
  struct Case {
    const char* name;
    bool average;
    const char* rest;
    std::vector<test::WantedMovement> expected;
  };
  const std::vector<Case> cases{
      {"the average stays", true, "R", {{"0062", 0, 500}, {"0060", 0, 1000}}},
      {"the value stays", true, "", {{"0062", 0, 500}, {"0060", 0, 1500}}},
      {"no average", false, "R", {{"0060", 0, 1500}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    QPROMA.free();
    if (c.average) {
      QPROMA.clearBuffer();
      QPROMA.CONCEPTO = "0060";
      QPROMA.PROMARIT = 1000;
      QPROMA.add();
    }
    row("T2", "0060", 1500);
    vars({{"RftePromedio", "S"}, {"CptGrabado", "0062", "Ag"}, {"RftePromResto", c.rest}});
    LQ010();
    test::expectMovements(c.expected, 1e-6);
    EXPECT_EQ(GLO.TAB_C.Concepto.trim(), "0060");
  }
  QPROMA.free();
}

// The hourly salary of a flexible salary and the monthly salary of an integral one.
//   Desalarisation of 70 %, stored 7,000 an hour: 10,000 (with "MnjSalario" "70": 7,000; without
//   a percentage: 7,000 and the trace line, written whatever the debug settings).
//   Integral salary (labour relation INT), benefit factor 30, 50,000 x 260 hours = 13,000,000:
//   "FACT_PRES" "S" 0.7 x 13,000,000 = 9,100,000; "D" 13,000,000 / 1.3 = 10,000,000; no
//   "FACT_PRES": 13,000,000.
TEST_F(Lq010Test, SalaryForms) {
  for (const bool seventy : {false, true}) {
    SCOPED_TRACE(seventy);
    startOver();
    GLO.HSLTPSALARIO = "F";
    GLO.HSLPORCDESAL = 70;
    if (seventy) vars({{"MnjSalario", "70", "Ag"}});
    lq010_detail::Lq010Module m;
    m.LOC.W_SALH_ACT = 7000;
    m.VERSALFLEXIBLE();
    EXPECT_NEAR(m.LOC.W_SALH_ACT, seventy ? 7000 : 10000, 1e-6);
  }
  startOver();
  GLO.HSLTPSALARIO = "F";
  GLO.HSLPORCDESAL = 0;
  {
    lq010_detail::Lq010Module m;
    m.LOC.W_SALH_ACT = 7000;
    m.VERSALFLEXIBLE();
    EXPECT_NEAR(m.LOC.W_SALH_ACT, 7000, 1e-9);
    EXPECT_EQ(tracesWith(" Empleado Con Flexible Sin % DESALARIZACION Se calcula con el HSL E1"), 1);
  }
  for (const char* how : {"S", "D", ""}) {
    SCOPED_TRACE(how);
    startOver();
    VSY.clear();
    VSY.REL_SALIN = "INT";
    VSY.PORC_SAL_INT = 30;
    EMP.REL_LABORAL = "INT";
    TNM.HORS_POR_MES = 260;
    GLO.HSLFCT = 1;
    GLO.HSLPORCDESAL = 0;
    vars({{"FACT_PRES", how}});
    lq010_detail::Lq010Module m;
    m.LOC.W_SALH_ACT = 50000;
    m.SALARIOINTEGRAL();
    const double expected = std::string(how) == "S" ? 9100000 : std::string(how) == "D" ? 10000000 : 13000000;
    EXPECT_NEAR(m.LOC.SALARIOMES, expected, 1e-4);
  }
}

// Indicator pay (salary type "I"): target 1,000,000 (the row's liquidated value), executed
// 900,000 reported, minimum compliance 80 %, weight 20 % (the row's value), period salary 30 x 8
// x 12,500 = 3,000,000: compliance 90 %, 3,000,000 x 90 x 20 / 10,000 = 540,000. Executed
// 700,000 (70 %): below the minimum, nothing.
// The equality factor ("AplicFactIgu" "S", salary type "H"), 25 days x 8 hours x 10,000 =
// 2,000,000 of period salary, no desalarisation: "Factor" 5,000,000,000 (50 %): 1,000,000;
// "Factor" blank (1 %): 20,000. It replaces the row's value.
TEST_F(Lq010Test, IndicatorPayAndEqualityFactor) {
  for (const double executed : {900000.0, 700000.0}) {
    SCOPED_TRACE(executed);
    startOver();
    GLO.HSLTPSALARIO = "I";
    GLO.HSLCNMED = "T2";
    GLO.HSLPORCDESAL = 80;
    GLO.W_SALH_ACT = 12500;
    exec("INSERT INTO EMPC (EMPLEADO, CNSEMPB, CONCEPTO, VALOR, VALORLIQ, CALCULADO) VALUES "
         "('E1', 'T2', '0060', 20, 1000000, '0')");
    novelty(executed);
    LQ010();
    if (executed == 900000)
      test::expectMovements({{"0060", 0, 540000}}, 1e-6);
    else
      test::expectMovements({});
  }
  for (const char* factor : {"5000000000", ""}) {
    SCOPED_TRACE(factor);
    startOver();
    TNM.DIAS_P = 25;
    GLO.W_SALH_ACT = 10000;
    GLO.HSLPORCDESAL = 0;
    row("T2", "0060", 777);
    vars({{"AplicFactIgu", "S", "Ag"}, {"Factor", factor, "Ag"}});
    LQ010();
    test::expectMovements({{"0060", 0, std::string(factor).empty() ? 20000.0 : 1000000.0}}, 1e-6);
  }
}

// A calculated row of a flexible salary: 35,000 an hour stored at 70 % is 50,000 at 100 %, x 200
// hours a month = 10,000,000 at 100 % and 7,000,000 at plus; a cap of 25 legal minimum salaries
// (43,772,625) above both; "TpPorc" "V", "PorcSS" 4: 3,000,000 x 0.04 = 120,000 over 30 days, 4,000
// a day.
//   No absences: 120,000. Absences on 2 days (8 hours each) of class "N": 4,000 x 28 = 112,000,
//   whether the search counts absences ("TipoDiasRest" "A") or not (each day counted once).
//   "TpPorc" blank: the whole difference, 3,000,000. No cap configured: nothing. Salary type
//   "H": a calculated row yields nothing.
TEST_F(Lq010Test, CalculatedRow) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    int absenceDays;
    const char* salaryType;
    double expected;  // 0: nothing posted
  };
  const std::vector<Var> cap{{"SalariosTope", "Legal"}, {"NSalTope", "25"}};
  const std::vector<Case> cases{
      {"no absences", {{"TpPorc", "V"}, {"PorcSS", "4"}}, 0, "F", 120000},
      {"absences", {{"TpPorc", "V"}, {"PorcSS", "4"}}, 2, "F", 112000},
      {"absences searched too", {{"TpPorc", "V"}, {"PorcSS", "4"}, {"TipoDiasRest", "A"}}, 2, "F",
       112000},
      {"no percentage method", {}, 0, "F", 3000000},
      {"other salary type", {{"TpPorc", "V"}, {"PorcSS", "4"}}, 0, "H", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    VSY.clear();
    VSY.SAL_MIN_LEGA = 1750905;
    VSY.CLASE_DIA = "N";
    GLO.HSLTPSALARIO = c.salaryType;
    GLO.HSLCNMED = "T2";
    GLO.HSLPORCDESAL = 70;
    GLO.HSLFCT = 1;
    GLO.W_SALH_ACT = 35000;
    TNM.HORS_POR_MES = 200;
    exec("INSERT INTO EMPC (EMPLEADO, CNSEMPB, CONCEPTO, VALOR, CALCULADO) VALUES "
         "('E1', 'T2', '0060', 0, '1')");
    exec("INSERT INTO APT (AUSENCIA, DESCRIPCION) VALUES ('A', 'AUSENCIA')");
    for (int d = 0; d < c.absenceDays; ++d)
      exec("INSERT INTO APE (EMPLEADO, AUSENCIA, F_INI, HORAS, HRS_DIA) VALUES ('E1', 'A', '2026060" +
           std::to_string(3 + d) + "', 8, 8)");
    vars(cap);
    vars(c.vars);
    vars({{"TiposdeDias", "N"}});
    LQ010();
    if (c.expected == 0)
      test::expectMovements({});
    else
      test::expectMovements({{"0060", 0, c.expected}}, 1e-6);
  }
}

// The hours proportion of a row of 120,000 on a fortnight (15 x 8 = 120 hours) by the hours of
// grouping BH in the run: 96 hours: x 0.8 = 96,000; 150 hours with "TopeHrs" "S": limited to
// 120, 120,000; with "s" (not "S" as written): x 1.25 = 150,000.
TEST_F(Lq010Test, HoursProportion) {
  struct Case {
    const char* name;
    double hours;
    const char* cap;
    double expected;
  };
  const std::vector<Case> cases{
      {"fewer hours", 96, "", 96000},
      {"limited", 150, "S", 120000},
      {"not limited in lower case", 150, "s", 150000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    TNM.DIAS_P = 15;
    period(june(1), june(15));
    row("T2", "0060", 120000);
    test::groupingMember("BH", "0001");
    GLO.QMLQ.free();
    test::movementOfTheRun("0001", c.hours, 1000000);
    vars({{"Agrup_Cpt_BH", "BH", "Ag"}, {"TopeHrs", c.cap, "Ag"}});
    LQ010();
    ASSERT_FALSE(test::postedMovements().empty());
    EXPECT_NEAR(test::postedMovements().back().valor, c.expected, 1e-6);
  }
  // "Revisames" "M" in the second fortnight: the 96 hours of the run and the 120 liquidated in
  // the first fortnight against the month's 240: x 0.9 = 108,000.
  startOver();
  TNM.DIAS_P = 15;
  period(june(16), june(30));
  test::setRunIdentity("M", "N", "2026", "06", "02");
  row("T2", "0060", 120000);
  test::groupingMember("BH", "0001");
  GLO.QMLQ.free();
  test::movementOfTheRun("0001", 96, 1000000);
  test::addAccrual({"E1", "M", "N", "2026", "06", "01", "0001", june(15), 120, 1000000});
  vars({{"Agrup_Cpt_BH", "BH", "Ag"}, {"Revisames", "M"}});
  LQ010();
  ASSERT_FALSE(test::postedMovements().empty());
  EXPECT_NEAR(test::postedMovements().back().valor, 108000, 1e-6);
  GLO.QMLQ.free();
}

// Several spells (state 9), "RestVac" "E": liquidated when one spell covers the whole period
// (state 1); not when every spell only leaves in it (state 2).
TEST_F(Lq010Test, SeveralSpells) {
  for (const bool oneWhole : {true, false}) {
    SCOPED_TRACE(oneWhole);
    startOver();
    row("T2", "0060", 1000);
    vars({{"N_Con_Per", "1"}, {"RestVac", "E"}});
    frame::GLOQVAC.free();
    for (const int state : {2, oneWhole ? 1 : 2}) {
      frame::GLOQVAC.clearBuffer();
      frame::GLOQVAC.RECORD.F_SAL_R = june(state == 1 ? 1 : 20);
      frame::GLOQVAC.RECORD.F_REG_R = june(state == 1 ? 30 : 25);
      frame::GLOQVAC.W_VAC = static_cast<std::uint8_t>(state);
      frame::GLOQVAC.add();
    }
    GLO.W_VAC = 9;
    LQ010();
    if (oneWhole)
      test::expectMovements({{"0060", 0, 1000}});
    else
      test::expectMovements({});
    EXPECT_EQ(GLO.W_VAC, 9);
  }
  frame::GLOQVAC.free();
}

// The cap step on a fortnightly row of 300,000 spread over June ("TpVlrFijo" "M": 150,000):
// "MnjTope" "G" with no "SalariosTope" (cap 0, always reached): the whole 300,000, posted under
// "CptGrabado" 0062; with a cap of 10 legal minimum salaries (17,509,050) above the salary for
// the cap (no "AgrSalario": 0) the spread value stays, under the concept itself.
TEST_F(Lq010Test, CapStep) {
  for (const bool capped : {false, true}) {
    SCOPED_TRACE(capped);
    startOver();
    TNM.DIAS_P = 15;
    period(june(16), june(30));
    VSY.clear();
    VSY.SAL_MIN_LEGA = 1750905;
    row("T2", "0060", 300000);
    vars({{"TpVlrFijo", "M"}, {"MnjTope", "G"}, {"CptGrabado", "0062", "Ag"}});
    if (capped) vars({{"SalariosTope", "Legal"}, {"NSalTope", "10"}});
    LQ010();
    if (capped)
      test::expectMovements({{"0060", 0, 150000}});
    else
      test::expectMovements({{"0062", 0, 300000}});
    EXPECT_EQ(GLO.TAB_C.Concepto.trim(), "0060");
  }
}

}  // namespace
}  // namespace tobra::concepts
