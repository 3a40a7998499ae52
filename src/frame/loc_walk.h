// Local data of the run context: the walk group (part of LOC).
#pragma once

#include <cstdint>

#include "platform/data/globals.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/text.h"

namespace tobra::frame {

struct LOC_Walk {};

}  // namespace tobra::frame
