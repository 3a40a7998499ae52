// LQ67S: the follow-ups of the posting. Next month's vacation contribution and its reversal on
// the return, called as the posting step calls them after the concept's own movement; and the
// refund of last month's over-deduction against the employer's self-settlement, last of every
// liquidation (the fixture: lq67s_fixture.h; June 2026).
//
// Unless a case says otherwise, next month: the employee left on 20 June (state 2) and returns
// on 11 July, so July holds (11 July - 1 July) x 8 = 80 vacation hours, 10 days; the month's
// vacation is 550,000 over 11 days (50,000 a day), so July's vacation base is 500,000; the
// concept posted 96,000 for June; the rate table SALUD gives 4 % (400 over "Vlr_2" 100); next
// month's concept is 0305; the legal minimum salary is 1,000,000.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/socialsecurity/lq67s_fixture.h"
#include "platform/data/tables/route_tables.h"
#include "platform/data/tables/self_settlement.h"
#include "platform/veks/read_failures.h"

namespace tobra::concepts {
namespace {

class Lq67sNextMonthTest : public Lq67sTest {
 protected:
  void SetUp() override {
    Lq67sTest::SetUp();
    VSY.SAL_MIN_LEGA = 1000000;
    exec("INSERT INTO TIM (CLASE_TIMP, LIMITE_INF, LIMITE_SUP, VAR_IMP_01, VAR_IMP_02,"
         " VAR_IMP_03) VALUES ('SALUD', 0, 100, 400, 0, 0)");
    vars({{"CptVACmsgte", "0305"}});
  }
  void TearDown() override {
    ESE.clear();
    Lq67sTest::TearDown();
  }
  static void leftOnVacation(Lq67sModule& m, rt::Day back) {
    GLO.W_VAC = 2;
    GLO.F_SAL_R = june(20);
    GLO.F_REG_R = back;
    GLO.W_VLR_LIQ = 96000;
    m.Fact_d = 1;
    m.TBC.VLR_2 = 100;
    m.LOC.CONCEPTOO = "0300";
    m.LOC.VVAC = 550000;
    m.LOC.DVAC = 11;
  }
};

// Next month's contribution.
TEST_F(Lq67sNextMonthTest, NextMonthsVacationContribution) {
  struct Case {
    const char* name;
    const char* mode;   // "MnjVACmsgte"
    int capped;         // Topedao#
    double cap;         // LOC:TOPEMAXA
    double divisor;     // "Vlr_2"
    rt::Day back;
    double dvac;
    std::vector<test::WantedMovement> posted;
    int traceRows;
  };
  const rt::Day july11 = rt::date(7, 11, 2026);
  const std::vector<Case> cases{
      // Not capped: 500,000 at 4 % = 20,000 under 0305.
      {"not capped, MnjVACmsgte S", "S", 0, 0, 100, july11, 11, {{"0305", 0, 20000}}, 0},
      {"not capped, MnjVACmsgte blank", "", 0, 0, 100, july11, 11, {}, 0},
      // "Vlr_2" 0 reads as 100.
      {"Vlr_2 0", "S", 0, 0, 0, july11, 11, {{"0305", 0, 20000}}, 0},
      // "Vlr_2" 200: 2 %.
      {"Vlr_2 200", "S", 0, 0, 200, july11, 11, {{"0305", 0, 10000}}, 0},
      // Back on the month's last day: nothing for July.
      {"back by the month end", "S", 0, 0, 100, june(30), 11, {}, 0},
      // A vacation value without days cannot value July's: nothing, traced.
      {"no vacation days in the month", "S", 0, 0, 100, july11, 0, {}, 1},
      // Capped June, July under the cap whatever "MnjVACmsgte" says: July's base is 500,000 of
      // vacation + (240 - 80) x 10,000 of pay = 2,100,000, within 2,500,000: 20,000 at the rate.
      {"capped, July under the cap", "", 1, 2500000, 100, july11, 11, {{"0305", 0, 20000}}, 0},
      // Over a cap of 2,000,000: June's 96,000 x 80 / 240 hours = 32,000.
      {"capped, July over the cap", "", 1, 2000000, 100, july11, 11, {{"0305", 0, 32000}}, 0},
      {"capped, no vacation days", "", 1, 2000000, 100, july11, 0, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    Lq67sModule m;
    leftOnVacation(m, c.back);
    m.TBC.MNJVACMSGTE = c.mode;
    m.TBC.VLR_2 = c.divisor;
    m.Topedao_n = c.capped;
    m.LOC.TOPEMAXA = c.cap;
    m.LOC.DVAC = c.dvac;
    m.VERIFICATOPEPORVAC();
    test::expectMovements(c.posted, 1e-6);
    EXPECT_EQ(tracesWith("no se liquida el aporte del mes siguiente"), c.traceRows);
    // Each posting leaves no value behind for the concept.
    if (!c.posted.empty()) {
      EXPECT_EQ(GLO.W_VLR_LIQ, 0);
    }
  }
}

// Back in the period (state 3): the month's amount of "AgrVACmsgte" charged in advance is
// reversed under the contribution itself, also when it is 0; a return on the period's first
// day, or no grouping, reverses nothing.
TEST_F(Lq67sNextMonthTest, TheReturnReversesTheAdvance) {
  struct Case {
    const char* name;
    const char* grouping;
    double advanced;
    rt::Day back;
    int capped;
    std::vector<test::WantedMovement> posted;
  };
  const std::vector<Case> cases{
      {"20,000 charged in the first fortnight", "AVM", 20000, june(20), 0, {{"0300", 0, -20000}}},
      {"also in a capped month", "AVM", 20000, june(20), 1, {{"0300", 0, -20000}}},
      {"nothing charged: a posting of 0", "AVM", 0, june(20), 0, {{"0300", 0, 0}}},
      {"back on the period's first day", "AVM", 20000, june(16), 0, {}},
      {"no grouping", "", 20000, june(20), 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('AVM', '0305', '+',"
         " 100)");
    veks::groupingsChanged();
    secondFortnight(1200000, 48000);
    if (c.advanced > 0)
      test::addAccrual({"E1", "Q", "N", "2026", "06", "01", "0305", june(15), 0, c.advanced});
    vars({{"AgrVACmsgte", c.grouping}});
    Lq67sModule m;
    leftOnVacation(m, c.back);
    GLO.W_VAC = 3;
    m.TBC.MNJVACMSGTE = "S";
    m.Topedao_n = c.capped;
    m.VERIFICATOPEPORVAC();
    test::expectMovements(c.posted, 1e-6);
  }
}

// The refund of last month's over-deduction ("IndFondo" "S"): May's deductions under
// "AgrupReintegro" RED (concept 0300) against the contribution of May's self-settlement line,
// the excess posted under "CptReintegro" 0399 as an earning; the entry and the value are put
// back afterwards.
class Lq67sRefundTest : public Lq67sNextMonthTest {
 protected:
  void SetUp() override {
    Lq67sNextMonthTest::SetUp();
    EMP.DOCTO_IDENT = "C1";
    exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('RED', '0300', '+',"
         " 100)");
    veks::groupingsChanged();
    exec("INSERT INTO ESE (EMP_SS, SUCURSAL, SERVICIO, EMPLEADO) VALUES ('EPS001', '01', 'S',"
         " 'E1')");
    vars({{"CptReintegro", "0399"}, {"AgrupReintegro", "RED", "Ag"}});
    QESE.get(1);  // EPS001/S
  }
  static void declared(const char* year, const char* month, double paid) {
    exec("INSERT INTO AMA (DOCTO_IDENT, EMP_SS, SUCURSAL, SERVICIO, ANO, MES, IBC, DIAS,"
         " VALOR_APORTE) VALUES ('C1', 'EPS001', '01', 'S', '" + std::string(year) + "', '" +
         month + "', 2400000, 30, " + std::to_string(paid) + ")");
  }
};

TEST_F(Lq67sRefundTest, LastMonthsOverDeduction) {
  struct Case {
    const char* name;
    const char* fund;
    bool january;
    double deducted;
    double settled;  // < 0: no self-settlement line
    std::vector<test::WantedMovement> posted;
    int traceRows;
  };
  const std::vector<Case> cases{
      // 96,000 deducted, 90,000 settled: 6,000 refunded.
      {"over-deducted", "S", false, 96000, 90000, {{"0399", 0, 6000}}, 0},
      {"equal values: nothing", "S", false, 96000, 96000, {}, 0},
      {"settled more: nothing", "S", false, 96000, 100000, {}, 0},
      {"not a fund concept", "", false, 96000, 90000, {}, 0},
      // In January the month compared is December of the year before.
      {"January against December", "S", true, 96000, 90000, {{"0399", 0, 6000}}, 0},
      // Without May's self-settlement there is nothing to compare: no refund of the whole
      // deduction, traced.
      {"no self-settlement line", "S", false, 96000, -1, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    if (c.january) {
      GLO.MES = "01";
      GLO.F_INICIAL = rt::date(1, 1, 2026);
      GLO.F_FINAL = rt::date(1, 15, 2026);
      GLO.F_I = rt::date(1, 1, 2026);
      GLO.F_F = rt::date(1, 31, 2026);
      test::addAccrual({"E1", "Q", "N", "2025", "12", "02", "0300", rt::date(12, 30, 2025), 0,
                        c.deducted});
      if (c.settled >= 0) declared("2025", "12", c.settled);
    } else {
      test::addAccrual({"E1", "Q", "N", "2026", "05", "02", "0300", rt::date(5, 30, 2026), 0,
                        c.deducted});
      if (c.settled >= 0) declared("2026", "05", c.settled);
    }
    // A deduction of this month is not last month's.
    test::addAccrual({"E1", "Q", "N", "2026", "06", "01", "0300", june(15), 0, 50000});
    Lq67sModule m;
    m.TBC.INDFONDO = c.fund;
    GLO.W_VLR_LIQ = 777;
    GLO.QGCIG.VALOR = 5;
    GLO.W_T_DEV = 0;
    m.VERIFIQUEAMA();
    test::expectMovements(c.posted, 1e-6);
    // An earning (type "1") adds to the employee's net total.
    EXPECT_NEAR(GLO.W_T_DEV, c.posted.empty() ? 0 : 6000, 1e-6);
    EXPECT_EQ(tracesWith("no se reintegra lo descontado"), c.traceRows);
    EXPECT_EQ(GLO.W_VLR_LIQ, 777);
    EXPECT_EQ(GLO.TAB_C.Concepto.trim(), "0300");
    EXPECT_EQ(GLO.TAB_C.Tipo.trim(), "2");
    // The settlement buffer is cleared first; it then holds what the look-up found.
    EXPECT_EQ(GLO.QGCIG.VALOR, c.fund[0] == 'S' && c.settled > 0 ? c.settled : 0);
  }
}

// The refund through the whole procedure: it comes last, after the concept's own value, also
// when the calculation does not liquidate the concept (here no rate row for the base).
TEST_F(Lq67sRefundTest, TheRefundEndsEveryLiquidation) {
  exec("DELETE FROM TIM");
  test::addAccrual({"E1", "Q", "N", "2026", "05", "02", "0300", rt::date(5, 30, 2026), 0, 96000});
  declared("2026", "05", 90000);
  vars({{"IndFondo", "S"}});
  earned("0001", 120, 1200000);
  Lq67sModule m;
  m.run();
  ASSERT_TRUE(m.handedToSecondStage);
  test::expectMovements(contribution(), {});
  // The run's own earning 0001, then the refund.
  test::expectMovements({{"0001", 120, 1200000}, {"0399", 0, 6000}}, 1e-6);
  EXPECT_EQ(GLO.TAB_C.Concepto.trim(), "0300");
}

// A refund is not posted after a failed read of the liquidation.
TEST_F(Lq67sRefundTest, NoRefundAfterAFailedRead) {
  test::addAccrual({"E1", "Q", "N", "2026", "05", "02", "0300", rt::date(5, 30, 2026), 0, 96000});
  declared("2026", "05", 90000);
  Lq67sModule m;
  m.TBC.INDFONDO = "S";
  veks::traceReadFailure(" O_SALPRO ERROR LEYENDO ACU");  // a read of the liquidation failed
  m.VERIFIQUEAMA();
  test::expectMovements({});
  EXPECT_EQ(tracesWith("Aporte No Liquidado por ERROR DE LECTURA"), 1);
}

}  // namespace
}  // namespace tobra::concepts
