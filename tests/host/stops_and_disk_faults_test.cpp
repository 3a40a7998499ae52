// A stop that stops, a damaged file refused, a failing disk named. Each case runs the demo's
// monthly payroll 01/MEN of March 2026 (12 employees, already posted once) on a copy of its own,
// with something in the way: another writer holding the database, an INT arriving while the run
// waits or removes the earlier run, a page of the file overwritten, a disk that fails a write or
// a sync. The earlier run's movements are kept whole unless the run posted in their place, and
// the exit status and the messages say what happened.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <set>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include "host/child_process.h"
#include "host/demo_copies.h"
#include "support/failing_disk.h"
#include "support/run_hooks.h"

namespace tobra::host::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::vector<std::string> monthly(const std::string& db, std::vector<std::string> more = {}) {
  std::vector<std::string> a = {"run",    "--db",   db,        "--type", "01",       "--class",
                                "MEN",    "--year", "2026",    "--month", "03", "--period", "01"};
  a.insert(a.end(), more.begin(), more.end());
  return a;
}

// The monthly payroll's movements of March: employee, concept and value, in order.
std::vector<std::string> monthlyMovements(const std::string& db) {
  return query(db, "SELECT EMPLEADO || ' ' || CONCEPTO || ' ' || printf('%.2f', VALOR) FROM MLQ "
                   "WHERE TIPO_NOM = '01' AND CLASE_NOM = 'MEN' AND ANO = '2026' AND MES = '03' "
                   "AND PERIODO = '01' ORDER BY 1");
}

// A terminal whose clerk answers yes to the removal question and presses Ctrl-C at once: the
// INT reaches the run while it removes the earlier run's movements.
class YesThenInterrupt : public std::streambuf {
 protected:
  int_type underflow() override {
    if (given_) return traits_type::eof();
    given_ = true;
    std::raise(SIGINT);  // the command's own handler takes it
    setg(answer_, answer_, answer_ + 2);
    return traits_type::to_int_type(answer_[0]);
  }

 private:
  char answer_[3] = "y\n";
  bool given_ = false;
};

class StopsAndDiskFaults : public DemoCopies {};

// Another writer holds the write lock of the file when the run starts (a load, a query tool):
// the run says once that it waits and for what, and an INT during the wait ends it at once as
// interrupted (status 6), not after the lock frees, with every earlier movement in place.
TEST_F(StopsAndDiskFaults, AnInterruptDuringTheWaitForAnotherWriterKeepsTheEarlierRun) {
  const std::string db = copyOfDemo("writer-wait");
  const auto before = monthlyMovements(db);
  ASSERT_FALSE(before.empty());
  std::string error;
  auto writer = data::openSqlite(db, error, /*create=*/false);
  ASSERT_TRUE(writer) << error;
  ASSERT_TRUE(writer->exec("BEGIN IMMEDIATE", error)) << error;
  Process run(dir_, "writer-wait", monthly(db, {"--yes"}));
  const auto began = std::chrono::steady_clock::now();
  ASSERT_TRUE(run.says("otro proceso esta escribiendo en la base de datos", 20s)) << run.err();
  run.signal(SIGINT);
  const Result r = run.wait(60s);  // gives up after a minute
  const auto took = std::chrono::steady_clock::now() - began;
  writer->exec("ROLLBACK", error);
  writer.reset();
  EXPECT_EQ(r.status, kExitInterrupted) << r.err;
  EXPECT_LT(took, 20s) << "the stop waited for the lock";
  EXPECT_EQ(count(r.err, "La liquidacion espera"), 1) << r.err;
  EXPECT_NE(r.err.find("tobra: run interrupted: 0 of 12 employees posted"), std::string::npos)
      << r.err;
  EXPECT_EQ(monthlyMovements(db), before);
}

