// LQ29N: a concept that pays the Sundays and holidays of the period by days: the days of a
// Sunday type and of a holiday type less the days the employee lost (absence, incapacity, a lost
// Sunday, vacation, days after a retirement), times the hours of a working day and an hourly
// salary (the current one or an average of the run), scaled by the concept's factors; values
// reported for the concept take precedence as its handling code says. The result may be cut by
// the hours of another grouping and made proportional before it is posted.
#pragma once

namespace tobra::concepts {

// The calculation procedure of the liquidation policy code "LQ29N": no arguments, no result.
// Reads the current GLO:TAB_C entry, EMP, TNM, VSY, the vacation globals and spells and the
// run's movements; posts through the posting step (RCALL, then O_MVTLIQ) and adds the hours it
// posts to GLO:HORAS_DFS. GLO:F_FINAL is as it was on every return.
void LQ29N();

}  // namespace tobra::concepts
