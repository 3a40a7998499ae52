#include "platform/veks/calendar.h"

namespace tobra::veks {

std::int32_t O_LASTDAY(rt::Day date) {
  const std::int32_t result = date > 0 ? rt::lastDayOfMonth(rt::monthOf(date), rt::yearOf(date)) : 0;
  VEKS_LOG("O_LASTDAY", {logArg(date)}, logArg(result));
  return result;
}

rt::Day O_FCHCOMERCIAL(rt::Day date, std::int32_t days, TextArg sign) {
  rt::Day result = 0;
  if (date > 0) {
    // Commercial day count: 360 days a year, 30 a month.
    const long long start = static_cast<long long>(rt::yearOf(date)) * 360 +
                            (rt::monthOf(date) - 1) * 30 + (rt::commercialDay(date) - 1);
    const bool back = rt::trim(sign.view()) == "-";
    long long n = back ? start - days : start + days;
    long long year = n >= 0 ? n / 360 : -((-n + 359) / 360);
    long long rest = n - year * 360;
    const int month = static_cast<int>(rest / 30) + 1;
    int day = static_cast<int>(rest % 30) + 1;
    if (year >= 1 && year <= 9999) {
      const int last = rt::lastDayOfMonth(month, static_cast<int>(year));
      if (day > last) day = last;  // 29 or 30 February: the last day of February
      result = rt::date(month, day, static_cast<int>(year));
    }
  }
  VEKS_LOG("O_FCHCOMERCIAL", {logArg(date), logArg(days), logArg(sign)}, logArg(result));
  return result;
}

std::int32_t commercialStayDays(rt::Day from, rt::Day to) {
  std::int32_t days = 0;
  if (from > 0 && to >= from) {
    // The 31st stands for the 30th at either end; the last day of February, at the end of a
    // stay, for the 30th as well (the days that complete February are days of the stay).
    const int firstDay = rt::commercialDay(from);
    int lastDay = rt::commercialDay(to);
    const bool februaryEnd =
        rt::monthOf(to) == 2 && rt::dayOf(to) == rt::lastDayOfMonth(2, rt::yearOf(to));
    if (februaryEnd) lastDay = 30;
    const long long count = (static_cast<long long>(rt::yearOf(to)) - rt::yearOf(from)) * 360 +
                            (rt::monthOf(to) - rt::monthOf(from)) * 30 + lastDay - firstDay + 1;
    days = static_cast<std::int32_t>(count > 0 ? count : 0);
  }
  VEKS_LOG("commercialStayDays", {logArg(from), logArg(to)}, logArg(days));
  return days;
}

}  // namespace tobra::veks
