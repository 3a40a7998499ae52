// LQ034: the value of a spell's hours at an average, at the salary in force at the planned leave
// or at the salary average, and the window of that average (fixture: lq034_fixture.h: 8 hours
// a day, 240 a month, factors 1, hourly salary 5,000, the run of 1-31 March 2026; E1 hired on
// 1 January 2020). A spell of 1-16 March is 120 h.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/vacations/lq034/lq034.h"
#include "concepts/vacations/lq034/lq034_module.h"
#include "concepts/vacations/lq034_fixture.h"
#include "platform/data/averaging_block.h"
#include "platform/data/tables/absences.h"
#include "platform/data/tables/salary.h"

namespace tobra::concepts::test_vacations {
namespace {

using test::expectMovements;
using test::postedMovements;

rt::Day feb(int d) { return rt::date(2, d, 2026); }

class Lq034ValuationTest : public VacationTest {
 protected:
  // Concept 0100 is the grouping PVAC; one earlier liquidation of it, paid on 15 February.
  static void earlier(double value, double hours) {
    test::groupingMember("PVAC", "0100");
    test::addAccrual({"E1", "M", "N", "2026", "02", "01", "0100", feb(15), hours, value});
  }
  static void grouping(const char* name, const char* value) {
    test::conceptVariable("0700", name, value, "Ag");
  }
};

// The hourly salary plus the average before the leave (window 6 March 2025 - 1 March 2026):
//   960,000 over 240 hours: 960,000 / 240 x 8 / 8 = 4,000 an hour, (5,000 + 4,000) x 120 =
//     1,080,000, base 9,000 x 240 = 2,160,000;
//   "Divisor" 480 instead: 960,000 / 480 = 2,000 an hour, 7,000 x 120 = 840,000;
//   no hours grouping: 960,000 / (360 days x 8) = 333.33 an hour, 5,333.33 x 120 = 640,000;
//   "Pm1Ps1" "A", hourly salary 10,000, 2,880,000 over 240 hours (12,000 an hour): 12,000 x 120
//     = 1,440,000;
//   "Pm1Ps2" "F", factors blank: 14 / 12 x 5,000 = 5,833.33 an hour, 700,000;
//   "Pm1Ps2" "L": the average alone, 4,000 x 120 = 480,000;
//   "Pm1Ps2" "S": the hourly salary alone, 600,000.
TEST_F(Lq034ValuationTest, TimeIsValuedAtTheHourlySalaryAndTheAverageBeforeTheLeave) {
  struct Case {
    const char* name;
    double value, hours, hourly;
    std::vector<std::pair<std::string, std::string>> variables;
    bool hoursGrouping;
    double want, base;
  };
  const std::vector<Case> cases = {
      {"average", 960000, 240, 5000, {}, true, 1080000, 2160000},
      {"Divisor", 960000, 240, 5000, {{"Divisor", "480"}}, true, 840000, 1680000},
      {"days of the window", 960000, 0, 5000, {}, false, 640000, 1280000},
      {"Pm1Ps1 A", 2880000, 240, 10000, {{"Pm1Ps1", "A"}}, true, 1440000, 2880000},
      {"Pm1Ps2 F", 960000, 240, 5000, {{"Pm1Ps2", "F"}}, true, 700000, 1400000},
      {"Pm1Ps2 L", 960000, 240, 5000, {{"Pm1Ps2", "L"}}, true, 480000, 960000},
      {"Pm1Ps2 S", 960000, 240, 5000, {{"Pm1Ps2", "S"}}, true, 600000, 1200000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    GLO.W_SALH_ACT = c.hourly;
    earlier(c.value, c.hours);
    grouping("Agrup_Cpt_AC", "PVAC");
    if (c.hoursGrouping) grouping("Agrup_Cpt_AH", "PVAC");
    vars(c.variables);
    addVacation({.leave = mar(1), .back = mar(16)});
    LQ034();
    const auto got = postedMovements();
    expectMovements(got, {{"0700", 120, c.want}}, 1e-6);
    if (!got.empty()) EXPECT_NEAR(got[0].base, c.base, 1e-6);
  }
}

// An earlier liquidation outside the window (paid on 4 March 2025, before it starts)
// or before the seniority date (hired 20 February 2026, paid on the 15th) is not averaged.
TEST_F(Lq034ValuationTest, OnlyTheWindowAndTheEmployeesOwnStayAreAveraged) {
  test::groupingMember("PVAC", "0100");
  test::addAccrual({"E1", "M", "N", "2025", "03", "01", "0100", rt::date(3, 4, 2025), 240, 960000});
  grouping("Agrup_Cpt_AC", "PVAC");
  addVacation({.leave = mar(1), .back = mar(16)});
  LQ034();
  expectMovements({{"0700", 120, 600000}});
  TearDown();
  SetUp();
  EMP.F_ANTIGUEDAD = feb(20);
  earlier(960000, 240);
  grouping("Agrup_Cpt_AC", "PVAC");
  addVacation({.leave = mar(1), .back = mar(16)});
  LQ034();
  expectMovements({{"0700", 120, 600000}});
}

// Money: 15 days in money are 120 h. On a 15-day payroll with a salary of 1,000,000 (raised to
// 1,200,000 on 1 April, after the planned leave) and "BasicoCaus" "S": the salary before the
// raise, 1,000,000 x 240 / (15 x 8) = 2,000,000 a month, / 240 x 120 = 1,000,000; without
// "BasicoCaus", the current hourly salary 5,000 plus the average of the 360 days before the
// period: 960,000 / (360 x 8) = 333.33, 5,333.33 x 120 = 640,000.
TEST_F(Lq034ValuationTest, MoneyIsValuedAtTheSalaryInForceAtThePlannedLeave) {
  TNM.DIAS_P = 15;
  test::addSalaryHistory("E1", 1000000);
  test::addSalaryHistory("E1", 1200000, apr(1));
  EMP.CNSHSL = 2;  // the current row: the raise
  EMP.F_ULT_SALAR = apr(1);
  vars({{"PagVaDi", "S"}, {"BasicoCaus", "S"}});
  addVacation({.leave = mar(2), .back = mar(16), .money = "1", .moneyDays = 15});
  LQ034();
  const auto got = postedMovements();
  expectMovements(got, {{"0700", 120, 1000000}}, 1e-6);
  if (!got.empty()) EXPECT_NEAR(got[0].base, 2000000, 1e-6);

  TearDown();
  SetUp();
  earlier(960000, 0);
  grouping("Agrup_Cpt_AC", "PVAC");
  vars({{"PagVaDi", "S"}});
  addVacation({.leave = mar(2), .back = mar(16), .money = "1", .moneyDays = 15});
  LQ034();
  expectMovements({{"0700", 120, 640000}}, 1e-6);
}

// The hourly average ("ClaseSal" "H") of a variable-hours worker: 2,880,000 earned in 480 hours
// in the 360 commercial days before the leave. With the hours grouping ("Agrup_Cpt_AH", the same
// concept's hours) the hour is 2,880,000 / 480 = 6,000, 120 h = 720,000; without it the month's
// 2,880,000 / 360 x 30 = 240,000 over the payroll's 240 hours is 1,000 an hour, 120,000.
TEST_F(Lq034ValuationTest, TheHourlyAverageDividesByTheHoursWorked) {
  for (auto [hours, want] : {std::pair{"PVAC", 720000.0}, std::pair{"", 120000.0}}) {
    SCOPED_TRACE(hours);
    TearDown();
    SetUp();
    earlier(2880000, 480);
    grouping("Agrup_Cpt_AC", "PVAC");
    grouping("Agrup_Cpt_AH", hours);
    vars({{"Promedio", "S"}, {"ClaseSal", "H"}});
    addVacation({.leave = mar(1), .back = mar(16)});
    LQ034();
    expectMovements({{"0700", 120, want}}, 1e-6);
  }
}

// The salary average ("Promedio" "S") over 360 commercial days ending on the day before the
// leave (28 February for a leave on 1 March): one earlier liquidation of 28,800,000 is
// 28,800,000 / 360 x 30 = 2,400,000 a month; 120 h of it are 2,400,000 / 240 x 120 = 1,200,000,
// base 2,400,000. With "SalRd" "R" and 960,000 (80,000
// a month): 80,000 / 8 = 10,000 an hour, 1,200,000 again but base 10,000. The parameter block
// of the average carries the concept's settings (Ext_Div 400 lowered to the 360 days, DiasBsV
// blank taken from them, ExtF_fin blank the window's end).
TEST_F(Lq034ValuationTest, TheSalaryAverageValuesTheHoursAndFillsItsBlock) {
  earlier(28800000, 0);
  grouping("Agrup_Cpt_AC", "PVAC");
  grouping("Agrup_Cpt_AH", "PVAH");
  grouping("Agrup_Cpt_BsV", "PBSV");
  vars({{"Promedio", "S"}, {"Ext_Div", "400"}, {"Ext_Agrup", "EXT"}, {"DiasMenos", "3"},
        {"TipDMenos", "h"}, {"ClaseSal", "MES"}, {"Tipo_Prom", "T1"}, {"Factor_Bsv", "5000"}});
  addVacation({.leave = mar(1), .back = mar(16)});
  LQ034();
  const auto got = postedMovements();
  expectMovements(got, {{"0700", 120, 1200000}}, 1e-6);
  if (!got.empty()) EXPECT_NEAR(got[0].base, 2400000, 1e-6);
  // The block's fields are unaligned: each is read by value (unary +).
  const PRS_Block& b = LOCGRPPRS;
  EXPECT_EQ(prsText(b.CPTPAG, 4), "0700");
  EXPECT_EQ(prsText(b.AGRUP_CPT_BA, 4), "PVAC");
  EXPECT_EQ(prsText(b.AGRUP_CPT_BH, 4), "PVAH");
  EXPECT_EQ(prsText(b.AGRUP_CPT_BSV, 4), "PBSV");
  EXPECT_EQ(+b.F_FIN, feb(28));
  EXPECT_EQ(+b.DIASLRPRM, 360);
  EXPECT_EQ(prsText(b.TIPCLD, 1), "C");
  EXPECT_EQ(+b.DIASMENOS, 3);
  // The window end handed over carries the days less: "I", whatever "TipDMenos" is.
  EXPECT_EQ(prsText(b.TIPDMENOS, 1), "I");
  EXPECT_EQ(+b.DIASBSV, 360);
  EXPECT_DOUBLE_EQ(+b.FACTOR_BSV, 0.5);
  EXPECT_EQ(prsText(b.CLASESAL, 1), "M");
  EXPECT_EQ(prsText(b.EXT_AGRUP, 4), "EXT ");
  EXPECT_EQ(+b.EXTF_FIN, feb(28));
  EXPECT_DOUBLE_EQ(+b.EXT_DIV, 360);
  EXPECT_DOUBLE_EQ(+b.DIASAUSE, 0);
  EXPECT_EQ(prsText(b.TIPO_PROM, 4), "T1  ");
  EXPECT_EQ(+b.DIASCHGSAL, 0);

  TearDown();
  SetUp();
  earlier(960000, 0);
  grouping("Agrup_Cpt_AC", "PVAC");
  vars({{"Promedio", "S"}, {"SalRd", "R"}});
  addVacation({.leave = mar(1), .back = mar(16)});
  LQ034();
  const auto rd = postedMovements();
  expectMovements(rd, {{"0700", 120, 1200000}}, 1e-6);
  if (!rd.empty()) EXPECT_NEAR(rd[0].base, 10000, 1e-6);
}

// The previous month's contribution base ("Promedio" "A") values nothing: without a declared
// base the two rows say so, and nothing is posted; without an enrolment of the service, no rows.
TEST_F(Lq034ValuationTest, ThePreviousMonthsBaseAddsNoValue) {
  test::exec("INSERT INTO ESE (EMP_SS, SUCURSAL, SERVICIO, EMPLEADO) VALUES ('EPS1', '', 'SA', 'E1')");
  vars({{"Promedio", "A"}, {"Servicio", "SA"}});
  addVacation({.leave = mar(1), .back = mar(16)});
  LQ034();
  EXPECT_TRUE(postedMovements().empty());
  EXPECT_EQ(tracesWith(" NO SE ENCONTRO EL IBC PARA  empleado E1 Periodo 202602 al 202602"), 1);
  EXPECT_EQ(tracesWith(" FIN BUSCARIBCAMA_ANTERIOR w_Dias$ 0 w_diasvac$ 0 VVac$ 0"), 1);
  TearDown();
  SetUp();
  vars({{"Promedio", "A"}, {"Servicio", "PE"}});
  addVacation({.leave = mar(1), .back = mar(16)});
  LQ034();
  EXPECT_TRUE(postedMovements().empty());
  EXPECT_EQ(tracesWith("NO SE ENCONTRO EL IBC"), 0);
}

// A payroll type without hours a month cannot value money: that term is 0 with a trace row, and
// no NaN or infinity reaches the movement.
TEST_F(Lq034ValuationTest, ADivisorNotAboveZeroGivesNothingWithATraceRow) {
  test::addSalaryHistory("E1", 1000000);
  EMP.CNSHSL = 1;
  TNM.DIAS_P = 0;
  vars({{"PagVaDi", "S"}, {"BasicoCaus", "S"}});
  addVacation({.leave = mar(2), .back = mar(16), .money = "1", .moneyDays = 15});
  LQ034();
  EXPECT_TRUE(postedMovements().empty());
  EXPECT_EQ(tracesWith(" LQ034 DIVISOR NO VALIDO TNM:DIAS_P x TNM:HRS_DIA 0"), 1);
}

// The window of one spell, as its end rule sets it (the routine called on a spell leaving on
// 10 March 2026, paid in time, the run period 1-31 March, window of 360 days):
//   "MA", calendar "C": the last day of February, 28; reference 10 March;
//   "MA" with a leave on 10 August: 30 July (a 31st is the 30th);
//   "MAP" with a period from 1 January: 30 December 2025 ("C") or 31 December ("J");
//   "VacAnticipos" "S", hired 30 November 2025 (100 commercial days): 100 days ending on 9 March;
//   money (pay mode 2) with "DiasMenos" 5: 24 February; "PA": the period's end; blank: the leave.
// The average's window ends there, but for a window that ends at the leave (blank), which ends on
// the day before it, 9 March; "VacAnticipos" has ended it there already.
TEST_F(Lq034ValuationTest, TheWindowEndFollowsItsRule) {
  struct Case {
    const char* name;
    rt::Day leave, periodStart;
    const char* rule;
    const char* calendar;
    std::int32_t payMode;
    rt::Day hired;
    std::int32_t diasMenos;
    bool anticipos;
    rt::Day wantEnd;
    double wantDays;
  };
  const rt::Day hired = rt::date(1, 1, 2020);
  const std::vector<Case> cases = {
      {"MA", mar(10), mar(1), "MA", "C", 1, hired, 0, false, feb(28), 360},
      {"MA August", rt::date(8, 10, 2026), mar(1), "MA", "C", 1, hired, 0, false,
       rt::date(7, 30, 2026), 360},
      {"MAP C", mar(10), rt::date(1, 1, 2026), "MAP", "C", 1, hired, 0, false,
       rt::date(12, 30, 2025), 360},
      {"MAP J", mar(10), rt::date(1, 1, 2026), "MAP", "J", 1, hired, 0, false,
       rt::date(12, 31, 2025), 360},
      {"VacAnticipos", mar(10), mar(1), "", "C", 1, rt::date(11, 30, 2025), 0, true, mar(9), 100},
      {"DiasMenos", mar(10), mar(1), "", "C", 2, hired, 5, false, feb(24), 360},
      {"PA", mar(10), mar(1), "PA", "C", 1, hired, 0, false, mar(31), 360},
      {"blank", mar(10), mar(1), "", "C", 1, hired, 0, false, mar(10), 360},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GLO.F_INICIAL = c.periodStart;
    EMP.F_ANTIGUEDAD = c.hired;
    lq034_detail::Lq034Module m;
    m.LOC.FSALR = 99999;
    m.QVAC.clearBuffer();
    m.QVAC.F_SAL_R = c.leave;
    m.QVAC.F_SAL_P = c.leave;
    m.pagvac_n = c.payMode;
    m.TBC.CALENDARIO = c.calendar;
    m.TBC.VLR_1 = 360;
    m.TBC.DIASMENOS = c.diasMenos;
    m.TBC.VACANTICIPOS = c.anticipos ? "S" : "";
    vars({{"UltPerCer", c.rule}});
    m.CALCULAR_FECHA_PARA_PROMEDIO();
    EXPECT_EQ(rt::dayText(m.f_sal_r_), rt::dayText(c.wantEnd));
    EXPECT_EQ(rt::dayText(m.averageWindowEnd()),
              rt::dayText(std::string(c.name) == "blank" ? mar(9) : c.wantEnd));
    EXPECT_DOUBLE_EQ(m.TBC.VLR_1, c.wantDays);
    if (std::string(c.name) == "MA") {
      EXPECT_DOUBLE_EQ(m.FchFnl_d, mar(10));
    }
    test::exec("DELETE FROM CVR");
    veks::invalidateRunCaches();
  }
}

// "MA" keeps the earliest leave met in the call: a later spell's window ends where the first
// one's did, and a leave in a leap year's March ends on 29 February.
TEST_F(Lq034ValuationTest, TheMonthRuleKeepsTheEarliestLeaveOfTheCall) {
  vars({{"UltPerCer", "MA"}});
  lq034_detail::Lq034Module m;
  m.LOC.FSALR = 99999;
  m.pagvac_n = 1;
  m.TBC.CALENDARIO = "C";
  m.TBC.VLR_1 = 360;
  m.QVAC.F_SAL_R = mar(10);
  m.CALCULAR_FECHA_PARA_PROMEDIO();
  m.QVAC.F_SAL_R = apr(20);
  m.CALCULAR_FECHA_PARA_PROMEDIO();
  EXPECT_EQ(m.f_sal_r_, feb(28));
  m.LOC.FSALR = 99999;
  m.QVAC.F_SAL_R = rt::date(3, 10, 2028);
  m.CALCULAR_FECHA_PARA_PROMEDIO();
  EXPECT_EQ(m.f_sal_r_, rt::date(2, 29, 2028));
}

// "RespFSalIni" "B": the window ends at the first leave of the vacation; with another record of
// the same payment period, at that record's leave date; with only the spell's own record, it
// stays (the count is 1).
TEST_F(Lq034ValuationTest, RespFSalIniBTakesTheLeaveOfAnotherRecordOfThePeriod) {
  auto record = [](int year, int cns, rt::Day leave, const char* state) {
    VAC.clear();
    VAC.EMPLEADO = "E1";
    VAC.ANO = year;
    VAC.CNS = static_cast<std::int16_t>(cns);
    VAC.F_SAL_R = leave;
    VAC.ESTADO = state;
    VAC.ANOP = "2026";
    VAC.MESP = "03";
    VAC.PRDP = "01";
    ASSERT_EQ(VAC.add(), data::kNoError);
  };
  auto window = [&]() {
    lq034_detail::Lq034Module m;
    m.pagvac_n = 1;
    m.TBC.CALENDARIO = "C";
    m.TBC.VLR_1 = 360;
    m.TBC.RESPFSALINI = "B";
    m.LOC.F_SALINI = mar(5);
    m.QVAC.F_SAL_R = mar(10);
    m.QVAC.ANOP = "2026";
    m.QVAC.MESP = "03";
    m.QVAC.PRDP = "01";
    m.QVAC.ESTADO = "1";
    m.QVAC.ANO = 2026;
    m.QVAC.CNS = 1;
    m.CALCULAR_FECHA_PARA_PROMEDIO();
    return m.f_sal_r_;
  };
  record(2026, 1, mar(10), "1");
  EXPECT_EQ(window(), mar(5));
  record(2025, 2, feb(2), "2");
  EXPECT_EQ(window(), feb(2));
  EXPECT_EQ(tracesWith("No se pudo calcular"), 0);
}

// Two records of the period but none of another state, year and sequence: the window stays at
// the first leave, and the row says why.
TEST_F(Lq034ValuationTest, RespFSalIniBWithoutAnotherLeaveDateSaysSo) {
  for (int cns : {1, 2}) {
    VAC.clear();
    VAC.EMPLEADO = "E1";
    VAC.ANO = 2026;
    VAC.CNS = static_cast<std::int16_t>(cns);
    VAC.F_SAL_R = mar(10);
    VAC.ESTADO = "1";
    VAC.ANOP = "2026";
    VAC.MESP = "03";
    VAC.PRDP = "01";
    ASSERT_EQ(VAC.add(), data::kNoError);
  }
  lq034_detail::Lq034Module m;
  m.pagvac_n = 1;
  m.TBC.CALENDARIO = "C";
  m.TBC.VLR_1 = 360;
  m.TBC.RESPFSALINI = "B";
  m.LOC.F_SALINI = mar(5);
  m.QVAC.F_SAL_R = mar(10);
  m.QVAC.ANOP = "2026";
  m.QVAC.MESP = "03";
  m.QVAC.PRDP = "01";
  m.QVAC.ESTADO = "1";
  m.QVAC.ANO = 2026;
  m.QVAC.CNS = 1;
  m.CALCULAR_FECHA_PARA_PROMEDIO();
  EXPECT_EQ(m.f_sal_r_, mar(5));
  EXPECT_EQ(tracesWith(" No se pudo calcular la fecha de vacaciones condicion SELECT * FROM VAC"), 1);
}

// The absence days passed to the average, in the window ending on 1 March 2026 ("TipAu" EN):
// 360 commercial days back start on 2 March 2025, so an absence day on 4 March 2025 counts;
// 360 actual days start on 7 March 2025 and it does not; "TipAu" "N": none.
TEST_F(Lq034ValuationTest, TheAbsencesOfTheWindowGoToTheAverage) {
  APE.clear();
  APE.EMPLEADO = "E1";
  APE.AUSENCIA = "EN";
  APE.F_INI = rt::date(3, 4, 2025);
  APE.HORAS = 8;
  APE.HRS_DIA = 8;
  ASSERT_EQ(APE.add(), data::kNoError);
  struct Case {
    const char* type;
    const char* calendar;
    double want;
  };
  for (const Case& c : std::vector<Case>{{"EN", "C", 1}, {"EN", "J", 0}, {"N", "C", 0}}) {
    SCOPED_TRACE(std::string(c.type) + c.calendar);
    vars({{"TipAu", c.type}});
    lq034_detail::Lq034Module m;
    m.TBC.CALENDARIO = c.calendar;
    m.TBC.VLR_1 = 360;
    m.f_sal_r_ = mar(1);
    m.AUSENCIAS();
    EXPECT_DOUBLE_EQ(m.absenceDaysAvg_d, c.want);
    test::exec("DELETE FROM CVR");
    veks::invalidateRunCaches();
  }
}

}  // namespace
}  // namespace tobra::concepts::test_vacations
