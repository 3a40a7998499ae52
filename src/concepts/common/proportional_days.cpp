#include "concepts/common/proportional_days.h"

#include <string>

#include "platform/data/globals.h"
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
  if (GLO.F_FINAL != rt::date(2, lastDay, rt::yearOf(GLO.F_INICIAL))) return 0;
  return 30 - lastDay;
}

SalaryChangeSplit splitAtSalaryChange(double change, rt::Day firstDay, double days,
                                      double hoursADay, double salaryBefore, double salaryFrom) {
  SalaryChangeSplit s;
  if (change <= 0) return s;
  s.daysBefore = change - firstDay;
  if (s.daysBefore <= 0) return s;
  s.applies = true;
  s.hoursBefore = s.daysBefore * hoursADay;
  s.daysFrom = days - s.daysBefore;
  s.hoursFrom = s.daysFrom * hoursADay;
  s.valueBefore = s.hoursBefore * salaryBefore;
  s.valueFrom = s.hoursFrom * salaryFrom;
  return s;
}

double rateTableShare(std::string_view table, double monthlySalary) {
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
