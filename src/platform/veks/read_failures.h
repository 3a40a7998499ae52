// Read failures of the library's operations. An operation whose read fails answers as if nothing
// had been found (a sum of 0, no row); a calculation procedure must not post money computed from
// such an answer, so every failed read is counted here besides being traced, and the procedure
// compares the count before and after its calculation.
#pragma once

#include <cstdint>
#include <string>

namespace tobra::veks {

// Writes the always-written trace row `line` of a failed read and counts the failure.
void traceReadFailure(const std::string& line);

// Failed reads since the library was loaded (never goes back).
std::uint64_t readFailures();

}  // namespace tobra::veks
