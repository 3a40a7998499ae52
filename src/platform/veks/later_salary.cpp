/*
 * Answers O_SALEMPC with a constant 0.0 whatever the employee, template or grouping: the arguments
 * reach the call log and influence nothing else.
 */
#include "platform/veks/later_salary.h"

#include <cmath>
#include <set>
#include <string>

#include "platform/data/trace.h"
#include "platform/veks/unavailable.h"
#include "platform/veks/settings.h"
#include "platform/veks/veks.h"

namespace tobra::veks {

double O_SALEMPC(TextArg employee, TextArg templateKey, TextArg salaryType, TextArg grouping) {
  notAvailable("O_SALEMPC");
  VEKS_LOG("O_SALEMPC",
           {logArg(employee), logArg(templateKey), logArg(salaryType), logArg(grouping)}, "0");
  return 0.0;
}

}  // namespace tobra::veks
