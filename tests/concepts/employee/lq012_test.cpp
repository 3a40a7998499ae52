// LQ012, the employee association, called as the concept loop calls it: the employee, the
// payroll type and the concept entry set by hand; the association rows in ASE, concept variables
// in CVR, reported and carried-in values in GLO:TAB_N, the run's movements in MLQ.
//
// Unless a case says otherwise: employee E1 (hired 1 January 2020, already liquidated), a
// fortnightly payroll of 15 days of 8 hours (240 a month), the period 1-15 June 2026 in the
// month 1-30 June; concept 0330 of policy LQ012 with the association CLUB in its entry; the
// association row (E1, CLUB, 0330) of a fixed value of 300,000.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/employee/lq012/lq012.h"
#include "concepts/employee/lq012/lq012_module.h"
#include "frame/loc_route.h"
#include "platform/data/globals.h"
#include "platform/data/module_queues.h"
#include "platform/data/tables/associations.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/veks/groupings.h"
#include "platform/veks/vacation.h"
#include "restriction/rcall.h"
#include "restriction/restriction_values.h"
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

int gCalls = 0;
// A restriction procedure that refuses every value.
void refusingRestriction() {
  ++gCalls;
  restriction::QRCALL.clearBuffer();
  restriction::QRCALL.POL_RESTRIC = GLO.TAB_C.Pol_Restric;
  restriction::QRCALL.CONCEPTO = GLO.TAB_C.Concepto;
  restriction::QRCALL.W_VLR_LIQ = 0;
  restriction::QRCALL.W_VAC = GLO.W_VAC;
  restriction::QRCALL.VERNOV = 0;
  restriction::QRCALL.STRING = "";
  restriction::QRCALL.add();
}

class Lq012Test : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    test::salariedEmployee("Q", 15);
    ASSERT_EQ(EMP.add(), data::kNoError);
    period(june(1), june(15));
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Concepto = "0330";
    GLO.TAB_C.Tipo = "2";
    GLO.TAB_C.Pol_Period = "LQ012";
    GLO.TAB_C.Asociacion = "CLUB";
    gCalls = 0;
  }
  void TearDown() override {
    GLO.TAB_C.free();
    GLO.TAB_N.free();
    SYF.PROCESO_WEB = "";
    test::DbTest::TearDown();
  }
  void startOver() {
    TearDown();
    SetUp();
  }
  static void period(rt::Day from, rt::Day to) { test::periodAndItsMonth(from, to); }
  static void association(double fixed, double percent = 0) {
    exec("INSERT INTO ASE (EMPLEADO, ASOCIACION, CONCEPTO, PORCENT, VR_FIJO, COND_PER) VALUES "
         "('E1', 'CLUB', '0330', " +
         std::to_string(percent) + ", " + std::to_string(fixed) + ", 0)");
  }
  static void vars(const std::vector<Var>& list) {
    for (const Var& v : list) test::conceptVariable("0330", v.name, v.value, v.kind);
  }
  static void carriedIn(double value) {
    GLO.TAB_N.clearBuffer();
    GLO.TAB_N.CONCEPTO = "0330";
    GLO.TAB_N.VALOR = value;
    GLO.TAB_N.OPERACION = "2";
    GLO.TAB_N.add();
    GLO.N_NVN = static_cast<std::int32_t>(GLO.TAB_N.records());
  }
  // `hours` of concept 0001 (grouping BH) in the run.
  static void hoursInTheRun(double hours) {
    exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('BH','0001','+',100)");
    veks::groupingsChanged();
    test::addMovement({"Q", "N", "2026", "06", "01", "E1", "0001", "", hours, 1000000, 0});
  }
  int tracesWith(const std::string& part) { return test::countContaining(traceRows(), part); }
  // The value posted for the association (the last movement), 0 when none.
  static double posted(const char* conceptCode = "0330") {
    double v = 0;
    for (const auto& m : test::postedMovements())
      if (m.concepto == conceptCode) v = m.valor;
    return v;
  }
};

