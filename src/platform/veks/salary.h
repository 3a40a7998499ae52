// Salary history of the employee: the salary row in force for the period, the salary change
// inside the period, the value per hour of the employee's benefit-template subjects and the
// flexible-salary amount of the period.
//
// The current employee is the thread's `EMP` buffer; the period is GLO:F_INICIAL..GLO:F_FINAL as
// it stands at the call. The salary-history rows are read from the database at each call (a
// route reads them once per employee).
#pragma once

#include <cstdint>

#include "platform/runtime/dates.h"
#include "platform/veks/call_log.h"

namespace tobra::veks {

// Puts the employee's salary-history row for the period into the thread's `HSL` buffer: the row
// with the latest F_AUMENTO on or before GLO:F_FINAL (equal dates: the highest CNSHSL); when
// there is none, the row numbered EMP:CNSHSL. 0 when a row was put in the buffer; 1 when there
// is none or it cannot be read (traced), and then the buffer is left as it was.
std::uint8_t O_CNSHSL();

// Salary factor of a salary record. The payroll database holds no table of pay structures for
// it to read (the salary history's CNSEMD and TPSALARIO name none that the system describes), so
// every salary record pays its salary whole: 1.0 for every type. It never answers 0 (the callers
// divide and multiply by it) and writes no global (the route sets GLO:HSLFCT from it).
double O_FCTHSL(TextArg employee, TextArg payStructure, TextArg salaryType);

// The salary change inside [from, to]: the latest HSL:F_AUMENTO of the employee with
// from < F_AUMENTO <= to that has a row dated before it (a change on the first day is not a
// change inside the period; with several changes only the last one splits the period). The
// first row of the history is the salary the employee started at, not a change, even when it
// is dated inside the period (on the hiring date): there is no earlier salary to change from.
// Found: the date, also left in GLO:W_F_CAMBIO, and GLO:W_SALH_ANT := salary of the row in force
// the day before the change / (TNM:DIAS_P x TNM:HRS_DIA), 0 when that divisor is not positive.
// None (or a failed read, traced): 0, GLO:W_F_CAMBIO := 0, GLO:W_SALH_ANT := GLO:W_SALH_ACT.
// Reads with its own cursor: the `HSL` buffer stays on the row O_CNSHSL positioned.
std::int32_t O_CHGSAL(rt::Day from, rt::Day to);
// The first day of the current employee's salary history (EMP:EMPLEADO): the earliest date of his
// salary-history rows; 0 when he has none with a date, or when they cannot be read.
rt::Day firstSalaryDay();

// Value per hour of the employee's subjects of a grouping: the sum over the EMPC rows of the
// employee and template `templateKey` whose concept is a member of `grouping` of
// EMPC:VALOR x sign x percentage / 100. A blank grouping, or one without members, gives 0. The
// salary type is logged only.
double O_SALEMPM(TextArg employee, TextArg templateKey, TextArg salaryType, TextArg grouping);

// Flexible-salary amount of the employee for the period: the same sum over the EMPC rows of the
// employee and flexible template `templateKey` (HSL:CNSEMPB) whose concept is a member of
// `grouping`, each row's EMPC:VALOR (the amount of one whole period) x sign x percentage / 100.
// A blank grouping, or one without members, gives 0; rows that cannot be read give 0 (traced and
// counted, so no money is posted from it). The salary type is logged only.
double O_SALEMPC(TextArg employee, TextArg templateKey, TextArg salaryType, TextArg grouping);

}  // namespace tobra::veks