// INT as the clerk answers yes to the removal: the removal and the first group of employees
// are one commit, so a run stopped before it posts anybody leaves the earlier run in place. In
// every format the run says it was interrupted and how many of its 12 employees it posted.
TEST_F(StopsAndDiskFaults, AnInterruptDuringTheRemovalKeepsTheEarlierRun) {
  struct Case {
    std::vector<std::string> format;
    std::string says;
  };
  const Case cases[] = {
      {{}, "The run: the run was interrupted (INT or TERM): 0 of 12 employees posted"},
      {{"--json"}, "\"outcome\":\"interrupted\""},
      {{"--csv"}, ",interrupted,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    const std::string db = copyOfDemo("removal-stop");
    const auto before = monthlyMovements(db);
    YesThenInterrupt clerk;
    std::istream terminal(&clerk);
    const Result r = command(monthly(db, c.format), &terminal);
    EXPECT_EQ(r.status, kExitInterrupted) << r.err;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("failed"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("tobra: run interrupted: 0 of 12 employees posted"), std::string::npos)
        << r.err;
    // The removal was undone with the group: the run does not say it removed anything.
    EXPECT_EQ(r.err.find("removed the movements"), std::string::npos) << r.err;
    EXPECT_EQ(monthlyMovements(db), before);
  }
}

// INT once the walk has handed its third employee to the validation: the run stops at the next
// employee boundary with those three posted, and its report says 3 of the 12 it selected, in
// every format, as stderr does (not "3 of 3").
TEST_F(StopsAndDiskFaults, AnInterruptedRunCountsThePostedOfAllSelectedInEveryFormat) {
  struct Case {
    std::vector<std::string> format;
    std::string says;
  };
  const Case cases[] = {
      {{}, "The run: the run was interrupted (INT or TERM): 3 of 12 employees posted"},
      {{"--json"}, "\"outcome\":\"interrupted\""},
      {{"--csv"}, "3 of 12 employees posted"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    const std::string db = copyOfDemo("walk-stop");
    class StopAtThird : public tobra::test::WatchedRun {
     public:
      void employeeWalked() override {
        WatchedRun::employeeWalked();
        if (walked.size() == 3) std::raise(SIGINT);
      }
    } watch;
    const Result r = command(monthly(db, c.format.empty() ? std::vector<std::string>{"--yes"}
                                                        : std::vector<std::string>{"--yes", c.format[0]}));
    EXPECT_EQ(r.status, kExitInterrupted) << r.err;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("3 of 12 employees posted"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("of 3 employees posted"), std::string::npos) << r.out;
    // The removal went with the first group, which was committed: it is said.
    EXPECT_NE(r.err.find("removed the movements"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("tobra: run interrupted: 3 of 12 employees posted"), std::string::npos)
        << r.err;
    // The three posted have their movements; the other nine none of this run's (the earlier
    // run's went with the first group).
    std::set<std::string> posted;
    for (const auto& m : monthlyMovements(db)) posted.insert(m.substr(0, m.find(' ')));
    EXPECT_EQ(posted.size(), 3u);
  }
}

// A page of a table overwritten (a disk that wrote garbage): SQLite's own check of the pages
// fails, and the run is refused before anything is written (status 3), the file left as it was.
TEST_F(StopsAndDiskFaults, ADatabaseWithACorruptedPageIsRefused) {
  const std::string db = copyOfDemo("corrupted");
  query(db, "PRAGMA wal_checkpoint(TRUNCATE)");
  const auto rows = query(db, "SELECT rootpage FROM sqlite_master WHERE name = 'MLQ'");
  const auto size = query(db, "PRAGMA page_size");
  ASSERT_EQ(rows.size(), 1u);
  ASSERT_EQ(size.size(), 1u);
  for (const char* suffix : {"-wal", "-shm"}) fs::remove(db + suffix);
  const long page = std::stol(rows[0]), pageSize = std::stol(size[0]);
  {
    std::fstream file(db, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp((page - 1) * pageSize);
    const std::string garbage(static_cast<std::size_t>(pageSize), '\xA5');
    file.write(garbage.data(), pageSize);
  }
  const std::string bytes = fileBytes(db);
  const Result r = command(monthly(db, {"--yes"}));
  EXPECT_EQ(r.status, kExitDatabase) << r.err;
  EXPECT_NE(r.err.find(db + " is a damaged SQLite database"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("restore it from a backup"), std::string::npos) << r.err;
  EXPECT_TRUE(r.out.empty()) << r.out;
  EXPECT_EQ(fileBytes(db), bytes);
}

// A disk that fails under a healthy file: a write of the log refused with EIO (the first one,
// the run's first trace row, or one in the middle of the walk), a sync refused (the run's rows
// never made safe), no room for the log's first write. The run never ends as done, never calls
// the file damaged or the payroll unknown, and names the failure and the file.
TEST_F(StopsAndDiskFaults, AFailingDiskIsNamedAndEndsTheRun) {
  using Op = tobra::test::FailingDisk::Op;
  struct Case {
    Op op;
    const char* suffix;
    int at, error;
    const char* says;
  };
  const Case cases[] = {
      {Op::Write, "-wal", 1, EIO, "an input/output error on "},
      {Op::Write, "-wal", 40, EIO, "an input/output error on "},
      {Op::Sync, "", 1, EIO, "an input/output error on "},
      {Op::Write, "-wal", 1, ENOSPC, "disk full on "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.op == Op::Write ? "write " : "sync ") + c.suffix + " " +
                 std::to_string(c.at) + " " + std::strerror(c.error));
    const std::string db = copyOfDemo("failing-disk");
    Result r;
    {
      tobra::test::FailingDisk disk(c.op, c.suffix, c.at, c.error);
      r = command(monthly(db, {"--yes"}));
      EXPECT_TRUE(disk.failed()) << "the fault was never reached";
    }
    EXPECT_TRUE(r.status == kExitDatabase || r.status == kExitFailed) << r.status << "\n" << r.err;
    EXPECT_NE(r.err.find(c.says + db), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("damaged"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("unknown payroll"), std::string::npos) << r.err;
    data::closeDatabase();
  }
}

}  // namespace
}  // namespace tobra::host::test
