// LQ030: a concept paid as hours of chosen day types of the period (Sundays, holidays, any day
// type of the calendar), less the days lost to absence, incapacity, vacation, substitution by
// other concepts or a week not worked, valued at an hourly salary; or holidays paid from a
// Sunday's postings; or Sundays paid from the week's labour, one movement per cost centre.
#pragma once

namespace tobra::concepts {

// The calculation procedure of the liquidation policy code "LQ030": no arguments, no result.
// Reads the current GLO:TAB_C entry, EMP (EMPV on agreement payrolls), TNM, NOM, CPR, VSY, the
// salary and vacation globals, the novelties of the period and the run's Sundays (QDOMINGO);
// posts through the posting step (RCALL, then O_MVTLIQ) or writes its movement rows itself (the
// labour and holiday modes), adding what it posts to GLO:W_T_DEV, GLO:QMLQ and GLO:HORAS_DFS.
void LQ030();

}  // namespace tobra::concepts
