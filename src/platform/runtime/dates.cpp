/*
 * Turns dates and clock times into plain integers and back, and reads and writes dates as text. A
 * day number counts from 28/12/1800 and a time is centiseconds since midnight plus one; 0 stands
 * for "no value" in both, and the text functions treat it so. Building a day goes through
 * civilToDays and taking one apart through daysToCivil, while a picture such as "@D6" is decoded
 * by readPicture for formatting and parsing alike. The current date and time come from a
 * replaceable clock behind an atomic pointer.
 */
#include "platform/runtime/dates.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>

namespace tobra::rt {
namespace {

// Floor division and non-negative remainder for a positive divisor.
constexpr long long floorDiv(long long a, long long b) { return a / b - ((a % b != 0 && a < 0) ? 1 : 0); }
// For -1 and 12 the quotient is -1 and the remainder 11, where the built-in operators give 0 and
// -1; month and weekday arithmetic below zero depends on this.
constexpr long long floorMod(long long a, long long b) { return a - floorDiv(a, b) * b; }

// Days of the Gregorian calendar counted from 1 January 1970. Years are taken to start on
// 1 March (so the leap day ends the year) and grouped in 400-year eras of 146 097 days, which
// makes any year a constant-time computation. Month 1..12, day 1..31.
constexpr long long civilToDays(long long y, int m, int d) {
  // January and February belong to the year that began the previous March.
  y -= m <= 2 ? 1 : 0;
  const long long era = floorDiv(y, 400);
  const long long yoe = y - era * 400;                                  // 0..399
  const long long mp = (m + 9) % 12;                                    // March = 0
  // (153 * mp + 2) / 5 is the number of days before month mp: 0 for March, 31 for April (155 / 5),
  // 61 for May (308 / 5).
  const long long doy = (153 * mp + 2) / 5 + d - 1;                     // 0..365
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;          // 0..146096
  // 719468 is the distance from 1 March of year 0 to 1 January 1970, so that 1970 date comes out
  // as 0.
  return era * 146097 + doe - 719468;
}

struct Civil {
  long long year;
  int month;
  int day;
};

constexpr Civil daysToCivil(long long z) {
  z += 719468;
  const long long era = floorDiv(z, 146097);
  const long long doe = z - era * 146097;                               // 0..146096
  // Leap days are taken out before dividing by 365. On the last day of an era, 146096 - 100 + 4 -
  // 1 = 145999 gives year 399; dividing 146096 directly would give 400, outside the era.
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);        // 0..365
  // Inverse of the month formula in civilToDays: day 30 gives 152 / 153 = 0, 31 March, and day 31
  // gives 157 / 153 = 1, 1 April.
  const long long mp = (5 * doy + 2) / 153;                             // March = 0
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {era * 400 + yoe + (m <= 2 ? 1 : 0), m, d};
}

// Offset between the 1970-based count and the runtime's day numbers (day 0 = 28/12/1800).
constexpr long long kEpoch = civilToDays(1800, 12, 28);
// Stops the build if the calendar arithmetic or the epoch shifts, which would change the meaning
// of every day number.
static_assert(civilToDays(1801, 1, 1) - kEpoch == 4);

constexpr bool leap(long long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must already be 1..12, since it indexes the array unchecked; callers normalise or test
// it first.
constexpr int monthLength(long long y, int m) {
  constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leap(y) ? 29 : kDays[static_cast<std::size_t>(m - 1)];
}

Civil civilOf(Day d) { return daysToCivil(static_cast<long long>(d) + kEpoch); }

// The kinds of date picture.
enum class Shape { Ymd8, YmdSep, DmySep, MdySep };

struct Picture {
  Shape shape = Shape::Ymd8;
  char sep = '/';
};

// Never fails: a picture it does not recognise yields the plain yyyymmdd form.
Picture readPicture(std::string_view p) {
  while (!p.empty() && p.front() == ' ') p.remove_prefix(1);
  while (!p.empty() && p.back() == ' ') p.remove_suffix(1);
  Picture out;  // "@D12" unless the picture is one of the known forms
  if (p.size() < 3 || p[0] != '@' || (p[1] != 'D' && p[1] != 'd')) return out;
  p.remove_prefix(2);
  // One leading zero is dropped, so "@D06." reads as form 6 with '.' as its separator.
  if (p.size() > 1 && p[0] == '0') p.remove_prefix(1);
  std::size_t n = 0;
  while (n < p.size() && p[n] >= '0' && p[n] <= '9') ++n;
  const std::string_view num = p.substr(0, n);
  const std::string_view rest = p.substr(n);
  char sep = '/';
  if (rest.size() == 1 && (rest[0] == '.' || rest[0] == '-' || rest[0] == '/')) {
    sep = rest[0];
  } else if (!rest.empty()) {
    return out;
  }
  if (num == "12") return rest.empty() ? Picture{Shape::Ymd8, '/'} : out;
  if (num == "10") return {Shape::YmdSep, sep};
  if (num == "6") return {Shape::DmySep, sep};
  if (num == "2") return {Shape::MdySep, sep};
  return out;
}

// Reads minDigits..maxDigits decimal digits starting at pos (stopping after maxDigits); -1 when
// there are fewer.
long long readNumber(std::string_view s, std::size_t& pos, std::size_t minDigits, std::size_t maxDigits) {
  std::size_t n = 0;
  long long v = 0;
  // Stopping at maxDigits also keeps the value small. With a maximum of 2, "123" yields 12 and
  // leaves the 3, which the caller then refuses as a separator or as trailing text.
  while (n < maxDigits && pos + n < s.size() && s[pos + n] >= '0' && s[pos + n] <= '9') {
    v = v * 10 + (s[pos + n] - '0');
    ++n;
  }
  if (n < minDigits) return -1;
  // The position moves only on success; a failed read leaves it where it was.
  pos += n;
  return v;
}

class SystemClock final : public Clock {
 public:
  Day today() const override {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    if (localtime_r(&t, &tm) == nullptr) return 0;
    return date(tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900);
  }
  Time now() const override {
    // The time registers keep centiseconds: the coarse clock (a few milliseconds of
    // resolution) is precise enough and much cheaper to read, and a run reads it three times
    // per concept and employee.
    std::timespec ts{};
    if (clock_gettime(CLOCK_REALTIME_COARSE, &ts) != 0 &&
        clock_gettime(CLOCK_REALTIME, &ts) != 0)
      return 0;
    const std::time_t t = ts.tv_sec;
    // The local time of the last second asked for: a run reads the clock for every concept,
    // and converting to local time is what costs.
    thread_local std::time_t lastSecond = -1;
    // Kept per thread, so threads reading the clock share no state and need no lock.
    thread_local std::tm lastTm{};
    if (t != lastSecond) {
      // Converted into a separate variable first, so a failed conversion leaves the kept second
      // and its local time matching.
      std::tm fresh{};
      if (localtime_r(&t, &fresh) == nullptr) return 0;
      lastSecond = t;
      lastTm = fresh;
    }
    const std::tm& tm = lastTm;
    const long cs = ts.tv_nsec / 10000000;
    // A leap second (tm_sec 60) is held at the last centisecond of the minute.
    if (tm.tm_sec > 59) return makeTime(tm.tm_hour, tm.tm_min, 59, 99);
    return makeTime(tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(cs < 0 ? 0 : cs));
  }
};

// Constant-initialised, so that the clock works during the start-up of other modules.
constinit const SystemClock kSystemClock;
// The pointer does not own its clock.
constinit std::atomic<const Clock*> gClock{&kSystemClock};

// A month or a day, two digits (1..31 always).
void appendTwoDigits(std::string& out, int v) {
  if (v < 0 || v > 99) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    out += buf;
    return;
  }
  out += static_cast<char>('0' + v / 10);
  out += static_cast<char>('0' + v % 10);
}

// A year, at least four digits (zero-filled).
void appendYear(std::string& out, long long y) {
  // The digit arithmetic below holds only for 0..9999; other years take the slower general
  // formatting and may be longer than four characters.
  if (y < 0 || y > 9999) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04lld", y);
    out += buf;
    return;
  }
  const int v = static_cast<int>(y);
  out += static_cast<char>('0' + v / 1000);
  out += static_cast<char>('0' + v / 100 % 10);
  out += static_cast<char>('0' + v / 10 % 10);
  out += static_cast<char>('0' + v % 10);
}

}  // namespace

