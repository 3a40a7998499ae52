// LQ081: a social-security contribution from a rate table whose brackets are measured in legal
// minimum salaries, for the employees of the concept entry's employee grouping and datum; at the
// month's end the contributions already deducted in the month are subtracted, and a negative
// result is a refund.
#pragma once

namespace tobra::concepts {

// The calculation procedure of the liquidation policy code "LQ081": no arguments, no result.
// Reads the current GLO:TAB_C entry, EMP, TNM, VSY, OGR and the rate table; posts the
// contribution (or its refund) of the employee when it is positive.
void LQ081();

}  // namespace tobra::concepts
