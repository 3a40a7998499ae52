// The employee's vacation records that touch the month of the run, as the transport subsidy and
// the generic concept look for the vacation days to value at the variable pay of the period in
// which each vacation was paid (its payment period).
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/dates.h"

namespace tobra::concepts {

// One vacation record of the month: its real leave and return dates and its payment period.
struct MonthVacation {
  rt::Day F_SAL_R = 0;
  rt::Day F_REG_R = 0;
  std::string ANOP, MESP, PRDP;
};

// The current employee's vacation records (VAC) in the order of their year and number, leaving
// out those not in force (VAC:ESTADO below "1"), those that end before the month
// (VAC:F_REG_R < GLO:F_I) and those that start after it (VAC:F_SAL_R > GLO:F_F). The statement
// sent (the employee through FNSQLFMT) is left in `statement`. False when the database refused
// it or a row could not be read: the caller reports the failure and posts nothing from
// `records`, which may hold the rows read before it.
bool monthVacations(std::vector<MonthVacation>& records, std::string& statement);

}  // namespace tobra::concepts
