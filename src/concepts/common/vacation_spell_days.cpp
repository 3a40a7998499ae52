#include "concepts/common/vacation_spell_days.h"

namespace tobra::concepts {

double vacationSpellDays(rt::Day leave, rt::Day back, bool commercial) {
  double days = static_cast<double>(back) - leave;
  if (!commercial || days <= 0) return days;
  for (rt::Day d = leave; d < back; ++d)
    if (rt::dayOf(d) == 31) days -= 1;
  return days;
}

}  // namespace tobra::concepts
