/*
 * Counts a vacation spell as calendar days, then under the commercial calendar takes out each 31st
 * and adds the days February lacks to reach 30, unless the basic salary already pays them.
 */
#include "concepts/common/vacation_spell_days.h"

#include "concepts/common/concept_variables.h"
#include "platform/data/globals.h"
#include "platform/runtime/text.h"

namespace tobra::concepts {

double vacationSpellDays(rt::Day leave, rt::Day back, bool commercial, bool completeFebruary) {
  double days = static_cast<double>(back) - leave;
  if (!commercial || days <= 0) return days;
  for (rt::Day d = leave; d < back; ++d)
    if (rt::dayOf(d) == 31) days -= 1;
  if (completeFebruary) {
    const int february = februaryCompletionDays(leave, back);
    if (february > 0 && !basicSalaryCompletesFebruary()) days += february;
  }
  return days;
}

int februaryCompletionDays(rt::Day leave, rt::Day back) {
  if (back <= leave) return 0;
  int days = 0;
  // `back` is a working day, so a return on 1 January does not bring in the new year.
  for (int year = rt::yearOf(leave); year <= rt::yearOf(back - 1); ++year) {
    const int last = rt::lastDayOfMonth(2, year);
    const rt::Day february = rt::date(2, last, year);
    // Leaving on 20 February and returning on 1 March of a 28-day February adds 2; returning on
    // the 28th adds nothing.
    if (leave <= february && february < back) days += 30 - last;
  }
  return days;
}

bool basicSalaryCompletesFebruary() {
  for (const TBC_Entry& e : GLO.TAB_C.entries())
    if (rt::eqCode(e.Pol_Period.raw(), "LQ001") &&
        ConceptVariables(rt::trim(e.Concepto.raw())).code("PagaDiasFeb") == "P")
      return true;
  return false;
}

}  // namespace tobra::concepts
