// The employee's own seniority date, for a procedure that counts his years of service.
#pragma once

#include "platform/data/module_values.h"
#include "platform/data/tables/emp.h"

namespace tobra::concepts {

// EMP:F_ANTIGUEDAD, or, in a first liquidation that pays from the hire while the seniority date
// recognised is earlier, that recognised date (the record holds the first day paid meanwhile).
inline Day ownSeniority() {
  return MOD.SENIORITYMOVED != 0 ? MOD.SENIORITY : static_cast<Day>(EMP.F_ANTIGUEDAD);
}

}  // namespace tobra::concepts
