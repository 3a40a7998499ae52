// LQ67S: the employee's social-security contribution under one concept (one service of the
// employee's enrolment, or an employee grouping): the values reported for it, or the month's
// contribution base (the current period's base, the month's earlier base, vacations, absences
// at the previous base, the integral-salary reduction) handed to the contribution's rate and cap
// steps, less the contributions already deducted in the month.
#pragma once

namespace tobra::concepts {

// The calculation procedure of the liquidation policy code "LQ67S": no arguments, no result.
// Reads the current GLO:TAB_C entry, EMP (and EMPV on agreement payrolls), TNM, VSY, the
// employee's enrolments QESE, the vacation globals and the period's novelties and movements;
// posts its movement when its value is positive. The cost-centre contribution calls it too.
void LQ67S();

}  // namespace tobra::concepts
