#include "platform/data/trace.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/data/statement_cache.h"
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

// The row is taken (moved) by whichever list keeps it: rows are written inside the run's
// transactions, so nearly every one is kept in case they are undone.
void write(std::string text) {
  writeWaiting();
  if (!waiting.empty()) {
    waiting.push_back(std::move(text));
    return;
  }
  const Insert r = insertRow(text);
  if (r == Insert::Busy && readsOpen()) {
    waiting.push_back(std::move(text));
    return;
  }
  // A row written while the database still holds the transaction goes with it if it is rolled
  // back; one written after the database undid the transaction on its own is already kept.
  Connection* c = connection();
  if (r == Insert::Done && !levelMarks.empty() && c != nullptr && c->inTransaction())
    writtenInTransaction.push_back(std::move(text));
}
}  // namespace

void tracePendingRows() {
  ErrorStateGuard keep;
  writeWaiting();
}

void setTraceRun(long long runId) { currentRun = runId; }
long long traceRun() { return currentRun; }

std::uint64_t traceFailures() { return failedRows.load(); }

void traceRowsRefused(std::uint64_t rows, const std::string& message) {
  failedRows += rows;
  std::lock_guard<std::mutex> lock(failureMutex);
  lastFailure = message;
}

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
  for (auto& r : rows) write(std::move(r));
}

namespace {
// The moment of a row as the trace table's default writes it, 'YYYYMMDD HH:MM:SS.mmm' in local
// time, worked out here: the database's default formats its clock and looks the time zone up
// again for every row. The local time of a second is looked up once.
std::string_view momentNow(char (&out)[48]) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  thread_local time_t second = -1;
  thread_local std::tm local{};
  if (now.tv_sec != second) {
    if (localtime_r(&now.tv_sec, &local) == nullptr) gmtime_r(&now.tv_sec, &local);
    second = now.tv_sec;
  }
  const int year = local.tm_year + 1900;
  const int ms = static_cast<int>(now.tv_nsec / 1000000);
  if (year < 0 || year > 9999) {
    const int n = std::snprintf(out, sizeof out, "%04d%02d%02d %02d:%02d:%02d.%03d", year,
                                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                                local.tm_sec, ms);
    return std::string_view(out, n > 0 ? static_cast<std::size_t>(n) : 0);
  }
  auto two = [](char* p, int v) {
    p[0] = static_cast<char>('0' + v / 10 % 10);
    p[1] = static_cast<char>('0' + v % 10);
  };
  two(out, year / 100);
  two(out + 2, year % 100);
  two(out + 4, local.tm_mon + 1);
  two(out + 6, local.tm_mday);
  out[8] = ' ';
  two(out + 9, local.tm_hour);
  out[11] = ':';
  two(out + 12, local.tm_min);
  out[14] = ':';
  two(out + 15, local.tm_sec);
  out[17] = '.';
  out[18] = static_cast<char>('0' + ms / 100);
  two(out + 19, ms % 100);
  return std::string_view(out, 21);
}

// Adds the row. Busy: the database cannot take it now while a read of this thread holds an old
// snapshot (not counted: it waits). Failed: counted, and the driver's message kept.
// The record-operation slot of the trace's insert among the statements kept for RRU (the
// record operations take 0 to 5 and from 8, see table.cpp and employee_rows.cpp).
constexpr int kSlotTraceInsert = 6;

Insert insertRow(std::string_view text) {
  Connection* c = connection();
  if (c == nullptr) return Insert::Failed;
  auto failed = [](const std::string& message) {
    ++failedRows;
    std::lock_guard<std::mutex> lock(failureMutex);
    lastFailure = message;
    return Insert::Failed;
  };
  // The row is written with the run it belongs to and its moment (see momentNow), by a
  // statement kept with the thread's connection and dropped before it: a statement kept apart
  // would keep the closed connection's database files open after the database is closed.
  StatementCache* cache = statementCache();
  if (cache == nullptr) return Insert::Failed;
  const auto& kept = cache->record(&RRU_desc(), kSlotTraceInsert, [](CachedStatement& s) {
    s.sql = "INSERT INTO RRU (NOMBRE, CORRIDA, MOMENTO) VALUES (?, ?, ?)";
  });
  std::string err;
  int num = 0;
  StatementLoan insert = cache->lend(kept, err, num);
  if (!insert) return failed(err);
  // A trace row the database refuses is counted as lost; the employee's work goes on.
  insert->failApart();
  insert->bindText(1, text, false);  // stepped at once, below
  insert->bindInt(2, currentRun);
  char moment[48];
  insert->bindText(3, momentNow(moment), true);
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
