// Absence operations that the subsystems needing them will build. Until then each one returns
// its absence value (0 or blank), logs itself and writes one trace row " <NAME> NO DISPONIBLE"
// per run.
#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/dates.h"
#include "platform/veks/call_log.h"

namespace tobra::veks {

// Absence days (fractional) of the current employee in [from, to] for a list of absence codes,
// optionally limited to the types whose concept is a member of the grouping.
double O_REVAPE(TextArg absenceTypes, rt::Day from, rt::Day to, TextArg grouping,
                std::uint8_t debug = 0);
// Days of the run period with absence hours of the current employee.
std::uint8_t O_BSCAUS();
// Value of the employee's absence days in [from, to] at the previous month's contribution base
// of the service.
double O_AUSENIBC(TextArg employee, rt::Day from, rt::Day to, TextArg service);

}  // namespace tobra::veks
