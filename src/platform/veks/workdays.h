// Net working days of the current employee in a span: the calendar days less the kinds of days
// and time off the caller names.
#pragma once

#include <cstdint>

#include "platform/runtime/dates.h"
#include "platform/veks/call_log.h"
#include "platform/veks/vacation.h"

namespace tobra::veks {

// Net working days of the current employee (EMP) in [from, to] (from > to gives 0). Every
// character of the trimmed, upper-cased `classes` is one class; unknown letters are ignored:
//   (always)  unless "P" is given, the days before EMP:F_ANTIGUEDAD and after EMP:F_RETIRO (> 0)
//             are left out ("P" counts the whole span);
//   "N"  leaves out the non-working days other than Sundays: type (as O_TOMTIP gives it, the
//        DNH buffer not moved) other than VSY:CLASE_DIA, or holiday flag "S";
//   "D"  leaves out Sundays;
//   "I"  leaves out the days covered by an incapacity;
//   "V"  leaves out the vacation days of the spells in `spells` or, when there is no queue or it
//        is empty, of the vacation globals (GLO:F_SAL_R .. GLO:F_REG_R - 1, any state but 0);
//   "A"  takes away the absence time of each day, as hours of absence / (TNM:HRS_DIA x
//        O_FACTOR(EMP:JORNADA)), at most one day a day (without daily hours a day with absence
//        hours is lost whole);
//   "T"  = "A" + "I" + "V".
// A day left out by one class is not taken away again by another. The result is in days, never
// below 0. With `debug` set one trace row gives the days taken away per class.
double O_DIASLBNET(rt::Day from, rt::Day to, TextArg classes, std::uint8_t debug = 0,
                   const GLOQVAC_Queue* spells = nullptr);

}  // namespace tobra::veks
