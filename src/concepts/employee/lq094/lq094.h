// LQ094: savings-plan contributions. Every novelty of the concept posts its reported
// contribution (or, in another currency, a percentage of the period's salary), and may give an
// additional contribution, a percentage of the period's basic salary taken from the employee's
// savings plan, a rate table or what is left under a maximum, posted under a second concept or
// stored as an employee variable.
#pragma once

namespace tobra::concepts {

// The calculation procedure of the liquidation policy code "LQ094": no arguments, no result.
// Reads the current GLO:TAB_C entry, the novelty table, TNM, EMP, AHE and the rate tables;
// posts through the posting step; writes EMV and VEP.
void LQ094();

}  // namespace tobra::concepts
