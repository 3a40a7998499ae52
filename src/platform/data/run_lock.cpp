#include "platform/data/run_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>

#include "platform/data/backend.h"
#include "platform/data/table.h"

namespace tobra::data {

namespace {
std::atomic<long long> waitMs{30000};
constexpr auto kPoll = std::chrono::milliseconds(50);
}  // namespace

std::chrono::milliseconds runLockWait() { return std::chrono::milliseconds(waitMs.load()); }
void setRunLockWait(std::chrono::milliseconds wait) {
  waitMs = wait.count() < 0 ? 0 : wait.count();
}

std::string runLockPath(const std::string& databasePath) {
  std::string path = databasePath;
  if (path.rfind("file:", 0) == 0) {
    path = path.substr(5);
    path = path.substr(0, path.find('?'));
    if (path.rfind("//", 0) == 0) {  // file://host/path: the path after the (empty) host
      std::size_t slash = path.find('/', 2);
      path = slash == std::string::npos ? "" : path.substr(slash);
    }
  }
  if (path.empty() || path == ":memory:") return "";
  // The lock belongs to the database file, not to the name it was opened by: a symbolic link, a
  // relative path or "." and ".." parts all lead to the one real path, so every run of the file
  // finds the same lock. (A file with a second hard link never gets here: the database check
  // refuses it, since SQLite keeps a journal per name.) A name that does not exist yet keeps its
  // existing part resolved.
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path real = fs::canonical(path, ec);
  if (ec) {
    ec.clear();
    real = fs::weakly_canonical(fs::absolute(path, ec), ec);
    if (ec) real = path;
  }
  return real.string() + "-run.lock";
}

RunLock::~RunLock() { release(); }

RunLockStatus RunLock::take(std::chrono::milliseconds wait, const std::function<void()>& waiting) {
  if (held_) return RunLockStatus::Taken;
  error_.clear();
  if (isServerDatabase(databasePath())) return takeOnServer(wait, waiting);
  const std::string path = runLockPath(databasePath());
  if (path.empty()) {
    held_ = true;
    return RunLockStatus::Taken;
  }
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  // A lock file another user created, in a directory this user cannot write: a lock taken
  // through a read-only descriptor is the same lock.
  if (fd_ < 0 && (errno == EACCES || errno == EROFS))
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    error_ = path + ": " + std::strerror(errno);
    return RunLockStatus::Failed;
  }
  const auto deadline = std::chrono::steady_clock::now() + wait;
  bool told = false;
  for (;;) {
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
      held_ = true;
      return RunLockStatus::Taken;
    }
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) {
      error_ = path + ": " + std::strerror(errno);
      release();
      return RunLockStatus::Failed;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) {
      release();
      return RunLockStatus::Busy;
    }
    if (!told && waiting) waiting();
    told = true;
    std::this_thread::sleep_for(
        std::min<std::chrono::steady_clock::duration>(kPoll, deadline - now));
  }
}

RunLockStatus RunLock::takeOnServer(std::chrono::milliseconds wait,
                                    const std::function<void()>& waiting) {
  std::string error;
  server_ = openPostgres(databasePath(), error);
  if (!server_) {
    error_ = serverDatabaseName(databasePath()) + ": " + error;
    return RunLockStatus::Failed;
  }
  int number = 0;
  // The key is the database's own name on the server, whatever address reached it.
  auto st = server_->prepare(
      "SELECT pg_try_advisory_lock(hashtext('tobra payroll run ' || current_database()))", error,
      number);
  if (!st) {
    error_ = serverDatabaseName(databasePath()) + ": " + error;
    server_.reset();
    return RunLockStatus::Failed;
  }
  const auto deadline = std::chrono::steady_clock::now() + wait;
  bool told = false;
  for (;;) {
    st->reset();
    if (st->step() != StepResult::Row) {
      error_ = serverDatabaseName(databasePath()) + ": " + st->error();
      st.reset();
      server_.reset();
      return RunLockStatus::Failed;
    }
    if (st->columnInt(0) == 1) {
      held_ = true;
      return RunLockStatus::Taken;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) {
      st.reset();
      server_.reset();
      return RunLockStatus::Busy;
    }
    if (!told && waiting) waiting();
    told = true;
    std::this_thread::sleep_for(
        std::min<std::chrono::steady_clock::duration>(kPoll, deadline - now));
  }
}

void RunLock::release() {
  // The server's lock ends with its session.
  server_.reset();
  if (fd_ >= 0) {
    if (held_) ::flock(fd_, LOCK_UN);
    ::close(fd_);
  }
  fd_ = -1;
  held_ = false;
}

}  // namespace tobra::data
