// Current-period globals, the calendar queue and the operations not yet available.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/globals.h"
#include "platform/data/tables/settings.h"
#include "platform/veks/periods.h"
#include "platform/veks/settings.h"
#include "support/db_fixture.h"

namespace tobra::veks {
namespace {

using rt::date;

class VeksPeriods : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    GLO.QCPR.free();
    // Stored out of period order: the ordinal follows the period code, not the storage order.
    period("Q", "01", "2024", "03", "02", date(3, 16, 2024), date(3, 31, 2024), date(4, 2, 2024));
    period("Q", "01", "2024", "03", "01", date(3, 1, 2024), date(3, 15, 2024), date(3, 18, 2024));
    period("Q", "02", "2024", "03", "01", date(3, 1, 2024), date(3, 31, 2024), 0);  // other class
    period("Q", "01", "2024", "02", "03", date(2, 21, 2024), date(2, 29, 2024), date(3, 1, 2024));
    period("Q", "01", "2024", "02", "01", date(2, 1, 2024), date(2, 10, 2024), 0);
    period("Q", "01", "2024", "02", "02", date(2, 11, 2024), date(2, 20, 2024), 0);
    period("M", "01", "2024", "03", "01", date(3, 1, 2024), date(3, 31, 2024), 0);  // other type
  }
  void TearDown() override {
    GLO.QCPR.free();
    invalidateRunCaches();
    test::DbTest::TearDown();
  }
  static void period(const char* type, const char* cls, const char* year, const char* month,
                     const char* prd, rt::Day from, rt::Day to, rt::Day closed) {
    CPR.clear();
    CPR.TIPO_NOM = type;
    CPR.CLASE_NOM = cls;
    CPR.ANO = year;
    CPR.MES = month;
    CPR.PERIODO = prd;
    CPR.F_INI = from;
    CPR.F_FIN = to;
    CPR.F_CIERRE = data::DateTime{closed, 0};
    CPR.TIPOPERIODO = "N";
    ASSERT_EQ(CPR.add(), data::kNoError);
  }
  static void identity(const char* year, const char* month, const char* prd, const char* kind) {
    GLO.TIPO_NOM = "Q";
    GLO.CLASE_NOM = "01";
    GLO.ANO = year;
    GLO.MES = month;
    GLO.PRD = prd;
    GLO.TIPNMN = kind;
  }
};

// The run period before the call; a kind other than "V"/"D" or a missing row must keep it.
const rt::Day kRunFrom = date(1, 5, 2024);
const rt::Day kRunTo = date(1, 20, 2024);
const rt::Day kClosedBefore = date(1, 1, 2000);

