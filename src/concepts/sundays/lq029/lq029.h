// LQ029: a concept that pays the rest days of one day type (Sundays, holidays or any type the
// concept names) by days: the days of the type in the period less those lost to absence,
// incapacity and, for Sundays, an unjustified absence, times the hours of a working day, at an
// hourly salary drawn from concept groupings of the run; values and hours reported for the
// concept take precedence as its handling code says.
#pragma once

namespace tobra::concepts {

// The calculation procedure of the liquidation policy code "LQ029": no arguments, no result.
// Reads the current GLO:TAB_C entry, EMP, TNM, VSY, the vacation globals and spells and the
// run's movements; posts through the posting step (RCALL, then O_MVTLIQ) and adds the hours it
// posts to GLO:HORAS_DFS. GLO:F_FINAL is as it was on every return.
void LQ029();

}  // namespace tobra::concepts
