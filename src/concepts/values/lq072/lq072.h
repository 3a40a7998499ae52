// LQ072: the hours of a concept's novelties at the hourly salary times the concept's factor,
// split at a salary change, plus the values reported with them; and, for an employee who
// replaces another (REE), the difference of the replacement's hourly rate under "Campo_1".
#pragma once

namespace tobra::concepts {

// The calculation procedure of the liquidation policy code "LQ072": no arguments, no result.
// Reads the current GLO:TAB_C entry, the employee's novelties GLO:TAB_N, his replacements REE,
// EMP, TNM, VSY and the salary registers of the route; posts the concept and the replacement
// difference through the posting step.
void LQ072();

}  // namespace tobra::concepts
