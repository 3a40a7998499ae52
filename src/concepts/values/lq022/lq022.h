// LQ022: a value reported for the concept taken as a rate, times the hours a concept grouping
// reached in the current run (optionally over a divisor), plus a value carried in.
#pragma once

namespace tobra::concepts {

// The calculation procedure of the liquidation policy code "LQ022": no arguments, no result.
// Reads the current GLO:TAB_C entry, the values reported for it and the run's movements; posts
// straight through the movement writer (never through the vacation restriction layer).
void LQ022();

}  // namespace tobra::concepts
