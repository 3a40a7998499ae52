// What a test may watch or replace in a run. A production run has no hooks: the frame consults
// them through runHooks(), which is null unless a test installed some (tests/support/run_hooks.h).
#pragma once

namespace tobra::frame {

class RunHooks {
 public:
  virtual ~RunHooks() = default;
  // The walk hands the employee in the EMP buffer to the validation (once per structure segment).
  virtual void employeeWalked() {}
  // Inside the employee's transaction, in place of the per-employee route (PROCESO_): true when
  // the hook took the route's place, false to let the route run.
  virtual bool replaceRoute() { return false; }
};

// The hooks in force, or nullptr (always in production).
RunHooks* runHooks();
// Installs `hooks` (nullptr: none) and returns the ones that were in force.
RunHooks* setRunHooks(RunHooks* hooks);

}  // namespace tobra::frame
