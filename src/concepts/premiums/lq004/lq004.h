// LQ004, the bonus by system variable or union relation, for employees without an integral
// salary in the periods a conditioner selects: premium days of the payroll class at a basic or
// average daily salary, in proportion to seniority below a year of the system variable's days;
// or, by union relation, days to pay in proportion to the counted days; optionally reliquidated
// against what the accumulations show already paid.
#pragma once

namespace tobra::concepts {

void LQ004();

}  // namespace tobra::concepts
