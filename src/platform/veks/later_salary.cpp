#include "platform/veks/later_salary.h"

#include <cmath>
#include <set>
#include <string>

#include "platform/data/trace.h"
#include "platform/veks/unavailable.h"
#include "platform/veks/settings.h"
#include "platform/veks/veks.h"

namespace tobra::veks {

namespace {

std::string optionalArg(const std::optional<double>& v) { return v ? logArg(*v) : ""; }

}  // namespace

double O_SALEMPC(TextArg employee, TextArg templateKey, TextArg salaryType, TextArg grouping) {
  notAvailable("O_SALEMPC");
  VEKS_LOG("O_SALEMPC",
           {logArg(employee), logArg(templateKey), logArg(salaryType), logArg(grouping)}, "0");
  return 0.0;
}

double O_MULTIPLEMND(TextArg reserved, double amount, TextArg from, TextArg to,
                     std::optional<double> extra1, std::optional<double> extra2,
                     std::optional<double> extra3, TextArg rounding, std::uint8_t debug) {
  notAvailable("O_MULTIPLEMND");
  const double result = std::isfinite(amount) ? amount : 0.0;
  VEKS_LOG("O_MULTIPLEMND",
           {logArg(reserved), logArg(amount), logArg(from), logArg(to), optionalArg(extra1),
            optionalArg(extra2), optionalArg(extra3), logArg(rounding), logArg(debug)},
           logArg(result));
  return result;
}

}  // namespace tobra::veks
