// LQ26A: the legal transport subsidy of the period, paid to the employees entitled to it: the
// subsidy of one payroll period from the year's legal value (or a value configured on the
// concept), behind the payment block, the period conditioner with the first liquidation of a new
// employee, the vacation gate and the concept's employee grouping; paid in full while the
// employee's average salary is not above a cap in minimum salaries (or refunding the month's
// payments when it is), or as the full month with the days of the month of hiring.
#pragma once

namespace tobra::concepts {

// The calculation procedure of the liquidation policy code "LQ26A": no arguments, no result.
// Reads the current GLO:TAB_C entry, EMP, TNM, NOM, VSY, the vacation globals, the novelties of
// the period and the employee's movements; posts through its posting step (RCALL, then
// O_MVTLIQ), a payment under another concept, a second subsidy or a refund. The entry's concept
// code and type are its own again when the procedure returns.
void LQ26A();

}  // namespace tobra::concepts
