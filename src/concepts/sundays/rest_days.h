// What the two rest-day procedures (LQ029, rest days of one type by days; LQ29N, Sundays and
// holidays by days) do the same way: the period end they count to, the Sunday lost to an
// unjustified absence, the days of a type between a period end and a late vacation leave, and
// the vacation days of a type over the employee's spells, and the absence hours of a count as
// days. Each procedure keeps its own gates,
// counts and posting; only these identical steps live here.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/runtime/dates.h"

namespace tobra::concepts {

// The stay of a rest-day call: the days of the period the employee belongs to the company.
// GLO:F_INICIAL and GLO:F_FINAL as found are kept and written back when the call ends, whatever
// path it takes.
// - The end: in a run whose period end GLO:FFINTEM falls in February the call counts up to that
//   end (GLO:F_FINAL and the last day of the subtractions both set to it for the whole call), but
//   never past GLO:F_FINAL as found: the run's retirement control has already moved it to the
//   retirement date, and FFINTEM, set once per run, would give back the days after it.
//   Otherwise the last day of the subtractions is GLO:F_FINAL.
// - The start: an employee hired inside the period (EMP:F_INGRESO after GLO:F_INICIAL) counts
//   from the hiring, so no rest day before it is paid. The procedures' own Parts give no hire
//   guard (the day-type procedure has one); a Sunday or holiday before the hiring paid as a rest
//   day is paying a day of no stay, so both procedures take it here.
class RestDayPeriod {
 public:
  RestDayPeriod();
  ~RestDayPeriod();
  RestDayPeriod(const RestDayPeriod&) = delete;
  RestDayPeriod& operator=(const RestDayPeriod&) = delete;

  rt::Day found() const { return found_; }          // GLO:F_FINAL at entry (GLOFINAL$)
  rt::Day lastDay() const { return lastDay_; }      // LOC:F_FINT

 private:
  rt::Day foundStart_ = 0;
  rt::Day found_ = 0;
  rt::Day lastDay_ = 0;
};

// The values and hours reported for the concept in the period (O_NOVREP) and those carried in
// (GLO:W_VLR_P, GLO:W_HRS_P) as the starting result: a carried-in value greater than 0 sets
// GLO:W_VLR_LIQ and GLO:W_HRS_LIQ, and what was reported is added to them.
struct ReportedValues {
  std::int32_t count = 0;  // w_Rep#: values reported for the concept
  double value = 0;        // S$: reported plus carried-in value
  double hours = 0;        // H$: reported plus carried-in hours
};
ReportedValues takeReportedValues(std::string_view conceptCode);

// True when the employee is away on vacation for the whole period: `marksAway` tests the
// vacation globals once, or, with several spells (GLO:W_VAC 9), once per spell loaded into them,
// and then every spell must be marked. GLO:W_VAC is 9 again after the walk, the two dates stay
// the last spell's.
bool awayForThePeriod(const std::function<bool()>& marksAway);

// True when the Sunday of the period is lost to an absence: an ordinary day (VSY:CLASE_DIA) of
// `from`..`to` carries absence hours of a type that loses the rest day. The library answers for
// a span as a walk of its days would (the first day that loses the Sunday ends the walk), so the
// span is asked once. At most one Sunday is lost this way per call.
bool sundayLost(rt::Day from, rt::Day to);

// The absence hours of a count as days of `hoursOfDay` hours. A day of no hours (no hours a
// day, or a working-day factor of 0) has no days to lose: 0, with a row that says so whatever
// the trace settings when there were hours to divide.
double absenceHoursAsDays(double hours, double hoursOfDay, std::string_view procedure,
                          std::string_view conceptCode);

// The days of `from`..`to` whose day type (O_TOMTIP) is `dayType`, compared trimmed and in upper
// case; 0 for a blank type or an empty window. The days between the period end and a vacation
// leave after it, which the vacation pays no more and the period no longer covers.
std::int32_t daysOfTypeBetween(rt::Day from, rt::Day to, std::string_view dayType);

// The vacation days of `dayType` in GLO:F_INICIAL..`lastDay` (O_RSTVAC). With several spells
// (GLO:W_VAC 9) the sum of each spell's days, each spell's dates and state loaded into the
// vacation globals before its call; GLO:W_VAC is 9 again afterwards and the two dates keep the
// last spell's.
double vacationDaysOfType(rt::Day lastDay, std::string_view dayType);

}  // namespace tobra::concepts