// The fixed value of the row, on a fortnightly payroll unless said, 300,000:
//   "M": the whole periods of the month, rounded: June 30 / 15 = 2, July 31 / 15 = 2.07 -> 2,
//   February 28 / 15 = 1.87 -> 2: 150,000 in each (cut to 1, February would pay the whole
//   month's 300,000 in each fortnight);
//   "J" on a monthly payroll (30 days), a period ending on the 31st: 300,000 / 30 x 31 = 310,000;
//   on the 30th: 300,000; no "TpVlrFijo": 300,000.
TEST_F(Lq012Test, FixedValues) {
  struct Case {
    const char* name;
    const char* how;
    double days;
    rt::Day from, to;
    double expected;
  };
  const std::vector<Case> cases{
      {"month of 30", "M", 15, june(16), june(30), 150000},
      {"month of 31", "M", 15, rt::date(7, 16, 2026), rt::date(7, 31, 2026), 150000},
      {"February", "M", 15, rt::date(2, 16, 2026), rt::date(2, 28, 2026), 150000},
      {"day 31", "J", 30, rt::date(7, 1, 2026), rt::date(7, 31, 2026), 310000},
      {"no day 31", "J", 30, june(1), june(30), 300000},
      {"whole", "", 15, june(1), june(15), 300000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    TNM.DIAS_P = c.days;
    period(c.from, c.to);
    association(300000);
    vars({{"TpVlrFijo", c.how}});
    LQ012();
    test::expectMovements({{"0330", 0, c.expected}}, 1e-6);
  }
}

// The time proportion by the hours of grouping BH in the run, 300,000 of value:
//   "PromHrs" "P": 15 x 8 = 120 reference hours; 96 hours: x 0.8 = 240,000; 150 hours: x 1.25 =
//   375,000, but "MENOR" never raises (300,000);
//   a monthly payroll (30 x 8 = 240) with 239.996 hours and "LimitaHrs_Tnm" "S": the base is the
//   month's 240, proportion 1 (without it 300,000 x 239.996 / 240 = 299,995);
//   "PromHrs" "F" and no "Tiempo": 1 reference hour, 96 hours: x 96;
//   no "Agrup_Cpt_BH": no proportion.
TEST_F(Lq012Test, TimeProportion) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    double days, hours;
    double expected;
  };
  const std::vector<Case> cases{
      {"fewer hours", {{"PromHrs", "P"}}, 15, 96, 240000},
      {"more hours", {{"PromHrs", "P"}}, 15, 150, 375000},
      {"more hours, MENOR", {{"PromHrs", "P"}, {"TipoTiempo", "Menor"}}, 15, 150, 300000},
      {"fewer hours, MENOR", {{"PromHrs", "P"}, {"TipoTiempo", "MENOR"}}, 15, 96, 240000},
      {"month's hours limited", {{"PromHrs", "P"}, {"LimitaHrs_Tnm", "S"}}, 30, 239.996, 300000},
      {"month's hours not limited", {{"PromHrs", "P"}}, 30, 239.996, 299995},
      {"one hour", {{"PromHrs", "F"}}, 15, 96, 28800000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    TNM.DIAS_P = c.days;
    association(300000);
    hoursInTheRun(c.hours);
    vars(c.vars);
    vars({{"Agrup_Cpt_BH", "BH", "Ag"}});
    LQ012();
    EXPECT_NEAR(posted(), c.expected, 1e-6);
  }
  // No hour grouping: the value as it stands.
  startOver();
  association(300000);
  hoursInTheRun(96);
  vars({{"PromHrs", "P"}});
  LQ012();
  EXPECT_NEAR(posted(), 300000, 1e-6);
}

// The row's validity with "LiqFechas" "S": a row without an end date pays nothing; a row valid
// through the period pays. A row with a percentage of 2 and no method: 2 % of a day's salary,
// 5,000 x 8 x 2 / 100 = 800. No row: nothing.
TEST_F(Lq012Test, RowFilters) {
  association(300000);
  vars({{"LiqFechas", "S"}});
  LQ012();
  test::expectMovements({});

  startOver();
  ASE.clear();
  ASE.EMPLEADO = "E1";
  ASE.ASOCIACION = "CLUB";
  ASE.CONCEPTO = "0330";
  ASE.VR_FIJO = 300000;
  ASE.FECHA_INI.date = rt::date(1, 1, 2026);
  ASE.FECHA_FIN.date = rt::date(12, 31, 2026);
  ASSERT_EQ(ASE.add(), data::kNoError);
  vars({{"LiqFechas", "S"}});
  LQ012();
  EXPECT_NEAR(posted(), 300000, 1e-6);

  startOver();
  association(0, 2);
  GLO.W_SALH_ACT = 5000;
  LQ012();
  test::expectMovements({{"0330", 0, 800}}, 1e-6);

  startOver();
  LQ012();
  test::expectMovements({});
}

