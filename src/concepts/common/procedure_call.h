// Calling another calculation procedure by its liquidation policy code.
//
// A procedure that hands a concept over to another one (the cost-centre contribution to the
// standard contribution when no cost centre applies) names it by its policy code and runs
// whatever the run driver's dispatch table holds for that code, so it depends on nothing of the
// other procedure's module. The driver owns the table and installs the lookup; the procedures sit
// below the driver and cannot reach it themselves.
#pragma once

#include <string_view>

namespace tobra::concepts {

using Procedure = void (*)();
using ProcedureLookup = Procedure (*)(std::string_view policyCode);

// Installed by the run driver (its dispatch table's lookup); nullptr removes it.
void setProcedureLookup(ProcedureLookup lookup);

// Runs the procedure the dispatch table holds for `policyCode`, for the current concept entry and
// employee as they stand. False, and nothing run, when the table has no procedure for the code
// (or no lookup is installed).
bool callProcedure(std::string_view policyCode);

}  // namespace tobra::concepts
