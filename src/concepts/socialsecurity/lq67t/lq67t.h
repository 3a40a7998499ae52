// LQ67T: a social-security contribution on a base projected to the whole month. The period's
// pay, the month's earlier pay, the month's vacation and the days still to work make the month's
// base; the rate table gives the month's contribution, less what the month already deducted;
// a month's cap from a system variable limits the base; a negative result is a refund.
#pragma once

namespace tobra::concepts {

// The calculation procedure of the liquidation policy code "LQ67T": no arguments, no result.
// Reads the current GLO:TAB_C entry, EMP, TNM, NOM, VSY, the employee's enrolments (ESE), vacation
// records (VAC) and groupings (OGR), the run's movements and earlier liquidations; posts its
// movement (a refund under another concept) when its value is positive.
void LQ67T();

}  // namespace tobra::concepts
