// The employee's vacation savings: what his plans of a savings concept hold, the refund concept
// of their savings class, and the days of interest since the first deposit. Shared by the
// vacation-pay procedures that refund the savings with the vacation.
#pragma once

#include <string>
#include <string_view>

#include "concepts/common/posting_guard.h"
#include "platform/runtime/dates.h"

namespace tobra::concepts {

struct VacationSavings {
  bool read = false;         // the plans could be read
  double sum = 0;            // the saved amounts added up
  rt::Day earliest = 9999999;  // the earliest deposit (above any date when there is none)
  std::string savingsClass;  // class and number of the last plan read
  std::string plan;
};

// The current employee's (EMP:EMPLEADO) plans of `savingsConcept`, by class and deposit date.
// Plans that cannot be read are reported (one trace row naming `procedure` and the statement,
// and the stop box "<error> AHE <file error>"; nothing is refunded) and `guard` posts nothing
// more: `read` is false.
VacationSavings readVacationSavings(std::string_view procedure, std::string_view savingsConcept,
                                    PostingGuard& guard);

// The refund concept (CHE:CPTO_DEV, trimmed) of `savingsClass`; blank when the class has no row
// (a read that fails is traced and `guard` posts nothing more).
std::string refundConceptOf(std::string_view procedure, std::string_view savingsClass,
                            PostingGuard& guard);

// The days from `from` to `to`, both included, in a year of 360 days (30-day months), 360 at
// most: the days of interest of the savings.
double interestDays360(rt::Day from, rt::Day to);

}  // namespace tobra::concepts
