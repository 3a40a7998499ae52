// The month of a period's end as a date window, as the transport subsidy and the employee
// procedures search a month for absences.
#pragma once

#include "platform/runtime/dates.h"

namespace tobra::concepts {

struct DayWindow {
  rt::Day from = 0;
  rt::Day to = 0;
};

// MES_: the month of GLO:F_FINAL, from its first day to its 30th, or to its last day in
// February (O_LASTDAY): a commercial month.
DayWindow MES_();

}  // namespace tobra::concepts
