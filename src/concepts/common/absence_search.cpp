/*
 * Sums an employee's missed days over a date window, one pass per day class, by adding library
 * counts into totals the caller owns. Nothing is reset here, so earlier totals carry over.
 */
#include "concepts/common/absence_search.h"

#include <cstddef>

#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/absences.h"
#include "platform/veks/vacation.h"

namespace tobra::concepts {

bool countByDayClass(std::string_view classes, bool absences, bool incapacities, bool vacations,
                     rt::Day from, rt::Day to, AbsenceCounts& counts, std::string& lastClass) {
  const bool hoursOfADay = TNM.HRS_DIA > 0 && rt::isFiniteNumber(TNM.HRS_DIA);
  // A class given twice is counted twice: "11" doubles class 1. When no character is left after
  // trimming, lastClass keeps its previous value.
  for (const char c : rt::trim(classes)) {
    if (c == ' ') continue;
    lastClass = std::string(1, c);
    if (absences && hoursOfADay)
      counts.absenceDays +=
          rt::decDiv(veks::O_RSTAUS(EMP.EMPLEADO, from, to, lastClass, " ", " "), TNM.HRS_DIA);
    if (incapacities) counts.incapacityDays += veks::O_RSTINC(EMP.EMPLEADO, from, to, lastClass);
    if (!vacations) continue;
    if (GLO.W_VAC == 9)
      veks::forEachSpell([&](std::size_t, const veks::GLOQVAC_Entry&) {
        counts.vacationDays += veks::O_RSTVAC(EMP.EMPLEADO, from, to, lastClass);
      });
    else
      counts.vacationDays += veks::O_RSTVAC(EMP.EMPLEADO, from, to, lastClass);
  }
  // Also true when absences were not requested, whatever TNM.HRS_DIA holds.
  return !absences || hoursOfADay;
}

}  // namespace tobra::concepts