TEST_F(VeksPeriods, PositionsTheCurrentPeriodGlobals) {
  struct Case {
    const char* year;
    const char* month;
    const char* prd;
    const char* kind;
    std::int32_t prdact, prdmes;
    rt::Day fi, ff;            // first and last day of the identity's month
    rt::Day runFrom, runTo;    // GLO:F_INICIAL / GLO:F_FINAL afterwards
    rt::Day closed;            // GLO:F_CIERRE afterwards
    bool row;                  // CPR buffer on the identity's row
  };
  const std::vector<Case> cases{
      // March 2024 of Q/01 has periods 01 and 02 (class 02 and type M do not count): 02 is the
      // 2nd of 2. Kind "P" keeps the run period.
      {"2024", "03", "02", "P", 2, 2, date(3, 1, 2024), date(3, 31, 2024), kRunFrom, kRunTo,
       date(4, 2, 2024), true},
      // February 2024 (leap year: last day 29) has 01, 02, 03: 03 is the 3rd of 3. Kind "v"
      // (lower case) runs over the period's own dates 21..29 February.
      {"2024", "02", "03", "v", 3, 3, date(2, 1, 2024), date(2, 29, 2024), date(2, 21, 2024),
       date(2, 29, 2024), date(3, 1, 2024), true},
      // Kind "D" likewise: period 01 of March is 1..15 March, 1st of 2.
      {"2024", "03", "01", "D", 1, 2, date(3, 1, 2024), date(3, 31, 2024), date(3, 1, 2024),
       date(3, 15, 2024), date(3, 18, 2024), true},
      // No row for April: 1 of 1, the month still positions F_I/F_F (1..30 April), the run
      // period and the closing date stay.
      {"2024", "04", "01", "V", 1, 1, date(4, 1, 2024), date(4, 30, 2024), kRunFrom, kRunTo,
       kClosedBefore, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.year) + "/" + c.month + "/" + c.prd + " " + c.kind);
    identity(c.year, c.month, c.prd, c.kind);
    GLO.F_INICIAL = kRunFrom;
    GLO.F_FINAL = kRunTo;
    GLO.F_CIERRE = kClosedBefore;
    CPR.clear();
    CPR.DESCRIPCION = "left over";
    O_PRDACT();
    EXPECT_EQ(GLO.PRDACT, c.prdact);
    EXPECT_EQ(GLO.PRDMES, c.prdmes);
    EXPECT_EQ(GLO.F_I, c.fi);
    EXPECT_EQ(GLO.F_F, c.ff);
    EXPECT_EQ(GLO.F_INICIAL, c.runFrom);
    EXPECT_EQ(GLO.F_FINAL, c.runTo);
    EXPECT_EQ(GLO.F_CIERRE, c.closed);
    // The identity is never changed.
    EXPECT_EQ(GLO.ANO.str(), c.year);
    EXPECT_EQ(GLO.MES.str(), c.month);
    EXPECT_EQ(GLO.PRD.str(), c.prd);
    // The CPR buffer holds the identity's row, or is cleared.
    EXPECT_EQ(CPR.PERIODO.str(), c.row ? c.prd : "");
    EXPECT_EQ(CPR.DESCRIPCION.str(), "");
    EXPECT_EQ(CPR.TIPOPERIODO.str(), c.row ? "N" : "");
  }
  EXPECT_TRUE(traceRows().empty());
}

TEST_F(VeksPeriods, PeriodsOfTheMonthAreReadOncePerRun) {
  identity("2024", "03", "02", "P");
  O_PRDACT();
  EXPECT_EQ(GLO.PRDMES, 2);
  period("Q", "01", "2024", "03", "03", date(3, 25, 2024), date(3, 31, 2024), 0);
  O_PRDACT();
  EXPECT_EQ(GLO.PRDMES, 2);  // same run: the calendar as it stood when the run began
  invalidateRunCaches();
  O_PRDACT();
  EXPECT_EQ(GLO.PRDMES, 3);  // next run: 01, 02, 03
  EXPECT_EQ(GLO.PRDACT, 2);
}

TEST_F(VeksPeriods, FailedReadIsTracedAndAnswersOneOfOne) {
  std::string error;
  ASSERT_TRUE(data::connection()->exec("DROP TABLE CPR", error)) << error;
  identity("2024", "03", "02", "V");
  GLO.F_INICIAL = kRunFrom;
  GLO.F_FINAL = kRunTo;
  O_PRDACT();
  EXPECT_EQ(GLO.PRDACT, 1);
  EXPECT_EQ(GLO.PRDMES, 1);
  EXPECT_EQ(GLO.F_I, date(3, 1, 2024));
  EXPECT_EQ(GLO.F_INICIAL, kRunFrom);
  EXPECT_EQ(GLO.F_FINAL, kRunTo);
  auto rows = traceRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].rfind(" O_PRDACT ERROR LEYENDO CPR ", 0), 0u) << rows[0];
}

