// The caps by a fixed amount and by a numbered system variable that the transport-valued
// allowances configure ("SalariosTope" "var" and "varsys"), written once for the transport
// subsidy and the allowance per day under a salary cap.
#pragma once

#include <cstdint>
#include <optional>

#include "concepts/common/concept_variables.h"

namespace tobra::concepts {

// TOPE_VAR: the concept's "VlrTope" (a number, left in `vlrTope` as its field keeps it). Above 0
// it is the cap; otherwise there is no answer and the caller leaves the cap it was computing as
// it was.
std::optional<double> capByAmount(const ConceptVariables& vars, double& vlrTope);

// The cap a numbered system variable gives, with the variable as read.
struct SystemVariableCap {
  double variable = 0;  // LEERVRBSYS(slot): N_salarios_Min$
  double cap = 0;       // VlrTop$
};

// TOPE_VARSYS: slot 0 gives no answer (the cap is left as it was). Otherwise the variable of the
// slot counts legal minimum salaries (VSY:SAL_MIN_LEGA), or is the amount itself when
// `variableIsAmount`.
std::optional<SystemVariableCap> capBySystemVariable(std::uint8_t slot, bool variableIsAmount);

}  // namespace tobra::concepts
