// The cap of a number of minimum salaries that a concept's variables configure ("SalariosTope",
// "NSalTope"), shared by the procedures whose cap step has this one form.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "concepts/common/concept_variables.h"

namespace tobra::concepts {

struct SalaryCap {
  std::string kind;   // "SalariosTope" as read (blank: no cap configured)
  double times = 0;   // "NSalTope"; 0 or less counts as 1 (0 when no kind is configured)
  double cap = 0;     // the minimum salary of that kind times `times`; 0 for an unknown kind
};

// The minimum salary a kind of cap names: `kind`, trimmed and in upper case, "CONVENCIONAL",
// "LEGAL" or "EMPRESA" gives VSY:SAL_MIN_CONV, VSY:SAL_MIN_LEGA or VSY:SAL_MIN_EMPR; any other
// kind gives no answer.
std::optional<double> minimumSalaryOfKind(std::string_view kind);

// TOPE_SALARIOS: "SalariosTope", trimmed and in upper case, "Convencional", "Legal" or "Empresa"
// selects VSY:SAL_MIN_CONV, VSY:SAL_MIN_LEGA or VSY:SAL_MIN_EMPR, and the cap is that salary
// times "NSalTope"; a blank or unknown kind leaves the cap at 0. Both variables are read with
// kind and subkey "No"/"No" from `vars`.
SalaryCap TOPE_SALARIOS(const ConceptVariables& vars);

}  // namespace tobra::concepts
