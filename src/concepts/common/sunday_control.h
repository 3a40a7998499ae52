// The Sunday week control that the basic salary's reported values and the transport subsidy by
// days run alike. A paid Sunday is lost when the employee did not work enough in the week before
// it: the Sundays of a span (days of a Sunday day type that the non-working-day table does not
// mark as holidays and that fall on a Sunday) are listed, those that are no working day
// themselves are dropped, and for each one left the net working days of the days before it
// (those before the hiring counted as worked) are turned into hours; a week whose hours fall
// short of the control hours loses its Sunday. Each procedure reads its own settings and writes
// its own trace rows.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/runtime/dates.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/text.h"

namespace tobra::concepts {

// A Sunday of the control (the queue QDOM).
struct QDOM_Entry {
  std::int32_t FECHA = 0;
  rt::Text<4> WTIPDIA;  // its day type
  double HRS = 0;       // hours of the Sunday; 0 once it is found not to be a working day
  rt::Text<1> IND_FEST; // "N": holidays are never listed
};
using SundayQueue = rt::Queue<QDOM_Entry>;

// Empties `sundays` and lists, in date order, the Sundays of [from, to] whose day type
// (O_TOMTIP) is one of the characters of `dayTypes` (blanks skipped, case ignored) and that are
// not holidays, each with `hoursOfDay` hours. `listed` is told each Sunday listed. No span (a
// start of no date, or an end before it) lists none.
void listSundays(SundayQueue& sundays, rt::Day from, rt::Day to, std::string_view dayTypes,
                 double hoursOfDay, const std::function<void(rt::Day)>& listed = {});

// The net working days of [from, to] in the day classes `classes` (O_DIASLBNET); when there are
// none, the Sunday in the queue's buffer loses its hours (the caller decides whether to store
// the entry).
double workingDaysOrNoSunday(SundayQueue& sundays, rt::Day from, rt::Day to,
                             std::string_view classes, std::uint8_t debug);

// Drops the hours of every listed Sunday (not marked as a holiday) that is not a working day in
// `classes`, storing each entry back.
void dropSundaysNotWorked(SundayQueue& sundays, std::string_view classes, std::uint8_t debug);

// The week before one controlled Sunday, as the control saw it.
struct SundayWeek {
  rt::Day sunday = 0, first = 0, last = 0;
  double hours = 0;  // the net working days of the week, those before the hiring added, in hours
  bool lost = false;
};

// The weekly control: for each Sunday still with hours, the `daysBefore` days before it in the
// day classes `classes`; the days before `hired` count as worked; the week's days times
// `hoursOfDay` below `controlHours` lose the Sunday. Returns the Sundays lost; `week` is told each
// week with the count so far.
struct WeekControl {
  std::int32_t controlHours = 0;
  std::int32_t daysBefore = 0;
  std::string_view classes;
  double hoursOfDay = 0;
  rt::Day hired = 0;
  std::uint8_t debug = 0;
};
std::int32_t sundaysLost(SundayQueue& sundays, const WeekControl& control,
                         const std::function<void(const SundayWeek&, std::int32_t)>& week = {});

}  // namespace tobra::concepts
