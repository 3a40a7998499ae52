// The days of a vacation spell as the basic salary's month counts them, for the vacation
// procedures that count a spell from its leave to its return.
#pragma once

#include "platform/runtime/dates.h"

namespace tobra::concepts {

// The vacation days from `leave` to the day before `back` (the first day back at work). Under
// the commercial calendar (`commercial`: 30-day months) a 31st is no day of the month, for the
// basic salary as for the vacation: a 31st inside the spell is not a vacation day, or a spell
// 20 March - 9 April would pay 21 days where the two 30-day months give it 20 (and March and
// April then 61). A spell that does not end after it starts counts back - leave.
double vacationSpellDays(rt::Day leave, rt::Day back, bool commercial);

}  // namespace tobra::concepts
