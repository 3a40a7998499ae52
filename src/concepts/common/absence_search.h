// The days an employee missed in a window, counted day class by day class, as the benefit and
// association procedures search them before reducing a row's value.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/dates.h"

namespace tobra::concepts {

struct AbsenceCounts {
  double absenceDays = 0;     // absence hours of the window / TNM:HRS_DIA
  double incapacityDays = 0;  // O_RSTINC
  double vacationDays = 0;    // O_RSTVAC (once per spell while GLO:W_VAC is 9)
};

// Adds to `counts`, for each non-blank character of `classes` (a day class), the counts asked
// for over [from, to] of the current employee; `lastClass` receives the last class searched.
// False when absences were asked for and TNM:HRS_DIA cannot divide them: the absences are then
// not counted, and the caller reports it.
bool countByDayClass(std::string_view classes, bool absences, bool incapacities, bool vacations,
                     rt::Day from, rt::Day to, AbsenceCounts& counts, std::string& lastClass);

}  // namespace tobra::concepts
