// LQ007, the seniority premium, called as the concept loop calls it: the employee, the payroll
// type and the concept entry set by hand; the seniority table in TAG, concept variables in CVR.
//
// Unless a case says otherwise: employee E1 of payroll M/N with seniority date 20 March 2017 (her
// 9th anniversary falls in the run), hourly salary 5,000 on 240 hours a month, 8 hours a day, 30
// days a period, the commercial calendar; the run is March 2026 (1-31 March); concept 0075 reads
// the class-01 table ("TablaAntg" "01"), whose bracket [5, 10) holds a "V" row of 500,000.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/premiums/lq007/lq007.h"
#include "concepts/premiums/lq007/lq007_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/liquidation_settings.h"
#include "platform/data/tables/payroll.h"
#include "platform/veks/settings.h"
#include "platform/veks/vacation.h"
#include "support/builders.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::concepts {
namespace {

using lq007_detail::Lq007Module;
using rt::date;
using test::exec;

struct Var {
  std::string name, value, kind = "No";
};

class Lq007Test : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    test::salariedEmployee("M", 30);
    EMP.F_ANTIGUEDAD = date(3, 20, 2017);
    EMP.F_INGRESO = date(3, 20, 2017);
    EMP.APELLIDO = "RUIZ";
    ASSERT_EQ(EMP.add(), data::kNoError);
    VSY.clear();
    VSY.SAL_MIN_LEGA = 1750905;
    VSY.REL_SALIN = "INTEGRAL";
    NOM.clear();
    NOM.CALENDARIO = "C";
    GLO.W_SALH_ACT = 5000;
    GLO.W_VLR_P = 0;
    GLO.W_VAC = 0;
    GLO.IND_DINERO = "0";
    GLO.CLASE_ANTG = "";
    test::periodAndItsMonth(date(3, 1, 2026), date(3, 31, 2026));
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Concepto = "0075";
    GLO.TAB_C.Tipo = "1";
    GLO.TAB_C.Pol_Period = "LQ007";
    row(500000, "V");
    vars({{"TablaAntg", "01"}});
  }
  void TearDown() override {
    GLO.TAB_C.free();
    GLO.TAB_N.free();
    GLO.N_NVN = 0;
    veks::setSpellsQueue(nullptr);
    test::DbTest::TearDown();
  }
  // The bracket [5, 10) of class 01.
  static void row(double value, const char* type) {
    exec("DELETE FROM TAG");
    exec("INSERT INTO TAG (CLASE_ANTG, LIMITE_INF, LIMITE_SUP, VAR_ANTG_01, TP_PRIM) VALUES ('01',"
         " 5, 10, " + std::to_string(value) + ", '" + type + "')");
    veks::invalidateRunCaches();
  }
  // Each variable replaces any earlier value of its name.
  static void vars(const std::vector<Var>& list) {
    for (const Var& v : list) {
      exec("DELETE FROM CVR WHERE CONCEPTO = '0075' AND VARIABLE_ = '" + v.name + "'");
      test::conceptVariable("0075", v.name, v.value, v.kind);
    }
  }
  // The value LQ007 posts (0 when it posts nothing), the earlier movements removed first.
  static double posted() {
    exec("DELETE FROM MLQ");
    LQ007();
    const auto got = test::postedMovements();
    double sum = 0;
    for (const auto& m : got) sum += m.valor;
    EXPECT_LE(got.size(), 1u);
    return sum;
  }
  int tracesWith(const std::string& part) { return test::countContaining(traceRows(), part); }
};

