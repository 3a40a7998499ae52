/*
 * Refuses postings once the library's count of failed reads differs from the count taken at
 * construction.
 */
#include "concepts/common/read_failure_guard.h"

#include <utility>

#include "platform/data/trace.h"
#include "platform/veks/read_failures.h"

namespace tobra::concepts {

// Build the guard before the procedure's first read: a failure counted earlier belongs to the
// baseline and blocks nothing.
ReadFailureGuard::ReadFailureGuard(std::string procedure)
    : procedure_(std::move(procedure)), atStart_(veks::readFailures()) {}

bool ReadFailureGuard::allows(std::string_view employee, std::string_view conceptCode) {
  if (veks::readFailures() == atStart_) return true;
  if (!traced_) {
    traced_ = true;
    data::trace(" " + procedure_ + " No Liquidado por ERROR DE LECTURA Para " +
                std::string(employee) + " Concepto " + std::string(conceptCode));
  }
  return false;
}

}  // namespace tobra::concepts
