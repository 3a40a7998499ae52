// Salary operations that the subsystems needing them will build. Until then each one returns
// its absence value, logs itself and writes one trace row " <NAME> NO DISPONIBLE" per run.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/runtime/dates.h"
#include "platform/veks/call_log.h"

namespace tobra::veks {

// Flexible-salary amount of the employee's template `templateKey` over a grouping. Until
// built: 0.
double O_SALEMPC(TextArg employee, TextArg templateKey, TextArg salaryType, TextArg grouping);

}  // namespace tobra::veks
