// The report of a statement that a calculation procedure sent and the database refused.
#pragma once

#include <string>

namespace tobra::concepts {

// Writes `traceLine` to the trace whatever the debug settings; then, on the desktop, shows the
// stop box `boxText`, from which the user may end the run (rt::RunAbort: the run ends through its
// common exit, never the process). Under the web front nobody can answer a box: the trace row
// stands for it, and is counted as the box would be (the run does not end as done). The caller
// posts nothing computed after the failure.
void reportStatementFailure(const std::string& traceLine, const std::string& boxText);

}  // namespace tobra::concepts
