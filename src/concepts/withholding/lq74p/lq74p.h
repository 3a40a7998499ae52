// LQ74P: the income-tax withholding on an annual basis, in the form used for Panama. The
// earnings of the tax year are gathered (paid so far, projected to the end of the year, earned
// with other employers), the personal deductions and the profit-sharing are taken off, the
// annual tax is read from a bracket of the tax table, and what is still owed is spread over the
// periods that remain.
#pragma once

namespace tobra::concepts {

// The calculation procedure of the liquidation policy code "LQ74P": no arguments, no result.
// Reads the current GLO:TAB_C entry, EMP, TNM, NOM, the alias periods QALIAS, the vacation
// spells, the re-hiring history EMR and the tax table TIM; leaves the withholding of the period
// in GLO:W_VLR_LIQ (the taxable base in GLO:MLQBASE on the bracket path) and posts it when it is
// greater than 0. Writes no detail row and no side concept.
void LQ74P();

}  // namespace tobra::concepts
