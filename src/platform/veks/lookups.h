// Lookups of the company's structure indexes.
#pragma once

#include <string>

#include "platform/veks/call_log.h"

namespace tobra::veks {

// The structure index `index` (trimmed) when TRC defines it for the user's company (trimmed
// GLO:CIAUSR): its code, trimmed; blank otherwise. The TRC buffer is not moved.
std::string VERDTR(TextArg index);

}  // namespace tobra::veks
