#include "concepts/common/salary_cap.h"

#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"

namespace tobra::concepts {

SalaryCap TOPE_SALARIOS(const ConceptVariables& vars) {
  SalaryCap result;
  result.kind = rt::cut(vars.asRead("SalariosTope"), 20);
  if (rt::isBlank(result.kind)) return result;
  result.times = rt::toNumber(rt::trim(vars.asRead("NSalTope")));
  if (!rt::isFiniteNumber(result.times) || result.times <= 0) result.times = 1;
  const std::string kind = rt::code(result.kind);
  if (kind == "CONVENCIONAL") result.cap = VSY.SAL_MIN_CONV * result.times;
  else if (kind == "LEGAL") result.cap = VSY.SAL_MIN_LEGA * result.times;
  else if (kind == "EMPRESA") result.cap = VSY.SAL_MIN_EMPR * result.times;
  result.cap = rt::finiteOrZero(result.cap);
  return result;
}

}  // namespace tobra::concepts
