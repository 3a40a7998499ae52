// Rate tables: the bracket of a table class that holds an amount.
#pragma once

#include <cstdint>

#include "platform/veks/call_log.h"

namespace tobra::veks {

// Positions the TIM buffer on the row of class `tableClass` (trimmed, without regard to case)
// whose bracket holds `amount`: LIMITE_INF < amount <= LIMITE_SUP, and also a row with
// LIMITE_INF 0 for an amount of 0; on overlapping brackets the lowest LIMITE_INF wins. The
// amount itself is never rounded, so an amount below a limit never reaches the bracket above it
// (a base one peso below 4 minimum salaries stays below 4). Each limit is read at the precision
// it is written to: a whole-number limit is exact (up to 20 holds 20 and not 20 plus a peso); a
// limit written with cents holds its whole cent (up to 3.99 holds everything below 4.00), so a
// table written to two decimals, each bracket closing at .99 below the next one, leaves no gap
// between its brackets. Found: 1 with the buffer on that row. Otherwise 0 with the buffer
// cleared, so readers get 0.
std::uint8_t O_TABIMP(TextArg tableClass, double amount);

}  // namespace tobra::veks
