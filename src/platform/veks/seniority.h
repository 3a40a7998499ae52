// The seniority table: the bracket of a seniority class that holds an employee's seniority.
#pragma once

#include <cstdint>

#include "platform/veks/call_log.h"

namespace tobra::veks {

// Positions the TAG buffer on the row of the seniority class GLO:CLASE_ANTG (trimmed, without
// regard to case) whose bracket holds the seniority from `startDate` to `endDate` (day numbers,
// both days counted) in years of `daysPerYear` days (365 when 0 or less):
// LIMITE_INF <= years < LIMITE_SUP, so an anniversary falls into the next bracket; on overlapping
// brackets the lowest LIMITE_INF wins. Found: 1 with the buffer on that row. Otherwise (no class,
// no row, an end before the start, a table that cannot be read) 0 with the buffer cleared, so
// readers that take the row's value anyway get 0.
std::uint8_t O_TBANTG(std::int32_t endDate, std::int32_t startDate, std::int32_t daysPerYear);

}  // namespace tobra::veks
