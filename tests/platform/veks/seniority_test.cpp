// The seniority premium's table look-up O_TBTAG over the rows of class 01:
//   [0, 5) "V" 100; [5, 10) "D" 10; [10, 20) "D" 15.
#include <gtest/gtest.h>

#include <string>

#include "platform/data/tables/seniority.h"
#include "platform/veks/seniority.h"
#include "platform/veks/settings.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::veks {
namespace {

using rt::date;

// Both tests read these three rows. The limit 10 closes one bracket and opens the next, so a
// seniority of exactly 10 years shows which of the two wins.
class VeksSeniorityPremiumTable : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    // VAR_ANTG_01 differs in each row (100, 10, 15), so the value left in the buffer is enough to
    // tell which bracket was found. Changing one means changing the expected values in the tests.
    test::exec("INSERT INTO TAG (CLASE_ANTG, LIMITE_INF, LIMITE_SUP, VAR_ANTG_01, TP_PRIM) VALUES"
               " ('01', 0, 5, 100, 'V'), ('01', 5, 10, 10, 'D'), ('01', 10, 20, 15, 'D')");
    // Comes after the insert, so that nothing cached for an earlier run can answer in place of
    // these rows.
    invalidateRunCaches();
  }
};

// Seniority and anniversary dates 20 March 2017 unless a case says otherwise; 365 days a year.
TEST_F(VeksSeniorityPremiumTable, FindsTheBracketReachedAtTheAnniversaryOfTheWindow) {
  const rt::Day hired = date(3, 20, 2017);
  struct Case {
    const char* cls;
    const char* control;
    rt::Day seniority, from, to;
    // Blank leaves the upper limit out of the bracket, S in either case includes it. From 20 March
    // 2017 to 20 March 2027 there are 3,652 days, and 3,652 / 365 = 10.005; the S case still finds
    // [5, 10], so the limits are compared with whole years, 10.
    const char* limit;
    double daysPerYear;
    double found, value;
    const char* why;
  } cases[] = {
      {"01", "", hired, date(3, 1, 2026), date(3, 31, 2026), "", 365, 1, 10, "9th anniversary"},
      {" 01 ", "A", hired, date(3, 1, 2026), date(3, 31, 2026), "", 0, 1, 10,
       "class trimmed; 0 days a year count 365"},
      {"01", "", hired, date(3, 20, 2026), date(3, 20, 2026), "", 365, 1, 10,
       "a window of the anniversary day alone"},
      {"01", "", hired, date(3, 1, 2027), date(3, 31, 2027), "", 365, 1, 15,
       "10 years: the upper limit belongs to the next bracket"},
      {"01", "", hired, date(3, 1, 2027), date(3, 31, 2027), "s", 365, 1, 10,
       "limit type S: the upper limit is included, the lower bracket wins"},
      {"01", "", hired, date(3, 1, 2026), date(3, 19, 2026), "", 365, 0, 0,
       "the anniversary after the window: no row, the buffer cleared"},
      {"01", "", hired, date(3, 21, 2026), date(4, 30, 2026), "", 365, 0, 0,
       "the anniversary before the window"},
      {"01", "p", hired, date(3, 1, 2026), date(3, 15, 2026), "", 365, 1, 10,
       "control P: 8 years on the window's last day, no anniversary needed"},
      {"01", "", hired, date(3, 1, 2026), date(3, 31, 2026), "", 360, 1, 10,
       "3,287 days over 360: 9 years"},
      {"02", "", hired, date(3, 1, 2026), date(3, 31, 2026), "", 365, 0, 0, "a class without rows"},
      {"", "", hired, date(3, 1, 2026), date(3, 31, 2026), "", 365, 0, 0, "no class"},
      {"01", "", hired, date(4, 1, 2026), date(3, 31, 2026), "", 365, 0, 0, "a start after the end"},
      {"01", "", date(3, 20, 2027), date(3, 1, 2026), date(3, 31, 2026), "", 365, 0, 0,
       "a seniority date after the anniversary"},
      {"01", "", hired, date(1, 1, 2017), date(12, 31, 2017), "", 365, 0, 0,
       "the anniversary date's own year is no anniversary"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TAG.clear();
    TAG.VAR_ANTG_01 = 99;  // what an earlier look-up left
    // The period end stays at 31 March 2026 even for the windows in 2027: with an end date given,
    // the window decides which anniversary counts.
    EXPECT_EQ(O_TBTAG(c.cls, c.control, date(3, 31, 2026), c.seniority, hired, c.from, c.to,
                      c.limit, 0, c.daysPerYear, 0),
              c.found);
    // On a miss the 0 has to come from the look-up clearing the buffer, since 99 was put there
    // just before.
    EXPECT_DOUBLE_EQ(TAG.VAR_ANTG_01, c.value);
  }
}

// Born or hired on 29 February 2016: in a common year the anniversary is 28 February, and the
// year is complete on it (10 years in 2026: the [10, 20) bracket). An end date of 0 takes the
// period end.
TEST_F(VeksSeniorityPremiumTable, ALeapDayAnniversaryFallsOnTheTwentyEighth) {
  const rt::Day leap = date(2, 29, 2016);
  // The end date 0 becomes 28 February 2026, which makes the window that single day; taken
  // literally it would lie before the start and find nothing.
  EXPECT_EQ(O_TBTAG("01", "", date(2, 28, 2026), leap, leap, date(2, 28, 2026), 0, "", 0, 365, 1),
            1);
  EXPECT_DOUBLE_EQ(TAG.VAR_ANTG_01, 15);
  EXPECT_EQ(test::countContaining(traceRows(), " O_TBTAG Clase 01 "), 1);
  // Here the window closes on 27 February, one day short of the anniversary.
  EXPECT_EQ(O_TBTAG("01", "", date(2, 27, 2026), leap, leap, date(2, 1, 2026), 0, "", 0, 365, 0),
            0);
}

}  // namespace
}  // namespace tobra::veks
