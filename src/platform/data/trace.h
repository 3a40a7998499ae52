// The trace table RRU: one row per trace line, added at once and never updated.
#pragma once

#include <string>
#include <string_view>

namespace tobra::data {

inline constexpr std::size_t kTraceWidth = 1500;

// Adds one trace row: the text is cut after 1500 characters. The pending error state of the
// caller is kept, so a step can trace before it reports the error it is handling.
void trace(std::string_view line);

// The run the following trace rows belong to (a technical column of the trace table).
void setTraceRun(long long runId);
long long traceRun();
// Numbers the following trace rows as a new run: one more than the last run of the table.
void beginTraceRun();

// Trace rows written inside a transaction that is rolled back are written again after the
// rollback: a trace row is never lost with the work it reports on. Called by Transaction.
void traceTransactionBegun();
void traceTransactionEnded(bool committed);

}  // namespace tobra::data
