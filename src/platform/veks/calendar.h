// Calendar arithmetic of the payroll function library: the last day of a month, dates and day
// counts on the commercial calendar of 30-day months.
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

// The days of a stay from `from` to `to` (both days of the stay: a hiring date, a return, a
// period start; a retirement date, a contract end, a period end) counted on the commercial
// calendar of 30-day months, the way Colombian payroll pays a month: 30 days whatever its length.
//   - The 31st is not a day of the 30-day month: a stay ending on the 31st counts to the 30th,
//     as does a month worked in full.
//   - A stay that reaches the last day of February (28, or 29 in a leap year) completes the
//     month: it counts to the 30th.
//   - A stay starting on the 31st counts that day as the 30th, the month's last commercial day:
//     a hire on the 31st that stays to the month's end has worked one day and is paid one.
// Count: (year(to) - year(from)) x 360 + (month(to) - month(from)) x 30 + day(to) - day(from) + 1,
// with the days of the month so adjusted. So 1..31 March is 30 days, 16..31 March 15, 1..28
// February 30, 16..28 February 15, 15..28 February 16, 28..28 February 3, 1..27 February 27,
// 31..31 March 1, 31 January..28 February 31. No date (<= 0), or a stay ending before it starts,
// gives 0.
//
// Every count of the days of a stay inside a period under the commercial calendar goes through
// this one routine (the basic salary's hires and retirements; the transport subsidy, the Sunday
// and holiday pay and the social-security day counts are to use it too), so the 30-day rule of a
// stay is held in one place.
std::int32_t commercialStayDays(rt::Day from, rt::Day to);

}  // namespace tobra::veks
