// Process-wide globals of the data library: the posting group (part of GLO).
#pragma once

#include <cstdint>

#include "platform/runtime/dates.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/text.h"

namespace tobra {

struct GLO_Posting {};

}  // namespace tobra