// The six formulas (VAR the row's value, F "FctInt", S the salary base, H 8 hours a day, P the
// percentage base, B the grouping or rate-table base):
//   "V" 500,000 x F 100 (0 counts 100) / 100 = 500,000; with F 50: 250,000;
//   "P" blank "TipPorc" on 15-day periods: P = 8 x 15 = 120; 10 % x 5,000 x 120 = 60,000;
//   "D" 5 days: 5,000 x 8 x 5 = 200,000;
//   "A" 5 days x P (seniority fraction: far beyond 180 days, 1) = 200,000;
//   "E" 2 x B, B the grouping PG's value in the run (300,000; no "TablaTope"): 600,000;
//   "T" S x B, B the rate-table row of 300,000 (250 / 100 = 2.5): 5,000 x 2.5 = 12,500;
//   "Tp_Prim" "V" on a "D" row of 5: the variable's type, 5;
//   "Tp_Prim" "X": nothing.
TEST_F(Lq007Test, AddsTheFormulaOfThePremiumType) {
  test::groupingMember("PG", "0001");
  test::movementOfTheRun("0001", 240, 300000);
  exec("INSERT INTO TIM (CLASE_TIMP, LIMITE_INF, LIMITE_SUP, VAR_IMP_01) VALUES ('TT', 0, "
       "1000000000, 250)");
  struct Case {
    double value;
    const char* rowType;
    std::vector<Var> variables;
    double daysPerPeriod;
    double want;
    const char* why;
  } cases[] = {
      {500000, "V", {{"FctInt", "0"}}, 30, 500000, "V with FctInt 0"},
      {500000, "V", {{"FctInt", "50"}}, 30, 250000, "V with FctInt 50"},
      {10, "P", {{"FctInt", ""}, {"Tipo_Sal", "H"}}, 15, 60000, "P on 120 hours"},
      {5, "D", {{"Tipo_Sal", "H"}}, 30, 200000, "D"},
      {5, "A", {{"Tipo_Sal", "H"}, {"TipPorc", "A"}}, 30, 200000, "A"},
      {2, "E", {{"TipPorc", "V"}, {"AgrupPaga", "PG", "Ag"}}, 30, 600000, "E"},
      {0, "T", {{"TipPorc", "V"}, {"TablaTope", "TT", "Ag"}}, 30, 12500, "T"},
      {5, "D", {{"TipPorc", ""}, {"Tp_Prim", "V"}}, 30, 5, "Tp_Prim over the row's type"},
      {5, "D", {{"Tp_Prim", "X"}}, 30, 0, "an unknown type"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    row(c.value, c.rowType);
    vars(c.variables);
    TNM.DIAS_P = c.daysPerPeriod;
    EXPECT_NEAR(posted(), c.want, 1e-6);
  }
  // A value carried in (a novelty of operation "2") is posted even when the formula adds nothing;
  // values reported for the concept replace the calculation: 1,000 + 300 on the "V" row.
  test::reportNovelties({{"0075", 0, 1000, "2"}}, date(3, 5, 2026));
  EXPECT_NEAR(posted(), 1000, 1e-9);
  row(500000, "V");
  vars({{"Tp_Prim", ""}});
  test::reportNovelties({{"0075", 0, 1000, "2"}, {"0075", 0, 300}}, date(3, 5, 2026));
  EXPECT_NEAR(posted(), 1300, 1e-9);
}

// "TipCalPrm" "F": the anniversary is looked for over the cut dates (April, with the anniversary
// moved to 20 April: found; the run's own March would not hold it), and the run period is back in
// place before the movement is written and after the call.
TEST_F(Lq007Test, CutDatesServeTheAnniversaryAndThePeriodComesBack) {
  EMP.F_ANTIGUEDAD = date(4, 20, 2017);
  EXPECT_EQ(posted(), 0);
  vars({{"TipCalPrm", "f"}, {"F_iniCA", std::to_string(date(4, 1, 2026))},
        {"F_finCA", std::to_string(date(4, 30, 2026))}});
  EXPECT_EQ(posted(), 500000);
  EXPECT_EQ(GLO.F_INICIAL, date(3, 1, 2026));
  EXPECT_EQ(GLO.F_FINAL, date(3, 31, 2026));
  EXPECT_EQ(test::postedMovements().at(0).fLiq, date(3, 31, 2026));
  EXPECT_EQ(GLO.CLASE_ANTG.trim(), "");
}

// The controls, each on its own: the vacation control (state 2 pays; 1 and 0 do not; several
// spells pay when one leaves in the period), the payment of the grouping earlier in the month,
// the conditioner with "RestVac", the premium with vacations, the salary cap (1,200,000 a month:
// a cap equal pays, one unit less does not), "Npag" and the integral-salary rule.
TEST_F(Lq007Test, PaysOnlyWhatTheControlsLetThrough) {
  veks::GLOQVAC_Queue spells;
  auto spell = [&](std::uint8_t state) {
    spells.clearBuffer();
    spells.W_VAC = state;
    spells.RECORD.F_SAL_R = date(3, 10, 2026);
    spells.RECORD.F_REG_R = date(3, 15, 2026);
    spells.add();
  };
  veks::setSpellsQueue(&spells);
  test::groupingMember("PP", "0075");
  test::addAccrual({"E1", "M", "N", "2026", "03", "01", "0075", date(3, 10, 2026), 0, 1000});
  struct Case {
    std::vector<Var> variables;
    std::uint8_t state;
    std::vector<std::uint8_t> spellStates;
    const char* money;
    const char* labour;
    double want;
    const char* why;
  } cases[] = {
      {{{"CtrolVac", "S"}}, 2, {}, "0", "", 500000, "vacation control, leaving"},
      {{{"CtrolVac", "S"}}, 1, {}, "0", "", 0, "vacation control, on vacation"},
      {{{"CtrolVac", "S"}}, 0, {}, "0", "", 0, "vacation control, none"},
      {{{"CtrolVac", "S"}}, 9, {1, 2}, "0", "", 500000, "several spells, one leaving"},
      {{{"CtrolVac", "S"}}, 9, {1, 3}, "0", "", 0, "several spells, none leaving"},
      {{{"CtrolVac", ""}, {"CtrolPag", "S"}}, 0, {}, "0", "", 500000, "no grouping never blocks"},
      {{{"AgrupPag", "PP"}}, 0, {}, "0", "", 0, "paid earlier in the month"},
      {{{"CtrolPag", ""}, {"N_Con_Per", "11"}}, 0, {}, "0", "", 0, "conditioner refuses"},
      {{{"RestVac", "S"}}, 0, {}, "0", "", 500000, "RestVac S lets it through"},
      {{{"N_Con_Per", ""}, {"Pm2Ps1", "S"}}, 0, {}, "0", "", 0, "with vacations, none"},
      {{}, 0, {}, "1", "", 500000, "with vacations, paid in money"},
      {{}, 9, {1, 2}, "0", "", 500000, "with vacations, a spell leaving"},
      {{{"Pm2Ps1", ""}, {"TopeSalarial", "1200000"}}, 0, {}, "0", "", 500000, "cap equal"},
      {{{"TopeSalarial", "1199999"}}, 0, {}, "0", "", 0, "cap one unit below"},
      {{{"TopeSalarial", ""}, {"Npag", "S"}}, 0, {}, "0", "", 0, "Npag"},
      {{{"Npag", ""}}, 0, {}, "0", "INTEGRAL", 0, "integral, Pm2Ps3 blank"},
      {{{"Pm2Ps3", "t"}}, 0, {}, "0", "INTEGRAL", 500000, "integral, Pm2Ps3 T"},
      {{{"Pm2Ps3", "I"}}, 0, {}, "0", "INTEGRAL", 500000, "integral, Pm2Ps3 I"},
      {{}, 0, {}, "0", "ORDINARIO", 0, "not integral, Pm2Ps3 I"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    vars(c.variables);
    spells.free();
    for (std::uint8_t s : c.spellStates) spell(s);
    GLO.W_VAC = c.state;
    GLO.F_SAL_R = date(2, 1, 2026);
    GLO.IND_DINERO = c.money;
    EMP.REL_LABORAL = c.labour;
    EXPECT_EQ(posted(), c.want);
    EXPECT_EQ(GLO.W_VAC, c.state);
  }
  // The vacation control tests the spells' states only; their dates stay where they were.
  vars({{"Pm2Ps3", ""}, {"CtrolVac", "S"}});
  EMP.REL_LABORAL = "";
  spells.free();
  spell(2);
  GLO.W_VAC = 9;
  GLO.F_SAL_R = date(2, 1, 2026);
  EXPECT_EQ(posted(), 500000);
  EXPECT_EQ(GLO.F_SAL_R, date(2, 1, 2026));
}

// The percentage base and the salary base, step by step on the procedure's own values:
//   "TipPorc" blank, 8 hours x 15 days: 120; "A" with 90 days of seniority (2 January - 31 March
//   on 30-day months: 2 x 30 + 29 + 1) over 180: 0.5; 400 days (22 February 2025 - 31 March
//   2026: 360 + 30 + 9 + 1): 1; "M": 240 x factor 1, then "Tipo_Sal" "L": 1; "VSY": 1,750,905 /
//   240 an hour.
TEST_F(Lq007Test, PercentageAndSalaryBases) {
  TNM.DIAS_P = 15;
  {
    Lq007Module m;
    m.fact_d = 1;
    m.VERPORCE();
    EXPECT_DOUBLE_EQ(m.Porc_d, 120);
  }
  vars({{"TipPorc", "A"}});
  EMP.F_ANTIGUEDAD = date(1, 2, 2026);
  {
    Lq007Module m;
    m.TBC.TIPCLD = "C";
    m.VERPORCE();
    EXPECT_DOUBLE_EQ(m.Porc_d, 0.5);
  }
  EMP.F_ANTIGUEDAD = date(2, 22, 2025);
  {
    Lq007Module m;
    m.TBC.TIPCLD = "C";
    m.VERPORCE();
    EXPECT_DOUBLE_EQ(m.DiaTrbIng_d, 400);
    EXPECT_DOUBLE_EQ(m.Porc_d, 1);
  }
  vars({{"TipPorc", "M"}, {"Tipo_Sal", "L"}});
  {
    Lq007Module m;
    m.fact_d = 1;
    m.VERPORCE();
    EXPECT_DOUBLE_EQ(m.Porc_d, 240);
    m.TIPO_SAL();
    EXPECT_DOUBLE_EQ(m.Porc_d, 1);
  }
  vars({{"Tipo_Sal", "vsy"}});
  {
    Lq007Module m;
    m.TIPO_SAL();
    EXPECT_DOUBLE_EQ(m.w_Sal_Hr_d, 1750905.0 / 240);
  }
}

// A "D" row on the salary average: without any pay in the window there is no average; the row
// "Empleado sin Salario Calculado Revise LQ007 " is written whatever "Debug" says and nothing is
// added. A payroll type without hours a month on the minimum salary posts nothing, with its row.
TEST_F(Lq007Test, NoAverageAndNoHoursAMonthPostNothing) {
  row(5, "D");
  EXPECT_EQ(posted(), 0);
  EXPECT_EQ(tracesWith("Empleado sin Salario Calculado Revise LQ007 E1 RUIZ CONCEPTO 0075"), 1);
  vars({{"Tipo_Sal", "VSY"}});
  TNM.HORS_POR_MES = 0;
  EXPECT_EQ(posted(), 0);
  EXPECT_EQ(tracesWith("TNM:HORS_POR_MES"), 1);
}

// "DiasMenos" reaches the salary average of a "D" row of 5 days: 60 commercial days ending on the
// period start (2 January - 1 March) hold January's and February's 1,200,000 (paid on their last
// days): 2,400,000 / 60 x 30 = 1,200,000 a month, 5,000 an hour, 5 x 8 x 5,000 = 200,000; 30 days
// less end the window on 1 February (2 December - 1 February): January's alone, 600,000 a month,
// 2,500 an hour, 100,000.
TEST_F(Lq007Test, DaysLessEndTheAverageEarlier) {
  row(5, "D");
  test::groupingMember("BA", "0001");
  for (int m : {1, 2})
    test::addAccrual({"E1", "M", "N", "2026", "0" + std::to_string(m), "01", "0001",
                      date(m + 1, 0, 2026), 240, 1200000});
  vars({{"Agrup_Cpt_BA", "BA", "AG"}, {"DiaSlrPrm", "60"}});
  EXPECT_NEAR(posted(), 200000, 1e-6);
  vars({{"DiasMenos", "30"}});
  EXPECT_NEAR(posted(), 100000, 1e-6);
}

// The latest interrupting absence restarts the seniority ("AusAfecCump" "S"): 20 hours from 3
// March at 8 hours a day end on 3 + 2.5 - 1 = 4.5, raised to 5 March; the day after is 6 March.
TEST_F(Lq007Test, TheLatestAbsenceEndsOnItsLastWholeDay) {
  exec("INSERT INTO APT (AUSENCIA, CONCEPTO) VALUES ('LN', '0090')");
  exec("INSERT INTO APE (EMPLEADO, AUSENCIA, F_INI, HORAS) VALUES ('E1', 'LN', '20250303', 20),"
       " ('E1', 'XX', '20250310', 8)");  // the newer one has no type row: skipped
  Lq007Module m;
  m.AUSAFECCUM();
  EXPECT_EQ(m.wFinAus_d, date(3, 6, 2025));
  // Restarting on 6 March 2025, the employee has no anniversary of a bracket in March 2026.
  vars({{"AusAfecCump", "s"}});
  EXPECT_EQ(posted(), 0);
  // A refused statement on the absences: nothing is posted, with the row of the statement.
  exec("DROP TABLE APE");
  SYF.PROCESO_WEB = "Kova.exe";
  EXPECT_EQ(posted(), 0);
  EXPECT_EQ(tracesWith("APE"), 1);
}

// Days of an earlier employment from 1 February 2010 to 28 February 2011 ("VerEMR" "S"): on
// 30-day months 360 + 0 + 27, plus the February days 30 - 28 = 2: 389, 390 when the leaving day
// counts ("F_RET_INCL" "S"); calendar days 392, 393. "TodosEMR" blank ignores an employment that
// starts after the current seniority date; "S" counts it (+ 10 calendar days).
TEST_F(Lq007Test, EarlierEmploymentsMoveTheSeniorityBack) {
  exec("INSERT INTO EMR (EMPLEADO, F_ANTIGUEDAD, F_RETIRO) VALUES ('E1', '20100201', '20110228'),"
       " ('E1', '20180101', '20180111')");
  struct Case {
    const char* calendar;
    const char* leavingDay;
    const char* all;
    double want;
  } cases[] = {
      {"C", "S", "", 390}, {"C", "", "", 389}, {"", "", "", 392}, {"", "S", "", 393},
      {"", "", "S", 392 + 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.calendar) + "/" + c.leavingDay + "/" + c.all);
    exec("DELETE FROM VLD");
    exec(std::string("INSERT INTO VLD (VLDCNS, F_RET_INCL) VALUES (1, '") + c.leavingDay + "')");
    vars({{"TipCldEMR", c.calendar}, {"TodosEMR", c.all}});
    Lq007Module m;
    m.VEREMR_();
    EXPECT_DOUBLE_EQ(m.DiaTrb_d, c.want);
  }
  // The re-hiring history cannot be read: nothing is posted.
  vars({{"VerEMR", "S"}});
  exec("DROP TABLE EMR");
  SYF.PROCESO_WEB = "Kova.exe";
  EXPECT_EQ(posted(), 0);
  EXPECT_EQ(tracesWith("EMR"), 1);
}

// The anniversary paid in the following period ("PagoQSgte" "Q", 15-day periods): an anniversary
// on 20 February in a February period moves to 28 February of the period's year; in March it
// stays in its own year, 15 days later (20 March 2017 + 15: 4 April 2017). An anniversary before
// the seniority date is not paid, with its row written whatever "Debug" says. The table switch
// by hiring date: "FechaLim2" reached blanks the class and nothing is found.
TEST_F(Lq007Test, AnniversaryDatesAndTheTableSwitch) {
  TNM.DIAS_P = 15;
  vars({{"PagoQSgte", "q"}});
  EMP.F_ANTIGUEDAD = date(2, 20, 2017);
  test::periodAndItsMonth(date(2, 16, 2026), date(2, 28, 2026));
  {
    Lq007Module m;
    m.F_Ini = GLO.F_INICIAL;
    m.CTL_PRIM();
    EXPECT_EQ(m.F_cumpl_d, date(2, 28, 2026));
    EXPECT_EQ(m.F_emp_d, date(2, 28, 2026));
  }
  EMP.F_ANTIGUEDAD = date(3, 20, 2017);
  test::periodAndItsMonth(date(3, 16, 2026), date(3, 31, 2026));
  {
    Lq007Module m;
    m.F_Ini = GLO.F_INICIAL;
    m.CTL_PRIM();
    EXPECT_EQ(m.F_cumpl_d, date(4, 4, 2017));
  }
  vars({{"PorFIngreso", "S"}});
  EMP.F_INGRESO = date(1, 10, 2017);  // hired before the seniority date: its anniversary is earlier
  EMP.F_ANTIGUEDAD = date(3, 20, 2026);
  {
    Lq007Module m;
    m.F_Ini = date(1, 1, 2026);
    m.CTL_PRIM();
    EXPECT_EQ(m.W_TANT_n, 0);
    EXPECT_EQ(tracesWith("10.1.2026 NO PAGAR POR LocF_control$  MENOR QUE EMP:F_ANTIGUEDAD "
                         "20.3.2026"),
              1);
  }
  EMP.F_ANTIGUEDAD = date(3, 20, 2017);
  test::periodAndItsMonth(date(3, 1, 2026), date(3, 31, 2026));
  TNM.DIAS_P = 30;
  vars({{"PagoQSgte", ""}, {"PorFIngreso", ""}, {"BusCarTag", "T"},
        {"FechaLim1", std::to_string(date(1, 1, 2010))},
        {"FechaLim2", std::to_string(date(1, 1, 2015))}, {"TablaAntg1", "01"}});
  EXPECT_EQ(posted(), 0);
  vars({{"FechaLim2", std::to_string(date(1, 1, 2020))}});
  EXPECT_EQ(posted(), 500000);  // TablaAntg1 from FechaLim1; O_TBANTG finds 9 years
}

}  // namespace
}  // namespace tobra::concepts
