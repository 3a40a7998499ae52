// Concepts a calculation procedure could not liquidate for a reason the payroll clerk has to
// mend (a legal value missing for the run's year), or liquidated otherwise than the law has it
// for want of a setting (a half-month withheld without the rest of its month): kept for the
// run's report, which lists them with the reason, beside the trace row the procedure writes.
// Process-wide, like the globals: the host clears them before a run and reads them after it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tobra::data {

struct ConceptNotice {
  std::string code;     // the concept's code, trimmed
  std::string reason;   // what is missing, in the clerk's words
  int employees = 0;    // the employees the notice was noted for (each once)
  // False: not liquidated for those employees; true: liquidated for them all the same, the
  // reason saying how it falls short.
  bool liquidated = false;
};

// The concept `conceptCode` was not liquidated for `employee` because of `reason`. One notice per
// concept and reason, counting each employee once.
void noteConceptNotLiquidated(std::string_view conceptCode, std::string_view reason,
                              std::string_view employee);
// The concept `conceptCode` was liquidated for `employee`, but as `reason` says and not as the
// clerk would expect. One notice per concept and reason, counting each employee once.
void noteConceptLiquidatedWithNotice(std::string_view conceptCode, std::string_view reason,
                                     std::string_view employee);
// The notices since the last clear, in the order they were first noted.
std::vector<ConceptNotice> conceptNotices();
void clearConceptNotices();

}  // namespace tobra::data
