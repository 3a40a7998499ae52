// Lookups of the company's structure indexes, of their values and of its generic tables.
#pragma once

#include <cstdint>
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
