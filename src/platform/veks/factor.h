// The pay factor of an employee's working-day code.
#pragma once

#include "platform/runtime/dates.h"
#include "platform/veks/call_log.h"

namespace tobra::veks {

// The share of a full working time the employee works: for the part-time code "P" (trimmed,
// without regard to case) EMP:N_HRS_P / (TNM:HRS_DIA x TNM:DIAS_P) when the hours of the period
// and that divisor are positive; 1 in every other case. Never 0: callers multiply and divide by
// it.
double O_FACTOR(TextArg workingDay);

// The same at `date`: for the code "P" the part-time hours are those of the employee's salary
// history row in force on that date (HSL:N_HRS_P of the latest row dated on or before it; of
// two rows of one date the later one). Without such a row, or with no hours in it, the factor
// is O_FACTOR's. A failed read of the salary history is traced and counted (readFailures()):
// its caller posts nothing from it.
double O_FACTOR_HSL(TextArg workingDay, rt::Day date);

}  // namespace tobra::veks
