// LQ014: a concept fed only by the employee's novelties of the period, paid on their sum or
// novelty by novelty (each its own movement): at a fixed value per unit with a month-to-date
// correction, at a rate or amount of the concept table, or as the employee contribution of a
// rate table; optionally split into an exempt and a taxable concept by a cap in minimum
// salaries, with contributions, shift and day-type surcharges and an employer contribution
// posted beside it.
#pragma once

namespace tobra::concepts {

// The calculation procedure of the liquidation policy code "LQ014": no arguments, no result.
// Reads the current GLO:TAB_C entry, the employee's novelties GLO:TAB_N, EMP, TNM, VSY and the
// salary registers of the route; posts through the posting step and, entry by entry, writes
// movement rows of its own.
void LQ014();

}  // namespace tobra::concepts
