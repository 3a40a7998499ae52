// LQ003: a concept whose amounts are reported as novelties of the period (fixed amounts, loan and
// credit instalments, savings, bonuses, allowances). Its novelty entries are valued, gathered into
// postings by reference, instalment and cost centre, and each posting passes the controls the
// concept switches on (the allowance type's conditioner, the vacation restriction, the proportion
// to a grouping's hours, the integral-salary split, the allowance balance) and is made
// proportional to the days the employee belonged to the period.
#pragma once

namespace tobra::concepts {

// The calculation procedure of the liquidation policy code "LQ003": no arguments, no result.
// Reads the current GLO:TAB_C entry and the employee's novelty table GLO:TAB_N (its only source:
// it neither asks for reported values nor starts from GLO:W_VLR_P); posts through its own posting
// controller. GLO:W_F_CAMBIO is as it was on return, and the entry's policy code is "LQ003".
void LQ003();

}  // namespace tobra::concepts
