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

// The seniority-premium row of `tableClass` (TAG buffer); > 0 when found.
double O_TBTAG(TextArg tableClass, TextArg controlType, std::int32_t periodEnd,
               std::int32_t seniorityDate, std::int32_t anniversaryDate, std::int32_t searchFrom,
               std::int32_t endDate, TextArg limitType, std::uint8_t withVacations,
               double daysPerYear, std::uint8_t debug);

}  // namespace tobra::veks
