// LQ067: a social-security contribution on the whole month's base (the current run, the month's
// earlier periods and the value of the month's vacation days outside the period), at the
// percentage of the concept's rate table looked up with the base in money, for the employees of
// the concept entry's employee grouping and datum; what the month already deducted comes off, and
// a negative result is a refund.
#pragma once

namespace tobra::concepts {

// The calculation procedure of the liquidation policy code "LQ067": no arguments, no result.
// Reads the current GLO:TAB_C entry, EMP, TNM, NOM, VSY, OGR, the vacation records, the vacation
// concept's movement or accumulations and the rate table; posts the contribution (or its refund)
// of the employee when it is positive.
void LQ067();

}  // namespace tobra::concepts
