// Numbering first needed by the advance-payment procedures. Their
// interface is fixed now; until they are built each answers its absence value (0) and writes one
// trace row " <NAME> NO DISPONIBLE".
#pragma once

#include <cstdint>
#include <optional>

#include "platform/data/globals.h"
#include "platform/runtime/dates.h"
#include "platform/veks/call_log.h"

namespace tobra::veks {

// The next number of module GLO:MODULO into CNS:CONSECUTIVO.
void OGENCNS();

}  // namespace tobra::veks
