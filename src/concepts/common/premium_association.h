// The premiums' split with an employee association: part of a premium posted at once under a
// payment concept of the association, the rest left for the premium's own movement.
#pragma once

#include <cstdint>
#include <string_view>

#include "concepts/common/concept_variables.h"

namespace tobra::concepts {

// When the premium's variables `vars` ("No"/"No") say so ("LiquidaTabEsp" "S", trimmed, case
// kept; "AsociacionEsp", its first 4 characters, "CptAsocEsp" and "CptPago" all set) and the
// employee's association row of that association and concept (ASE by ASELLAVE) has a percentage
// above 0: that percentage of GLO:W_VLR_LIQ is posted under "CptPago" with the hours register
// as it stands, and GLO:W_VLR_LIQ keeps the rest (at least 0) under the premium's code again.
// The share never exceeds the value: a percentage above 100 counts as 100. Otherwise nothing
// changes. An association row that cannot be read is traced under `procedure` and counted as a
// failed read (the caller posts nothing more). `debug` not 0 writes the split's trace rows.
void splitWithPremiumAssociation(const ConceptVariables& vars, std::uint8_t debug,
                                 std::string_view procedure);

}  // namespace tobra::concepts
