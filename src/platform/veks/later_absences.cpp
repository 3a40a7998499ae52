#include "platform/veks/later_absences.h"

#include <set>

#include "platform/data/trace.h"
#include "platform/veks/unavailable.h"
#include "platform/veks/settings.h"
#include "platform/veks/veks.h"

namespace tobra::veks {

std::uint8_t O_BSCAUS() {
  notAvailable("O_BSCAUS");
  VEKS_LOG("O_BSCAUS", {}, "0");
  return 0;
}

std::string O_SINDOM(TextArg employee, rt::Day from, rt::Day to, TextArg dayClass,
                     TextArg option1, TextArg option2) {
  notAvailable("O_SINDOM");
  VEKS_LOG("O_SINDOM",
           {logArg(employee), logArg(from), logArg(to), logArg(dayClass), logArg(option1),
            logArg(option2)},
           "");
  return "";
}

}  // namespace tobra::veks
