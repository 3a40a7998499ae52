// The month of a period's end as a date window, as the transport subsidy and the employee
// procedures search a month for absences.
#pragma once

#include <functional>
#include <string>

#include "platform/runtime/dates.h"

namespace tobra::concepts {

struct DayWindow {
  rt::Day from = 0;
  rt::Day to = 0;
};

// MES_: the month of GLO:F_FINAL, from its first day to its 30th, or to its last day in
// February (O_LASTDAY): a commercial month.
DayWindow MES_();

// The payroll periods of `periodDays` days (TNM:DIAS_P, not 0) that the run's month GLO:F_I ..
// GLO:F_F holds, as a whole number: a fixed monthly value spread over the month is paid in
// whole shares, the same in every period of the month, whatever days the month has. The count is
// rounded to the nearest whole number, at least 1: February (28 days) holds 2 fortnights and one
// month, a 31-day month 2 fortnights and one month (cut down instead, February would pay the
// whole month's value in each of its fortnights).
double wholePeriodsInMonth(double periodDays);

// PERIODO: the first day of the latest period of the employee's payroll type and class whose
// calendar state is not blank (in the order year, month, period), by the statement it leaves in
// `statement`; `start` is left as it was when there is none. False when the statement failed
// (the caller reports it; `start` may hold a row read before the failure).
bool PERIODO(rt::Day& start, std::string& statement);

// The last day of the month before the month of `d` (January goes back to December of the year
// before), as O_LASTDAY gives it; under the commercial calendar a 31st is the 30th (February
// keeps its 28th or 29th). The end of the average windows of the vacation procedures.
rt::Day endOfMonthBefore(rt::Day d, bool commercial);

// The end of an average window kept to the closed periods ("UltPerCer" "S", "P"): the last
// closed period of the run's payroll ending on or before `upTo` (O_PRDULT). A calendar that has
// closed no period up to then has no such date, and a window end of 0 would be the run period's
// end, averaging the run itself: the window ends on `upTo` instead, and never inside the run's
// own period (the run is not closed yet), at the latest the day before it. `trace` (may be
// empty) receives the line that says so.
rt::Day lastClosedPeriodEnd(rt::Day upTo, const std::function<void(const std::string&)>& trace);

}  // namespace tobra::concepts
