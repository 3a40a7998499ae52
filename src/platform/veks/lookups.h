// Lookups of the company's structure indexes, of their values, of its generic tables and of the
// employee variables.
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

// Positions the row of the value `value` (trimmed) of the structure index `fieldName` (trimmed,
// upper case: "Ccosto" is the index CCOSTO, "Oficio" OFICIO): the DTS row of the index and value
// when there is one, left in the thread's DTS buffer, answer 1; otherwise the DTX row of the
// user's company (trimmed GLO:CIAUSR), the index and the value, left in the thread's DTX buffer,
// answer 0; with neither row the DTX buffer is cleared (a blank indicator and description), answer
// 0. `tableCode` names the caller's source of the value ("NVN", "MLQ", "EMP") and is only logged.
// A read that fails is traced and counted as a failed read, and answers as if neither row existed.
// Each value is read once per run.
std::uint8_t O_TRAEDST_DTX(TextArg tableCode, TextArg value, TextArg fieldName);

}  // namespace tobra::veks