// The month reconciliation ("Revisames" "M") of a value of 1,000: 1,200 already paid, 200 is
// deducted (entry type "2") under "CptDedu"; 800 paid, 200 is left to pay under the concept;
// nothing paid, the rounded value. Rounding code "A": 1,250 -> 1,200, 1,251 -> 1,300.
TEST_F(Lq012Test, MonthReconciliation) {
  vars({{"CptDedu", "0331", "Ag"}});
  struct Case {
    double value, paid;
    const char* rounding;
    double expected;
    const char* type;
    bool reconciled;
  };
  const std::vector<Case> cases{
      {1000, 1200, "", 200, "2", false},
      {1000, 800, "", 200, "1", true},
      {1000.4, 0, "", 1000, "1", true},
      {1250, 0, "A", 1200, "1", true},
      {1251, 0, "a", 1300, "1", true},
      {1234.5678, 0, "T", 1234.57, "1", true},
      {1234, 0, "X", 1234, "1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " " + c.rounding);
    GLO.TAB_C.Concepto = "0330";
    GLO.TAB_C.Tipo = "1";
    GLO.TAB_C.Redondeo = c.rounding;
    lq012_detail::Lq012Module m;
    m.Wvlrpagado_d = c.paid;
    GLO.W_VLR_LIQ = c.value;
    m.MONTHRECONCILIATION();
    EXPECT_NEAR(GLO.W_VLR_LIQ, c.expected, 1e-9);
    EXPECT_EQ(m.reconciled_, c.reconciled);
    EXPECT_EQ(GLO.TAB_C.Tipo.trim(), c.type);
    EXPECT_EQ(GLO.TAB_C.Concepto.trim(), c.reconciled ? "0330" : "0331");
  }
}

// The conditioner 1 refuses the period (no calendar row); the vacation rule decides.
// "IR": leaving on vacation and returning after the month: liquidated; returning inside the
// month: not; "I" with the employee away the whole period: not; the first liquidation found by
// "BuscaPriLiq" "S" overrides the conditioner.
TEST_F(Lq012Test, VacationRestriction) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    std::uint8_t vacation;
    rt::Day returns;
    const char* liquidated;
    bool paid;
  };
  const std::vector<Case> cases{
      {"IR, returns after the month", {{"RestVac", "IR"}}, 2, rt::date(7, 3, 2026), "1", true},
      {"IR, returns inside the month", {{"RestVac", "IR"}}, 2, june(25), "1", false},
      {"IV, returns inside the month", {{"RestVac", "IV"}}, 2, june(25), "1", false},
      {"I, away the whole period", {{"RestVac", "I"}}, 1, june(25), "1", false},
      {"no rule", {}, 2, june(25), "1", false},
      {"first liquidation", {{"BuscaPriLiq", "S"}}, 0, 0, "0", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    association(300000);
    vars(c.vars);
    vars({{"N_Con_Per", "1"}});
    GLO.W_VAC = c.vacation;
    GLO.F_REG_R = c.returns;
    EMP.IND_P_LIQ = c.liquidated;
    LQ012();
    EXPECT_NEAR(posted(), c.paid ? 300000 : 0, 1e-6);
  }
}

// Several spells (state 9), "RestVac" "IR": liquidated when one spell leaves in the period and
// returns after the month (3 July); not when every spell returns inside it (25 June).
TEST_F(Lq012Test, SeveralSpells) {
  for (const bool oneReturnsLater : {true, false}) {
    SCOPED_TRACE(oneReturnsLater);
    startOver();
    association(300000);
    vars({{"N_Con_Per", "1"}, {"RestVac", "IR"}});
    frame::GLOQVAC.free();
    for (const rt::Day returns : {june(25), oneReturnsLater ? rt::date(7, 3, 2026) : june(25)}) {
      frame::GLOQVAC.clearBuffer();
      frame::GLOQVAC.RECORD.F_SAL_R = june(10);
      frame::GLOQVAC.RECORD.F_REG_R = returns;
      frame::GLOQVAC.W_VAC = 2;
      frame::GLOQVAC.add();
    }
    GLO.W_VAC = 9;
    LQ012();
    EXPECT_NEAR(posted(), oneReturnsLater ? 300000 : 0, 1e-6);
    EXPECT_EQ(GLO.W_VAC, 9);
  }
  frame::GLOQVAC.free();
}

