/*
 * Turns one day's absence, incapacity and vacation into a single figure in hours. The letters
 * select which library counts run, the rule for the 31st may then cancel the vacation, and the sum
 * comes last.
 */
#include "concepts/common/absence_time.h"

#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/runtime/text.h"
#include "platform/veks/absences.h"
#include "platform/veks/vacation.h"

namespace tobra::concepts {

AbsenceTimeOfDay absenceTimeOfDay(rt::Day day, const std::string& dayType,
                                  std::string_view kinds, std::string_view ver31Vac,
                                  double hoursOfDay) {
  const std::string letters = rt::upper(rt::trim(kinds));
  const bool all = letters.find('T') != std::string::npos;
  const bool absences = all || letters.find('A') != std::string::npos;
  const bool incapacities = all || letters.find('I') != std::string::npos;
  const bool vacations = all || letters.find('V') != std::string::npos;
  AbsenceTimeOfDay t;
  if (absences) t.absenceHours = veks::O_RSTAUS(EMP.EMPLEADO, day, day, dayType, " ", " ");
  if (incapacities) t.incapacityDays = veks::O_RSTINC(EMP.EMPLEADO, day, day, dayType);
  if (vacations) {
    if (GLO.W_VAC == 9) {
      veks::forEachSpell([&](std::size_t, const veks::GLOQVAC_Entry&) {
        t.vacationDays += veks::O_RSTVAC(EMP.EMPLEADO, day, day, dayType);
      });
    } else {
      t.vacationDays = veks::O_RSTVAC(EMP.EMPLEADO, day, day, dayType);
    }
  }
  // Has to come before the sum below, or the cancelled vacation day would still add its hours.
  if (rt::upper(rt::trim(ver31Vac)) == "S" && rt::dayOf(day) == 31 && day != GLO.F_SAL_R)
    t.vacationDays = 0;
  // Days are multiplied by hoursOfDay, while absences already come in hours: with 8, one
  // incapacity day and 2 absence hours give 10.
  if (incapacities) t.hours += t.incapacityDays * hoursOfDay;
  if (absences) t.hours += t.absenceHours;
  if (vacations) t.hours += t.vacationDays * hoursOfDay;
  return t;
}

}  // namespace tobra::concepts
