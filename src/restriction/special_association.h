// The special-association split: part of the current concept's value posted at once under a
// payment concept for the employee's special association, the rest left for the caller.
#pragma once

#include <cstdint>

namespace tobra::restriction {

// Splits GLO:W_VLR_LIQ of the current concept (the GLO:TAB_C entry) with the employee's special
// association, when the concept's variables say so ("No"/"No"):
//   "LiquidaTabEsp" "S" (trimmed, case kept) switches the split on; "AsociacionEsp" (its first 4
//   characters), "CptAsocEsp" and "CptPago" must all be set;
//   the employee's association row (ASE by ASELLAVE: employee, AsociacionEsp, CptAsocEsp) gives
//   the percentage ASE:PORCENT; when it is above 0 and the value is above 0, PORCENT / 100 of the
//   value is written as a movement under CptPago (the hours register as it stands) and what is
//   left (at least 0) stays in GLO:W_VLR_LIQ, under the concept's own code again.
// Otherwise the value, the hours and the entry are left as they were. An association row that
// cannot be read is traced whatever the switches, and nothing is split. The hours and value
// arguments are accepted and not read; `debug` not 0 writes the split's trace rows.
// The result is the payroll type's hours per day, TNM:HRS_DIA, in every case.
double O_GRBTABESP(double hrsLiq, double valorLiq, std::uint8_t debug);

}  // namespace tobra::restriction
