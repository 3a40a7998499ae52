// The absence time of one day for a novelty that is reduced by it: the employee's hours of
// absence, and his days of incapacity and of vacation turned into hours, each kind as the
// concept's letters name it ("A", "I", "V", "T" for all three, each kind counted once however
// many of its letters are given).
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/dates.h"

namespace tobra::concepts {

struct AbsenceTimeOfDay {
  double absenceHours = 0;    // wHrsAus$
  double incapacityDays = 0;  // wDiaInc$
  double vacationDays = 0;    // wDiaVac$
  double hours = 0;           // what the day adds to the absence time
};

// The time of `day` (of day type `dayType`) for the letters `kinds`; with `ver31Vac` "S" a
// vacation day on a 31st counts only when the vacation starts that day (GLO:F_SAL_R). Several
// spells (GLO:W_VAC 9) are each loaded in turn, as the library's spell walk leaves them.
AbsenceTimeOfDay absenceTimeOfDay(rt::Day day, const std::string& dayType,
                                  std::string_view kinds, std::string_view ver31Vac,
                                  double hoursOfDay);

}  // namespace tobra::concepts
