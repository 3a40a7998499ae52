// LQ001, the basic salary's posting chain: the value of one stretch of the period through the
// benefit-factor discount, the minimum-salary split, the proportion by days or by rate table and
// the movement writer, read back from MLQ.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/salary/lq001/lq001_module.h"
#include "frame/run_context.h"
#include "platform/data/globals.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/rates.h"
#include "platform/veks/settings.h"
#include "support/builders.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::concepts::lq001_detail {
namespace {

using Movement = test::WantedMovement;
using test::exec;

rt::Day june(int d) { return rt::date(6, d, 2026); }

class Lq001Chain : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    test::salariedEmployee("Q", 15, "");
    GLO.F_INICIAL = june(1);
    GLO.F_FINAL = june(15);
    GLO.W_SALH_ACT = 10;
    GLO.HSLFCT = 1;
    GLO.TAB_N.clearBuffer();
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Concepto = "0001";
    GLO.TAB_C.Tipo = "1";
    GLO.TAB_C.Pol_Period = "LQ001";
    GLO.W_CCOSTO = EMP.CCOSTO.raw();
  }

  void vars(const std::vector<std::pair<std::string, std::string>>& list) {
    exec("DELETE FROM CVR");
    for (const auto& [name, value] : list)
      exec("INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES ('0001', "
           "'No', 'No', '" + name + "', '" + value + "')");
    veks::invalidateRunCaches();
  }

  void minimumSalaryOfYear(double value) {
    exec("DELETE FROM ESSO");
    exec("INSERT INTO ESSO (ANO, CLAVE, VALOR) VALUES ('2026', 'SALARIOS', " +
         std::to_string(value) + ")");
    veks::invalidateRunCaches();
  }

  static void rate(const char* cls, double inf, double sup, double percent) {
    TIM.clear();
    TIM.CLASE_TIMP = cls;
    TIM.LIMITE_INF = inf;
    TIM.LIMITE_SUP = sup;
    TIM.VAR_IMP_01 = percent;
    ASSERT_EQ(TIM.add(), data::kNoError);
  }

  // Runs the chain for a value and hours, with the stretch GLO:F_INICIAL..GLO:F_FINAL as set.
  void post(Lq001Module& m, double value, double hours) {
    GLO.W_VLR_LIQ = value;
    GLO.W_HRS_LIQ = hours;
    m.O_MVTLIQ_();
  }

};

// The benefit factor cuts the value, never the hours; only an exact "S" asks for it.
TEST_F(Lq001Chain, BenefitFactorDiscount) {
  VSY.PORC_SAL_INT = 30;
  struct Case {
    const char* descFact;
    double empFactor;
    double want;
  };
  const std::vector<Case> cases{
      {"S", 0, 700},    // integral-salary 30 %: (1 - 30/100) x 1000
      {"S", 25, 750},   // the employee's own 25 %: (1 - 25/100) x 1000
      {" S", 0, 700},   // blanks around the switch do not matter
      {"s", 0, 1000},   // lower case: no discount
      {"", 25, 1000},   // not asked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("DescFact_Prest '") + c.descFact + "' EMP:FACT_PREST " +
                 std::to_string(c.empFactor));
    exec("DELETE FROM MLQ");
    EMP.FACT_PREST = c.empFactor;
    Lq001Module m;
    m.TBC.DESCFACT_PREST = c.descFact;
    post(m, 1000, 120);
    test::expectMovements({{"0001", 120, c.want}});
  }
}

