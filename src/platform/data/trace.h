// The trace table RRU: one row per trace line, added at once and never updated.
#pragma once

#include <cstdint>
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

// Trace rows written inside a transaction (or a part of one) that is rolled back are written
// again after the rollback: a trace row is never lost with the work it reports on. Called by
// Transaction at the start and end of each level.
void traceTransactionBegun();
void traceTransactionEnded(bool committed);

// A row the database could not take at once because a read of this thread, outside any
// transaction, still holds an old snapshot while another connection has written since, waits
// and is written, in its order, as soon as it can: at the next row, when a transaction begins,
// at the end of a run. Writes the rows still waiting; called by Transaction and the run entry.
void tracePendingRows();

// Trace rows the database refused so far in the process (a read-only database, a broken trace
// table), and the driver's message of the last one. A run that could not write its trace did
// not leave the record it must leave: it does not end as done.
std::uint64_t traceFailures();
std::string lastTraceFailure();
// Trace rows a server backend sent together and the database refused (see traceFailures).
void traceRowsRefused(std::uint64_t rows, const std::string& message);

}  // namespace tobra::data
