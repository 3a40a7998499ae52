/*
 * Works out a salary cap from a fixed amount or a numbered system variable, returning an empty
 * optional when none is configured.
 */
#include "concepts/common/variable_cap.h"

#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/settings.h"

namespace tobra::concepts {

std::optional<double> capByAmount(const ConceptVariables& vars, double& vlrTope) {
  vlrTope = rt::finiteOrZero(vars.number("VlrTope"));
  if (!(vlrTope > 0)) return std::nullopt;
  return vlrTope;
}

std::optional<SystemVariableCap> capBySystemVariable(std::uint8_t slot, bool variableIsAmount) {
  if (slot == 0) return std::nullopt;
  SystemVariableCap result;
  result.variable = veks::LEERVRBSYS(slot);
  // A variable of 2 gives twice the legal minimum salary; `variable` itself stays as read.
  result.cap = rt::finiteOrZero(variableIsAmount ? result.variable
                                                 : result.variable * VSY.SAL_MIN_LEGA);
  return result;
}

}  // namespace tobra::concepts
