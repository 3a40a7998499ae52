/*
 * Holds the process-wide wait watch and the server statement limit, with both hooks copied into
 * atomics because waiting threads read them while `current` serves only to return the whole watch.
 */
#include "platform/data/waits.h"

#include <atomic>

namespace tobra::data {

namespace {
// Read from the busy handler of any thread's connection; set before a run starts.
std::atomic<void (*)(const std::string&)> waitingHook{nullptr};
std::atomic<bool (*)()> stopHook{nullptr};
std::atomic<long long> statementTimeoutMs{kDefaultServerStatementTimeout.count()};
WaitWatch current;
}  // namespace

WaitWatch setWaitWatch(WaitWatch watch) {
  WaitWatch previous = current;
  current = watch;
  waitingHook = watch.waiting;
  stopHook = watch.stopRequested;
  return previous;
}
const WaitWatch& waitWatch() { return current; }

bool waitStopRequested() {
  bool (*stop)() = stopHook.load();
  return stop != nullptr && stop();
}

void tellWaiting(const std::string& what) {
  // Loaded once, so the pointer tested is the pointer called even if setWaitWatch replaces it in
  // between.
  if (auto* tell = waitingHook.load()) tell(what);
}

std::chrono::milliseconds serverStatementTimeout() {
  return std::chrono::milliseconds(statementTimeoutMs.load());
}
void setServerStatementTimeout(std::chrono::milliseconds timeout) {
  // A negative timeout becomes 0, no limit.
  statementTimeoutMs = timeout.count() < 0 ? 0 : timeout.count();
}

}  // namespace tobra::data
