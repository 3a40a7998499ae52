// LQ074: the income-tax withholding on labour income under the current rules. The month's
// ordinary pay, surcharges and extra-legal pay of the employee (the alias employments included)
// make the taxable base, projected to the month; procedure-1 employees are withheld by the
// marginal table kept in tax value units.
#pragma once

namespace tobra::concepts {

// The calculation procedure of the liquidation policy code "LQ074": no arguments, no result.
// Reads the current GLO:TAB_C entry, EMP, TNM, the withholding profile PRF, the alias periods
// QALIAS, the vacation spells and the run's globals; leaves the withholding in GLO:W_VLR_LIQ (with
// its base and effective rate in GLO:MLQBASE and GLO:MLQPRO_BASE) and posts it.
void LQ074();

}  // namespace tobra::concepts
