// The days of a vacation spell as the basic salary's month counts them, for the vacation
// procedures that count a spell from its leave to its return.
#pragma once

#include "platform/runtime/dates.h"

namespace tobra::concepts {

// The vacation days from `leave` to the day before `back` (the first day back at work). Under
// the commercial calendar (`commercial`: 30-day months) the spell counts the days of the 30-day
// months the basic salary pays around it:
//  - a 31st is no day of the month, for the basic salary as for the vacation: a 31st inside the
//    spell is not a vacation day, or a spell 20 March - 9 April would pay 21 days where the two
//    30-day months give it 20 (and March and April then 61);
//  - with `completeFebruary`, the days that complete February to 30 belong to the spell when
//    February's last day is one of its days (februaryCompletionDays), unless the payroll's basic
//    salary pays them itself (basicSalaryCompletesFebruary): the basic salary pays the 30-day
//    February's days before the leave and none after its last day, so the 29th and 30th are the
//    spell's or paid by no one (a spell 23 February - 13 March would pay 19 days where February
//    and March of 30 days give it 21). A procedure with a February rule of its own passes false.
// A spell that does not end after it starts counts back - leave.
double vacationSpellDays(rt::Day leave, rt::Day back, bool commercial, bool completeFebruary);

// The days that complete February to 30 for a spell from `leave` to the day before `back`:
// 30 less February's last day (2, or 1 in a leap year) for every February whose last day is a
// day of the spell; 0 for a spell that holds none.
int februaryCompletionDays(rt::Day leave, rt::Day back);

// Whether the run's payroll pays the days that complete February of a vacation with its basic
// salary: a concept of LQ001 in the run's concept table whose "PagaDiasFeb" is "P" (February's
// last day inside the vacation). Those days are then the basic salary's, paid once.
bool basicSalaryCompletesFebruary();

}  // namespace tobra::concepts
