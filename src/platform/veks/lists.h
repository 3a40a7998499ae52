// Lists written as texts.
#pragma once

#include <cstdint>

#include "platform/veks/call_log.h"

namespace tobra::veks {

// Splits a parenthesised comma list ("(A, 'B',C)") into GLO:QTX: one pair of enclosing
// parentheses removed, items split on ",", each trimmed and stripped of one pair of enclosing
// single quotes; every non-empty item is appended in order (cut to 60 characters), at most
// `maximum` of them. The queue is not emptied first: the caller empties it.
void O_BUSCAGR(TextArg list, std::int32_t maximum = 99);

}  // namespace tobra::veks
