// LQ67S: the second stage of the month's contribution base, up to the caps step. Most cases seed
// the module as the calculation leaves it (a total and own base of 1,000,000, nothing earlier in
// the month, no vacations, working-day factor 1; the fixture of lq67s_fixture.h for the rest)
// and run the second stage; what reaches the caps step is read there (ScopedCapsStepObserver).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "concepts/socialsecurity/lq67s_fixture.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/settings.h"

namespace tobra::concepts {
namespace {

using lq67s_detail::ScopedCapsStepObserver;

rt::Day day(int m, int d, int y = 2026) { return rt::date(m, d, y); }

// What the caps step receives.
struct AtCaps {
  int calls = 0;
  double T = 0, Liq = 0, wDiaMes = 0, diasMes = 0, BASE_TAB = 0, BASE_LIQ = 0;
  double OTRABASE = 0, LEY1393 = 0, BASESAL = 0, BASENSALF = 0, factorField = 0;
  double SALPROY = 0, SALPROYSIG = 0, SalarioMes = 0, w_Dias = 0;
  std::int32_t sumdia = 0, VENCIMIN = 0, CONTINUAREVTAB = 0, Contabla = 0;
};

class Lq67sBaseTest : public Lq67sTest {
 protected:
  void SetUp() override {
    Lq67sTest::SetUp();
    exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('BH', '0001', '+', 100),"
         " ('NS', '0060', '+', 100), ('TIK', '0070', '+', 100), ('NSI', '0080', '+', 100),"
         " ('OB', '0050', '+', 100)");
    veks::groupingsChanged();
  }
  void startOver() {
    TearDown();
    SetUp();
  }
  // The module as the calculation hands it to the second stage.
  static void handOver(Lq67sModule& m, double base = 1000000) {
    m.w_Base_T_d = base;
    m.w_Base_V_d = base;
    m.LOC.BASESAL = base;
    m.Fact_d = 1;
  }
  // The second stage, watched at the caps step.
  static AtCaps secondStage(Lq67sModule& m) {
    AtCaps at;
    ScopedCapsStepObserver watch([&](const Lq67sModule& s) {
      ++at.calls;
      at.T = s.w_Base_T_d;
      at.Liq = s.w_Bas_Liq_d;
      at.wDiaMes = s.wDiaMes_d;
      at.diasMes = s.diasMes_d;
      at.BASE_TAB = s.LOC.BASE_TAB;
      at.BASE_LIQ = s.LOC.BASE_LIQ;
      at.OTRABASE = s.LOC.OTRABASE;
      at.LEY1393 = s.LOC.LEY1393;
      at.BASESAL = s.LOC.BASESAL;
      at.BASENSALF = s.LOC.BASENSALF;
      at.factorField = GLO.TAB_C.Factor;
      at.SALPROY = s.LOC.SALPROY;
      at.SALPROYSIG = s.LOC.SALPROYSIG;
      at.SalarioMes = s.SalarioMes_d;
      at.w_Dias = s.w_Dias_d;
      at.sumdia = s.sumdia_n;
      at.VENCIMIN = s.VENCIMIN_n;
      at.CONTINUAREVTAB = s.CONTINUAREVTAB_n;
      at.Contabla = s.Contabla_n;
    });
    m.CONTINUA_2_LIQ();
    EXPECT_EQ(at.calls, 1);
    return at;
  }
  // The payroll period and its month.
  static void period(rt::Day monthStart, rt::Day monthEnd, rt::Day from, rt::Day to) {
    GLO.F_I = monthStart;
    GLO.F_F = monthEnd;
    GLO.F_INICIAL = from;
    GLO.F_FINAL = to;
  }
};

// The days of the month the base stands for (steps 4 to 10). June 2026, 1-15, unless the case
// gives another month and period; vacation days w_Dias$ as seeded.
TEST_F(Lq67sBaseTest, DaysOfTheMonth) {
  struct Case {
    const char* name;
    const char* calendar;
    rt::Day monthStart, monthEnd, from, to;
    rt::Day hired = 0;  // 0: 1 January 2020
    const char* indVac = "";
    const char* comIng = "";
    double diasProy = 0;
    const char* vector = "";  // BscVac_vect
    double vacationDays = 0;
    std::uint8_t onVacation = 0;
    std::int32_t dia31 = 0;
    double hoursAMonth = 240;
    double sumdia, diasMes, wDiaMes;
  };
  const rt::Day j1 = day(6, 1), j15 = day(6, 15), j30 = day(6, 30);
  const std::vector<Case> cases = {
      // July: 31 days, 30 under the commercial calendar; "V" counts the period's calendar days.
      {"31-day month, C", "C", day(7, 1), day(7, 31), day(7, 1), day(7, 31), 0, "", "", 0, "", 0,
       0, 0, 240, 0, 30, 30},
      {"31-day month, C, V", "C", day(7, 1), day(7, 31), day(7, 1), day(7, 31), 0, "V", "", 0, "",
       0, 0, 0, 240, 0, 30, 31},
      {"31-day month, calendar days", "", day(7, 1), day(7, 31), day(7, 1), day(7, 31), 0, "", "",
       0, "", 0, 0, 0, 240, 0, 31, 31},
      // February 2026 under "C", period ending on the 28th: 2 days complete it (28 + 2).
      {"February, C, to the 28th", "C", day(2, 1), day(2, 28), day(2, 16), day(2, 28), 0, "", "",
       0, "", 0, 0, 0, 240, 2, 30, 30},
      {"February 2028 (leap), C, to the 29th", "C", day(2, 1, 2028), day(2, 29, 2028),
       day(2, 16, 2028), day(2, 29, 2028), 0, "", "", 0, "", 0, 0, 0, 240, 1, 30, 30},
      {"February, C, to the 15th", "C", day(2, 1), day(2, 28), day(2, 1), day(2, 15), 0, "", "", 0,
       "", 0, 0, 0, 240, 0, 28, 15},
      {"February, calendar days", "", day(2, 1), day(2, 28), day(2, 16), day(2, 28), 0, "", "", 0,
       "", 0, 0, 0, 240, 0, 28, 28},
      // Hired on 10 June, period to the 30th: 30 - 10 + 1 = 21 days; "ComIng" "S" the month.
      {"hired on the 10th", "", j1, j30, j1, j30, day(6, 10), "", "", 0, "", 0, 0, 0, 240, 0, 30,
       21},
      {"hired on the 10th, ComIng s", "", j1, j30, j1, j30, day(6, 10), "", "s", 0, "", 0, 0, 0,
       240, 0, 30, 30},
      // The days of a stay under the commercial calendar: 16-31 July are 15 days; 10-28 February
      // 21 (to the 30th), February's 2 days already in them.
      {"hired on 16 July, C", "C", day(7, 1), day(7, 31), day(7, 1), day(7, 31), day(7, 16), "",
       "", 0, "", 0, 0, 0, 240, 0, 30, 15},
      {"hired on 10 February, C", "C", day(2, 1), day(2, 28), day(2, 1), day(2, 28), day(2, 10),
       "", "", 0, "", 0, 0, 0, 240, 2, 30, 21},
      // 15 days of the period and 20 of vacation: 35, limited to the month's 30; "HP" adds them
      // to the month (30 + 20); "H" takes them alone.
      {"vacation days above the month", "", j1, j30, j1, j15, 0, "", "", 0, "", 20, 0, 0, 240, 0,
       30, 30},
      {"HP", "", j1, j30, j1, j15, 0, "hp", "", 0, "", 20, 0, 0, 240, 0, 30, 50},
      {"H", "", j1, j30, j1, j15, 0, "H", "", 0, "", 20, 0, 0, 240, 0, 30, 20},
      // "Dias_proy" replaces the counts of steps 4 to 6, not the later rules: on vacation under
      // "M" a month of the payroll type (200 / 8 = 25), "HA" the vacation days (12), "VA" a day
      // more for a moved 31st, "BscVac_vect" "A" at least 30.
      {"Dias_proy 30 over HP", "", j1, j30, j1, j15, 0, "HP", "", 30, "", 20, 0, 0, 240, 0, 30, 30},
      {"Dias_proy 30, on vacation, M", "", j1, j30, j1, j15, 0, "M", "", 30, "", 0, 1, 0, 200, 0,
       30, 25},
      {"M, not on vacation", "", j1, j30, j1, j15, 0, "M", "", 0, "", 0, 0, 0, 200, 0, 30, 15},
      {"Dias_proy 30, HA", "", j1, j30, j1, j15, 0, "HA", "", 30, "", 12, 0, 0, 240, 0, 30, 12},
      {"Dias_proy 30, VA, a moved 31st", "", j1, j30, j1, j15, 0, "VA", "", 30, "", 0, 0, 1, 240, 0,
       30, 31},
      {"Dias_proy 10, BscVac_vect A", "", j1, j30, j1, j15, 0, "", "", 10, "a", 0, 0, 0, 240, 0, 30,
       30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    NOM.CALENDARIO = c.calendar;
    period(c.monthStart, c.monthEnd, c.from, c.to);
    if (c.hired != 0) EMP.F_ANTIGUEDAD = c.hired;
    TNM.HORS_POR_MES = c.hoursAMonth;
    GLO.W_VAC = c.onVacation;
    Lq67sModule m;
    handOver(m);
    m.TBC.INDVAC = c.indVac;
    m.TBC.COMING = c.comIng;
    m.TBC.DIAS_PROY = c.diasProy;
    m.TBC.BSCVAC_VECT = c.vector;
    m.w_Dias_d = c.vacationDays;
    m.LOC.DIA31 = c.dia31;
    const AtCaps at = secondStage(m);
    EXPECT_EQ(at.sumdia, c.sumdia);
    EXPECT_EQ(at.diasMes, c.diasMes);
    EXPECT_EQ(at.wDiaMes, c.wDiaMes);
  }
}

// "V" leaves the vacations out of the base to liquidate and their days out of the count: a total
// base of 1,000,000 holding 300,000 of vacations over 10 days liquidates 700,000 on 15 days.
TEST_F(Lq67sBaseTest, TheMethodVLeavesTheVacationsOut) {
  Lq67sModule m;
  handOver(m);
  m.TBC.INDVAC = "V";
  m.VVac_d = 300000;
  m.w_Dias_d = 10;
  const AtCaps at = secondStage(m);
  EXPECT_EQ(at.wDiaMes, 15);
  EXPECT_EQ(at.w_Dias, 0);
  EXPECT_EQ(at.T, 1000000);
  EXPECT_EQ(at.Liq, 700000);
}

// "AMA_M": the days are those of the base hours (BH: 120 hours of 0001 this run, 15 days), with
// 5 vacation days and, for "N", 2 days of an earlier month's spell and 3 working days before its
// leave. "SumDiasVac" is compared as stored: "s" is neither "S" nor "N".
TEST_F(Lq67sBaseTest, VacationsAtThePreviousBaseCountTheBaseHours) {
  struct Case {
    const char* sumDiasVac;
    double wDiaMes, wDias;
  } cases[] = {{"", 15, 5}, {"S", 20, 5}, {"N", 20, 15}, {"s", 15, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sumDiasVac);
    startOver();
    vars({{"Agrup_Cpt_BH", "BH", "Ag"}});
    earned("0001", 120, 1000000);
    Lq67sModule m;
    handOver(m);
    m.TBC.INDVAC = "AMA_M";
    m.TBC.SUMDIASVAC = c.sumDiasVac;
    m.w_Dias_d = 5;
    m.W_DIASVA_d = 2;
    m.W_DLABANT_d = 3;
    const AtCaps at = secondStage(m);
    EXPECT_EQ(at.wDiaMes, c.wDiaMes);
    EXPECT_EQ(at.w_Dias, c.wDias);
    EXPECT_EQ(m.w_diasvac_d, 5);
  }
}

// The days of the base hours (TOMAHRSBASEMLQ), grouping BH = 0001. This run's hours in days are
// not rounded (a rounding of order 0 leaves them); the earlier hours of the month are, to the
// hundredth: 100 hours now and 1 earlier are 12.5 + 0.125 -> 12.5 + 0.13 = 12.63.
TEST_F(Lq67sBaseTest, DaysOfTheBaseHours) {
  struct Case {
    const char* name;
    bool grouping;        // "Agrup_Cpt_BH" BH
    const char* noBaseAnt;
    const char* buscaMes;
    double now, earlier;  // hours of 0001: this run, and earlier in June
    bool second;          // second fortnight (the earlier hours paid on the 15th)
    double factor, hoursADay;
    double days;
    const char* traced = "";
  };
  const std::vector<Case> cases = {
      {"120 hours of 8", true, "", "", 120, 0, false, 1, 8, 15},
      {"no grouping", false, "", "", 120, 0, false, 1, 8, 0},
      {"earlier hours to the hundredth", true, "", "", 100, 1, true, 1, 8, 12.63},
      {"earlier hours, NoBaseAnt", true, "X", "", 100, 1, true, 1, 8, 12.5},
      // A first fortnight seeks the month's earlier hours (16 on the 3rd) only with "BuscaMes"
      // exactly "S".
      {"first fortnight", true, "", "", 120, 16, false, 1, 8, 15},
      {"first fortnight, BuscaMes S", true, "", "S", 120, 16, false, 1, 8, 17},
      {"first fortnight, BuscaMes s", true, "", "s", 120, 16, false, 1, 8, 15},
      {"half-time", true, "", "", 120, 0, false, 0.5, 8, 30},
      {"no working-day factor", true, "", "", 120, 0, false, 0, 8, 15,
       " LQ67S Fact$ en cero: se omite TOMAHRSBASEMLQ EMP:EMPLEADO E1"},
      {"no hours a day", true, "", "", 120, 0, false, 1, 0, 0,
       " LQ67S TNM:HRS_DIA en cero: se omite TOMAHRSBASEMLQ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    if (c.grouping) vars({{"Agrup_Cpt_BH", "BH", "Ag"}});
    if (c.second) {
      secondFortnight(0, 0);
      test::addAccrual({"E1", "Q", "N", "2026", "06", "01", "0001", june(15), c.earlier, 0});
    } else if (c.earlier != 0) {
      test::addAccrual({"E1", "Q", "N", "2026", "06", "09", "0001", june(3), c.earlier, 0});
    }
    TNM.HRS_DIA = c.hoursADay;
    earned("0001", c.now, 1000000);
    Lq67sModule m;
    m.TBC.NOBASEANT = c.noBaseAnt;
    m.TBC.BUSCAMES = c.buscaMes;
    m.Fact_d = c.factor;
    m.w_Dias_d = 99;
    m.TOMAHRSBASEMLQ();
    EXPECT_NEAR(m.w_Dias_d, c.days, 1e-9);
    EXPECT_TRUE(std::isfinite(m.w_Dias_d));
    if (*c.traced != '\0') {
      EXPECT_EQ(tracesWith(c.traced), 1);
    }
    EXPECT_EQ(tracesWith("en cero"), *c.traced != '\0' ? 1 : 0);
  }
}

// Vacation days of the month already paid in an earlier period (step 2): W_DIASANT$ of the
// w_diasvac$ valued days were paid. 5 of 15 days, 600,000 of vacations (40,000 a day), own base
// 900,000: the base to liquidate is 900,000 + 10 x 40,000 = 1,300,000 while the total base keeps
// the whole vacation value.
TEST_F(Lq67sBaseTest, VacationDaysPaidEarlierInTheMonth) {
  struct Case {
    const char* name;
    double paidBefore, valued, earlierBase, total;
    bool integral;
    double liq;
  };
  const std::vector<Case> cases = {
      {"5 of 15 days", 5, 15, 0, 1500000, false, 1300000},
      // Integral salary, 30 %: the own base counts 630,000 (the vacation value is already reduced).
      {"integral", 5, 15, 0, 1230000, true, 630000 + 400000},
      // The month's earlier base of 200,000 is added to the rebuilt base: 1,300,000 + 200,000.
      {"an earlier base", 5, 15, 200000, 1700000, false, 1500000},
      // More days paid before than valued: the base to liquidate stays the total base, which
      // already holds the earlier base (it is not added a second time).
      {"more days paid than valued", 20, 15, 200000, 1700000, false, 1700000},
      {"none paid before", 0, 15, 200000, 1700000, false, 1700000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    if (c.integral) EMP.REL_LABORAL = "SI";
    Lq67sModule m;
    handOver(m, c.total);
    m.w_Base_V_d = 900000;
    m.w_Vlr_d = c.earlierBase;
    m.VVac_d = 600000;
    m.W_DIASANT_d = c.paidBefore;
    m.w_diasvac_d = c.valued;
    m.DIASANTVAC_d = (c.paidBefore > 0 && c.paidBefore <= c.valued) ? 1 : 0;
    m.TBC.VLR_1 = 30;
    const AtCaps at = secondStage(m);
    EXPECT_NEAR(at.Liq, c.liq, 1e-6);
    EXPECT_NEAR(at.T, c.total, 1e-6);
    EXPECT_NEAR(at.BASE_LIQ, c.liq, 1e-6);
  }
}

// The projection of an incomplete month ("Pm2Ps1" "P"), first fortnight of June (15 days of 8
// hours, 240 a month, 10,000 an hour), total base 1,000,000:
//   month projection  1,000,000 / (15 x 8) x 240 = 2,000,000; the base to liquidate stays;
//   "B"               the base without its 200,000 of vacations: 800,000 / 120 x 240;
//   "BF"              15 days more at 8 x 10,000: 1,200,000 added, 30 days;
//   "PF"              after the uncapped part (200,000 of ST): 1,200,000 / 120 x 240.
TEST_F(Lq67sBaseTest, Projections) {
  struct Case {
    const char* name;
    std::vector<Var> variables;
    double T, Liq, wDiaMes;
    double salproy = 0, salproysig = 0;
    std::int32_t vencimin = 0;
    double baseTab = -1;  // LOC:BASE_TAB when it differs from T
    const char* pm2ps1 = "P";
    const char* indVac = "";
    double vacationDays = 0, vacationValue = 0, diasProy = 0;
    bool second = false;       // period 16-30 June
    const char* firstLiq = "1";  // EMP:IND_P_LIQ
    rt::Day hired = 0, contractEnd = 0;
    bool integral = false;
    double uncapped = 0;
    const char* mnjDiasVac = "";
  };
  const std::vector<Case> cases = {
      {"the month projection", {}, 2000000, 1000000, 15},
      {"Pm2Ps1 p", {}, 1000000, 1000000, 15, 0, 0, 0, -1, "p"},
      // "RecalBasliq" "S" with "HA" and vacation days: the projected base is liquidated too.
      {"RecalBasliq", {{"RecalBasliq", "s"}}, 2000000, 2000000, 15, 0, 0, 0, -1, "P", "HA", 15},
      {"RecalBasliq with H", {{"RecalBasliq", "S"}}, 2000000, 1000000, 15, 0, 0, 0, -1, "P", "H",
       15},
      {"B", {{"TpProyecta", "b"}}, 1600000, 1000000, 15, 0, 0, 0, -1, "P", "", 0, 200000},
      // "B" projects only a period that starts the month; the second fortnight counts 30 days.
      {"B, second fortnight", {{"TpProyecta", "B"}}, 1000000, 1000000, 30, 0, 0, 0, -1, "P", "", 0,
       0, 0, true},
      {"BF, 15 to 30 days", {{"TpProyecta", "BF"}}, 2200000, 1000000, 30, 1200000},
      // The contract ends on the 20th: 20 - 15 = 5 days, 400,000.
      {"BF, contract to the 20th", {{"TpProyecta", "BF"}}, 1400000, 1000000, 20, 400000, 0, 1, -1,
       "P", "", 0, 0, 0, false, "1", 0, day(6, 20)},
      // 45 days: 30 - (45 - 30) = 15 days, into the next month's projected salary.
      {"BF, 45 days", {{"TpProyecta", "BF"}}, 2200000, 1000000, 60, 0, 1200000, 0, -1, "P", "", 0, 0,
       45},
      // An integral salary's share of the projected salary: 1,200,000 x 0.7.
      {"BF, integral", {{"TpProyecta", "BF"}}, 1840000, 1000000, 30, 1200000, 0, 0, -1, "P", "", 0,
       0, 0, false, "1", 0, 0, true},
      // Second fortnight counted as 20 days: 10 to project, unless the hire is still to be
      // liquidated for the first time.
      {"BF, second fortnight", {{"TpProyecta", "BF"}}, 1800000, 1000000, 30, 800000, 0, 0, -1, "P",
       "", 0, 0, 20, true},
      {"BF, second fortnight, first liquidation", {{"TpProyecta", "BF"}}, 1000000, 1000000, 20, 0, 0,
       0, -1, "P", "", 0, 0, 20, true, ""},
      // Hired on the 10th (6 days): not projected with "ControlIng"; projected to 240 hours
      // (1,000,000 / 48 x 240) with "ControlIng" "N".
      {"ControlIng, a hire of the month", {{"ControlIng", "S"}}, 1000000, 1000000, 6, 0, 0, 0, -1,
       "P", "", 0, 0, 0, false, "1", day(6, 10)},
      {"ControlIng N", {{"ControlIng", "n"}}, 5000000, 1000000, 6, 0, 0, 0, -1, "P", "", 0, 0, 0,
       false, "1", day(6, 10)},
      {"PF, with the uncapped part", {{"TpProyecta", "PF"}, {"Agrup_Cpt_ST", "ST", "Ag"}}, 2400000,
       1200000, 15, 0, 0, 0, 1000000, "P", "", 0, 0, 0, false, "1", 0, 0, false, 200000},
      // "MnjDiasVac": 10 days to the leave on the 10th plus 5 of vacation, to the month:
      // 1,000,000 / (15 x 8) x 240; the detail row's bases are those before it.
      {"MnjDiasVac", {}, 2000000, 1000000, 15, 0, 0, 0, 1000000, "", "H", 5, 0, 0, false, "1", 0,
       0, false, 0, "s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars(c.variables);
    if (c.second) period(june(1), june(30), june(16), june(30));
    EMP.IND_P_LIQ = c.firstLiq;
    if (c.hired != 0) EMP.F_ANTIGUEDAD = c.hired;
    EMP.F_VCMT_CONTR = c.contractEnd;
    if (c.integral) EMP.REL_LABORAL = "SI";
    if (c.uncapped != 0) earned("0040", 0, c.uncapped);
    GLO.F_SAL_R = june(10);
    Lq67sModule m;
    handOver(m);
    m.TBC.PM2PS1 = c.pm2ps1;
    m.TBC.INDVAC = c.indVac;
    m.TBC.DIAS_PROY = c.diasProy;
    m.TBC.MNJDIASVAC = c.mnjDiasVac;
    m.TBC.VLR_1 = 30;
    m.w_Dias_d = c.vacationDays;
    m.VVac_d = c.vacationValue;
    const AtCaps at = secondStage(m);
    EXPECT_NEAR(at.T, c.T, 1e-6);
    EXPECT_NEAR(at.Liq, c.Liq, 1e-6);
    EXPECT_EQ(at.wDiaMes, c.wDiaMes);
    EXPECT_NEAR(at.SALPROY, c.salproy, 1e-6);
    EXPECT_NEAR(at.SALPROYSIG, c.salproysig, 1e-6);
    EXPECT_EQ(at.VENCIMIN, c.vencimin);
    EXPECT_NEAR(at.BASE_TAB, c.baseTab < 0 ? c.T : c.baseTab, 1e-6);
  }
}

// The hire-date control: hired on 20 May, first fortnight of June, payroll periods of 15 days,
// commercial calendar. The previous month's last period is 16-30 May; from the hiring 11 days
// fall in May (20-30) of 26 to 15 June: the total base 1,300,000 keeps 15/26, 750,000. The
// previous month's part (550,000, 0.31 minimum salaries) looked up in SALUD decides the base to
// liquidate: with a row it stays 1,300,000, without one it is 750,000 too.
TEST_F(Lq67sBaseTest, HireDateControl) {
  struct Case {
    const char* name;
    std::vector<Var> variables;
    const char* calendar;
    rt::Day hired;
    const char* firstBracket;  // lower limit of SALUD's only row
    double T, Liq;
  };
  const std::vector<Case> cases = {
      {"hired on the 20th of May", {{"CtlIngreso", "S"}}, "C", day(5, 20), "0", 750000, 1300000},
      {"VeriBaseFnd, a row", {{"CtlIngreso", "S"}, {"VeriBaseFnd", "s"}}, "C", day(5, 20), "0",
       750000, 1300000},
      {"VeriBaseFnd, no row", {{"CtlIngreso", "S"}, {"VeriBaseFnd", "S"}}, "C", day(5, 20), "1",
       750000, 750000},
      {"CtlIngreso N", {{"CtlIngreso", "N"}}, "C", day(5, 20), "0", 1300000, 1300000},
      {"hired before the last period", {{"CtlIngreso", "S"}}, "C", day(5, 15), "0", 1300000,
       1300000},
      // Calendar days: the last period is 17-31 May, so a hire on the 16th is outside it; one on
      // the 20th has 12 of 27 days in May: 1,300,000 x 15 / 27.
      {"calendar days, hired on the 16th", {{"CtlIngreso", "S"}}, "", day(5, 16), "0", 1300000,
       1300000},
      {"calendar days, hired on the 20th", {{"CtlIngreso", "S"}}, "", day(5, 20), "0",
       1300000.0 * 15 / 27, 1300000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars(c.variables);
    NOM.CALENDARIO = c.calendar;
    VSY.SAL_MIN_LEGA = 1750905;
    exec(std::string("INSERT INTO TIM (CLASE_TIMP, LIMITE_INF, LIMITE_SUP, VAR_IMP_01) VALUES"
                     " ('SALUD', ") + c.firstBracket + ", 100, 400)");
    EMP.F_ANTIGUEDAD = c.hired;
    Lq67sModule m;
    handOver(m, 1300000);
    const AtCaps at = secondStage(m);
    EXPECT_NEAR(at.T, c.T, 1e-6);
    EXPECT_NEAR(at.Liq, c.Liq, 1e-6);
  }
  EXPECT_EQ(NOM.CALENDARIO.trim(), "");
}

// The non-salary pay above its exempt share (NS = 0060, tickets TIK = 0070, the integral part
// NSI = 0080), salary base 2,000,000. The excess goes into both bases and the concept entry's
// factor. 40 % unless "PorcNS" (in ten-thousandths) says otherwise.
TEST_F(Lq67sBaseTest, NonSalaryPay) {
  struct Case {
    const char* name;
    std::vector<Var> variables;
    double nonSalary, tickets = 0, integralPart = 0;
    bool integral = false;
    double excess = 0, counted = 0;  // counted: basetik$
  };
  const std::vector<Var> ns = {{"Agrup_Cpt_NS", "NS", "Ag"}};
  auto with = [&](std::vector<Var> extra) {
    extra.insert(extra.begin(), ns.begin(), ns.end());
    return extra;
  };
  const std::vector<Case> cases = {
      // 2,000,000 + 1,500,000 = 3,500,000, 40 % = 1,400,000: 100,000 above it.
      {"above the share", ns, 1500000, 0, 0, false, 100000},
      {"below the share", ns, 1000000, 0, 0, false, 0},  // 1,000,000 - 1,200,000
      {"PorcNS 3000", with({{"PorcNS", "3000", "Ag"}}), 1500000, 0, 0, false, 450000},
      {"type P", with({{"TipProcNS", "P", "Ag"}}), 1000000, 0, 0, false, 400000},
      {"type p is not P", with({{"TipProcNS", "p", "Ag"}}), 1000000, 0, 0, false, 0},
      // Tickets 300,000, 200,000 exempt: 100,000 count; 3,600,000 x 0.4 = 1,440,000, so
      // 1,600,000 - 1,440,000. None exempt: 300,000; 1,800,000 - 1,520,000.
      {"tickets above their exempt amount",
       with({{"Agrup_Cpt_TIK", "TIK", "Ag"}, {"TopeTik", "200000", "Ag"}}), 1500000, 300000, 0,
       false, 160000, 100000},
      {"tickets, none exempt", with({{"Agrup_Cpt_TIK", "TIK", "Ag"}}), 1500000, 300000, 0, false,
       280000, 300000},
      {"no non-salary grouping", {{"Agrup_Cpt_TIK", "TIK", "Ag"}}, 1500000, 300000, 0, false, 0, 0},
      // Integral salary, 30 %, non-salary pay 3,000,000: 5,000,000 x 0.4 = 2,000,000, excess
      // 1,000,000 x 0.7. "T" grosses the salary up first: 2,000,000 / 0.7 + 3,000,000 =
      // 5,857,142.86, 40 % = 2,342,857.14, (3,000,000 - 2,342,857.14) x 0.7 = 460,000.
      {"integral", ns, 3000000, 0, 0, true, 700000},
      {"integral, T", with({{"NSSinFacPres", "T", "Ag"}}), 3000000, 0, 0, true, 460000},
      {"integral, t is not T", with({{"NSSinFacPres", "t", "Ag"}}), 3000000, 0, 0, true, 700000},
      {"integral, S", with({{"NSSinFacPres", "S", "Ag"}}), 3000000, 0, 0, true, 1000000},
      // Type "S" reduces the salary first: 1,400,000 + 3,000,000 = 4,400,000, 40 % = 1,760,000,
      // (3,000,000 - 1,760,000) x 0.7 = 868,000.
      {"integral, type S", with({{"TipProcNS", "S", "Ag"}}), 3000000, 0, 0, true, 868000},
      // "I" adds the integral part, unreduced: "D" 30 % of 2,000,000; "H" 30 % of 15 days of
      // 8 hours at 10,000; by grouping the 500,000 of NSI. Each above the 2,000,000 share.
      {"integral, I, D", with({{"NSSinFacPres", "I", "Ag"}, {"TipBaseInt", "d", "Ag"}}), 3000000, 0,
       0, true, 1600000},
      {"integral, I, H", with({{"NSSinFacPres", "I", "Ag"}, {"TipBaseInt", "H", "Ag"}}), 3000000, 0,
       0, true, 1360000},
      {"integral, I, grouping", with({{"NSSinFacPres", "I", "Ag"}, {"Agrup_Cpt_NS_INT", "NSI", "Ag"}}),
       3000000, 0, 500000, true, 1500000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars(c.variables);
    if (c.integral) EMP.REL_LABORAL = "SI";
    earned("0060", 0, c.nonSalary);
    if (c.tickets != 0) earned("0070", 0, c.tickets);
    if (c.integralPart != 0) earned("0080", 0, c.integralPart);
    Lq67sModule m;
    handOver(m, 2000000);
    m.TBC.VLR_1 = 30;
    m.Fact_d = 0.5;  // "H" takes the working-day factor alone
    const AtCaps at = secondStage(m);
    EXPECT_NEAR(at.BASENSALF, c.excess, 1e-6);
    EXPECT_NEAR(at.factorField, c.excess, 1e-6);
    EXPECT_NEAR(at.T, 2000000 + c.excess, 1e-6);
    EXPECT_NEAR(at.Liq, 2000000 + c.excess, 1e-6);
    EXPECT_NEAR(m.basetik_d, c.counted, 1e-6);
    EXPECT_EQ(m.Fact_d, c.name == std::string("integral, I, H") ? 1 : 0.5);
  }
}

// A period from the 16th: the non-salary pay of the whole month's earlier liquidations counts
// (300,000 on the 15th, 200,000 on the 20th, 1,000,000 now), the tickets of earlier liquidations
// only up to the period's first day (100,000 on the 15th, not the 100,000 on the 20th).
// 2,000,000 + 1,500,000 + 100,000 = 3,600,000, 40 % = 1,440,000: excess 1,600,000 - 1,440,000.
TEST_F(Lq67sBaseTest, NonSalaryPayOfTheMonthsEarlierPeriods) {
  vars({{"Agrup_Cpt_NS", "NS", "Ag"}, {"Agrup_Cpt_TIK", "TIK", "Ag"}});
  secondFortnight(0, 0);
  test::addAccrual({"E1", "Q", "N", "2026", "06", "01", "0060", june(15), 0, 300000});
  test::addAccrual({"E1", "Q", "N", "2026", "06", "09", "0060", june(20), 0, 200000});
  test::addAccrual({"E1", "Q", "N", "2026", "06", "01", "0070", june(15), 0, 100000});
  test::addAccrual({"E1", "Q", "N", "2026", "06", "09", "0070", june(20), 0, 100000});
  earned("0060", 0, 1000000);
  Lq67sModule m;
  handOver(m, 2000000);
  const AtCaps at = secondStage(m);
  EXPECT_NEAR(m.w_Base_NSal_d, 1000000, 1e-6);
  EXPECT_NEAR(m.w_Base_NSalAnt_d, 500000, 1e-6);
  EXPECT_NEAR(m.basetik_d, 100000, 1e-6);
  EXPECT_NEAR(at.BASENSALF, 160000, 1e-6);
}

// The uncapped part (ST = 0040) and the other base (OB = 0050). The caps step takes the other
// base out once for "S" and "SF", never for "CF" or "RSV": every mode so keeps one copy.
TEST_F(Lq67sBaseTest, UncappedPartAndOtherBase) {
  struct Case {
    const char* name;
    std::vector<Var> variables;
    bool integral;
    double uncapped, other;  // this run's 0040 and 0050
    double added, otherBase, ley1393, salaryBase;
    bool second = false;     // second fortnight, 300,000 of 0050 on the 15th
    const char* stal100 = "";
  };
  const std::vector<Var> st = {{"Agrup_Cpt_ST", "ST", "Ag"}};
  const std::vector<Case> cases = {
      // Integral salary, 30 %: 1,000,000 x 0.7; "STal100" "S" takes it whole.
      {"uncapped, integral", st, true, 1000000, 0, 700000, 0, 700000, 1700000},
      {"uncapped, STal100", st, true, 1000000, 0, 1000000, 0, 1000000, 2000000, false, "S"},
      // Nothing uncapped: no change, LOC:LEY1393 keeps what it held (123).
      {"uncapped 0", st, false, 0, 0, 0, 0, 123, 1000000},
      {"SF, integral", {{"AdicSal", "sf", "Ag"}, {"AgrupOtraBase", "OB", "Ag"}}, true, 0, 500000,
       1000000, 500000, 123, 1000000},
      {"CF", {{"AdicSal", "CF", "Ag"}, {"AgrupOtraBase", "OB", "Ag"}}, false, 0, 500000, 500000,
       500000, 123, 1000000},
      {"S, no grouping", {{"AdicSal", "S", "Ag"}}, false, 0, 500000, 0, 0, 123, 1000000},
      {"S", {{"AdicSal", "S", "Ag"}, {"AgrupOtraBase", "OB", "Ag"}}, false, 0, 500000, 1000000,
       500000, 123, 1000000},
      // "S" reduces the second copy twice: 350,000 + 245,000; the caps step takes 245,000 out.
      {"S, integral", {{"AdicSal", "S", "Ag"}, {"AgrupOtraBase", "OB", "Ag"}}, true, 0, 500000,
       595000, 245000, 123, 1000000},
      // "RSV" takes this run's movements alone, not the 300,000 of the first fortnight; "SF"
      // takes the month's 800,000, twice.
      {"RSV, earlier liquidations", {{"AdicSal", "RSV", "Ag"}, {"AgrupOtraBase", "OB", "Ag"}}, false,
       0, 500000, 500000, 500000, 123, 1000000, true},
      {"SF, earlier liquidations", {{"AdicSal", "SF", "Ag"}, {"AgrupOtraBase", "OB", "Ag"}}, false,
       0, 500000, 1600000, 800000, 123, 1000000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars(c.variables);
    if (c.integral) EMP.REL_LABORAL = "SI";
    if (c.second) {
      secondFortnight(0, 0);
      test::addAccrual({"E1", "Q", "N", "2026", "06", "01", "0050", june(15), 0, 300000});
    }
    if (c.uncapped != 0) earned("0040", 0, c.uncapped);
    earned("0050", 0, c.other);
    Lq67sModule m;
    handOver(m);
    m.TBC.VLR_1 = 30;
    m.TBC.STAL100 = c.stal100;
    m.LOC.LEY1393 = 123;
    const AtCaps at = secondStage(m);
    EXPECT_NEAR(at.T, 1000000 + c.added, 1e-6);
    EXPECT_NEAR(at.Liq, 1000000 + c.added, 1e-6);
    EXPECT_NEAR(at.OTRABASE, c.otherBase, 1e-6);
    EXPECT_NEAR(at.LEY1393, c.ley1393, 1e-6);
    EXPECT_NEAR(at.BASESAL, c.salaryBase, 1e-6);
  }
}

// The next month's vacation days ("MnjVACmsgte" "S" or "F"): the days after the month replace
// the month's; a vacation that ends within the month leaves none; the copies keep what was found.
TEST_F(Lq67sBaseTest, NextMonthVacationDays) {
  struct Case {
    const char* mode;
    double daysAfter;
    rt::Day back;
    double days;
  } cases[] = {{"S", 0, day(6, 20), 0}, {"s", 4, day(7, 5), 4}, {"F", 0, day(7, 5), 15},
               {"", 0, day(6, 20), 15}, {"X", 4, day(6, 20), 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    GLO.F_REG_R = c.back;
    Lq67sModule m;
    m.TBC.MNJVACMSGTE = c.mode;
    m.VVac_d = 600000;
    m.w_Dias_d = 15;
    m.W_DIASSIG_d = c.daysAfter;
    m.VERIFICAVACMESSGT();
    EXPECT_EQ(m.w_Dias_d, c.days);
    EXPECT_EQ(m.LOC.VVAC, 600000);
    EXPECT_EQ(m.LOC.DVAC, 15);
  }
}

// A divisor of 0 leaves its step out, base unchanged, with a trace row; nothing reaches a base
// that is not a number.
TEST_F(Lq67sBaseTest, ZeroDivisorsLeaveTheirStepOut) {
  struct Case {
    const char* name;
    std::vector<Var> variables;
    const char* indVac;
    double hoursADay;
    bool integral;
    double T, wDiaMes;
    const char* traced;
    const char* pm2ps1 = "P";
  };
  const std::vector<Case> cases = {
      {"month projection", {}, "", 0, false, 1000000, 15,
       " LQ67S wDiaMes$ x TNM:HRS_DIA en cero: se omite proyeccion del mes"},
      {"projection B", {{"TpProyecta", "B"}}, "", 0, false, 1000000, 15,
       " LQ67S wDiaMes$ x TNM:HRS_DIA en cero: se omite PROYECTA_HEON"},
      {"M on vacation", {}, "M", 0, false, 1000000, 15,
       " LQ67S TNM:HRS_DIA en cero: se omite dias mes por IndVac M/N", ""},
      // "T" with "Vlr_1" 100: no salary share to gross up; the excess is then reduced to 0.
      {"integral factor 0", {{"Agrup_Cpt_NS", "NS", "Ag"}, {"NSSinFacPres", "T", "Ag"}}, "", 8, true,
       0, 15, " LQ67S factor de salario integral en cero: se omite BASENOSALAR T", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars(c.variables);
    TNM.HRS_DIA = c.hoursADay;
    GLO.W_VAC = 1;
    if (c.integral) EMP.REL_LABORAL = "SI";
    earned("0060", 0, 3000000);
    Lq67sModule m;
    handOver(m, c.integral ? 0 : 1000000);
    m.TBC.PM2PS1 = c.pm2ps1;
    m.TBC.INDVAC = c.indVac;
    m.TBC.VLR_1 = 100;
    const AtCaps at = secondStage(m);
    EXPECT_NEAR(at.T, c.T, 1e-6);
    EXPECT_EQ(at.wDiaMes, c.wDiaMes);
    EXPECT_TRUE(std::isfinite(at.T) && std::isfinite(at.Liq) && std::isfinite(at.wDiaMes));
    EXPECT_TRUE(std::isfinite(at.BASENSALF));
    EXPECT_EQ(tracesWith(c.traced), 1);
  }
}

// The whole procedure hands the month's base to the caps step: the monthly salary for the caps
// (10,000 x 240, an integral salary's 70 %), the flags of the hand-off, and one trace row for each
// step that is not built; nothing is posted.
TEST_F(Lq67sBaseTest, TheHandOffToTheCapsStep) {
  for (bool integral : {false, true}) {
    SCOPED_TRACE(integral);
    startOver();
    if (integral) EMP.REL_LABORAL = "SI";
    earned("0001", 120, 1200000);
    Lq67sModule m;
    AtCaps at;
    {
      ScopedCapsStepObserver watch([&](const Lq67sModule& s) {
        ++at.calls;
        at.SalarioMes = s.SalarioMes_d;
        at.CONTINUAREVTAB = s.CONTINUAREVTAB_n;
        at.Contabla = s.Contabla_n;
        at.T = s.w_Base_T_d;
        at.wDiaMes = s.wDiaMes_d;
      });
      m.run();
    }
    EXPECT_EQ(at.calls, 1);
    EXPECT_NEAR(at.SalarioMes, integral ? 1680000 : 2400000, 1e-6);
    EXPECT_EQ(at.CONTINUAREVTAB, 1);
    EXPECT_EQ(at.Contabla, 1);
    EXPECT_NEAR(at.T, integral ? 840000 : 1200000, 1e-6);
    EXPECT_EQ(at.wDiaMes, 15);
    // The concept's rate table SALUD has no rows: the caps step finds no rate, the refund
    // check does not run and nothing is posted.
    EXPECT_EQ(m.Contabla_n, 0);
    EXPECT_TRUE(contribution().empty());
    EXPECT_EQ(GLO.TAB_C.Factor, 0);
  }
}

}  // namespace
}  // namespace tobra::concepts
