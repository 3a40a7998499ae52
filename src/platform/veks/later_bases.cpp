#include "platform/veks/later_bases.h"

#include <string>

#include "platform/data/trace.h"
#include "platform/veks/unavailable.h"

namespace tobra::veks {

void OGENCNS() {
  notAvailable("OGENCNS");
  VEKS_LOG("OGENCNS", {}, "");
}

}  // namespace tobra::veks