// The posting: under "OtroCpt" and "TipoCpt", the entry's own code and type back afterwards; no
// vacation activity: no restriction call; a restriction refusing the value with "NnvPenComp" "S"
// and 50,000 carried in: the carried-in value is posted (also with no vacation activity).
TEST_F(Lq012Test, Posting) {
  association(300000);
  vars({{"OtroCpt", "0332"}, {"TipoCpt", "1"}});
  lq012_detail::Lq012Module m;
  m.run();
  test::expectMovements({{"0332", 0, 300000}});
  EXPECT_EQ(GLO.TAB_C.Concepto.trim(), "0330");
  EXPECT_EQ(GLO.TAB_C.Tipo.trim(), "2");

  restriction::ScopedRestrictionProcedure scoped("RTDNN", refusingRestriction);
  ASSERT_TRUE(scoped.registered());
  for (const std::uint8_t vacation : {std::uint8_t{0}, std::uint8_t{2}}) {
    SCOPED_TRACE(static_cast<int>(vacation));
    startOver();
    association(300000);
    vars({{"NnvPenComp", "S"}});
    carriedIn(50000);
    GLO.TAB_C.Pol_Restric = "RTDNN";
    GLO.W_VAC = vacation;
    LQ012();
    EXPECT_EQ(gCalls, vacation == 0 ? 0 : 1);
    EXPECT_NEAR(posted(), vacation == 0 ? 350000 : 50000, 1e-6);
  }
}

// The reduction of the association value of 300,000 on 1-15 June (a fortnight of 15 days), the
// day class "N" (the ordinary days), absences of 8 hours on 3 and 4 June, incapacity 8-9 June:
//   "RestAusIncVac" "P", 2 absence days: (30 - 2) / 30 = 280,000; "T": (15 - 2) / 15 = 260,000;
//   "topeInc" 3 with the 2 incapacity days: nothing subtracted, 300,000; "topeInc" 1: 1 day,
//   (30 - 1) / 30 = 290,000;
//   "S" on the first liquidation, seniority 22 May (10 days before the period): the 10 days paid
//   on top of the 15 ordinary ones, 20,000 x 25 = 500,000; under the commercial calendar the days
//   since entry are counted in 30-day months: 30 + 1 - 22 = 9, 20,000 x 24 = 480,000;
//   "S" with "TpOrdinario" "X" (no count): no ordinary days, nothing posted, one trace row.
// The income control ("Ctl_Ing" "S"), entry on 6 June: 10 days of the 15, 200,000; with
// "Ctl_IngDiv" 30: 300,000 / 30 x 10 = 100,000.
TEST_F(Lq012Test, AbsenceReductionAndIncomeControl) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    rt::Day seniority;
    const char* liquidated;
    double expected;  // 0: nothing posted
    const char* calendar = "";
  };
  const rt::Day hired = rt::date(1, 1, 2020);
  const std::vector<Case> cases{
      {"by 30 days", {{"RestAusIncVac", "P"}, {"TipoDiasRest", "A"}}, hired, "1", 280000},
      {"by the period's days", {{"RestAusIncVac", "T"}, {"TipoDiasRest", "A"}}, hired, "1", 260000},
      {"incapacity within the threshold",
       {{"RestAusIncVac", "P"}, {"TipoDiasRest", "I"}, {"topeInc", "3"}}, hired, "1", 300000},
      {"incapacity over the threshold",
       {{"RestAusIncVac", "P"}, {"TipoDiasRest", "I"}, {"topeInc", "1"}}, hired, "1", 290000},
      {"first liquidation", {{"RestAusIncVac", "S"}, {"TipoDiasRest", "V"}},
       rt::date(5, 22, 2026), "0", 500000},
      {"first liquidation, commercial calendar",
       {{"RestAusIncVac", "S"}, {"TipoDiasRest", "V"}}, rt::date(5, 22, 2026), "0", 480000, "C"},
      {"no ordinary days", {{"RestAusIncVac", "S"}, {"TpOrdinario", "X"}}, hired, "1", 0},
      {"entry", {{"Ctl_Ing", "S"}}, june(6), "1", 200000},
      {"entry, divisor 30", {{"Ctl_Ing", "S"}, {"Ctl_IngDiv", "30"}}, june(6), "1", 100000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    VSY.clear();
    VSY.CLASE_DIA = "N";
    EMP.F_ANTIGUEDAD = c.seniority;
    EMP.IND_P_LIQ = c.liquidated;
    NOM.CALENDARIO = c.calendar;
    association(300000);
    exec("INSERT INTO APT (AUSENCIA, DESCRIPCION) VALUES ('A', 'AUSENCIA')");
    exec("INSERT INTO APE (EMPLEADO, AUSENCIA, F_INI, HORAS, HRS_DIA) VALUES "
         "('E1', 'A', '20260603', 8, 8), ('E1', 'A', '20260604', 8, 8)");
    exec("INSERT INTO INE (EMPLEADO, F_INI, F_FIN) VALUES ('E1', '20260608', '20260609')");
    vars(c.vars);
    LQ012();
    if (c.expected == 0) {
      test::expectMovements({});
      EXPECT_EQ(tracesWith("en cero"), 1);
    } else {
      EXPECT_NEAR(posted(), c.expected, 1e-6);
    }
  }
  NOM.CALENDARIO = "";
}

