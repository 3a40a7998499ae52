// LQ010: a concept paid from the employee's benefit template. The template in force (named by the
// salary-history row for flexible salary and indicator pay, else the employee's last template)
// holds one row per concept; an indicated row pays its value for the period (whole, or spread
// over the periods of the month), split at a salary change inside the period between the row of
// the template before the change and the current one. Reported values may replace, scale or add
// to it; the value is posted through the vacation restriction, with the extra day 31 of a month
// in which the employee leaves on vacation.
#pragma once

namespace tobra::concepts {

// The calculation procedure of the liquidation policy code "LQ010": no arguments, no result.
void LQ010();

}  // namespace tobra::concepts
