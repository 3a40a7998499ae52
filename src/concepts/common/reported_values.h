// The start most calculation procedures share before their own calculation.
#pragma once

#include <cstdint>

namespace tobra::concepts {

// A value carried in for the concept (GLO:W_VLR_P, when positive) is the starting result, with
// its hours (GLO:W_HRS_P); the values reported for the concept in the period (`reported` of
// them, summed by O_NOVREP into GLO:W_VLR and GLO:W_HRS) are added to it. The procedure's own
// calculation runs only when nothing was reported.
void startFromCarriedAndReported(std::int32_t reported);

}  // namespace tobra::concepts
