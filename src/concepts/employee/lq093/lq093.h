// LQ093: commissions and advances. By the concept variable "TipoCPT": "P" deducts the general
// advance paid earlier in the month; "A" pays the work reported for the period less the advances
// already paid in the month, raised to a minimum, with the hours worked; any other value pays a
// commission when a trigger grouping has value in the current run, at most an earlier limit.
#pragma once

namespace tobra::concepts {

// The calculation procedure of the liquidation policy code "LQ093": no arguments, no result.
void LQ093();

}  // namespace tobra::concepts
