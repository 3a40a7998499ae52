// LQ001: the basic (ordinary) salary. The hours of the period, less the hours not worked, paid at
// the employee's hourly salary and split at a salary change inside the period; posted through the
// procedure's own posting chain (never through the restriction layer).
#pragma once

namespace tobra::concepts {

// The calculation procedure of the liquidation policy code "LQ001": no arguments, no result.
// Reads the current GLO:TAB_C entry, EMP (and EMPV on agreement payrolls), TNM, NOM, CPR, VSY, the
// salary and vacation globals and the novelties of the period; leaves its results as posted
// movements, GLO:HORAS_BAS and GLO:MLQBASE.
void LQ001();

}  // namespace tobra::concepts
