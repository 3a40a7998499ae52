// Calendar arithmetic of the payroll function library.
#pragma once

#include <cstdint>

#include "platform/runtime/dates.h"
#include "platform/veks/call_log.h"

namespace tobra::veks {

// The number of the last day (28..31) of the month of `date`; 0 for no date (<= 0).
std::int32_t O_LASTDAY(rt::Day date);

// The date `days` away from `date` ("+" forward, "-" back; any other sign counts as "+") on the
// commercial calendar of 30-day months: a 31st counts as the 30th, 28 and 29 February as
// themselves; a result beyond the end of February is its last day, and a 31st is never
// produced. No date (<= 0) gives 0.
rt::Day O_FCHCOMERCIAL(rt::Day date, std::int32_t days, TextArg sign = "+");

}  // namespace tobra::veks
