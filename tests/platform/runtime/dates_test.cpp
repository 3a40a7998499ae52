/*
 * Checks conversions between calendar dates, day numbers and text, then times of day, durations
 * and the replaceable clock. Expected figures are mostly literals worked out by hand from day 0,
 * so a mistake in the conversion code cannot hide in the expectation. Zero has a special role in
 * the text and time functions: it stands for "no date" or "no time" and is what rejected input
 * gives back. Only the clock test changes state shared with other code, and it puts that state
 * back before it ends.
 */
#include "platform/runtime/dates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tobra::rt {
namespace {

// Known dates. Day numbers worked out by counting days from day 0 = 28/12/1800:
//   1/1/1801  = 4                       (28, 29, 30, 31 December are days 0..3)
//   1/1/1900  = 4 + 99*365 + 24         (leap years 1804..1896) = 36163, a Monday
//   1/1/2000  = 36163 + 100*365 + 24    (1904..1996; 1900 is not leap) = 72687, a Saturday
//   1/3/2000  = 72687 + 31 + 29 = 72747 (2000 is leap: divisible by 400)
//   1/1/2024  = 72687 + 24*365 + 6      (2000, 2004, .., 2020) = 81453, a Monday
//   29/2/2024 = 81453 + 31 + 28 = 81512, a Thursday
//   1/6/2024  = 81453 + 31+29+31+30+31 = 81605, a Saturday
//   1/1/2026  = 81453 + 366 + 365 = 82184, a Thursday
//   31/12/2026 = 82184 + 364 = 82548, a Thursday (a common year ends on its first weekday)
//   1/3/2100  = (72687 + 100*365 + 25 = 109212 for 1/1/2100) + 31 + 28 = 109271 (2100 not leap)
//   31/12/9999 = 72687 + 20*146097 - 1 = 2994626 (20 cycles of 400 years from 2000), a Friday
struct KnownDate {
  // Fields run day, month, year as a date is written here, while date() takes month, day, year.
  int day, month, year;
  Day number;
  int weekday;  // 0 = Sunday
};

// Day 0 is in the table on purpose: date() and the part functions treat it as a real Sunday,
// although formatDate() writes nothing for it.
const std::vector<KnownDate> kKnown = {
    {28, 12, 1800, 0, 0},       {1, 1, 1801, 4, 4},        {1, 1, 1900, 36163, 1},
    {1, 1, 2000, 72687, 6},     {1, 3, 2000, 72747, 3},    {1, 1, 2024, 81453, 1},
    {29, 2, 2024, 81512, 4},    {1, 6, 2024, 81605, 6},    {1, 1, 2026, 82184, 4},
    {31, 12, 2026, 82548, 4},   {1, 3, 2100, 109271, 1},   {31, 12, 9999, 2994626, 5},
};

TEST(RuntimeDates, KnownDatesBothWays) {
  for (const auto& k : kKnown) {
    SCOPED_TRACE(std::to_string(k.day) + "/" + std::to_string(k.month) + "/" + std::to_string(k.year));
    EXPECT_EQ(date(k.month, k.day, k.year), k.number);
    EXPECT_EQ(dayOf(k.number), k.day);
    EXPECT_EQ(monthOf(k.number), k.month);
    EXPECT_EQ(yearOf(k.number), k.year);
    EXPECT_EQ(weekday(k.number), k.weekday);
  }
}

// Walking every day of 1801..9999 the parts must advance like a calendar: the next day is the
// next day of the month, or the first of the next month when the month is over.
TEST(RuntimeDates, ConsecutiveDaysFollowTheCalendar) {
  // The walk takes its starting parts from the functions it tests; the known dates pin 1/1/1801 as
  // day 4 independently.
  const Day first = date(1, 1, 1801), last = date(12, 31, 9999);
  int d = dayOf(first), m = monthOf(first), y = yearOf(first);
  // At the top of the loop d, m and y still describe day n - 1, hence the start at first + 1.
  for (Day n = first + 1; n <= last; ++n) {
    // The expected calendar leans on lastDayOfMonth(), whose leap-year answers are checked
    // separately below.
    if (d < lastDayOfMonth(m, y)) {
      ++d;
    } else {
      d = 1;
      if (++m == 13) m = 1, ++y;
    }
    // A plain test with FAIL(), which leaves the function, reports the first wrong day only. An
    // EXPECT here could repeat one slip for nearly three million days.
    if (dayOf(n) != d || monthOf(n) != m || yearOf(n) != y || date(m, d, y) != n) {
      FAIL() << "day " << n << " reads " << dayOf(n) << "/" << monthOf(n) << "/" << yearOf(n) << ", expected " << d
             << "/" << m << "/" << y;
    }
  }
}

// Months carry into the year, and days are then counted from the first of the resulting month.
// Month 14 of 2023 is February 2024, whose first is 81453 + 31 = 81484, so day 0 is 81483.
TEST(RuntimeDates, MonthAndDayNormalise) {
  struct Case {
    const char* what;
    int month, day, year;
    Day expected;
  };
  // 1/1/2024 = 81453; 1/1/2023 = 81453 - 365 = 81088; 1/12/2023 = 81453 - 31 = 81422;
  // 1/11/2023 = 81422 - 30 = 81392; 1/1/2025 = 81453 + 366 = 81819;
  // 28/2/2023 = 81088 + 31 + 28 - 1 = 81146; 31/1/2024 = 81453 + 30 = 81483;
  // 1/1/2400 = 72687 + 146097 = 218784.
  const std::vector<Case> cases = {
      {"month 13 is January of the next year", 13, 1, 2024, 81819},
      {"month 25 is January two years on", 25, 1, 2023, 81819},
      {"month 0 is December of the previous year", 0, 1, 2024, 81422},
      {"month -1 is November of the previous year", -1, 1, 2024, 81392},
      {"month -11 is January of the previous year", -11, 1, 2024, 81088},
      {"day 0 is the last day of the previous month", 1, 0, 2024, 81452},
      {"day 0 of March in a leap year is 29 February", 3, 0, 2024, 81512},
      {"day 0 of March in a common year is 28 February", 3, 0, 2023, 81146},
      {"day 32 of January is 1 February", 1, 32, 2024, 81484},
      {"29 February of a common century is 1 March", 2, 29, 2100, 109271},
      {"negative days go back", 1, -1, 2024, 81451},
      {"day 366 of a leap year is 31 December", 1, 366, 2024, 81818},
      {"a whole 400-year cycle of days", 1, 1 + 146097, 2000, 218784},
      {"month 14 of 2023, day 0: 31 January 2024", 14, 0, 2023, 81483},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(date(c.month, c.day, c.year), c.expected);
  }
}

TEST(RuntimeDates, LeapYearsAndMonthLengths) {
  EXPECT_TRUE(isLeapYear(2024));
  EXPECT_TRUE(isLeapYear(2000));
  EXPECT_FALSE(isLeapYear(1900));
  EXPECT_FALSE(isLeapYear(2023));
  EXPECT_EQ(lastDayOfMonth(2, 2024), 29);
  EXPECT_EQ(lastDayOfMonth(2, 2100), 28);
  EXPECT_EQ(lastDayOfMonth(4, 2024), 30);
  EXPECT_EQ(lastDayOfMonth(12, 2024), 31);
  // The month has to carry into the year before the leap test: February judged by 2023 would give
  // 28.
  EXPECT_EQ(lastDayOfMonth(14, 2023), 29);  // February 2024
  EXPECT_EQ(lastDayOfMonth(0, 2024), 31);   // December 2023
}

TEST(RuntimeDates, WeekdayAndCommercialDay) {
  // Day -1 is Saturday 27/12/1800 and day -7 is again a Sunday.
  EXPECT_EQ(weekday(-1), 6);
  // The remainder of a negative number is zero or negative in C++, so weekdays before day 0 need
  // bringing into 0..6. Here -7 % 7 is already 0, and adding 7 without reducing again would give
  // 7; -8 % 7 is -1 and must become 6.
  EXPECT_EQ(weekday(-7), 0);
  EXPECT_EQ(weekday(-8), 6);
  // The day is capped at 30, not rescaled: 31 becomes 30 while 29 February stays 29.
  EXPECT_EQ(commercialDay(date(1, 31, 2024)), 30);
  EXPECT_EQ(commercialDay(date(1, 30, 2024)), 30);
  EXPECT_EQ(commercialDay(date(2, 29, 2024)), 29);
  EXPECT_EQ(commercialDay(date(3, 1, 2024)), 1);
}

TEST(RuntimeDates, PicturesBothWays) {
  const Day june1 = 81605;   // 1/6/2024
  const Day dec31 = 82548;   // 31/12/2026
  struct Case {
    const char* picture;
    Day day;
    const char* text;
  };
  // Rows are used in both directions, so the text must be exactly what formatDate() writes; looser
  // spellings belong to the next test. A character after the picture's number replaces the
  // separator, while letter case, a leading zero in the number and blanks around the picture make
  // no difference.
  const std::vector<Case> cases = {
      {"@D12", june1, "20240601"},   {"@D10", june1, "2024/06/01"}, {"@D6", june1, "01/06/2024"},
      {"@D6.", june1, "01.06.2024"}, {"@D2", june1, "06/01/2024"},  {"@D12", dec31, "20261231"},
      {"@D6", dec31, "31/12/2026"},  {"@D2", dec31, "12/31/2026"},  {"@D10-", dec31, "2026-12-31"},
      {"@d06", dec31, "31/12/2026"}, {" @D6. ", dec31, "31.12.2026"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture);
    EXPECT_EQ(formatDate(c.day, c.picture), c.text);
    EXPECT_EQ(parseDate(c.text, c.picture), c.day);
  }
  // Unknown pictures write the @D12 form.
  EXPECT_EQ(formatDate(june1, "@D99"), "20240601");
  EXPECT_EQ(formatDate(june1, "@T4"), "20240601");
  EXPECT_EQ(formatDate(june1, ""), "20240601");
  // No date writes nothing, whatever the picture.
  EXPECT_EQ(formatDate(0, "@D6"), "");
  EXPECT_EQ(formatDate(0, "@D12"), "");
}

TEST(RuntimeDates, ParseLenienceAndRejections) {
  const Day june1 = 81605;
  // Reading accepts one-digit days and months, outer blanks and a separator other than the
  // picture's, provided both separators match.
  EXPECT_EQ(parseDate("1/6/2024", "@D6"), june1);
  EXPECT_EQ(parseDate(" 01-06-2024 ", "@D6"), june1);
  EXPECT_EQ(parseDate("2024.6.1", "@D10"), june1);
  struct Case {
    const char* text;
    const char* picture;
  };
  // Parsing must not normalise as date() does: 31/02/2024 would otherwise come back as 2 March.
  // The @D12 form needs eight digits with no separators, and "13/01/2024" fails under @D2 because
  // the month comes first there.
  const std::vector<Case> rejected = {
      {"", "@D6"},           {"   ", "@D12"},        {"31/02/2024", "@D6"},  {"29/02/2023", "@D6"},
      {"20241301", "@D12"},  {"20240600", "@D12"},   {"2024-06-01", "@D12"}, {"2024061", "@D12"},
      {"01/06/24", "@D6"},   {"01/06-2024", "@D6"},  {"ab/cd/efgh", "@D6"},  {"01/06/2024x", "@D6"},
      {"001/06/2024", "@D6"}, {"13/01/2024", "@D2"},
  };
  for (const auto& c : rejected) {
    SCOPED_TRACE(std::string(c.text) + " as " + c.picture);
    EXPECT_EQ(parseDate(c.text, c.picture), 0);
  }
}

// Times count hundredths of a second from 1 at midnight, which leaves 0 free to mean no time.
TEST(RuntimeTimes, PartsAndFormatting) {
  // 08:30:15.25 = ((8*60 + 30)*60 + 15)*100 + 25 + 1 = 3061526
  const Time t = makeTime(8, 30, 15, 25);
  EXPECT_EQ(t, 3061526);
  EXPECT_EQ(hoursOf(t), 8);
  EXPECT_EQ(minutesOf(t), 30);
  EXPECT_EQ(secondsOf(t), 15);
  EXPECT_EQ(centisecondsOf(t), 25);
  // The 25 hundredths are dropped from the text.
  EXPECT_EQ(formatTime(t), "08:30:15");
  EXPECT_EQ(makeTime(0, 0, 0), 1);                      // midnight
  // The last hundredth of the day is 8639999 + 1 = 8640000, so valid times run from 1 to
  // kCentisecondsPerDay inclusive.
  EXPECT_EQ(makeTime(23, 59, 59, 99), kCentisecondsPerDay);
  EXPECT_EQ(makeTime(1, -10, 0), makeTime(0, 50, 0));  // parts normalise arithmetically
  EXPECT_EQ(makeTime(0, 0, 0, -1), 0);                 // before midnight: no time
  EXPECT_EQ(formatTime(1), "00:00:00");
  EXPECT_EQ(formatTime(0), "");
}

// An end earlier than the start is taken as the next day. Durations carry the same extra 1 as
// times, so equal times give "00:00:00" and not the empty text of 0. From 23:00 to 01:30 is 540001
// - 8280001 + 8640000 + 1 = 900001.
TEST(RuntimeTimes, Elapsed) {
  struct Case {
    const char* what;
    Time from, to;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"same day", makeTime(8, 0, 0), makeTime(17, 45, 30), "09:45:30"},
      {"past midnight", makeTime(23, 0, 0), makeTime(1, 30, 0), "02:30:00"},
      {"no time elapsed", makeTime(10, 0, 0), makeTime(10, 0, 0), "00:00:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(formatTime(elapsed(c.from, c.to)), c.text);
  }
  // 2h30m as a duration is 2*360000 + 30*6000 + 1 = 900001.
  EXPECT_EQ(elapsed(makeTime(23, 0, 0), makeTime(1, 30, 0)), 900001);
  // A missing start or end gives no duration, rather than one measured from midnight.
  EXPECT_EQ(elapsed(0, makeTime(1, 0, 0)), 0);
  EXPECT_EQ(elapsed(makeTime(1, 0, 0), 0), 0);
  // The times of a timing row: start, end and the time between them (past midnight here).
  EXPECT_EQ(timeSpan(makeTime(23, 0, 0), makeTime(1, 30, 0)), "23:00:00 01:30:00 02:30:00");
  // The third argument replaces only the blank before the elapsed time; start and end stay one
  // blank apart.
  EXPECT_EQ(timeSpan(makeTime(8, 0, 0), makeTime(8, 1, 30), " Tiempo = "),
            "08:00:00 08:01:30 Tiempo = 00:01:30");
}

// Gives the same day and time on each call, so results that depend on the clock can be compared
// exactly.
class FixedClock final : public Clock {
 public:
  FixedClock(Day d, Time t) : day_(d), time_(t) {}
  Day today() const override { return day_; }
  Time now() const override { return time_; }

 private:
  Day day_;
  Time time_;
};

TEST(RuntimeClock, InjectedAndSystemClock) {
  const FixedClock fixed(81605, makeTime(9, 15, 0));
  // The clock is handed over by address and `fixed` is local, so it must be unset before the test
  // returns. The checks in between are EXPECTs, which let a failing test go on to that reset.
  setClock(&fixed);
  EXPECT_EQ(today(), 81605);
  EXPECT_EQ(clockTime(), makeTime(9, 15, 0));
  setClock(nullptr);
  // The system clock: a date after 2024 and a time within the day.
  EXPECT_GT(today(), date(1, 1, 2024));
  EXPECT_GE(clockTime(), 1);
  EXPECT_LE(clockTime(), kCentisecondsPerDay);
}

}  // namespace
}  // namespace tobra::rt
