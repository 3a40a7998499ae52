// The arithmetic averages of the run's second employee cycle, as the benefit-template and
// association procedures close a concept's value with them.
#pragma once

#include <string_view>

#include "concepts/common/posting_guard.h"

namespace tobra::concepts {

// The average the driver computed for `conceptCode` in the first cycle: the sum of the QPROMA
// entries of that concept (codes compared trimmed and in upper case); 0 when it has none.
double conceptAverage(std::string_view conceptCode);

// VERPROMEDIOARIT: `average` := the concept's average. When it is greater than 0 the value being
// liquidated (GLO:W_VLR_LIQ) loses it (never below 0), and the excess over the average is posted
// at once under `excessConcept` (when not blank, and when `guard` still lets the concept post),
// without the vacation restriction; the entry then gets its own code back. An excess of 0 posts
// nothing.
void subtractAverage(double& average, std::string_view excessConcept, PostingGuard& guard);

// VERRESTOPROMARIT: with `rest` "R" (trimmed, upper case) the concept keeps the average when
// there is one (the value as it stands otherwise); with anything else it keeps `valueBefore`,
// the value it had before the averages.
void valueAfterAverage(double average, double valueBefore, std::string_view rest);

}  // namespace tobra::concepts