// Months and days outside their range roll over instead of being refused. date(14, 0, 2023)
// becomes February 2024, then one day before its first: 31 January 2024.
Day date(int month, int day, int year) {
  const long long m0 = static_cast<long long>(month) - 1;
  const long long y = static_cast<long long>(year) + floorDiv(m0, 12);
  const int m = static_cast<int>(floorMod(m0, 12)) + 1;
  const long long n = civilToDays(y, m, 1) - kEpoch + (static_cast<long long>(day) - 1);
  // A day that does not fit the type gives 0, the same value as "no date".
  if (n < std::numeric_limits<Day>::min() || n > std::numeric_limits<Day>::max()) return 0;
  return static_cast<Day>(n);
}

// These three do not treat 0 as empty: dayOf(0) is 28, from 28/12/1800.
int dayOf(Day d) { return civilOf(d).day; }
int monthOf(Day d) { return civilOf(d).month; }
int yearOf(Day d) { return static_cast<int>(civilOf(d).year); }

// 0 is Sunday and 6 Saturday, because day 0 fell on a Sunday; floorMod keeps this true for
// negative days.
int weekday(Day d) { return static_cast<int>(floorMod(d, 7)); }

bool isLeapYear(int year) { return leap(year); }

// The month rolls over as in date(): month 0 of 2024 is December 2023, with 31 days, and month 14
// of 2023 is February 2024, with 29.
int lastDayOfMonth(int month, int year) {
  const long long m0 = static_cast<long long>(month) - 1;
  return monthLength(static_cast<long long>(year) + floorDiv(m0, 12), static_cast<int>(floorMod(m0, 12)) + 1);
}

