#include "restriction/restriction_values.h"

namespace tobra::restriction {

RT_Values RT;
RCAL_Values RCAL;
RGLO_Values RGLO;
RLOC_Values RLOC;
rt::Queue<QRCALL_Entry> QRCALL;
VECTORFECHA_Group VECTORFECHA;

void freeRestrictionQueues() {
  QRCALL.free();
  QRCALL.clearBuffer();
}

}  // namespace tobra::restriction
