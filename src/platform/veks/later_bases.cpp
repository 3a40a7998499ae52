/*
 * Answers O_PROMSAL with a constant 0.0; the block pointer is tested for null, never dereferenced.
 */
#include "platform/veks/later_bases.h"

#include <string>

#include "platform/data/trace.h"
#include "platform/veks/unavailable.h"

namespace tobra::veks {

double O_PROMSAL(void* block) {
  notAvailable("O_PROMSAL");
  VEKS_LOG("O_PROMSAL", {block != nullptr ? "bloque" : "(nulo)"}, logArg(0.0));
  return 0.0;
}

}  // namespace tobra::veks
