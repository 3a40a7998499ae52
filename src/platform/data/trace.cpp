#include "platform/data/trace.h"

#include <atomic>
#include <mutex>
#include <vector>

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

bool insertRow(std::string_view text);

void write(const std::string& text) {
  const bool inserted = insertRow(text);
  // A row written while the database still holds the transaction goes with it if it is rolled
  // back; one written after the database undid the transaction on its own is already kept.
  Connection* c = connection();
  if (inserted && !levelMarks.empty() && c != nullptr && c->inTransaction())
    writtenInTransaction.push_back(text);
}
}  // namespace

void setTraceRun(long long runId) { currentRun = runId; }
long long traceRun() { return currentRun; }

std::uint64_t traceFailures() { return failedRows.load(); }

std::string lastTraceFailure() {
  std::lock_guard<std::mutex> lock(failureMutex);
  return lastFailure;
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
// Adds the row; false (counted, and the driver's message kept) when the database refused it.
bool insertRow(std::string_view text) {
  Connection* c = connection();
  if (c == nullptr) return false;
  auto failed = [](const std::string& message) {
    ++failedRows;
    std::lock_guard<std::mutex> lock(failureMutex);
    lastFailure = message;
    return false;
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
  insert->bind(1, Value::text(std::string(text)));
  insert->bind(2, Value::integer(currentRun));
  const bool ok = insert->step() != StepResult::Error;
  const std::string message = ok ? std::string() : insert->error();
  insert->reset();
  return ok || failed(message);
}
}  // namespace

}  // namespace tobra::data
