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

// `amount` in currency `from` converted to currency `to`, rounded by `rounding`. Until built:
// the amount unchanged (0 when it is not finite).
double O_MULTIPLEMND(TextArg reserved, double amount, TextArg from, TextArg to,
                     std::optional<double> extra1 = std::nullopt,
                     std::optional<double> extra2 = std::nullopt,
                     std::optional<double> extra3 = std::nullopt, TextArg rounding = "",
                     std::uint8_t debug = 0);

}  // namespace tobra::veks