// The review of the previous month ("Revisames" "MA") in the period 1-15 January 2027: the
// window is 1-30 December 2026, and the period, the vacation state and dates and the run's
// spells are back afterwards, also when the vacation records cannot be read for the review
// (then nothing is posted).
TEST_F(Lq012Test, PreviousMonthReview) {
  for (const bool readable : {true, false}) {
    SCOPED_TRACE(readable);
    startOver();
    period(rt::date(1, 1, 2027), rt::date(1, 15, 2027));
    GLO.W_VAC = 2;
    GLO.F_SAL_R = rt::date(1, 10, 2027);
    GLO.F_REG_R = rt::date(1, 25, 2027);
    const veks::GLOQVAC_Queue* runSpells = veks::spellsQueue();
    vars({{"Revisames", "MA"}, {"RestAusIncVac", "P"}, {"TipoDiasRest", "V"}});
    if (!readable) exec("DROP TABLE VAC");
    lq012_detail::Lq012Module m;
    m.read(lq012_detail::Tbc::REVISAMES);
    m.read(lq012_detail::Tbc::RESTAUSINCVAC);
    GLO.W_VLR_LIQ = 300000;
    m.RESTAUSINCVAC();
    EXPECT_EQ(m.LOC.FINICIAL, rt::date(12, 1, 2026));
    EXPECT_EQ(m.LOC.FFINAL, rt::date(12, 30, 2026));
    EXPECT_EQ(GLO.F_INICIAL, rt::date(1, 1, 2027));
    EXPECT_EQ(GLO.F_FINAL, rt::date(1, 15, 2027));
    EXPECT_EQ(GLO.W_VAC, 2);
    EXPECT_EQ(GLO.F_SAL_R, rt::date(1, 10, 2027));
    EXPECT_EQ(GLO.F_REG_R, rt::date(1, 25, 2027));
    EXPECT_EQ(veks::spellsQueue(), runSpells);
    EXPECT_EQ(m.guard_.mayPost(), readable);
  }
}

