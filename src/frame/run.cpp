#include "frame/run.h"

#include <mutex>

#include "frame/run_context.h"
#include "platform/runtime/ui.h"

namespace tobra::frame {

namespace {
std::mutex runMutex;
int outcome = 0;

// The steps of the run. The run driver's steps (settings, period, employee selection and
// cycles) come in here; today the run has none.
void runSteps(RunContext&) {}
}  // namespace

int lastRunOutcome() { return outcome; }

void O_LQD(std::string_view selection) {
  std::lock_guard<std::mutex> lock(runMutex);
  RunContext ctx(selection);
  outcome = 0;
  try {
    runSteps(ctx);
  } catch (const rt::RunAbort&) {
    outcome = 1;  // the common exit: the context and its queues are freed on the way out
  }
}

}  // namespace tobra::frame
