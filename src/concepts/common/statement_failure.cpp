#include "concepts/common/statement_failure.h"

#include "platform/data/globals.h"
#include "platform/data/trace.h"
#include "platform/runtime/ui.h"

namespace tobra::concepts {

void reportStatementFailure(const std::string& traceLine, const std::string& boxText) {
  data::trace(traceLine);
  if (!webMode()) {
    rt::stop(boxText);
    return;
  }
  // The trace row stands for the box: still a problem of the run, which does not end as done.
  rt::countStopBox();
}

}  // namespace tobra::concepts
