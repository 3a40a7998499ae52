#pragma once
// Day-number dates, times of day and the clock of the runtime.
//
// A date is a whole day number: day 0 is Sunday 28 December 1800, so the difference of two
// dates is a number of days and adding n to a date moves it n days. 0 also stands for "no
// date" (an empty date column or global). The calendar is the Gregorian one throughout, and
// the conversions are arithmetic (no day-by-day loops), exact far beyond the years 1801..9999
// that payroll data uses.
//
// A time of day counts centiseconds since midnight plus one, so midnight is 1 and 0 means "no
// time"; 23:59:59.99 is 8 640 000. The difference of two times plus one is a duration in the
// same shape and formats the same way.

#include <cstdint>
#include <string>
#include <string_view>

namespace tobra::rt {

using Day = std::int32_t;   // day number; 0 = 28 December 1800, also "no date"
using Time = std::int32_t;  // centiseconds since midnight + 1; 0 = no time

inline constexpr Time kCentisecondsPerDay = 24 * 60 * 60 * 100;  // 8 640 000

// The runtime's date builder. Month and day are normalised arithmetically in both directions:
// month 13 is January of the next year, month 0 December of the previous year, month -1
// November...; day 0 is the last day of the previous month, day 32 of January is 1 February,
// negative days go further back. A result that does not fit a day number gives 0.
Day date(int month, int day, int year);

// Calendar parts of a day number (purely arithmetic: day 0 reads as 28/12/1800).
int dayOf(Day d);
int monthOf(Day d);
int yearOf(Day d);

int weekday(Day d);  // 0 = Sunday .. 6 = Saturday, also for day numbers before day 0
bool isLeapYear(int year);
int lastDayOfMonth(int month, int year);  // 28..31; month normalised like date()
int commercialDay(Day d);                 // day of the month, 31 counted as 30

// Date pictures: "@D12" yyyymmdd, "@D10" yyyy/mm/dd, "@D6" dd/mm/yyyy, "@D6." dd.mm.yyyy,
// "@D2" mm/dd/yyyy. "@D2", "@D6" and "@D10" also take "." or "-" as the separator written
// after the number ("@D10-" is yyyy-mm-dd). The picture is read without regard to case or
// surrounding blanks and a leading zero after "@D" is ignored ("@D06" = "@D6"); any other
// picture gives the "@D12" form. Day 0 formats as "".
std::string formatDate(Day d, std::string_view picture);
// formatDate(d, "@D12") written into `out` (room for kYmdRoom characters) instead of a new
// string: its length, 0 for day 0. The data library stores every date so, row after row.
inline constexpr std::size_t kYmdRoom = 24;
std::size_t formatDateYmd(Day d, char* out);

// A date in a trace row. The calculation procedures write it dd/mm/yyyy (picture "@D6"); the
// run driver's rows write the day number itself, as its rows concatenate the date unformatted.
std::string dayText(Day d);
std::string dayNumber(Day d);

// Inverse of formatDate. The text is trimmed; the separated forms accept "/", "." or "-" as
// separators and one- or two-digit day and month, with a four-digit year; "@D12" needs exactly
// eight digits. A blank text, a text of another shape or a day that does not exist (31/02)
// gives 0.
Day parseDate(std::string_view text, std::string_view picture);
Day parseDateYmd(std::string_view text);  // parseDate(text, "@D12"), the picture not read

// Builds a time of day from its parts (arithmetically: makeTime(1, -10, 0) is 00:50). A result
// below midnight or beyond the Time range gives 0 (no time).
Time makeTime(int hours, int minutes, int seconds, int centiseconds = 0);
int hoursOf(Time t);    // whole hours (a duration may pass 23)
int minutesOf(Time t);  // 0..59
int secondsOf(Time t);  // 0..59
int centisecondsOf(Time t);  // 0..99

// "hh:mm:ss" (hours take more digits for long durations); 0 or negative -> "".
std::string formatTime(Time t);

// Duration from `from` to `to` as a Time-shaped value (difference + 1); a `to` earlier than
// `from` is taken as the next day (the span passed midnight). Either time missing -> 0.
Time elapsed(Time from, Time to);

// A timing row's times: `from`, `to` and the time between them (elapsed), each as formatTime
// writes it, one blank apart (or `beforeElapsed` before the time between them).
std::string timeSpan(Time from, Time to, std::string_view beforeElapsed = " ");

// The clock, replaceable for tests. Implementations must be safe to call from any thread.
struct Clock {
  virtual ~Clock() = default;
  virtual Day today() const = 0;
  virtual Time now() const = 0;
};
void setClock(const Clock* c);  // nullptr restores the system clock (local time)
Day today();
Time clockTime();

}  // namespace tobra::rt
