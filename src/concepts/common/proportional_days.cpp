/*
 * Holds the day, hour and rate arithmetic behind proportional postings, as independent functions
 * that the caller combines. Some work on their arguments alone; others also read the run's dates
 * from GLO and MOD, so these must be set first. Rate shares come back through TIM, and the
 * employee's organisation is copied from EMP to GLO.
 */
#include "concepts/common/proportional_days.h"

#include <string>

#include "platform/data/globals.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/rates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/calendar.h"
#include "platform/veks/rates.h"

namespace tobra::concepts {

std::int32_t februaryCompletionDays(std::string_view pagaDiasFeb, std::string_view calendar) {
  if (rt::monthOf(GLO.F_INICIAL) != 2) return 0;
  const std::string paga = rt::code(pagaDiasFeb);
  if (paga.empty() || paga == "N") return 0;
  if (rt::code(calendar) != "C") return 0;
  const std::int32_t lastDay = veks::O_LASTDAY(GLO.F_INICIAL);
  // Only a run ending exactly on the last day is completed: ending on 28 February of a common year
  // gives 2, ending on the 15th gives 0.
  if (GLO.F_FINAL != rt::date(2, lastDay, rt::yearOf(GLO.F_INICIAL))) return 0;
  return 30 - lastDay;
}

double periodShareDays(rt::Day first, rt::Day last, double counted, double periodDays) {
  const bool runKnown = MOD.RUNSTART > 0 && MOD.FFINTEM > 0;
  // Tested before the cap and the floor, so a full stay returns periodDays even when the calendar
  // counted fewer days, such as 28 against 30.
  if (runKnown && periodDays > 0 && first <= MOD.RUNSTART && last >= MOD.FFINTEM)
    return periodDays;
  double days = counted;
  if (periodDays > 0 && days > periodDays) days = periodDays;
  // The floor comes last, so a count of 0 still yields 1.
  return days < 1 ? 1 : days;
}

std::int32_t commercialDaysOfStay(rt::Day first, rt::Day last) {
  std::int32_t days = veks::commercialStayDays(first, last);
  const int lastOfFebruary = rt::lastDayOfMonth(2, rt::yearOf(last));
  // Takes the completion off again: a stay counted as 30 that ends on 28 February becomes 28. The
  // test for days above 0 keeps an empty stay from going negative.
  if (days > 0 && rt::monthOf(last) == 2 && rt::dayOf(last) == lastOfFebruary)
    days -= 30 - lastOfFebruary;
  return days;
}

SalaryChangeSplit splitAtSalaryChange(double change, rt::Day firstDay, double days,
                                      double hoursADay, double salaryBefore, double salaryFrom) {
  SalaryChangeSplit s;
  if (change <= 0) return s;
  s.daysBefore = change - firstDay;
  // A change on the first day leaves no days at the former salary, so the split does not apply.
  if (s.daysBefore <= 0) return s;
  s.applies = true;
  s.hoursBefore = s.daysBefore * hoursADay;
  // The remainder of the counted days, not a date difference, so both parts add up to `days`: with
  // 30 days and a change 10 days in, 10 and 20.
  s.daysFrom = days - s.daysBefore;
  s.hoursFrom = s.daysFrom * hoursADay;
  s.valueBefore = s.hoursBefore * salaryBefore;
  s.valueFrom = s.hoursFrom * salaryFrom;
  return s;
}

double rateTableShare(std::string_view table, double monthlySalary) {
  // The call must come first because it fills TIM; a value of 8 there becomes 0.08.
  if (veks::O_TABIMP(rt::trim(table), monthlySalary) == 0) return 0;
  return rt::finiteOrZero(TIM.VAR_IMP_01 / 100);
}

void takeEmployeeOrganisation(bool costCentre) {
  GLO.TAB_N.AREA = EMP.AREA.raw();
  GLO.TAB_N.DPTO = EMP.DPTO.raw();
  GLO.TAB_N.SUBGRUPO = EMP.SUBGRUPO.raw();
  if (!costCentre) return;
  GLO.TAB_N.CCOSTO = EMP.CCOSTO.raw();
  GLO.W_CCOSTO = EMP.CCOSTO.raw();
}

}  // namespace tobra::concepts
