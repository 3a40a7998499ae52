// The run lock: one payroll run at a time per database, across processes.
//
// Two runs on one database at once would remove and post over each other. The lock is an
// operating-system lock on a file beside the database (its real path, every symbolic link and
// relative part resolved, with "-run.lock"), so two names of one file share one lock:
// it belongs to the process that holds it and dies with it, so a killed run never leaves a
// database locked, and the next run does not wait for it. A database in memory belongs to one
// process, whose own run lock (O_LQD) keeps its runs apart: it takes no file lock. A database on
// a PostgreSQL server is locked by the server's advisory lock of that database, held by a
// session of its own: across processes and machines, and released when the session ends (a
// killed run included).
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace tobra::data {

class Connection;

enum class RunLockStatus {
  Taken,   // this run holds the lock
  Busy,    // another run held it for the whole wait
  Failed,  // the lock file could not be opened or locked (error() says why)
};

class RunLock {
 public:
  RunLock() = default;
  ~RunLock();
  RunLock(const RunLock&) = delete;
  RunLock& operator=(const RunLock&) = delete;

  // Takes the run lock of the database set by openDatabase. While another run holds it, waits
  // up to `wait`, calling `waiting` once when the wait begins.
  RunLockStatus take(std::chrono::milliseconds wait, const std::function<void()>& waiting = {});
  void release();
  bool held() const { return held_; }
  const std::string& error() const { return error_; }

 private:
  RunLockStatus takeOnServer(std::chrono::milliseconds wait, const std::function<void()>& waiting);

  int fd_ = -1;
  std::unique_ptr<Connection> server_;  // the session that holds a server database's lock
  bool held_ = false;
  std::string error_;
};

// The lock file of the database at `databasePath` (a path or a "file:" URI): beside the file
// its real path names; empty for a database in memory.
std::string runLockPath(const std::string& databasePath);

// How long a run waits for another run of its database (30 s unless set).
std::chrono::milliseconds runLockWait();
void setRunLockWait(std::chrono::milliseconds wait);

}  // namespace tobra::data
