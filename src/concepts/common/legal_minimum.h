// The legal monthly minimum salary as the concepts floor their amounts at it.
#pragma once

#include <string_view>

namespace tobra::concepts {

// The legal monthly minimum salary of `year` (the yearly legal value "SALARIOS"); 0 when it is
// not configured or not a finite number.
double legalMinimumSalary(std::string_view year);

// The floor of "AjustMin" "S": `amount` is raised to the legal minimum of the run's year
// (GLO:ANO) when that minimum is configured and above it. `minimum` receives the minimum read
// (0 when none); true when the amount was raised.
bool raiseToLegalMinimum(double& amount, double& minimum);

}  // namespace tobra::concepts
