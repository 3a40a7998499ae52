// Read failures of the library's operations. An operation whose read fails answers as if nothing
// had been found (a sum of 0, no row); a calculation procedure must not post money computed from
// such an answer, so every failed read is counted here besides being traced, and the procedure
// compares the count before and after its calculation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tobra::veks {

// Writes the always-written trace row `line` of a failed read and counts the failure.
void traceReadFailure(const std::string& line);
// The same for a failed read of `table` by `operation`: " <operation> ERROR LEYENDO <table> "
// and the error code, text and file message (the code of the thread's error state, or `code`).
void traceReadError(std::string_view operation, std::string_view table);
void traceReadError(std::string_view operation, std::string_view table, int code);

// Failed reads since the library was loaded (never goes back).
std::uint64_t readFailures();

}  // namespace tobra::veks
