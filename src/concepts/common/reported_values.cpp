/*
 * Sets the opening value and hours in GLO before a concept's own calculation.
 */
#include "concepts/common/reported_values.h"

#include "platform/data/globals.h"

namespace tobra::concepts {

void startFromCarriedAndReported(std::int32_t reported) {
  // Without a positive carried value the registers keep their contents, and reported amounts add
  // to those.
  if (GLO.W_VLR_P > 0) {
    GLO.W_VLR_LIQ = GLO.W_VLR_P;
    GLO.W_HRS_LIQ = GLO.W_HRS_P;
  }
  if (reported > 0) {
    GLO.W_HRS_LIQ += GLO.W_HRS;
    GLO.W_VLR_LIQ += GLO.W_VLR;
  }
}

}  // namespace tobra::concepts
