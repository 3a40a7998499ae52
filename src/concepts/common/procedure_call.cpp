/*
 * Keeps one process-wide lookup pointer and runs the procedure it returns for a code.
 */
#include "concepts/common/procedure_call.h"

#include <atomic>

namespace tobra::concepts {

namespace {

std::atomic<ProcedureLookup> installed{nullptr};

}  // namespace

void setProcedureLookup(ProcedureLookup lookup) { installed.store(lookup); }

bool callProcedure(std::string_view policyCode) {
  // Loaded once, so the null test and the call use the same pointer even if another thread
  // replaces it.
  const ProcedureLookup lookup = installed.load();
  if (lookup == nullptr) return false;
  const Procedure procedure = lookup(policyCode);
  if (procedure == nullptr) return false;
  procedure();
  return true;
}

}  // namespace tobra::concepts
