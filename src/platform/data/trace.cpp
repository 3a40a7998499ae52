#include "platform/data/trace.h"

#include <atomic>
#include <vector>

#include "platform/data/tables/core.h"

namespace tobra::data {

namespace {
std::atomic<long long> currentRun{0};
thread_local bool inTransaction = false;
thread_local std::vector<std::string> writtenInTransaction;

void insertRow(std::string_view text);
}  // namespace

void setTraceRun(long long runId) { currentRun = runId; }
long long traceRun() { return currentRun; }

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
  std::string text = RRU.NOMBRE.trim();
  if (inTransaction) writtenInTransaction.push_back(text);
  insertRow(text);
}

void traceTransactionBegun() {
  inTransaction = true;
  writtenInTransaction.clear();
}

void traceTransactionEnded(bool committed) {
  inTransaction = false;
  std::vector<std::string> rows;
  rows.swap(writtenInTransaction);
  if (committed) return;
  ErrorStateGuard keep;
  for (const auto& r : rows) insertRow(r);
}

namespace {
void insertRow(std::string_view text) {
  Connection* c = connection();
  if (c == nullptr) return;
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
    if (!insert) return;
  } else {
    insert->reset();
  }
  insert->bindText(1, text, false);  // stepped at once, below
  insert->bindInt(2, currentRun);
  insert->step();
  insert->reset();
}
}  // namespace

}  // namespace tobra::data
