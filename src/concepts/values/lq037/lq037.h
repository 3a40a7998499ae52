// LQ037: the hours reported for a concept (overtime, surcharges) posted with their percentage
// and no value, at once, by group of novelties or novelty by novelty; optionally the same hours
// at the hourly salary under a second concept ("CptBAS").
#pragma once

namespace tobra::concepts {

// The calculation procedure of the liquidation policy code "LQ037": no arguments, no result.
// Reads the current GLO:TAB_C entry and the employee's novelties GLO:TAB_N; posts its movements
// through its own posting step.
void LQ037();

}  // namespace tobra::concepts
