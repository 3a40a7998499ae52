// Rate tables: the bracket of a table class that holds an amount.
#pragma once

#include <cstdint>

#include "platform/veks/call_log.h"

namespace tobra::veks {

// Positions the TIM buffer on the row of class `tableClass` (trimmed, without regard to case)
// whose bracket holds `amount` rounded to cents, a: LIMITE_INF < a <= LIMITE_SUP, and also a
// row with LIMITE_INF 0 for a = 0; on overlapping brackets the lowest LIMITE_INF wins. Found:
// 1 with the buffer on that row. Otherwise 0 with the buffer cleared, so readers get 0.
std::uint8_t O_TABIMP(TextArg tableClass, double amount);

}  // namespace tobra::veks