// The split at the legal minimum: 1200 a month of 240 hours. Both parts are whole units and add
// up to the value rounded to units.
TEST_F(Lq001Chain, MinimumSalarySplit) {
  VSY.SAL_MIN_LEGA = 1200;
  struct Case {
    const char* what;
    const char* pagarSMin;
    const char* cptoRMin;
    double hoursPerMonth;
    double hours;
    double value;
    std::vector<Movement> want;
  };
  const std::vector<Case> cases{
      // 1200 x 120 / 240 = 600; 900.4 -> 900; excess 300 under 0999 without hours.
      {"split", "S", "0999", 240, 120, 900.4, {{"0001", 120, 600}, {"0999", 0, 300}}},
      // Trimmed and upper-cased: "s" asks for the split as well.
      {"lower case switch", "s", "0999", 240, 120, 900.4, {{"0001", 120, 600}, {"0999", 0, 300}}},
      // 1200 x 7.5 / 240 = 37.5 -> 38; 100.5 -> 101; excess 101 - 38 = 63: 38 + 63 = 101.
      {"rounded parts", "S", "0999", 240, 7.5, 100.5, {{"0001", 7.5, 38}, {"0999", 0, 63}}},
      // 500.6 -> 501, below the minimum 600: posted once, whole (rounded).
      {"below the minimum", "S", "0999", 240, 120, 500.6, {{"0001", 120, 501}}},
      // Exactly the minimum: nothing above it.
      {"at the minimum", "S", "0999", 240, 120, 600, {{"0001", 120, 600}}},
      // No hours: no minimum part; the whole 250.5 -> 251 is excess, no zero movement.
      {"no hours", "S", "0999", 240, 0, 250.5, {{"0999", 0, 251}}},
      // No excess concept, or no hours in the month: no split and no rounding.
      {"no excess concept", "S", "", 240, 120, 900.4, {{"0001", 120, 900.4}}},
      {"month without hours", "S", "0999", 0, 120, 900.4, {{"0001", 120, 900.4}}},
      {"not asked", "N", "0999", 240, 120, 900.4, {{"0001", 120, 900.4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    exec("DELETE FROM MLQ");
    TNM.HORS_POR_MES = c.hoursPerMonth;
    Lq001Module m;
    m.TBC.PAGARSMIN = c.pagarSMin;
    m.TBC.CPTORMIN = c.cptoRMin;
    post(m, c.value, c.hours);
    test::expectMovements(c.want);
    EXPECT_EQ(GLO.TAB_C.Concepto.trim(), "0001");  // the entry keeps its own code
  }
}

// The split is posted before the proportion: a proportion asked for as well posts nothing more.
// 30 % benefit factor first: 2000 x 0.7 = 1400 > 600: 600 + 800. 750 x 0.7 = 525 < 600: no
// split; stretch 1..10 of 15 days: 525 / 15 x 10 = 350, hours 120 / 15 x 10 = 80.
TEST_F(Lq001Chain, StepsRunInOrder) {
  VSY.PORC_SAL_INT = 30;
  VSY.SAL_MIN_LEGA = 1200;
  MOD.INDDTRV = 1;
  GLO.F_FINAL = june(10);
  Lq001Module m;
  m.TBC.DESCFACT_PREST = "S";
  m.TBC.PAGARSMIN = "S";
  m.TBC.CPTORMIN = "0999";
  m.TBC.PROPDTRV = "S";
  post(m, 2000, 120);
  post(m, 750, 120);
  test::expectMovements({{"0001", 120, 600}, {"0999", 0, 800}, {"0001", 80, 350}});
}

// Proportion by the days of the stretch when the employee's index data change in the period.
TEST_F(Lq001Chain, ProportionByDays) {
  struct Case {
    const char* what;
    const char* propDtrv;
    std::uint8_t indDtrv;
    rt::Day from;
    rt::Day to;
    double daysOfPeriod;
    double wantHours;
    double wantValue;
  };
  const std::vector<Case> cases{
      // 900 / 15 x 10 = 600; 120 / 15 x 10 = 80.
      {"stretch 1..10 of 15", "S", 1, june(1), june(10), 15, 80, 600},
      {"lower case", "s", 1, june(1), june(10), 15, 80, 600},
      // No change of index data: no proportion.
      {"no segments", "S", 0, june(1), june(10), 15, 120, 900},
      // Stretch ending before it starts counts 1 day: 900 / 15 = 60; 120 / 15 = 8.
      {"empty stretch", "S", 1, june(10), june(9), 15, 8, 60},
      // A payroll type without days per period prorates over 1 day, and a stretch counts no
      // more than the period: 2 days of a 1-day period are the whole of it, 900 and 120.
      {"no days per period", "S", 1, june(4), june(5), 0, 120, 900},
      // A stretch counts no more than the period's days: 1-31 July on real days is 31 days of
      // 30, the whole 900 and 120, not 930 and 124.
      {"31-day stretch", "S", 1, rt::date(7, 1, 2026), rt::date(7, 31, 2026), 30, 120, 900},
      {"other code", "X", 1, june(1), june(10), 15, 120, 900},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    exec("DELETE FROM MLQ");
    MOD.INDDTRV = c.indDtrv;
    TNM.DIAS_P = c.daysOfPeriod;
    GLO.F_INICIAL = c.from;
    GLO.F_FINAL = c.to;
    Lq001Module m;
    m.TBC.PROPDTRV = c.propDtrv;
    post(m, 900, 120);
    test::expectMovements({{"0001", c.wantHours, c.wantValue}});
    EXPECT_DOUBLE_EQ(TNM.DIAS_P, c.daysOfPeriod);  // the payroll type is left as loaded
  }
}

// Proportion by rate table: the monthly salary's bracket gives a share of it; the value is the
// hours at the proportional hourly salary. Brackets of "PROP": up to 2000 80 %, 2000..3000
// 50 %, 3000..5000 25 %.
TEST_F(Lq001Chain, ProportionByRateTable) {
  rate("PROP", 0, 2000, 80);
  rate("PROP", 2000, 3000, 50);
  rate("PROP", 3000, 5000, 25);
  struct Case {
    const char* what;
    const char* table;
    const char* ajustMin;
    double minimum;  // legal minimum of the year
    double salH;
    double factor;   // GLO:HSLFCT
    double hoursPerMonth;
    double wantValue;
  };
  const std::vector<Case> cases{
      // 10 x 240 x 1 = 2400 -> 50 %: 1200; 1200 / 240 = 5 an hour; 120 x 5 = 600.
      {"bracket 50 %", "PROP", "", 1500, 10, 1, 240, 600},
      // 1200 lifted to the minimum 1500: 1500 / 240 = 6.25; 120 x 6.25 = 750.
      {"raised to the minimum", "PROP", "S", 1500, 10, 1, 240, 750},
      // The minimum 1000 is below 1200: stays 600.
      {"minimum below", "PROP", "S", 1000, 10, 1, 240, 600},
      // Only an exact "S" raises.
      {"lower case AjustMin", "PROP", "s", 1500, 10, 1, 240, 600},
      // 10 x 240 x 1.5 = 3600 -> 25 %: 900; 900 / (240 x 1.5) = 2.5; 120 x 2.5 = 300.
      {"salary factor", "PROP", "", 1500, 10, 1.5, 240, 300},
      // 20 x 240 = 4800, within 3000..5000 -> 25 %: 1200; 1200 / 240 = 5; 120 x 5 = 600.
      {"high bracket", "PROP", "", 1500, 20, 1, 240, 600},
      // 30 x 240 = 7200: no bracket -> 0; with AjustMin the minimum 1500 gives 750.
      {"no bracket", "PROP", "", 1500, 30, 1, 240, 0},
      {"no bracket, minimum", "PROP", "S", 1500, 30, 1, 240, 750},
      // A month without hours: no hourly basis, nothing priced (and no infinity).
      {"month without hours", "PROP", "S", 1500, 10, 1, 0, 0},
      // No table: the value stands.
      {"no table", "", "S", 1500, 10, 1, 240, 900},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    exec("DELETE FROM MLQ");
    vars({{"TablaPorc", c.table}, {"AjustMin", c.ajustMin}});
    minimumSalaryOfYear(c.minimum);
    GLO.W_SALH_ACT = c.salH;
    GLO.HSLFCT = c.factor;
    TNM.HORS_POR_MES = c.hoursPerMonth;
    Lq001Module m;
    m.TBC.PROPDTRV = "L";
    post(m, 900, 120);
    test::expectMovements({{"0001", 120, c.wantValue}});
  }
}

// The stretch narrowed by the caller is put back to the period end before each movement, and
// stays so for the concepts after it; without a recorded period end nothing is changed.
TEST_F(Lq001Chain, PeriodEndRestored) {
  VSY.SAL_MIN_LEGA = 1200;
  struct Case {
    const char* what;
    const char* pagarSMin;
    rt::Day periodEnd;  // F_FINALO
    double value;
    std::vector<Movement> want;
    rt::Day finalAfter;
  };
  const std::vector<Case> cases{
      {"whole value", "N", june(15), 500, {{"0001", 120, 500, june(15)}}, june(15)},
      // Split: 600 + 300, both dated at the period end.
      {"split", "S", june(15), 900,
       {{"0001", 120, 600, june(15)}, {"0999", 0, 300, june(15)}}, june(15)},
      {"no period end recorded", "N", 0, 500, {{"0001", 120, 500, june(10)}}, june(10)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    exec("DELETE FROM MLQ");
    GLO.F_INICIAL = june(1);
    GLO.F_FINAL = june(10);
    Lq001Module m;
    m.F_FINALO = c.periodEnd;
    m.TBC.PAGARSMIN = c.pagarSMin;
    m.TBC.CPTORMIN = "0999";
    post(m, c.value, 120);
    test::expectMovements(c.want);
    EXPECT_EQ(GLO.F_FINAL, c.finalAfter);
    EXPECT_EQ(GLO.TAB_C.Concepto.trim(), "0001");
  }
}

// The movement writer counts what the chain posts in the employee's total earned: an earning
// split in two adds both parts, 600 + 300.
TEST_F(Lq001Chain, PostedPartsCountInTotalEarned) {
  VSY.SAL_MIN_LEGA = 1200;
  GLO.W_T_DEV = 100;
  Lq001Module m;
  m.TBC.PAGARSMIN = "S";
  m.TBC.CPTORMIN = "0999";
  post(m, 900, 120);
  EXPECT_DOUBLE_EQ(GLO.W_T_DEV, 1000);  // 100 + 600 + 300
}

// With the concept's Debug switch the steps leave their trace rows; without it none.
TEST_F(Lq001Chain, DebugTraces) {
  VSY.PORC_SAL_INT = 30;
  vars({{"TablaPorc", "PROP"}, {"AjustMin", "S"}});
  minimumSalaryOfYear(1500);
  rate("PROP", 0, 5000, 50);
  for (std::uint8_t debugOn : {0, 1}) {
    SCOPED_TRACE("Debug " + std::to_string(debugOn));
    clearTrace();
    Lq001Module m;
    m.TBC.DEBUG = debugOn;
    m.TBC.DESCFACT_PREST = "S";
    m.TBC.PROPDTRV = "L";
    post(m, 1000, 120);
    bool factor = false, adjusted = false;
    for (const std::string& row : traceRows()) {
      factor = factor || row.find(" FIN FACTOR_PREST DescFact_Prest ") != std::string::npos;
      adjusted = adjusted || row.find(" AJUSTE AL SalMesProp$ ") != std::string::npos;
    }
    EXPECT_EQ(factor, debugOn != 0);
    EXPECT_EQ(adjusted, debugOn != 0);  // 2400 x 50 % = 1200, raised to 1500
  }
}

}  // namespace
}  // namespace tobra::concepts::lq001_detail
