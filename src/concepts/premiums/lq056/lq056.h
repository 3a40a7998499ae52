// LQ056: the benefit-factor part of an integral salary, the share of the pay that stands for the
// benefits an integral salary includes, posted as its own concept.
#pragma once

namespace tobra::concepts {

// The calculation procedure of the liquidation policy code "LQ056": no arguments, no result.
// Reads the current GLO:TAB_C entry, EMP, TNM, VSY and the salary and basic-hours globals; posts
// the benefit part of an integral-salary employee when it is positive.
void LQ056();

}  // namespace tobra::concepts
