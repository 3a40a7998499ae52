// LQ67C: a social-security contribution split by cost centre. Each cost centre that the
// employee's novelties of the contribution's base grouping carry gets its own movement: the rate
// of the concept's rate table on the base that the employee's movements of the period under that
// centre make. Without such a centre the standard contribution liquidates the concept.
#pragma once

namespace tobra::concepts {

// The calculation procedure of the liquidation policy code "LQ67C": no arguments, no result.
// Reads the current GLO:TAB_C entry, EMP, the employee's enrolments QESE, his novelties GLO:TAB_N,
// the grouping members GLO:QCAD, his movements of the period (MLQ) and the rate table; posts one
// movement per cost centre (GLO:W_CCOSTO), or hands the concept to the procedure of "LQ67S".
void LQ67C();

}  // namespace tobra::concepts
