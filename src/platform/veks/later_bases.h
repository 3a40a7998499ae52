// Bases first needed by the vacation-pay and advance-payment procedures. Their
// interface is fixed now; until they are built each answers its absence value (0) and writes one
// trace row " <NAME> NO DISPONIBLE".
#pragma once

#include <cstdint>
#include <optional>

#include "platform/data/globals.h"
#include "platform/runtime/dates.h"
#include "platform/veks/call_log.h"

namespace tobra::veks {

// The employee's average salary for the settings of the averaging block. `block` points to the
// caller's 133-byte averaging block (the module's packed block of averaging settings); the
// library will read it by field offsets and writes nothing through it yet.
double O_PROMSAL(void* block);

}  // namespace tobra::veks