// The ordinary days of the reduction, 1-28 June 2024 (1 June 2024, day 81,605, is a Saturday;
// 2 and 9 June, Sundays, are listed as days of type "D"), 28 days a period:
//   "M": 240 / 8 = 30; "DH" with "N": the 26 days of type "N", without the four Saturdays with
//   "QuitarSabados" "S": 22; "C" with "N" only: no type examined, 28; "C" with "D": 28 - 2 = 26,
//   and with "TipoDiasRest" "T" and a whole day of absence on 2 June that day is not
//   subtracted: 27; "DH" with no day class at all: 0.
TEST_F(Lq012Test, OrdinaryDays) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    bool absence;
    double expected;
  };
  const std::vector<Case> cases{
      {"month", {{"TpOrdinario", "M"}}, false, 30},
      {"days of a type", {{"TpOrdinario", "DH"}, {"TiposdeDias", "N"}}, false, 26},
      {"without Saturdays",
       {{"TpOrdinario", "DH"}, {"TiposdeDias", "N"}, {"QuitarSabados", "s"}}, false, 22},
      {"C, N only", {{"TpOrdinario", "C"}, {"TiposdeDias", "N"}}, false, 28},
      {"C, Sundays", {{"TpOrdinario", "C"}, {"TiposdeDias", "D"}}, true, 26},
      {"C, Sundays lost", {{"TpOrdinario", "C"}, {"TiposdeDias", "D"}, {"TipoDiasRest", "T"}},
       true, 27},
      {"DH without classes", {{"TpOrdinario", "DH"}}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    TNM.DIAS_P = 28;
    period(rt::date(6, 1, 2024), rt::date(6, 28, 2024));
    EXPECT_EQ(rt::date(6, 1, 2024), 81605);
    VSY.clear();
    VSY.CLASE_DIA = "N";
    GLO.TABD_CLASE = "N";
    exec("INSERT INTO DNH (CLASE, F_NOHABIL, CLASE_DIA, IND_FEST) VALUES "
         "('N', '20240602', 'D', 'N'), ('N', '20240609', 'D', 'N')");
    if (c.absence) {
      exec("INSERT INTO APT (AUSENCIA, DESCRIPCION) VALUES ('A', 'AUSENCIA')");
      exec("INSERT INTO APE (EMPLEADO, AUSENCIA, F_INI, HORAS, HRS_DIA) VALUES "
           "('E1', 'A', '20240602', 8, 8)");
    }
    veks::invalidateRunCaches();
    vars(c.vars);
    lq012_detail::Lq012Module m;
    for (auto f : {lq012_detail::Tbc::TIPOSDEDIAS, lq012_detail::Tbc::TIPODIASREST}) m.read(f);
    m.HALLARORD();
    EXPECT_DOUBLE_EQ(m.wTtlDia_d, c.expected);
  }
}

// The fixed value by hours of grouping BH, "ASE:VR_FIJO" 240,000 on a fortnight of 15 x 8 = 120
// hours: "RestAusIncVac" "A", 60 hours: 240,000 x 60 / 120 = 120,000; 300 hours: capped at the
// month's 240, 480,000; "M" (the month's 240 hours divide), 60 hours: 60,000; "M" with
// "TipoCUOTA" "P": 120,000.
TEST_F(Lq012Test, FixedValueByHours) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    double hours, expected;
  };
  const std::vector<Case> cases{
      {"period hours", {{"RestAusIncVac", "A"}}, 60, 120000},
      {"capped at the month", {{"RestAusIncVac", "A"}}, 300, 480000},
      {"month's hours", {{"RestAusIncVac", "M"}}, 60, 60000},
      {"quota of a period", {{"RestAusIncVac", "M"}, {"TipoCUOTA", "p"}}, 60, 120000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    association(240000);
    hoursInTheRun(c.hours);
    vars(c.vars);
    vars({{"Agrup_Cpt_BA", "BH", "Ag"}});
    LQ012();
    EXPECT_NEAR(posted(), c.expected, 1e-6);
  }
}

// The day 31 of the hour base ("CtrolDia31" "S", "PromHrs" "P") on 16-31 July 2026, 15 x 8 =
// 120 reference hours and 128 hours of grouping BH, value 300,000: worked on the 31st, one day's
// hours come off (120: 300,000); half a day of absence on the 31st counts as no day (300,000); a
// whole day of absence keeps the 128 hours (300,000 x 128 / 120 = 320,000).
TEST_F(Lq012Test, DayThirtyOne) {
  for (const double absent : {0.0, 4.0, 8.0}) {
    SCOPED_TRACE(absent);
    startOver();
    period(rt::date(7, 16, 2026), rt::date(7, 31, 2026));
    association(300000);
    hoursInTheRun(128);
    if (absent > 0) {
      exec("INSERT INTO APT (AUSENCIA, DESCRIPCION) VALUES ('A', 'AUSENCIA')");
      exec("INSERT INTO APE (EMPLEADO, AUSENCIA, F_INI, HORAS, HRS_DIA) VALUES ('E1', 'A', "
           "'20260731', " + rt::numberText(absent) + ", " + rt::numberText(absent) + ")");
    }
    vars({{"CtrolDia31", "S"}, {"PromHrs", "P"}, {"Agrup_Cpt_BH", "BH", "Ag"}});
    LQ012();
    EXPECT_NEAR(posted(), absent == 8 ? 320000 : 300000, 1e-6);
  }
}

