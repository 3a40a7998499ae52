// LQ012: a concept paid from the employee's association row (a fund, union, club or plan tied to
// the employee and the concept): its fixed value, whole, spread over the month or with the day
// 31, proportioned by hours, with reported values replacing, scaling or adding to it, the month
// reconciled against what was already paid, and posted through the vacation restriction,
// possibly under another concept code and entry type.
#pragma once

namespace tobra::concepts {

// The calculation procedure of the liquidation policy code "LQ012": no arguments, no result.
void LQ012();

}  // namespace tobra::concepts