// Only the 31st is changed, to 30; the last day of February stays 28 or 29.
int commercialDay(Day d) {
  const int day = dayOf(d);
  return day > 30 ? 30 : day;
}

std::string formatDate(Day d, std::string_view picture) {
  if (d == 0) return "";
  const Civil c = civilOf(d);
  const Picture p = readPicture(picture);
  // The year (0), month (1) and day (2) in the picture's order, its separator between them.
  int order[3] = {0, 1, 2};
  char sep = p.sep;
  switch (p.shape) {
    case Shape::YmdSep: break;
    case Shape::DmySep: order[0] = 2, order[2] = 0; break;
    case Shape::MdySep: order[0] = 1, order[1] = 2, order[2] = 0; break;
    // The picture carries a default '/' even in this form, so the separator is cleared here to
    // leave eight bare digits.
    case Shape::Ymd8: sep = 0; break;
  }
  std::string out;
  out.reserve(12);
  for (int i = 0; i < 3; ++i) {
    if (i > 0 && sep != 0) out += sep;
    if (order[i] == 0) appendYear(out, c.year);
    else appendTwoDigits(out, order[i] == 1 ? c.month : c.day);
  }
  return out;
}

// Writes the "@D12" form without building a string in the usual case. Returns the number of
// characters written, 0 for no date, and adds no terminating null; a year outside 0..9999 is cut
// at kYmdRoom.
std::size_t formatDateYmd(Day d, char* out) {
  if (d == 0) return 0;
  const Civil c = civilOf(d);
  if (c.year < 0 || c.year > 9999) {
    const std::string s = formatDate(d, "@D12");
    const std::size_t n = s.size() < kYmdRoom ? s.size() : kYmdRoom;
    std::memcpy(out, s.data(), n);
    return n;
  }
  const int y = static_cast<int>(c.year);
  out[0] = static_cast<char>('0' + y / 1000);
  out[1] = static_cast<char>('0' + y / 100 % 10);
  out[2] = static_cast<char>('0' + y / 10 % 10);
  out[3] = static_cast<char>('0' + y % 10);
  out[4] = static_cast<char>('0' + c.month / 10);
  out[5] = static_cast<char>('0' + c.month % 10);
  out[6] = static_cast<char>('0' + c.day / 10);
  out[7] = static_cast<char>('0' + c.day % 10);
  return 8;
}

std::string dayText(Day d) { return formatDate(d, "@D6"); }
std::string dayNumber(Day d) { return std::to_string(d); }

namespace {
// Eight digits yyyymmdd of a day that exists; 0 for any other (trimmed) text.
Day parseYmd8(std::string_view text) {
  if (text.size() != 8) return 0;
  std::size_t pos = 0;
  const long long y = readNumber(text, pos, 4, 4);
  const long long m = readNumber(text, pos, 2, 2);
  const long long d = readNumber(text, pos, 2, 2);
  if (pos != text.size() || y < 0 || m < 0 || d < 0) return 0;
  // The month is tested before monthLength uses it as an index. "20230229" is refused here, as
  // that February has 28 days; date() alone would roll it to 1 March.
  if (m < 1 || m > 12 || d < 1 || d > monthLength(y, static_cast<int>(m))) return 0;
  return date(static_cast<int>(m), static_cast<int>(d), static_cast<int>(y));
}
}  // namespace

