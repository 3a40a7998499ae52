// LQ74A: the income-tax withholding on labour income under the older rule set, with the minimum
// withholding: under "RetMinima" "S" the withholding of the month is read from the concept's own
// rate table (a fixed amount or a percentage less a discount, in tax value units), optionally for
// declarants only; otherwise procedures 1 and 2 as LQ074 computes them, without its detail row,
// side-concept queue, voluntary-pension step and overall cap.
#pragma once

namespace tobra::concepts {

// The calculation procedure of the liquidation policy code "LQ74A": no arguments, no result.
// Reads the current GLO:TAB_C entry, EMP, TNM, the withholding profile PRF, the alias periods
// QALIAS and the run's globals; leaves the withholding in GLO:W_VLR_LIQ (with its base and
// percentage in GLO:MLQBASE and GLO:MLQPRO_BASE) and posts it.
void LQ74A();

}  // namespace tobra::concepts
