// The vacation days of a window counted by day type, the extra vacation days of February, and
// the day-31 control of an hour base, as the procedures that measure hours against a 30-day
// month share them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "concepts/common/concept_variables.h"
#include "platform/runtime/dates.h"

namespace tobra::concepts {

// The state of one call of a procedure: the February rule gives its extra days once.
struct VacationDayCount {
  std::int32_t februaryRuleUsed = 0;  // ciclosfebrero#
  std::int32_t februaryDays = 0;      // sumdiasVAC#: the extra days of the last record
};

// MANEJOFEBREROVAC over the vacation record in the VAC buffer: 30 - the last day of February
// when the period starts in February, "RestaDiasVacFeb" of `vars` is neither blank nor "N", the
// payroll's calendar is "C", and the record's spell covers February's last day; only once in
// `state`.
void MANEJOFEBREROVAC(const ConceptVariables& vars, VacationDayCount& state);

// VAC_ESP: adds to `vacationDays` the days of [from, to] of the employee's vacation records (in
// VAC.ANO, VAC.CNS order, with a state) whose day type is `dayType`, leaving day 31 out under a
// commercial calendar, and then each record's February days. False when the records could not
// be read: `statement` holds the statement. `trace` (may be empty) receives one line per record.
bool VAC_ESP(rt::Day from, rt::Day to, std::string_view dayType, bool commercialCalendar,
             const ConceptVariables& vars, VacationDayCount& state, double& vacationDays,
             std::string& statement, const std::function<void(const std::string&)>& trace);

// The vacation days of [from, to] whatever their day type and calendar, with the February
// days as VAC_ESP adds them: whether a date was spent on vacation at all.
bool vacationDaysOn(rt::Day from, rt::Day to, const ConceptVariables& vars,
                    VacationDayCount& state, double& vacationDays, std::string& statement,
                    const std::function<void(const std::string&)>& trace);

// The counts of the 31st for the day-31 control.
struct Day31 {
  bool inPeriod = false;     // the period ends in a month of 31 days and covers its 31st
  double absenceHours = 0;   // O_RSTAUS of the 31st
  double absenceDays = 0;    // those hours / one day's hours; a part day counts 0
  double incapacityDays = 0;
  double vacationDays = 0;
  bool readable = true;      // false: the vacation records could not be read (statement set)
  std::string statement;
  bool worked() const { return inPeriod && readable && !(absenceDays + incapacityDays + vacationDays > 0); }
};

// CTROLDIA31's test: the 31st of the period's last month, when the period covers it, with what
// the employee missed on it; `factor` is the employee's working-day factor. Without hours of a
// day any absence hours lose the day. A vacation on the 31st loses it whatever the 31st's day
// type and the calendar: the vacation count by day type would find no vacation on an ordinary
// day of a type other than the current one, nor on a 31st of the 30-day calendar, and take a
// day of vacation for a day of work.
Day31 day31Worked(double factor, const ConceptVariables& vars, VacationDayCount& state,
                  const std::function<void(const std::string&)>& trace);

}  // namespace tobra::concepts
