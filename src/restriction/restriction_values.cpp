#include "restriction/restriction_values.h"

#include "platform/data/globals.h"

namespace tobra::restriction {

RT_Values RT;
RCAL_Values RCAL;
RGLO_Values RGLO;
RLOC_Values RLOC;
rt::Queue<QRCALL_Entry> QRCALL;
VECTORFECHA_Group VECTORFECHA;

void addEntry(std::int32_t vernov) {
  QRCALL.clearBuffer();
  QRCALL.POL_RESTRIC = GLO.TAB_C.Pol_Restric;
  QRCALL.CONCEPTO = GLO.TAB_C.Concepto;
  QRCALL.W_VLR_PRO = GLO.W_VLR_PRO;
  QRCALL.W_VLR_LIQ = GLO.W_VLR_LIQ;
  QRCALL.W_VAC = GLO.W_VAC;
  QRCALL.VERNOV = static_cast<std::uint8_t>(vernov);
  QRCALL.STRING = rt::rtrim(GLO.STRING.raw());
  QRCALL.add();
}

void freeRestrictionQueues() {
  QRCALL.free();
  QRCALL.clearBuffer();
}

}  // namespace tobra::restriction
