// The test seam of a run: records the employees the walk hands to the validation and lets a test
// run its own step in place of the per-employee route. Installed for the object's lifetime; the
// hooks in force before come back afterwards.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "frame/run_hooks.h"
#include "platform/data/tables/emp.h"

namespace tobra::test {

class WatchedRun : public frame::RunHooks {
 public:
  WatchedRun() : previous_(frame::setRunHooks(this)) {}
  ~WatchedRun() override { frame::setRunHooks(previous_); }
  WatchedRun(const WatchedRun&) = delete;
  WatchedRun& operator=(const WatchedRun&) = delete;

  void employeeWalked() override { walked.push_back(EMP.EMPLEADO.trim()); }
  bool replaceRoute() override {
    if (!routeStandIn) return false;
    routeStandIn();
    return true;
  }

  // The employees handed to the validation, in order.
  std::vector<std::string> walked;
  // When set, runs in place of the per-employee route, inside the employee's transaction: the
  // test watches exactly what the route would be handed.
  std::function<void()> routeStandIn;

 private:
  frame::RunHooks* previous_;
};

}  // namespace tobra::test
