#include "platform/data/trace.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/data/table.h"
#include "platform/data/tables/core.h"

namespace tobra::data {

namespace {
std::atomic<long long> currentRun{0};
std::atomic<std::uint64_t> failedRows{0};
std::mutex failureMutex;
std::string lastFailure;

// Rows written inside the thread's open transaction levels, and for each level the number of
// those rows written before it began: a level rolled back takes its rows with it, and they are
// written again after it.
thread_local std::vector<std::string> writtenInTransaction;
thread_local std::vector<std::size_t> levelMarks;
// Rows waiting for the reads of this thread to let go of an old snapshot (tracePendingRows).
thread_local std::deque<std::string> waiting;

enum class Insert { Done, Busy, Failed };
Insert insertRow(std::string_view text);

// Writes the oldest waiting rows; stops at one the database still cannot take.
void writeWaiting() {
  while (!waiting.empty()) {
    // A busy database is waited for (the busy timeout) unless a read still holds its snapshot.
    const Insert r = insertRow(waiting.front());
    if (r == Insert::Busy && readsOpen()) return;
    std::string text = std::move(waiting.front());
    waiting.pop_front();
    Connection* c = connection();
    if (r == Insert::Done && !levelMarks.empty() && c != nullptr && c->inTransaction())
      writtenInTransaction.push_back(std::move(text));
  }
}

void write(const std::string& text) {
  writeWaiting();
  if (!waiting.empty()) {
    waiting.push_back(text);
    return;
  }
  const Insert r = insertRow(text);
  if (r == Insert::Busy && readsOpen()) {
    waiting.push_back(text);
    return;
  }
  // A row written while the database still holds the transaction goes with it if it is rolled
  // back; one written after the database undid the transaction on its own is already kept.
  Connection* c = connection();
  if (r == Insert::Done && !levelMarks.empty() && c != nullptr && c->inTransaction())
    writtenInTransaction.push_back(text);
}
}  // namespace

void tracePendingRows() {
  ErrorStateGuard keep;
  writeWaiting();
}

void setTraceRun(long long runId) { currentRun = runId; }
long long traceRun() { return currentRun; }

std::uint64_t traceFailures() { return failedRows.load(); }

std::string lastTraceFailure() {
  std::lock_guard<std::mutex> lock(failureMutex);
  return lastFailure;
}

void beginTraceRun() {
  ErrorStateGuard keep;
  long long last = 0;
  if (Connection* c = connection()) {
    std::string err;
    int num = 0;
    if (auto st = c->prepare("SELECT IFNULL(MAX(CORRIDA), 0) FROM RRU", err, num))
      if (st->step() == StepResult::Row) last = st->column(0).i;
  }
  currentRun = last + 1;
}

void trace(std::string_view line) {
  ErrorStateGuard keep;
  RRU.NOMBRE = line;  // the field cuts the text to its 1500 characters
  write(RRU.NOMBRE.trim());
}

void traceTransactionBegun() { levelMarks.push_back(writtenInTransaction.size()); }

void traceTransactionEnded(bool committed) {
  if (levelMarks.empty()) return;
  const std::size_t mark = levelMarks.back();
  levelMarks.pop_back();
  if (committed) {
    if (levelMarks.empty()) writtenInTransaction.clear();
    return;
  }
  std::vector<std::string> rows(writtenInTransaction.begin() + static_cast<std::ptrdiff_t>(mark),
                                writtenInTransaction.end());
  writtenInTransaction.resize(mark);
  ErrorStateGuard keep;
  for (const auto& r : rows) write(r);
}

namespace {
// Adds the row. Busy: the database cannot take it now while a read of this thread holds an old
// snapshot (not counted: it waits). Failed: counted, and the driver's message kept.
Insert insertRow(std::string_view text) {
  Connection* c = connection();
  if (c == nullptr) return Insert::Failed;
  auto failed = [](const std::string& message) {
    ++failedRows;
    std::lock_guard<std::mutex> lock(failureMutex);
    lastFailure = message;
    return Insert::Failed;
  };
  // The row is written with the run it belongs to; the moment is the database's default.
  thread_local std::unique_ptr<Statement> insert;
  thread_local const Connection* preparedOn = nullptr;
  thread_local unsigned long preparedGeneration = 0;
  if (!insert || preparedOn != c || preparedGeneration != databaseGeneration()) {
    std::string err;
    int num = 0;
    insert = c->prepare("INSERT INTO RRU (NOMBRE, CORRIDA) VALUES (?, ?)", err, num);
    preparedOn = c;
    preparedGeneration = databaseGeneration();
    if (!insert) return failed(err);
  } else {
    insert->reset();
  }
  insert->bindText(1, text, false);  // stepped at once, below
  insert->bindInt(2, currentRun);
  if (insert->step() != StepResult::Error) {
    insert->reset();
    return Insert::Done;
  }
  const std::string message = insert->error();
  const bool busy = c->isBusy(insert->errorNumber());
  insert->reset();
  if (busy && readsOpen()) return Insert::Busy;
  return failed(message);
}
}  // namespace

}  // namespace tobra::data