// The hours paid earlier in the month ("PromHrs" "M": against the month's 240 hours): in the
// second fortnight, 16-30 June, 120 hours of grouping BH in the run and 120 liquidated in the
// first fortnight: 240 of 240, the whole 300,000; without the first fortnight's hours, 120 of
// 240: 150,000.
TEST_F(Lq012Test, HoursPaidInTheMonth) {
  for (const bool earlier : {true, false}) {
    SCOPED_TRACE(earlier);
    startOver();
    period(june(16), june(30));
    test::setRunIdentity("Q", "N", "2026", "06", "02");
    association(300000);
    test::groupingMember("BH", "0001");
    test::addMovement({"Q", "N", "2026", "06", "02", "E1", "0001", "", 120, 1000000, 0});
    if (earlier)
      test::addAccrual({"E1", "Q", "N", "2026", "06", "01", "0001", june(15), 120, 1000000});
    vars({{"PromHrs", "M"}, {"Agrup_Cpt_BH", "BH", "Ag"}});
    LQ012();
    EXPECT_NEAR(posted(), earlier ? 300000 : 150000, 1e-6);
  }
}

// The averages of the second cycle: an average of 1,000 on the fixed value of 1,500, "CptGrabado"
// 0331: 500 under 0331, then 1,500 (not "RftePromResto" "R").
// The salary forms: a flexible salary of 7,000 an hour at 70 % is 10,000 (without a percentage:
// 7,000 and the trace line always written); integral salary with "FACT_PRES" "D" and the
// employee's factor 30: 13,000 / 1.3 = 10,000.
TEST_F(Lq012Test, AveragesAndSalaryForms) {
  QPROMA.free();
  QPROMA.clearBuffer();
  QPROMA.CONCEPTO = "0330";
  QPROMA.PROMARIT = 1000;
  QPROMA.add();
  association(1500);
  vars({{"RftePromedio", "S"}, {"CptGrabado", "0331"}});
  LQ012();
  test::expectMovements({{"0331", 0, 500}, {"0330", 0, 1500}}, 1e-6);
  QPROMA.free();

  for (const double percent : {70.0, 0.0}) {
    startOver();
    GLO.HSLTPSALARIO = "F";
    GLO.HSLPORCDESAL = percent;
    lq012_detail::Lq012Module m;
    m.LOC.W_SALH_ACT = 7000;
    m.VERSALFLEXIBLE();
    EXPECT_NEAR(m.LOC.W_SALH_ACT, percent > 0 ? 10000 : 7000, 1e-6);
    EXPECT_EQ(tracesWith(" Empleado Con Flexible Sin % DESALARIZACION Se calcula con el 70 - "
                         "Indicado en HSL E1"),
              percent > 0 ? 0 : 1);
  }
  startOver();
  VSY.clear();
  VSY.REL_SALIN = "INT";
  EMP.REL_LABORAL = "INT";
  EMP.FACT_PREST = 30;
  vars({{"FACT_PRES", "D"}});
  lq012_detail::Lq012Module m;
  m.w_SalhAct_d = 13000;
  m.SALARIOINTEGRAL();
  EXPECT_NEAR(m.w_SalhAct_d, 10000, 1e-6);
}

// Mended faults: a blank association (entry and "Asociacion") with 50,000 carried in posts
// 50,000, not 100,000; the carried-in value with reported values set aside counts once; a
// failed re-fetch of the employee ("Liq:RsptaVlr" "C") keeps the buffer and says so; the
// missing excess concept under the web front is a trace row and nothing is calculated.
TEST_F(Lq012Test, MendedFaults) {
  GLO.TAB_C.Asociacion = "";
  carriedIn(50000);
  LQ012();
  test::expectMovements({{"0330", 0, 50000}});

  startOver();
  association(300000);
  carriedIn(100);
  GLO.TAB_N.clearBuffer();
  GLO.TAB_N.CONCEPTO = "0330";
  GLO.TAB_N.VALOR = 10;
  GLO.TAB_N.add();
  vars({{"MnjNovRep", "S", "Ag"}, {"TpReportado", "V", "Ag"}});
  LQ012();
  EXPECT_NEAR(posted(), 300000 + 100 + 10, 1e-6);

  startOver();
  association(300000);
  vars({{"Liq:RsptaVlr", "C"}});
  EMP.EMPLEADO = "E9";  // not stored: the fetch fails
  EMP.APELLIDO = "EN MEMORIA";
  exec("UPDATE ASE SET EMPLEADO = 'E9'");
  LQ012();
  EXPECT_EQ(EMP.APELLIDO.trim(), "EN MEMORIA");
  EXPECT_EQ(EMP.EMPLEADO.trim(), "E9");
  EXPECT_EQ(tracesWith("no se pudo leer de nuevo"), 1);

  startOver();
  SYF.PROCESO_WEB = "Kova.exe";
  association(300000);
  vars({{"Pm1Ps1", "T"}, {"Pm1Ps2", "V"}});
  LQ012();
  test::expectMovements({});
  EXPECT_EQ(tracesWith("Debe indicar el concepto de Exceso del Tope"), 1);
}

