// The tobra command as a process of its own, for the cases that need it running while they act
// on it (send it a signal, kill it, hold something it waits for): started by the constructor
// with its standard input at /dev/null and its output and error streams in the files
// `dir`/`name`.out and `dir`/`name`.err, so what it says can be read while it runs.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "host/host_support.h"

extern char** environ;

namespace tobra::host::test {

class Process {
 public:
  // What becomes of a process still running when its Process object ends: killed (and reaped),
  // or left running.
  enum class AtEnd { Kill, LeaveRunning };

  Process(const std::filesystem::path& dir, const std::string& name,
          const std::vector<std::string>& args, AtEnd atEnd = AtEnd::Kill)
      : out_(dir / (name + ".out")), err_(dir / (name + ".err")), atEnd_(atEnd) {
    std::vector<std::string> words = {TOBRA_COMMAND};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    spawnError_ = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    if (spawnError_ != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  // A moved-from Process no longer owns the child, so its end neither kills nor waits for it.
  Process(Process&& other) noexcept
      : out_(std::move(other.out_)), err_(std::move(other.err_)), pid_(other.pid_),
        spawnError_(other.spawnError_), atEnd_(other.atEnd_) {
    other.pid_ = -1;
  }
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  Process& operator=(Process&&) = delete;
  ~Process() {
    if (atEnd_ == AtEnd::Kill) kill();
  }

  // posix_spawn's result: 0 when the process started, else the error number.
  int spawnError() const { return spawnError_; }
  // Kills the process at once (SIGKILL) and reaps it.
  void kill() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
  }
  void signal(int number) {
    if (pid_ > 0) ::kill(pid_, number);
  }
  // What the process has written on its error stream so far.
  std::string err() const { return fileBytes(err_.string()); }
  // Waits until its error stream holds `text` (at most `limit`).
  bool says(const std::string& text, std::chrono::seconds limit) const {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (err().find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
  }
  // Waits for the process to end and gives its waitpid status; with a `limit`, a process still
  // running when it passes is killed and the status is then the kill's. -1 when there is no
  // process to wait for.
  int waitStatus(std::optional<std::chrono::seconds> limit = std::nullopt) {
    int status = -1;
    if (pid_ <= 0) return status;
    if (!limit) {
      if (waitpid(pid_, &status, 0) != pid_) status = -1;
    } else {
      const auto deadline = std::chrono::steady_clock::now() + *limit;
      while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
          ::kill(pid_, SIGKILL);
          waitpid(pid_, &status, 0);
          break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    }
    pid_ = -1;
    return status;
  }
  // Waits for the process to end (as waitStatus) and gives its exit code and everything it
  // wrote; the code is -1 when it did not exit by itself (a signal, the limit passed).
  Result wait(std::optional<std::chrono::seconds> limit = std::nullopt) {
    const int status = waitStatus(limit);
    const int code = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return {code, fileBytes(out_.string()), fileBytes(err_.string())};
  }

 private:
  std::filesystem::path out_, err_;
  pid_t pid_ = -1;
  int spawnError_ = 0;
  AtEnd atEnd_;
};

}  // namespace tobra::host::test
