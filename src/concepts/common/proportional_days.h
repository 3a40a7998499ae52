// The rules the hours-based and the reported-value concepts share when they make a posting
// proportional to the days of the period: the February completion of the commercial calendar,
// the repricing of the days at a salary change, and the share of the monthly salary a rate table
// gives.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/runtime/dates.h"

namespace tobra::concepts {

// The days that complete February to 30 under the commercial calendar: 30 - the last day of
// February (2 in a common year, 1 in a leap year) when the run period starts in February and ends
// on its last day, the concept's switch `pagaDiasFeb` ("PagaDiasFeb") is neither blank nor "N"
// and `calendar` ("TipCld") is "C" (both trimmed, upper case); otherwise 0.
std::int32_t februaryCompletionDays(std::string_view pagaDiasFeb, std::string_view calendar);

// The days a proportion of the run's period counts for a stay from `first` to `last`:
// `counted`, the days as the caller's calendar counts them, over a period of `periodDays` days.
// A stay from the run's first day to its last is the whole period, whatever the calendar counts
// (a 31-day month, a 16-31 half-month, a February); no stay counts more than the period, nor
// less than one day. The run's period is the one the driver kept (MOD.RUNSTART, MOD.FFINTEM);
// before the driver kept one, only the cap applies.
double periodShareDays(rt::Day first, rt::Day last, double counted, double periodDays);

// The days of a stay on the 30-day month (the 31st stands for the 30th) without the days that
// complete February: a stay to February's last day counts its calendar days, and the February
// rule ("PagaDiasFeb") decides whether the month is completed.
std::int32_t commercialDaysOfStay(rt::Day first, rt::Day last);

// The days of a stretch repriced at a salary change inside it: the days before the change at the
// former hourly salary, the rest of the stretch's days at the current one, each day of
// `hoursADay` hours.
struct SalaryChangeSplit {
  bool applies = false;  // false: no change after the stretch's first day (the value stands)
  double daysBefore = 0, daysFrom = 0;
  double hoursBefore = 0, hoursFrom = 0;
  double valueBefore = 0, valueFrom = 0;
  double value() const { return valueBefore + valueFrom; }
  double hours() const { return hoursBefore + hoursFrom; }
};
// `change` is the change date (0 or less: none), `firstDay` the stretch's first day and `days`
// its days counted; `salaryBefore` and `salaryFrom` the hourly salaries before and from it.
SalaryChangeSplit splitAtSalaryChange(double change, rt::Day firstDay, double days,
                                      double hoursADay, double salaryBefore, double salaryFrom);

// The share of the monthly salary `monthlySalary` that the rate table `table` gives: the first
// value of the row covering it (O_TABIMP, left in TIM), read as a percentage; 0 without a row.
double rateTableShare(std::string_view table, double monthlySalary);

// A proportioned posting carries the employee's organisation: his area, department and subgroup
// into the novelty buffer, and with `costCentre` his cost centre into the buffer and the
// posting's GLO:W_CCOSTO.
void takeEmployeeOrganisation(bool costCentre);

}  // namespace tobra::concepts
