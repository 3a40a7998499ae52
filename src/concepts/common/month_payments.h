// What the employee's earlier liquidations paid under a concept grouping: the sums the
// withholding procedures and the generic concept's withholding methods subtract as paid before.
#pragma once

#include <string_view>

#include "platform/runtime/dates.h"

namespace tobra::concepts {

// The value of `grouping` over the current employee's earlier liquidations of the employee's
// payroll type and class paid from `from` to `to` (both included).
double postedBetween(std::string_view grouping, rt::Day from, rt::Day to);

// The same over the month of the run (GLO:F_I to GLO:F_F): what was paid earlier in the month.
double paidEarlierInMonth(std::string_view grouping);

}  // namespace tobra::concepts
