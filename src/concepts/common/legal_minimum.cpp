/*
 * Converts the yearly value from text to a number and raises the caller's amount to it in place.
 */
#include "concepts/common/legal_minimum.h"

#include "platform/data/globals.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/settings.h"

namespace tobra::concepts {

double legalMinimumSalary(std::string_view year) {
  return rt::finiteOrZero(rt::toNumber(rt::trim(veks::LEERESSO_P(year, "SALARIOS", 1, 0))));
}

bool raiseToLegalMinimum(double& amount, double& minimum) {
  minimum = legalMinimumSalary(GLO.ANO.raw());
  // Equality is no raise: with a minimum of 1000, 800 becomes 1000, while 1000 returns false.
  if (!(minimum > 0 && minimum > amount)) return false;
  amount = minimum;
  return true;
}

}  // namespace tobra::concepts
