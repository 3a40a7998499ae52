/*
 * Multiplies a minimum salary from VSY by a configured number to give a cap.
 */
#include "concepts/common/salary_cap.h"

#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"

namespace tobra::concepts {

std::optional<double> minimumSalaryOfKind(std::string_view kind) {
  const std::string which = rt::code(kind);
  if (which == "CONVENCIONAL") return VSY.SAL_MIN_CONV;
  if (which == "LEGAL") return VSY.SAL_MIN_LEGA;
  if (which == "EMPRESA") return VSY.SAL_MIN_EMPR;
  return std::nullopt;
}

SalaryCap TOPE_SALARIOS(const ConceptVariables& vars) {
  SalaryCap result;
  result.kind = rt::cut(vars.asRead("SalariosTope"), 20);
  if (rt::isBlank(result.kind)) return result;
  result.times = rt::toNumber(rt::trim(vars.asRead("NSalTope")));
  // An unusable count falls back to one salary, so a configured kind is not cancelled by it.
  if (!rt::isFiniteNumber(result.times) || result.times <= 0) result.times = 1;
  // A minimum of 1000 and a count of 2.5 give 2500; for an unknown kind `times` is set but the cap
  // stays 0.
  if (const auto minimum = minimumSalaryOfKind(result.kind))
    result.cap = rt::finiteOrZero(*minimum * result.times);
  return result;
}

}  // namespace tobra::concepts
