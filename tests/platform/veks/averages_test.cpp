// The salary average O_PROMSAL in the unit of its class, for a part-time worker: E1 of payroll
// M/N (240 hours a month, 8 a day), hired in 2020, paid 600,000 a month for 96 hours (concept
// 0002, grouping BA, also the hours grouping) in the earlier liquidations of January to May 2026
// (paid on each month's last day) and in June's run; the window ends on 30 June, 180 real days
// (2 January - 30 June).
#include <gtest/gtest.h>

#include <string>

#include "platform/data/averaging_block.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/veks/averages.h"
#include "support/builders.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::veks {
namespace {

using rt::date;

class VeksAverages : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    test::salariedEmployee("M", 30);
    GLO.F_INICIAL = date(6, 1, 2026);
    GLO.F_FINAL = date(6, 30, 2026);
    test::groupingMember("BA", "0002");
    for (int m = 1; m <= 5; ++m)
      test::addAccrual({"E1", "M", "N", "2026", "0" + std::to_string(m), "01", "0002",
                        date(m + 1, 0, 2026), 96, 600000});
    test::movementOfTheRun("0002", 96, 600000);
  }
  struct Block {
    const char* clase = "";
    const char* hoursGrouping = "";
    std::int32_t days = 180;
    std::int32_t daysLess = 0;
    const char* daysLessType = "";
    double absences = 0;
    rt::Day end = date(6, 30, 2026);
  };
  static double average(const Block& c) {
    clearPrsBlock(LOCGRPPRS);
    setPrsText(LOCGRPPRS.CPTPAG, 4, "0600");
    setPrsText(LOCGRPPRS.AGRUP_CPT_BA, 4, "BA");
    setPrsText(LOCGRPPRS.AGRUP_CPT_BH, 4, c.hoursGrouping);
    setPrsText(LOCGRPPRS.CLASESAL, 1, c.clase);
    setPrsText(LOCGRPPRS.TIPDMENOS, 1, c.daysLessType);
    LOCGRPPRS.F_FIN = c.end;
    LOCGRPPRS.DIASLRPRM = c.days;
    LOCGRPPRS.DIASMENOS = c.daysLess;
    LOCGRPPRS.DIASAUSE = c.absences;
    return O_PROMSAL(LOCGRPPRS);
  }
  int noAverageRows() { return test::countContaining(traceRows(), " sin promedio: "); }
};

// Six months of 600,000 over 180 days: 3,600,000 / 180 x 30 = 600,000 a month.
//   blank or "M": 600,000; "D": 600,000 / 30 = 20,000 a day;
//   "H" alone: 600,000 / 240 = 2,500 an hour (the full-time month's hours);
//   "H" with the hours grouping: the 3,600,000 paid over the 576 hours worked = 6,250 an hour,
//     the same with 30 absence days (720,000 a month over 150 days is still 3,600,000 paid);
//   "D" with the hours grouping: the grouping is read under "H" only, 20,000;
//   30 days less: the window ends on 31 May (3 December - 31 May), June out of it: 3,000,000 /
//     180 x 30 = 500,000; a day's 500,000 / 30; with "I" the end date already has them: 600,000.
TEST_F(VeksAverages, EachClassInItsUnit) {
  struct Case {
    const char* what;
    Block block;
    double want;
  } cases[] = {
      {"blank", {}, 600000},
      {"monthly", {.clase = "M"}, 600000},
      {"daily", {.clase = "D"}, 20000},
      {"hourly", {.clase = "H"}, 2500},
      {"hours grouping", {.clase = "H", .hoursGrouping = "BA"}, 6250},
      {"hours grouping, absences", {.clase = "H", .hoursGrouping = "BA", .absences = 30}, 6250},
      {"daily, hours grouping", {.clase = "D", .hoursGrouping = "BA"}, 20000},
      {"days less", {.daysLess = 30}, 500000},
      {"days less, daily", {.clase = "D", .daysLess = 30}, 500000.0 / 30},
      {"days less already taken", {.daysLess = 30, .daysLessType = "I"}, 600000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(average(c.block), c.want, 1e-6);
  }
  EXPECT_EQ(noAverageRows(), 0);
}

// The run's movements are paid on the period's end (30 June), or on the retirement inside the
// period: a window holds them only when it reaches that day.
//   to 30 June: 3,600,000 / 180 x 30 = 600,000;
//   to 1 June, the period's start (4 December - 1 June): January to May, 3,000,000 / 180 x 30
//     = 500,000 (with the run 600,000, a month more than the window's days);
//   to 15 June, a leave inside the period (18 December - 15 June): the same 500,000;
//   to 30 June, retired on 15 June: the window 2 January - 15 June, 165 days, reaches the day
//     the run pays him on: 3,600,000 / 165 x 30 = 654,545.45;
//   to 1 June, retired on 15 June: 500,000, the window ends before it.
TEST_F(VeksAverages, TheRunCountsWhenTheWindowReachesTheDayItPaysOn) {
  struct Case {
    const char* what;
    rt::Day end, retired;
    double want;
  } cases[] = {
      {"period's end", date(6, 30, 2026), 0, 600000},
      {"period's start", date(6, 1, 2026), 0, 500000},
      {"a leave inside", date(6, 15, 2026), 0, 500000},
      {"retired inside", date(6, 30, 2026), date(6, 15, 2026), 3600000.0 / 165 * 30},
      {"retired after the window", date(6, 1, 2026), date(6, 15, 2026), 500000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EMP.F_RETIRO = c.retired;
    EXPECT_NEAR(average({.end = c.end}), c.want, 1e-6);
  }
  EMP.F_RETIRO = 0;
}

// Days less on the commercial calendar: 30 June less 30 commercial days is 30 May, May's last day
// on the 30-day month, so the window ends on the 31st; its 150 commercial days (1 January -
// 31 May) hold January to May (May's is paid on the 31st), not June's run: 3,000,000 / 150 x 30
// = 600,000. Ended on the 30th it lost May: 2,400,000 / 150 x 30 = 480,000.
TEST_F(VeksAverages, DaysLessOnTheCommercialCalendar) {
  clearPrsBlock(LOCGRPPRS);
  setPrsText(LOCGRPPRS.AGRUP_CPT_BA, 4, "BA");
  setPrsText(LOCGRPPRS.TIPCLD, 1, "C");
  LOCGRPPRS.F_FIN = date(6, 30, 2026);
  LOCGRPPRS.DIASLRPRM = 150;
  LOCGRPPRS.DIASMENOS = 30;
  EXPECT_NEAR(O_PROMSAL(LOCGRPPRS), 600000, 1e-6);
  EXPECT_DOUBLE_EQ(GLO.QGCIG.VALOR, 150);
}

// A divisor of 0 gives 0 and says so whatever the debug setting: no days in the window, an hours
// grouping that posted no hours (HX has no member), a payroll type without hours a month.
TEST_F(VeksAverages, ADivisorOfZeroGivesNothingWithATrace) {
  EXPECT_EQ(average({.days = 0}), 0);
  EXPECT_EQ(noAverageRows(), 1);
  EXPECT_DOUBLE_EQ(GLO.QGCIG.VALOR, 0);
  EXPECT_EQ(average({.clase = "H", .hoursGrouping = "HX"}), 0);
  EXPECT_EQ(test::countContaining(traceRows(), "horas de la agrupacion HX en cero"), 1);
  TNM.HORS_POR_MES = 0;
  EXPECT_EQ(average({.clase = "H"}), 0);
  EXPECT_EQ(test::countContaining(traceRows(), "TNM:HORS_POR_MES en cero"), 1);
}

}  // namespace
}  // namespace tobra::veks
