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

// The seniority premium's look-up: positions the TAG buffer on the row of `tableClass` (trimmed,
// without regard to case) that the employee reaches in the search window, and answers 1 (found)
// or 0 (no class, no anniversary in the window, no bracket, a table that cannot be read) with the
// buffer cleared.
//   window      from `searchFrom` to `endDate` (0 or less: `periodEnd`), both days included; a
//               window without a start (0 or less) is its end day alone
//   control     `controlType` "P" (trimmed, any case): the seniority reached on the window's last
//               day, anniversary or not (a premium paid every period of the bracket); any other
//               type, blank included: the anniversary of `anniversaryDate` (its month and day;
//               29 February is the 28th in a common year) must fall in the window, in a year after
//               that date's own, and the seniority is measured on it
//   seniority   whole years from `seniorityDate` to the measured day: with `daysPerYear` 365 (or
//               0 or less) calendar years, so a leap day never moves an anniversary; with any
//               other number the days between them over that many days a year, truncated
//   bracket     LIMITE_INF <= years < LIMITE_SUP; with `limitType` "S" (trimmed, any case) the
//               upper limit is included as well: LIMITE_INF <= years <= LIMITE_SUP. On overlapping
//               brackets the lowest LIMITE_INF wins.
// `withVacations` (the caller's premium-with-vacations verdict, which it has already enforced)
// is logged only. With `debug` set one trace row gives the window, the day measured, the years
// and the row found.
double O_TBTAG(TextArg tableClass, TextArg controlType, std::int32_t periodEnd,
               std::int32_t seniorityDate, std::int32_t anniversaryDate, std::int32_t searchFrom,
               std::int32_t endDate, TextArg limitType, std::uint8_t withVacations,
               double daysPerYear, std::uint8_t debug);

}  // namespace tobra::veks
