// The pay factor of an employee's working-day code.
#pragma once

#include "platform/veks/call_log.h"

namespace tobra::veks {

// The share of a full working time the employee works: for the part-time code "P" (trimmed,
// without regard to case) EMP:N_HRS_P / (TNM:HRS_DIA x TNM:DIAS_P) when the hours of the period
// and that divisor are positive; 1 in every other case. Never 0: callers multiply and divide by
// it.
double O_FACTOR(TextArg workingDay);

}  // namespace tobra::veks
