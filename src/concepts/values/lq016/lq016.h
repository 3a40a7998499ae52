// LQ016: a value attached to the worker (an employee variable, a fixed value, the tariff of his
// bank account, title, experience and training values, or a numbered worker variable) turned
// into the concept's amount by its payment form: prorated by hours, per person in his charge, as
// a percentage of the salary under a floor and a ceiling, as a fund contribution tied to a rate
// table, or unchanged.
#pragma once

namespace tobra::concepts {

// The calculation procedure of the liquidation policy code "LQ016": no arguments, no result.
// Reads the current GLO:TAB_C entry, EMP, TNM, EMV, BCT, the worker and system variables, the
// run's movements and the rate table; posts through the posting step.
void LQ016();

}  // namespace tobra::concepts
