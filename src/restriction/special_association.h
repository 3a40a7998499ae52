// The special-association split: part of the current concept's value posted at once under a
// payment concept for the employee's special association, the rest left for the caller.
#pragma once

#include <cstdint>
#include <string_view>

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

// The two halves of the split, shared with the premium procedures' own copies of it.
//
// Positions ASE on the employee's row of `association` (its first 4 characters, trimmed) and
// `conceptCode` (trimmed) by ASELLAVE: true when found. Not found: the buffer cleared, false. A
// row that cannot be read is traced (" <caller> ERROR LEYENDO ASE ...") and counted as a failed
// read (the caller then posts nothing made of it), the buffer cleared, false.
bool findSpecialAssociation(std::string_view employee, std::string_view association,
                            std::string_view conceptCode, std::string_view caller = "O_GRBTABESP");

// Writes `percent` / 100 of GLO:W_VLR_LIQ as a movement under `paymentConcept` (trimmed), with
// the hours register as it stands, and leaves the rest (at least 0) in GLO:W_VLR_LIQ under the
// entry's own concept code again. Answers the share posted.
double postAssociationShare(double percent, std::string_view paymentConcept);

}  // namespace tobra::restriction
