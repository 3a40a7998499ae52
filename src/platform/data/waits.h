// What a connection does while it waits for the database: for another writer's lock (SQLite's
// busy wait, a server statement blocked on a row), or for a server's answer.
//
// A wait is told to whoever watches it (the run says on the terminal that it waits, and for
// what), and it gives up at once when the host asked the run to stop (INT, TERM): the statement
// that waited then fails, and the run ends as interrupted, not after the lock frees.
#pragma once

#include <chrono>
#include <string>

namespace tobra::data {

struct WaitWatch {
  // Called when a statement starts waiting for another connection's lock (`what` says for what);
  // the watcher decides how often to tell.
  void (*waiting)(const std::string& what) = nullptr;
  // True when the wait should end now (the host asked the run to stop).
  bool (*stopRequested)() = nullptr;
};
// Sets the watch of every wait (process-wide); the previous one is returned.
WaitWatch setWaitWatch(WaitWatch watch);
const WaitWatch& waitWatch();
bool waitStopRequested();
void tellWaiting(const std::string& what);

// How long a statement on a server database may take before the connection is given up as
// lost: a server that stops answering must not hang the run. 0 is no limit.
std::chrono::milliseconds serverStatementTimeout();
void setServerStatementTimeout(std::chrono::milliseconds timeout);
inline constexpr std::chrono::milliseconds kDefaultServerStatementTimeout{300000};

}  // namespace tobra::data
