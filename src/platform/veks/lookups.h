// Lookups of the company's structure indexes and of its generic tables.
#pragma once

#include <string>

#include "platform/veks/call_log.h"

namespace tobra::veks {

// The structure index `index` (trimmed) when TRC defines it for the user's company (trimmed
// GLO:CIAUSR): its code, trimmed; blank otherwise. The TRC buffer is not moved.
std::string VERDTR(TextArg index);

// The value of field `fieldKey` of code `code` in the generic table `tableKey` (TGE, each
// argument trimmed and matched without regard to case; "Tge:Labor", a labour code,
// "Tge:LabValor" is the rate of that labour), read as a number. Not configured, not a finite
// number, or a read that fails (traced and counted): 0. Read once per run and key.
double VERTGE(TextArg tableKey, TextArg code, TextArg fieldKey);

}  // namespace tobra::veks
