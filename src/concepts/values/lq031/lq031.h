// LQ031: a concept's value for the period, or per day, paid for the days the employee really
// belonged to the period (less absence, incapacity and vacation days and the days before the
// hire), for the employees of (or outside) one employee grouping; or a daily salary times the
// days of a period variable; or the previous month's earnings of a concept grouping.
#pragma once

namespace tobra::concepts {

// The calculation procedure of the liquidation policy code "LQ031": no arguments, no result.
// Reads the current GLO:TAB_C entry, EMP, TNM, VSY, OGR, the employee's absences, incapacities
// and vacation spells and the period variables; posts through the posting step.
void LQ031();

}  // namespace tobra::concepts
