#include "platform/veks/later_absences.h"

#include <set>

#include "platform/data/trace.h"
#include "platform/veks/unavailable.h"
#include "platform/veks/settings.h"
#include "platform/veks/veks.h"

namespace tobra::veks {

double O_REVAPE(TextArg absenceTypes, rt::Day from, rt::Day to, TextArg grouping,
                std::uint8_t debug) {
  notAvailable("O_REVAPE");
  VEKS_LOG("O_REVAPE",
           {logArg(absenceTypes), logArg(from), logArg(to), logArg(grouping), logArg(debug)}, "0");
  return 0.0;
}

std::uint8_t O_BSCAUS() {
  notAvailable("O_BSCAUS");
  VEKS_LOG("O_BSCAUS", {}, "0");
  return 0;
}

double O_AUSENIBC(TextArg employee, rt::Day from, rt::Day to, TextArg service) {
  notAvailable("O_AUSENIBC");
  VEKS_LOG("O_AUSENIBC", {logArg(employee), logArg(from), logArg(to), logArg(service)}, "0");
  return 0.0;
}

}  // namespace tobra::veks
