// LQ018: the concept entry's fixed value for the employees who have the concept's datum in its
// employee grouping, or whose labour relation or shift the concept names.
#pragma once

namespace tobra::concepts {

// The calculation procedure of the liquidation policy code "LQ018": no arguments, no result.
// Reads the current GLO:TAB_C entry, EMP and OGR; posts through the posting step.
void LQ018();

}  // namespace tobra::concepts
