// LQ026: an allowance valued on the year's legal transport subsidy, for the days the concept's
// value field gives, paid to employees whose salary stays under a cap and prorated by the hours
// counted against the hours of a full period.
#pragma once

namespace tobra::concepts {

// The calculation procedure of the liquidation policy code "LQ026": no arguments, no result.
// Leaves the allowance in GLO:W_VLR_LIQ and the counted hours in GLO:W_HRS_LIQ, and posts
// through the posting step.
void LQ026();

}  // namespace tobra::concepts