// "NnvPenComp" "S": the posting step adds the value carried in, once per call. A row of 800
// capped at "Vlr_1" 500 ("Pm1Ps1" "T") with 50 carried in: the cap posts 500 + 50 = 550 and no
// second posting follows; with the excess concept 0331 ("Pm1Ps2" "V", "Campo_2") the excess 300
// goes under it: 550 + 300 = 850, the 800 of the row and the 50 carried in. "Pm1Ps2" "v" is not
// "V": no excess concept, the value stays at the cap, 550. A calculated value below 0 (10 % of a
// run base of -500,000 = -50,000, or of -50,000 = -5,000) posts nothing and is not netted with
// the 20,000 carried in, which is posted alone, under "NnvPenComp" "S" as under its default
// (blank: the procedure adds the carried-in value itself; netted it would post nothing and
// 15,000); with nothing carried in nothing at all is posted.
TEST_F(Lq012Test, CarriedInValueOnceUnderTheCapAndANegativeValue) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    double fixed, percent, carried;
    std::vector<test::WantedMovement> want;
    double runBase = -500000;  // the run's movement of the base grouping
  };
  const std::vector<Var> cap{{"NnvPenComp", "S"}, {"Pm1Ps1", "T"}, {"Vlr_1", "500"}};
  auto with = [](std::vector<Var> all, const std::vector<Var>& more) {
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  const std::vector<Case> cases{
      {"cap", cap, 800, 0, 50, {{"0330", 0, 550}}},
      {"cap with excess concept", with(cap, {{"Pm1Ps2", "V"}, {"Campo_2", "0331"}}), 800, 0, 50,
       {{"0330", 0, 550}, {"0331", 0, 300}}},
      {"excess code in lower case", with(cap, {{"Pm1Ps2", "v"}, {"Campo_2", "0331"}}), 800, 0, 50,
       {{"0330", 0, 550}}},
      {"negative value", {{"NnvPenComp", "S"}, {"Agrup_Cpt_BA", "BA", "Ag"}}, 0, 10, 20000,
       {{"0330", 0, 20000}}},
      {"negative value, nothing carried", {{"NnvPenComp", "S"}, {"Agrup_Cpt_BA", "BA", "Ag"}}, 0,
       10, 0, {}},
      {"negative value, default", {{"Agrup_Cpt_BA", "BA", "Ag"}}, 0, 10, 20000,
       {{"0330", 0, 20000}}},
      {"small negative value, default", {{"Agrup_Cpt_BA", "BA", "Ag"}}, 0, 10, 20000,
       {{"0330", 0, 20000}}, -50000},
      {"negative value, default, nothing carried", {{"Agrup_Cpt_BA", "BA", "Ag"}}, 0, 10, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    association(c.fixed, c.percent);
    vars(c.vars);
    exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('BA','0002','+',100)");
    veks::groupingsChanged();
    test::addMovement({"Q", "N", "2026", "06", "01", "E1", "0002", "", 0, c.runBase, 0});
    if (c.carried > 0) carriedIn(c.carried);
    LQ012();
    std::vector<test::PostedMovement> got;
    for (const auto& m : test::postedMovements())
      if (m.concepto != "0002") got.push_back(m);
    test::expectMovements(got, c.want, 1e-6);
  }
}

// "LiqFechas" is compared as configured: "s" does not filter by the row's dates, so a row
// without an end date is still liquidated (under "S" it is not, see RowFilters).
TEST_F(Lq012Test, RowDatesOnlyUnderAnUpperCaseS) {
  association(300000);
  vars({{"LiqFechas", "s"}});
  LQ012();
  test::expectMovements({{"0330", 0, 300000}}, 1e-6);
}

}  // namespace
}  // namespace tobra::concepts