TEST_F(VeksPeriods, CalendarQueueInKeyOrder) {
  O_CARGARCPR();
  // Type, class, year, month, period order: M/01 first, then Q/01 February 01..03, March
  // 01..02, then Q/02.
  const std::vector<std::string> expected{"M 01 2024 03 01", "Q 01 2024 02 01", "Q 01 2024 02 02",
                                          "Q 01 2024 02 03", "Q 01 2024 03 01", "Q 01 2024 03 02",
                                          "Q 02 2024 03 01"};
  ASSERT_EQ(GLO.QCPR.records(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(GLO.QCPR.get(i + 1), 0);
    EXPECT_EQ(GLO.QCPR.TIPO.trim() + " " + GLO.QCPR.CLASE.trim() + " " + GLO.QCPR.ANO.trim() +
                  " " + GLO.QCPR.MES.trim() + " " + GLO.QCPR.PERIODO.trim(),
              expected[i]);
  }
  ASSERT_EQ(GLO.QCPR.get(4), 0);  // Q 01 2024 02 03: 21..29 February
  EXPECT_EQ(GLO.QCPR.F_Ini, date(2, 21, 2024));
  EXPECT_EQ(GLO.QCPR.F_Fin, date(2, 29, 2024));
  EXPECT_EQ(GLO.QCPR.TIPOPERIODO.str(), "N");
  O_CARGARCPR();  // reloads: no entry twice
  EXPECT_EQ(GLO.QCPR.records(), expected.size());
}

// The previous period and the current one again, from the current period of each identity:
//   Q/01 March 2024 period 02: the month before is February 2024 (leap year), whose three
//     periods put the ordinal at 3; back to March, period 02 is the second of two;
//   Q/01 February 2024 period 03: January 2024 has no periods (ordinal 1); back to 3 of 3;
//   Q/01 January 2024 period 01 (no row): the month before is December 2023, over the year end.
// The run period, the month's number of periods and the CPR buffer stay as O_PRDACT left them.
TEST_F(VeksPeriods, PreviousAndCurrentPeriodInThePeriodGlobals) {
  struct Case {
    const char* year;
    const char* month;
    const char* prd;
    rt::Day prevFrom, prevTo;
    std::int32_t prevOrdinal;
    rt::Day curFrom, curTo;
    std::int32_t curOrdinal;
  };
  const std::vector<Case> cases{
      {"2024", "03", "02", date(2, 1, 2024), date(2, 29, 2024), 3, date(3, 1, 2024),
       date(3, 31, 2024), 2},
      {"2024", "02", "03", date(1, 1, 2024), date(1, 31, 2024), 1, date(2, 1, 2024),
       date(2, 29, 2024), 3},
      {"2024", "01", "01", date(12, 1, 2023), date(12, 31, 2023), 1, date(1, 1, 2024),
       date(1, 31, 2024), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.year) + "-" + c.month + "/" + c.prd);
    identity(c.year, c.month, c.prd, "N");
    GLO.F_INICIAL = kRunFrom;
    GLO.F_FINAL = kRunTo;
    O_PRDACT();
    const std::int32_t periodsOfMonth = GLO.PRDMES;
    const std::string cprPeriod = CPR.PERIODO.trim();
    O_PERANT();
    EXPECT_EQ(GLO.F_I, c.prevFrom);
    EXPECT_EQ(GLO.F_F, c.prevTo);
    EXPECT_EQ(GLO.PRDACT, c.prevOrdinal);
    O_PERACT();
    EXPECT_EQ(GLO.F_I, c.curFrom);
    EXPECT_EQ(GLO.F_F, c.curTo);
    EXPECT_EQ(GLO.PRDACT, c.curOrdinal);
    EXPECT_EQ(GLO.PRDMES, periodsOfMonth);
    EXPECT_EQ(GLO.F_INICIAL, kRunFrom);
    EXPECT_EQ(GLO.F_FINAL, kRunTo);
    EXPECT_EQ(CPR.PERIODO.trim(), cprPeriod);
    EXPECT_EQ(GLO.ANO.trim() + GLO.MES.trim() + GLO.PRD.trim(),
              std::string(c.year) + c.month + c.prd);
  }
  // Without a month start there is no month before: nothing moves.
  GLO.F_I = 0;
  GLO.F_F = date(3, 31, 2024);
  GLO.PRDACT = 2;
  O_PERANT();
  EXPECT_EQ(GLO.F_I, 0);
  EXPECT_EQ(GLO.F_F, date(3, 31, 2024));
  EXPECT_EQ(GLO.PRDACT, 2);
}

}  // namespace
}  // namespace tobra::veks
