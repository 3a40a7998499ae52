// Operations of the library whose work belongs to later subsystems. Each takes the arguments
// its callers pass and answers the absence value (0, blank or 0.0), writing one trace row
// " <NAME> NO DISPONIBLE" the first time it is called in a run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/runtime/dates.h"
#include "platform/veks/call_log.h"

namespace tobra::veks {

}  // namespace tobra::veks
