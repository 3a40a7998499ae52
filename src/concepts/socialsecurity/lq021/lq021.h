// LQ021: a contribution at the percentage of the concept's rate table, the table row found with a
// monthly base that one of five methods derives from the period's base, for the employees of the
// concept entry's employee grouping and datum.
#pragma once

namespace tobra::concepts {

// The calculation procedure of the liquidation policy code "LQ021": no arguments, no result.
// Reads the current GLO:TAB_C entry, EMP, TNM, VSY, OGR and the rate table; leaves GLO:DIV
// (method "P"); posts the contribution of the employee when it is positive.
void LQ021();

}  // namespace tobra::concepts