Day parseDateYmd(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text.empty() ? 0 : parseYmd8(text);
}

// Returns 0 for text that does not match the picture's order or names no real day. Day and month
// may have one digit, but the year needs four, so "1/2/23" is refused.
Day parseDate(std::string_view text, std::string_view picture) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return 0;
  const Picture p = readPicture(picture);
  if (p.shape == Shape::Ymd8) return parseYmd8(text);
  long long y = -1, m = -1, d = -1;
  std::size_t pos = 0;
  {
    // Three numbers with the same separator between them.
    char sep = 0;
    auto separator = [&]() {
      if (pos >= text.size()) return false;
      const char c = text[pos];
      // Either of the other separators is accepted whatever the picture names, but both must
      // agree: under "@D6", "31-12-2023" is read and "31/12-2023" is not.
      if (c != '/' && c != '.' && c != '-') return false;
      if (sep != 0 && c != sep) return false;
      sep = c;
      ++pos;
      return true;
    };
    long long a = -1, b = -1, c = -1;
    if (p.shape == Shape::YmdSep) {
      a = readNumber(text, pos, 4, 4);
      if (a < 0 || !separator()) return 0;
      b = readNumber(text, pos, 1, 2);
      if (b < 0 || !separator()) return 0;
      c = readNumber(text, pos, 1, 2);
      y = a, m = b, d = c;
    } else {
      a = readNumber(text, pos, 1, 2);
      if (a < 0 || !separator()) return 0;
      b = readNumber(text, pos, 1, 2);
      if (b < 0 || !separator()) return 0;
      c = readNumber(text, pos, 4, 4);
      y = c;
      if (p.shape == Shape::DmySep) d = a, m = b;
      else m = a, d = b;
    }
  }
  // Catches trailing text, and the last number of either branch, which is not tested when read.
  if (pos != text.size() || y < 0 || m < 0 || d < 0) return 0;
  if (m < 1 || m > 12 || d < 1 || d > monthLength(y, static_cast<int>(m))) return 0;
  return date(static_cast<int>(m), static_cast<int>(d), static_cast<int>(y));
}

// The added 1 keeps midnight apart from "no time": 00:00:00.00 is 1 and 23:59:59.99 is 8640000.
// Parts are not checked singly, so 90 minutes counts as an hour and a half.
Time makeTime(int hours, int minutes, int seconds, int centiseconds) {
  const long long t = ((static_cast<long long>(hours) * 60 + minutes) * 60 + seconds) * 100 + centiseconds + 1;
  if (t < 1 || t > std::numeric_limits<Time>::max()) return 0;
  return static_cast<Time>(t);
}

// The offset of makeTime is removed before dividing; otherwise 23:59:59.99 would read as hour 24.
int hoursOf(Time t) { return t <= 0 ? 0 : (t - 1) / 360000; }
int minutesOf(Time t) { return t <= 0 ? 0 : (t - 1) / 6000 % 60; }
int secondsOf(Time t) { return t <= 0 ? 0 : (t - 1) / 100 % 60; }
int centisecondsOf(Time t) { return t <= 0 ? 0 : (t - 1) % 100; }

std::string formatTime(Time t) {
  if (t <= 0) return "";
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", hoursOf(t), minutesOf(t), secondsOf(t));
  return buf;
}

// The result is itself a Time, offset included: equal times give 1, shown as 00:00:00, while a
// missing one gives 0, shown as empty text.
Time elapsed(Time from, Time to) {
  if (from <= 0 || to <= 0) return 0;
  long long span = static_cast<long long>(to) - from;
  // An end earlier than its start is taken as the next day: 23:59:59 to 00:00:01 gives 200
  // centiseconds. Whole days in a longer interval cannot be seen.
  if (span < 0) span += kCentisecondsPerDay;
  if (span + 1 > std::numeric_limits<Time>::max()) return 0;
  return static_cast<Time>(span + 1);
}

// A missing time leaves its place empty, but the blank and `beforeElapsed` are still written.
std::string timeSpan(Time from, Time to, std::string_view beforeElapsed) {
  return formatTime(from) + " " + formatTime(to) + std::string(beforeElapsed) +
         formatTime(elapsed(from, to));
}

// Null restores the system clock. A clock set here must outlive its use, as only its address is
// kept.
void setClock(const Clock* c) { gClock.store(c != nullptr ? c : &kSystemClock); }
Day today() { return gClock.load()->today(); }
Time clockTime() { return gClock.load()->now(); }

}  // namespace tobra::rt
