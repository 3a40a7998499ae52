// The employee's reported novelties of the period: the values and hours reported for a concept
// and the grouping sum over the novelties.
#pragma once

#include <cstdint>

#include "platform/veks/call_log.h"

namespace tobra::veks {

// Over the GLO:TAB_N entries of `conceptCode` (trimmed, case-insensitive):
// - operations blank, "7" and "8" are counted: GLO:W_VLR := sum of their values, GLO:W_HRS :=
//   sum of their hours (0 when none). With a salary change in the period (GLO:W_F_CAMBIO > 0)
//   their hours are split into GLO:W_HRS_BASA (liquidation date before the change) and
//   GLO:W_HRS_BASD (the others); without a change both are 0.
// - operation "2" (value taken unchanged) is not counted; when `conceptCode` is the current
//   entry's concept, GLO:W_VLR_P and GLO:W_HRS_P := the sums of these entries (0 when none);
//   for another concept the carried registers are left as they are.
// - operation "3" and any other: ignored.
// Result: the count, at most 255.
std::uint8_t O_NOVREP(TextArg conceptCode);

// The grouping's sum over the period's novelties of `employee`: value (mode 0) or hours
// (mode 1) of each member's entries x sign x percentage. The current employee's novelties come
// from GLO:TAB_N (every loaded entry); another employee's from NVN of the run identity, operation
// other than "5". Blank grouping or no members: 0.
double O_BASENV(TextArg grouping, TextArg employee, std::int32_t mode);

}  // namespace tobra::veks
