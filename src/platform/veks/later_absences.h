// Absence operations that the subsystems needing them will build. Until then each one returns
// its absence value (0 or blank), logs itself and writes one trace row " <NAME> NO DISPONIBLE"
// per run.
#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/dates.h"
#include "platform/veks/call_log.h"

namespace tobra::veks {

// Days of the run period with absence hours of the current employee.
std::uint8_t O_BSCAUS();

}  // namespace tobra::veks
