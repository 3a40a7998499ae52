/*
 * Lists Sundays in a queue and counts those whose preceding days fall short of the control hours.
 * listSundays fills the queue, dropSundaysNotWorked sets the hours of non-working Sundays to 0,
 * and sundaysLost then passes over those. The functions share the queue's entry buffer: get loads
 * it, workingDaysOrNoSunday may change HRS in it, and put stores the change.
 */
#include "concepts/common/sunday_control.h"

#include <string>

#include "platform/data/tables/days.h"
#include "platform/veks/days.h"
#include "platform/veks/workdays.h"

namespace tobra::concepts {

void listSundays(SundayQueue& sundays, rt::Day from, rt::Day to, std::string_view dayTypes,
                 double hoursOfDay, const std::function<void(rt::Day)>& listed) {
  sundays.free();
  if (from <= 0) return;
  const std::string types = rt::trim(dayTypes);
  for (rt::Day d = from; d <= to; ++d) {
    // Each character is matched on its own, so `dayTypes` should name a type once: a repeated
    // letter would add the same Sunday twice.
    for (char c : types) {
      if (c == ' ') continue;
      const std::string type = veks::O_TOMTIP(d);  // leaves DNH on the date's row
      if (rt::code(type) != rt::code(std::string(1, c))) continue;
      if (rt::trim(DNH.IND_FEST.raw()) == "S") continue;  // a holiday is not controlled
      if (rt::weekday(d) != 0) continue;
      sundays.clearBuffer();
      sundays.FECHA = d;
      sundays.WTIPDIA = type;
      sundays.HRS = hoursOfDay;
      sundays.IND_FEST = "N";
      sundays.add();
      if (listed) listed(d);
    }
  }
}

double workingDaysOrNoSunday(SundayQueue& sundays, rt::Day from, rt::Day to,
                             std::string_view classes, std::uint8_t debug) {
  const double days = veks::O_DIASLBNET(from, to, rt::trim(classes), debug);
  if (!(days > 0)) sundays.HRS = 0;
  return days;
}

void dropSundaysNotWorked(SundayQueue& sundays, std::string_view classes, std::uint8_t debug) {
  // Queue positions start at 1, so the last one equals records().
  for (std::size_t i = 1; i <= sundays.records(); ++i) {
    if (sundays.get(i) != 0) continue;  // an entry that cannot be read is skipped
    if (rt::trim(sundays.IND_FEST.raw()) == "S") continue;
    workingDaysOrNoSunday(sundays, sundays.FECHA, sundays.FECHA, classes, debug);
    // Without this the zeroed hours would stay in the buffer and sundaysLost would still control
    // the Sunday.
    sundays.put();
  }
}

std::int32_t sundaysLost(SundayQueue& sundays, const WeekControl& control,
                         const std::function<void(const SundayWeek&, std::int32_t)>& week) {
  std::int32_t lost = 0;
  for (std::size_t i = 1; i <= sundays.records(); ++i) {
    if (sundays.get(i) != 0 || !(sundays.HRS > 0)) continue;
    SundayWeek w;
    w.sunday = sundays.FECHA;
    // With daysBefore 6 and the Sunday on day 1000, the week runs from 994 to 999.
    w.first = sundays.FECHA - control.daysBefore;
    w.last = w.first + control.daysBefore - 1;  // the day before the Sunday
    // Hired on day 996 in that week, the employee is credited with 2 days, 994 and 995.
    const double beforeHiring = control.hired > w.first ? control.hired - w.first : 0;
    // This may zero HRS in the buffer, but no put follows, so the stored Sunday keeps its hours.
    const double worked =
        workingDaysOrNoSunday(sundays, w.first, w.last, control.classes, control.debug);
    w.hours = (worked + beforeHiring) * control.hoursOfDay;
    // Strictly below: 5 days of 8 hours make 40, which loses the Sunday against 48 control hours
    // but keeps it against 40.
    w.lost = w.hours < control.controlHours;
    if (w.lost) ++lost;
    if (week) week(w, lost);
  }
  return lost;
}

}  // namespace tobra::concepts
