// The payroll calendars (CPR rows) as the restriction procedures search them: each statement's
// rows are read once per run through the layer's own record and kept, so the thread's CPR buffer
// keeps the run's period for the conditioners and concepts after it, and thousands of employees
// searching one payroll's calendar cost one read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/data/tables/settings.h"

namespace tobra::restriction {

// The statement of a payroll's whole calendar in year, month and period order:
// "SELECT * FROM CPR  WHERE CPR.TIPO_NOM = '…' AND CPR.CLASE_NOM = '…' ORDER BY …", every value
// quoted by FNSQLFMT.
std::string payrollCalendarStatement(std::string_view type, std::string_view payrollClass);

// The rows of `statement` on CPR, in its order, kept for the rest of the run (dropped with the
// run caches). nullptr when the statement fails; a failure is not kept, and the caller reports
// it (the data library's error text and file error are those of the failure).
const std::vector<CPR_Record>* calendarRows(const std::string& statement);

// The row of one period (year, month and period compared trimmed, without regard to case) of a
// payroll's calendar; nullptr when the calendar has no such period or could not be read (then
// `failed` is set).
const CPR_Record* calendarPeriod(std::string_view type, std::string_view payrollClass,
                                 std::string_view year, std::string_view month,
                                 std::string_view period, bool& failed);

}  // namespace tobra::restriction
