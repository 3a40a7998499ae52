// LQ027: the court garnishments of the employee (and like withholdings ordered against him). Each
// garnishment is a row of EBE named by the reference number of the concept's novelties; its base
// (a grouping of the run, the other employments, earlier payments of the month or the salary)
// less a non-garnishable part gives the amount, cut by the maxima of all garnishments, netted
// against earlier deductions of the month (a surplus refunded under another concept) and capped
// by the garnishment's remaining balance.
#pragma once

namespace tobra::concepts {

// The calculation procedure of the liquidation policy code "LQ027": no arguments, no result.
void LQ027();

}  // namespace tobra::concepts
