/*
 * Answers O_BSCAUS with a constant 0, so callers count no absence days, after reporting the
 * operation unavailable.
 */
#include "platform/veks/later_absences.h"

#include <set>

#include "platform/data/trace.h"
#include "platform/veks/unavailable.h"
#include "platform/veks/settings.h"
#include "platform/veks/veks.h"

namespace tobra::veks {

std::uint8_t O_BSCAUS() {
  notAvailable("O_BSCAUS");
  VEKS_LOG("O_BSCAUS", {}, "0");
  return 0;
}

}  // namespace tobra::veks
