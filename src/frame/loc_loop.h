// Local data of the run context: the loop group (part of LOC).
#pragma once

#include <cstdint>

#include "platform/data/globals.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/text.h"

namespace tobra::frame {

struct LOC_Loop {};

}  // namespace tobra::frame
