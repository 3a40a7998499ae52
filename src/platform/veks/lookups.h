// Lookups of the company's structure indexes, of its generic tables and of the employee
// variables.
#pragma once

#include <cstdint>
#include <optional>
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

// The value of the employee variable `name` of `employee` (the EMV row of the two, each
// trimmed; the key compares without regard to case), as stored (right-trimmed text; the callers
// read it as a number). No row, or a blank name: blank. A read that fails is traced and counted
// and answers blank. Read through the library's own EMV instance, so the EMV buffer the
// procedures use is not moved; read afresh every time, as the run itself may write variables
// (the savings plans' additional contribution). The flag byte is logged only.
std::string O_VAREMP(TextArg employee, TextArg name, std::optional<std::uint8_t> flag = std::nullopt);

}  // namespace tobra::veks
