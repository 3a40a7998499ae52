// Process-wide globals of the data library: the absence group (part of MEM).
#pragma once

#include <cstdint>

#include "platform/runtime/dates.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/text.h"

namespace tobra {

// The absence and incapacity queues (MEM:QLAPE, MEM:QLINE).
struct MEM_Absence {};

}  // namespace tobra
