// Calendar arithmetic of the payroll function library.
#include "platform/veks/calendar.h"

#include <gtest/gtest.h>

#include <vector>

namespace tobra::veks {
namespace {

using rt::date;

TEST(VeksCalendarTest, LastDayOfTheMonth) {
  struct Case {
    rt::Day d;
    int want;
  };
  const std::vector<Case> cases = {
      {date(2, 15, 2024), 29},  // 2024 divisible by 4: leap
      {date(2, 1, 2023), 28},
      {date(2, 28, 2000), 29},  // divisible by 400: leap
      {date(2, 10, 1900), 28},  // divisible by 100 only: not leap
      {date(12, 31, 2025), 31},
      {date(4, 1, 2025), 30},
      {0, 0},                   // no date
      {-5, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.d);
    EXPECT_EQ(O_LASTDAY(c.d), c.want);
  }
}

TEST(VeksCalendarTest, CommercialDateArithmetic) {
  struct Case {
    const char* what;
    rt::Day from;
    int days;
    const char* sign;
    rt::Day want;
  };
  // Commercial coordinates: n = year*360 + (month-1)*30 + (day-1), a 31st counted as the 30th.
  const std::vector<Case> cases = {
      // (2024,3,1) - 2 -> (2024,2,29), which exists in a leap year
      {"1 March leap year back 2", date(3, 1, 2024), 2, "-", date(2, 29, 2024)},
      // (2023,3,1) - 2 -> (2023,2,29): beyond February's end -> its last day, the 28th
      {"1 March common year back 2", date(3, 1, 2023), 2, "-", date(2, 28, 2023)},
      // 31 January counts as (1,30); + 30 -> (2,30) -> 29 February 2024
      {"31 January forward 30", date(1, 31, 2024), 30, "+", date(2, 29, 2024)},
      // 31 March counts as (3,30); - 30 -> (2,30) -> 29 February 2024
      {"31 March back 30", date(3, 31, 2024), 30, "-", date(2, 29, 2024)},
      // (7,30) + 1 -> (8,1)
      {"31 July forward 1", date(7, 31, 2025), 1, "+", date(8, 1, 2025)},
      // (1,15) - 30 -> (2023,12,15)
      {"across the year back", date(1, 15, 2024), 30, "-", date(12, 15, 2023)},
      // (12,30) + 1 -> (2026,1,1)
      {"across the year forward", date(12, 30, 2025), 1, "+", date(1, 1, 2026)},
      // (2,28) + 3 -> day 31 of the 30-day February -> (3,1)
      {"28 February forward 3", date(2, 28, 2023), 3, "+", date(3, 1, 2023)},
      // (2,29) + 1 -> (2,30) -> last day of February, 29 February 2024
      {"29 February forward 1", date(2, 29, 2024), 1, "+", date(2, 29, 2024)},
      // zero days: a 31st comes back as the 30th, never as a 31st
      {"31 May plus 0", date(5, 31, 2025), 0, "+", date(5, 30, 2025)},
      {"unknown sign counts as +", date(6, 10, 2025), 5, "x", date(6, 15, 2025)},
      {"sign with blanks", date(6, 10, 2025), 5, " - ", date(6, 5, 2025)},
      {"no date", 0, 10, "+", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(O_FCHCOMERCIAL(c.from, c.days, c.sign), c.want);
  }
  EXPECT_EQ(O_FCHCOMERCIAL(date(6, 10, 2025), 5), date(6, 15, 2025));  // sign omitted: "+"
}

// The days of a stay on the 30-day month: (year(to) - year(from)) x 360 + (month(to) -
// month(from)) x 30 + day(to) - day(from) + 1, a 31st at either end read as the 30th and the last
// day of February at the end of the stay as the 30th.
TEST(VeksCalendarTest, DaysOfAStayOnTheThirtyDayMonth) {
  struct Case {
    const char* what;
    rt::Day from, to;
    int want;
  };
  const std::vector<Case> cases = {
      {"a whole 30-day month", date(4, 1, 2026), date(4, 30, 2026), 30},
      {"leaving on the 30th", date(3, 1, 2026), date(3, 30, 2026), 30},
      {"leaving on the 31st counts to the 30th", date(3, 1, 2026), date(3, 31, 2026), 30},
      {"second half of a 31-day month", date(3, 16, 2026), date(3, 31, 2026), 15},
      {"leaving on the 10th", date(3, 1, 2026), date(3, 10, 2026), 10},
      // 30 - 15 + 1
      {"hired on the 15th", date(3, 15, 2026), date(3, 31, 2026), 16},
      {"hired on the 30th, to the 31st", date(3, 30, 2026), date(3, 31, 2026), 1},
      {"hired on the 31st: that one day", date(3, 31, 2026), date(3, 31, 2026), 1},
      {"a whole February", date(2, 1, 2026), date(2, 28, 2026), 30},
      {"a whole leap February", date(2, 1, 2028), date(2, 29, 2028), 30},
      {"28 February of a leap year is not its end", date(2, 1, 2028), date(2, 28, 2028), 28},
      {"leaving on 27 February", date(2, 1, 2026), date(2, 27, 2026), 27},
      {"second half of February", date(2, 16, 2026), date(2, 28, 2026), 15},
      {"hired on 15 February", date(2, 15, 2026), date(2, 28, 2026), 16},
      {"hired on February's last day", date(2, 28, 2026), date(2, 28, 2026), 3},
      // February counted whole inside a longer stay: 20..30 + 1..5
      {"across February's end", date(2, 20, 2026), date(3, 5, 2026), 16},
      // 31 January as the 30th (1 day) + February (30)
      {"from 31 January to February's end", date(1, 31, 2026), date(2, 28, 2026), 31},
      // 20..30 December + 1..10 January
      {"across the year", date(12, 20, 2025), date(1, 10, 2026), 21},
      {"a whole year", date(1, 1, 2026), date(12, 31, 2026), 360},
      {"ends before it starts", date(3, 10, 2026), date(3, 9, 2026), 0},
      {"no start", 0, date(3, 9, 2026), 0},
      {"no dates", 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(commercialStayDays(c.from, c.to), c.want);
  }
}

}  // namespace
}  // namespace tobra::veks
