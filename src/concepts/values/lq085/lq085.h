// LQ085: a concept paid as a factor or a percentage of a base its variables choose (the monthly or
// period salary, a concept grouping of the run, optionally by each member's cost centre, what a
// grouping paid since the start of the month), with an employee filter, a minimum or an
// association cap, and an optional split of the base into exempt and taxable parts.
#pragma once

namespace tobra::concepts {

// The calculation procedure of the liquidation policy code "LQ085": no arguments, no result.
// Leaves the value in GLO:W_VLR_LIQ, the base and the factor in GLO:MLQBASE and GLO:MLQPRO_BASE,
// and posts through the posting step.
void LQ085();

}  // namespace tobra::concepts
