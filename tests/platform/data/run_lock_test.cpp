// The run lock of a database: one run at a time across processes, and a lock that dies with
// the process holding it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/data/run_lock.h"
#include "platform/data/table.h"

namespace tobra::data {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class DataRunLock : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tobra-runlock-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    db_ = (dir_ / "nomina.db").string();
    std::string error;
    ASSERT_TRUE(openDatabase(db_, &error)) << error;
  }
  void TearDown() override {
    closeDatabase();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path dir_;
  std::string db_;
};

TEST(DataRunLockPath, BesideTheDatabaseFileNoneInMemory) {
  struct Case {
    std::string database;
    std::string lock;
  };
  const std::string here = std::filesystem::current_path().string();
  const std::vector<Case> cases{
      {"/srv/nomina.db", "/srv/nomina.db-run.lock"},
      {"/srv/./datos/../nomina.db", "/srv/nomina.db-run.lock"},
      {"nomina.db", here + "/nomina.db-run.lock"},
      {"file:/srv/nomina.db?mode=ro", "/srv/nomina.db-run.lock"},
      {"file:///srv/nomina.db", "/srv/nomina.db-run.lock"},
      {":memory:", ""},
      {"file::memory:?cache=shared", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.database);
    EXPECT_EQ(runLockPath(c.database), c.lock);
  }
}

// Every name of one file finds one lock: a symbolic link (to the file, or to its directory) and
// a relative path lead to the lock beside the real file.
TEST_F(DataRunLock, EveryNameOfTheFileFindsTheOneLock) {
  const fs::path link = dir_ / "enlace.db";
  fs::create_symlink(db_, link);
  const fs::path dirLink = dir_.parent_path() / (dir_.filename().string() + "-dir");
  fs::create_directory_symlink(dir_, dirLink);
  const std::string expected = fs::canonical(db_).string() + "-run.lock";
  EXPECT_EQ(runLockPath(link.string()), expected);
  EXPECT_EQ(runLockPath((dirLink / "nomina.db").string()), expected);
  EXPECT_EQ(runLockPath(fs::relative(db_).string()), expected);
  EXPECT_EQ(runLockPath("file:" + link.string() + "?mode=ro"), expected);
  fs::remove(dirLink);
}

TEST_F(DataRunLock, ASecondRunWaitsItsTimeThenGivesUp) {
  RunLock first;
  ASSERT_EQ(first.take(0ms), RunLockStatus::Taken);
  RunLock second;
  int told = 0;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(second.take(300ms, [&] { ++told; }), RunLockStatus::Busy);
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, 300ms);
  EXPECT_LT(waited, 5s);
  EXPECT_EQ(told, 1);  // told once that it waits
  EXPECT_FALSE(second.held());
  first.release();
  EXPECT_EQ(second.take(0ms), RunLockStatus::Taken);
}

TEST_F(DataRunLock, TheLockDiesWithTheProcessThatHoldsIt) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    RunLock held;
    const char taken = held.take(0ms) == RunLockStatus::Taken ? 'y' : 'n';
    if (write(ready[1], &taken, 1) != 1) _exit(1);
    pause();
    _exit(0);
  }
  char taken = 0;
  ASSERT_EQ(read(ready[0], &taken, 1), 1);
  ASSERT_EQ(taken, 'y');
  RunLock mine;
  EXPECT_EQ(mine.take(100ms), RunLockStatus::Busy);
  kill(child, SIGKILL);  // killed in the middle of its run
  waitpid(child, nullptr, 0);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(mine.take(10s), RunLockStatus::Taken);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);  // no wait for the dead run
  close(ready[0]);
  close(ready[1]);
}

TEST_F(DataRunLock, ADatabaseInMemoryTakesNoFileLock) {
  std::string error;
  ASSERT_TRUE(openDatabase(":memory:", &error)) << error;
  RunLock a, b;
  EXPECT_EQ(a.take(0ms), RunLockStatus::Taken);
  EXPECT_EQ(b.take(0ms), RunLockStatus::Taken);  // the process's own run lock keeps runs apart
  EXPECT_FALSE(fs::exists(":memory:-run.lock"));
}

TEST_F(DataRunLock, ALockFileThatCannotBeOpenedIsAFailureNotAPass) {
  const std::string db = (dir_ / "no-such-dir" / "nomina.db").string();
  std::string error;
  openDatabase(db, &error);  // the directory does not exist: nothing can be opened there
  RunLock lock;
  EXPECT_EQ(lock.take(0ms), RunLockStatus::Failed);
  EXPECT_NE(lock.error().find("nomina.db-run.lock"), std::string::npos) << lock.error();
}

}  // namespace
}  // namespace tobra::data
