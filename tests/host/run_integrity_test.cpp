// A run never loses a movement silently. Each case runs the demo's monthly payroll 01/MEN of
// March 2026 on its own copy of the demo database (a real file), with something in the way: a
// second connection holding the write lock, a second run of the same database in another
// process, a database that refuses writes, a movement or a removal the database rejects, a
// read that fails halfway. Each ends either with exactly one clean run's movements, or with the
// employees concerned named as not posted and keeping whole sets of movements (the earlier
// run's, or none), never a part of one; and the command's exit status says which.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host/child_process.h"
#include "host/command.h"
#include "platform/data/run_lock.h"
#include "platform/data/table.h"
#include "support/failing_connection.h"

namespace tobra::host {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Rows = std::vector<std::string>;

using test::Process;
using test::Result;

Result command(std::vector<std::string> args) {
  std::ostringstream out, err;
  int status = runCommand(std::move(args), out, err, nullptr);
  return {status, out.str(), err.str()};
}

std::vector<std::string> runArgs(const std::string& db, std::vector<std::string> extra) {
  std::vector<std::string> a = {"run",  "--db",    db,   "--type",   "01", "--class", "MEN",
                                "--year", "2026", "--month", "03", "--period", "01"};
  a.insert(a.end(), extra.begin(), extra.end());
  return a;
}

std::string readFile(const fs::path& p) {
  std::ifstream in(p);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class RunIntegrity : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = fs::temp_directory_path() / ("tobra-integrity-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    demo_ = (dir_ / "demo.db").string();
    Result demo = command({"demo", "--db", demo_});
    ASSERT_EQ(demo.status, kExitDone) << demo.err;
    clean_ = movements(demo_);
    ASSERT_FALSE(clean_.empty());
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  void TearDown() override { data::closeDatabase(); }

  // A fresh copy of the database `source`, named `name`: a consistent copy, the rows still in
  // the source's write-ahead log included.
  static std::string copyOf(const std::string& source, const std::string& name) {
    const std::string db = (dir_ / (name + ".db")).string();
    for (const char* suffix : {"", "-wal", "-shm", "-run.lock"}) fs::remove(db + suffix);
    exec(source, "VACUUM INTO '" + db + "'");
    exec(db, "PRAGMA journal_mode=WAL");
    return db;
  }
  // A fresh copy of the demo database, its monthly payroll already posted once.
  static std::string copyOfDemo(const std::string& name) { return copyOf(demo_, name); }
  static void exec(const std::string& db, const std::string& sql) {
    std::string error;
    ASSERT_TRUE(data::openDatabase(db, &error)) << error;
    ASSERT_TRUE(data::connection()->exec(sql, error)) << error << "\n" << sql;
    data::closeDatabase();
  }
  // The movements of the monthly payroll's period: employee, concept, hours, value, cost centre.
  static Rows movements(const std::string& db) {
    Rows rows;
    std::string error;
    if (!data::openDatabase(db, &error)) {
      ADD_FAILURE() << error;
      return rows;
    }
    int n = 0;
    auto st = data::connection()->prepare(
        "SELECT EMPLEADO, CONCEPTO, printf('%.2f', HORAS), printf('%.2f', VALOR), CCOSTO FROM MLQ "
        "WHERE TIPO_NOM = '01' AND CLASE_NOM = 'MEN' AND ANO = '2026' AND MES = '03' AND "
        "PERIODO = '01' ORDER BY 1, 2, 5, 4, 3",
        error, n);
    if (!st) ADD_FAILURE() << error;
    while (st && st->step() == data::StepResult::Row)
      rows.push_back(st->column(0).s + " " + st->column(1).s + " " + st->column(2).s + " " +
                     st->column(3).s + " " + st->column(4).s);
    st.reset();
    data::closeDatabase();
    return rows;
  }
  // The clean run's movements of one employee.
  static Rows cleanOf(const std::string& employee) {
    Rows rows;
    for (const auto& r : clean_)
      if (r.rfind(employee + " ", 0) == 0) rows.push_back(r);
    return rows;
  }
  static Rows without(const std::string& employee) {
    Rows rows;
    for (const auto& r : clean_)
      if (r.rfind(employee + " ", 0) != 0) rows.push_back(r);
    return rows;
  }
  static Rows of(const Rows& rows, const std::string& employee) {
    Rows mine;
    for (const auto& r : rows)
      if (r.rfind(employee + " ", 0) == 0) mine.push_back(r);
    return mine;
  }

  static fs::path dir_;
  static std::string demo_;
  static Rows clean_;
};
fs::path RunIntegrity::dir_;
std::string RunIntegrity::demo_;
Rows RunIntegrity::clean_;

TEST_F(RunIntegrity, AWriterHoldingTheWriteLockIsWaitedForAndEveryEmployeeIsPosted) {
  const std::string db = copyOfDemo("writer");
  exec(db, "CREATE TABLE SIDE (X INTEGER)");
  std::string error;
  ASSERT_TRUE(data::openDatabase(db, &error)) << error;  // the writer's thread opens it too
  std::atomic<bool> holding{false}, runEnded{false};
  std::atomic<int> writes{0};
  // A second connection takes the write lock for 2 s as the run starts, then keeps writing in
  // short transactions while the run goes on, so that whatever the run still reads from an old
  // snapshot is out of date.
  std::thread writer([&] {
    data::Connection* c = data::connection();
    std::string err;
    ASSERT_TRUE(c->exec("BEGIN IMMEDIATE", err)) << err;
    c->exec("INSERT INTO SIDE VALUES (0)", err);
    holding = true;
    std::this_thread::sleep_for(2s);
    ASSERT_TRUE(c->exec("COMMIT", err)) << err;
    while (!runEnded) {
      if (c->exec("BEGIN IMMEDIATE", err)) {
        c->exec("INSERT INTO SIDE VALUES (1)", err);
        std::this_thread::sleep_for(3ms);
        c->exec("COMMIT", err);
        ++writes;
      }
      std::this_thread::sleep_for(1ms);
    }
  });
  while (!holding) std::this_thread::sleep_for(1ms);
  const auto start = std::chrono::steady_clock::now();
  Result r = command(runArgs(db, {"--yes"}));
  const auto took = std::chrono::steady_clock::now() - start;
  runEnded = true;
  writer.join();
  EXPECT_EQ(r.status, kExitDone) << r.err;
  EXPECT_GE(took, 1900ms);  // it waited for the writer
  EXPECT_GT(writes.load(), 0);
  EXPECT_EQ(r.out.find("Not posted"), std::string::npos);
  EXPECT_EQ(movements(db), clean_);
}

TEST_F(RunIntegrity, ASecondRunOfTheDatabaseWaitsOrEndsWithItsOwnStatus) {
  const std::string db = copyOfDemo("two-runs");
  {
    // Another run holds the database for the whole wait: the second one ends with status 5,
    // having removed and posted nothing. The lock belongs to the file, not to the name it was
    // opened by: a run through a symbolic link or a relative path waits for it just the same.
    std::string error;
    ASSERT_TRUE(data::openDatabase(db, &error)) << error;
    data::RunLock other;
    ASSERT_EQ(other.take(0ms), data::RunLockStatus::Taken);
    data::closeDatabase();
    exec(db, "DELETE FROM MLQ WHERE EMPLEADO = '1001'");  // so that a removal would show
    const Rows before = movements(db);
    const std::string link = (dir_ / "enlace.db").string();
    fs::remove(link);
    fs::create_symlink(db, link);
    const std::string relative = fs::relative(db).string();
    ASSERT_NE(relative, db);
    for (const std::string& name : {db, link, relative}) {
      SCOPED_TRACE(name);
      Result r = Process(dir_, "held", runArgs(name, {"--yes", "--wait", "1"})).wait();
      EXPECT_EQ(r.status, kExitBusy) << r.err;
      EXPECT_NE(r.err.find("another run of " + name + " is going on"), std::string::npos) << r.err;
      EXPECT_TRUE(r.out.empty()) << r.out;
      EXPECT_EQ(movements(db), before);
    }
    Result r;

    // Released while the second run waits (it says so on stderr): it goes on then.
    Process second(dir_, "waits", runArgs(link, {"--yes", "--wait", "60"}));
    const auto deadline = std::chrono::steady_clock::now() + 50s;
    while (second.err().find("Otra liquidacion esta en curso") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(10ms);
    other.release();
    r = second.wait();
    EXPECT_EQ(r.status, kExitDone) << r.err;
    EXPECT_NE(r.err.find("Otra liquidacion esta en curso sobre esta base de datos"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(movements(db), clean_);
  }
  // Two runs of the same payroll started together: the rows are exactly one clean run's.
  Process a(dir_, "first", runArgs(db, {"--yes"}));
  Process b(dir_, "second", runArgs(db, {"--yes"}));
  Result ra = a.wait(), rb = b.wait();
  EXPECT_EQ(ra.status, kExitDone) << ra.err;
  EXPECT_EQ(rb.status, kExitDone) << rb.err;
  EXPECT_EQ(movements(db), clean_);
}

// A database with a second name (hard link) is refused before anything is written, by either
// name, with status 3: SQLite keeps a journal per name, and two runs through the two names
// would corrupt the file.
TEST_F(RunIntegrity, AHardLinkedDatabaseIsRefusedAndLeftAsItWas) {
  const std::string db = copyOfDemo("hard-linked");
  exec(db, "PRAGMA wal_checkpoint(TRUNCATE)");
  for (const char* suffix : {"-wal", "-shm"}) fs::remove(db + suffix);
  const std::string link = (dir_ / "segundo-nombre.db").string();
  fs::remove(link);
  fs::create_hard_link(db, link);
  const std::string before = readFile(db);
  for (const std::string& name : {db, link}) {
    SCOPED_TRACE(name);
    Result r = command(runArgs(name, {"--yes"}));
    EXPECT_EQ(r.status, kExitDatabase) << r.err;
    EXPECT_NE(r.err.find(name + " has 2 names (hard links)"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
    r = command({"load", "--db", name, (dir_ / "none.sql").string()});
    EXPECT_EQ(r.status, kExitDatabase) << r.err;
  }
  EXPECT_EQ(readFile(db), before);
  EXPECT_FALSE(fs::exists(db + "-wal"));
  fs::remove(link);
}

// A write-back of the log into the file cut short (the disk stopped after the file's first
// page): the header counts pages the file does not hold yet, the log holds them all. SQLite reads
// every movement and its own check says ok: the database runs, it is not "damaged".
TEST_F(RunIntegrity, AWriteBackCutShortLeavesAWholeDatabaseThatRuns) {
  const std::string source = copyOfDemo("write-back-source");
  const std::string db = (dir_ / "write-back.db").string();
  {
    // Rows committed into the log and never folded back: the state of a process that exits
    // (or is killed) before its last connection closes.
    std::string error;
    auto writer = data::openSqlite(source, error, /*create=*/false);
    ASSERT_TRUE(writer) << error;
    ASSERT_TRUE(writer->exec("PRAGMA wal_autocheckpoint = 0", error)) << error;
    ASSERT_TRUE(writer->exec("CREATE TABLE SIDE (X TEXT); WITH RECURSIVE c(i) AS (SELECT 1 UNION "
                             "ALL SELECT i + 1 FROM c WHERE i < 2000) INSERT INTO SIDE SELECT "
                             "printf('%.500d', i) FROM c",
                             error))
        << error;
    for (const char* suffix : {"", "-wal"}) fs::copy_file(source + suffix, db + suffix,
                                                        fs::copy_options::overwrite_existing);
  }
  // The write-back's first page: the last copy of page 1 in the log, written over the file's.
  const std::string wal = readFile(db + "-wal");
  ASSERT_GT(wal.size(), 32u);
  auto be32 = [](const std::string& b, std::size_t at) {
    return (std::uint32_t{static_cast<unsigned char>(b[at])} << 24) |
           (std::uint32_t{static_cast<unsigned char>(b[at + 1])} << 16) |
           (std::uint32_t{static_cast<unsigned char>(b[at + 2])} << 8) |
           std::uint32_t{static_cast<unsigned char>(b[at + 3])};
  };
  const std::size_t pageSize = be32(wal, 8);
  std::string page1;
  for (std::size_t at = 32; at + 24 + pageSize <= wal.size(); at += 24 + pageSize)
    if (be32(wal, at) == 1) page1 = wal.substr(at + 24, pageSize);
  ASSERT_EQ(page1.size(), pageSize);
  // The page count is valid for the header's readers (its version equals the change counter).
  page1.replace(92, 4, page1.substr(24, 4));
  std::fstream file(db, std::ios::in | std::ios::out | std::ios::binary);
  file.write(page1.data(), static_cast<std::streamsize>(page1.size()));
  file.close();
  ASSERT_LT(fs::file_size(db), std::uintmax_t{be32(page1, 28)} * pageSize);  // the file is short
  Result r = command(runArgs(db, {"--yes"}));
  EXPECT_EQ(r.status, kExitDone) << r.err;
  EXPECT_EQ(r.err.find("damaged"), std::string::npos) << r.err;
  EXPECT_EQ(movements(db), clean_);
  // A file really cut short (its log gone, the pages it counts missing) is still damaged.
  const std::string cut = copyOfDemo("cut-short");
  exec(cut, "PRAGMA wal_checkpoint(TRUNCATE)");
  fs::remove(cut + "-wal");
  fs::remove(cut + "-shm");
  fs::resize_file(cut, fs::file_size(cut) / 2);
  const std::string before = readFile(cut);
  r = command(runArgs(cut, {"--yes"}));
  EXPECT_EQ(r.status, kExitDatabase);
  EXPECT_NE(r.err.find("is a damaged SQLite database: the file is shorter than the pages its "
                       "header counts (cut short) and SQLite's own check fails"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("restore it from a backup"), std::string::npos) << r.err;
  EXPECT_EQ(readFile(cut), before);
  EXPECT_FALSE(fs::exists(cut + "-wal"));
}

// The check of a database that another connection writes all the while (growing the file and
// folding its log back into it) never takes the healthy file for a damaged one.
TEST_F(RunIntegrity, ADatabaseCheckedWhileAnotherConnectionWritesIsAccepted) {
  const std::string db = copyOfDemo("checked-while-written");
  exec(db, "CREATE TABLE SIDE (X TEXT)");
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    std::string error;
    auto c = data::openSqlite(db, error, /*create=*/false);
    ASSERT_TRUE(c) << error;
    // Bounded (about 18 MB): every open reads the whole file once, so an unbounded writer would
    // grow the file faster than the opens get through it.
    for (int n = 0; !stop && n < 300; ++n) {
      c->exec("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 20) "
              "INSERT INTO SIDE SELECT printf('%.3000d', i) FROM k",
              error);
      if (n % 4 == 0) c->exec("PRAGMA wal_checkpoint(PASSIVE)", error);
    }
  });
  int refused = 0;
  std::string firstRefusal;
  for (int i = 0; i < 200; ++i) {
    std::string error;
    if (!data::openPayrollDatabase(db, data::DatabaseFile::Existing, error)) {
      if (refused++ == 0) firstRefusal = error;
    }
    data::closeDatabase();
  }
  stop = true;
  writer.join();
  EXPECT_EQ(refused, 0) << firstRefusal;
}

// A disk with no room says "disk full", not "damaged"; a database on a read-only mount is read by
// `tobra trace`. Each in a mount of its own (a mount namespace of the test's; root only).
TEST_F(RunIntegrity, AFullDiskIsSaidAndAReadOnlyMountIsTraced) {
  const std::string db = copyOfDemo("mounted");
  exec(db, "PRAGMA wal_checkpoint(TRUNCATE)");
  const fs::path mnt = dir_ / "mnt";
  fs::create_directories(mnt);
  const std::string out = (dir_ / "mounted.out").string();
  const std::string script =
      "set -e; mount --make-rprivate / 2>/dev/null || true; "
      "mount -t tmpfs -o size=4m none '" + mnt.string() + "'; "
      "cp '" + db + "' '" + mnt.string() + "/p.db'; "
      "dd if=/dev/zero of='" + mnt.string() + "/fill' bs=1k 2>/dev/null || true; "
      "set +e; '" TOBRA_COMMAND "' run --db '" + mnt.string() + "/p.db' --type 01 --class MEN "
      "--year 2026 --month 03 --period 01 --yes >/dev/null 2>'" + out + ".full'; "
      "echo \\$? > '" + out + ".full-status'; "
      "rm '" + mnt.string() + "/fill'; mount -o remount,ro '" + mnt.string() + "'; "
      "'" TOBRA_COMMAND "' trace --db '" + mnt.string() + "/p.db' >'" + out + ".trace' 2>&1; "
      "echo \\$? > '" + out + ".trace-status'";
  const std::string sh = "unshare -m sh -c \"" + script + "\"";
  if (std::system("unshare -m true 2>/dev/null") != 0) GTEST_SKIP() << "no mount namespaces here";
  ASSERT_EQ(std::system(sh.c_str()), 0) << sh;
  EXPECT_EQ(readFile(out + ".full-status"), "3\n");
  const std::string full = readFile(out + ".full");
  EXPECT_NE(full.find("disk full"), std::string::npos) << full;
  EXPECT_EQ(full.find("damaged"), std::string::npos) << full;
  EXPECT_EQ(readFile(out + ".trace-status"), "0\n") << readFile(out + ".trace");
  EXPECT_NE(readFile(out + ".trace").find("LIQUIDACION"), std::string::npos)
      << readFile(out + ".trace");
}

TEST_F(RunIntegrity, ADatabaseThatRefusesWritesEndsTheRunWithEveryEmployeeNamed) {
  const std::string db = copyOfDemo("read-only");
  Result r;
  {
    // The connection refuses writes as a read-only file does (a file's mode does not stop the
    // tests' user, root, from writing).
    tobra::test::ReadOnlyDatabase readOnly;
    r = command(runArgs(db, {"--yes"}));
  }
  EXPECT_EQ(r.status, kExitFailed) << r.err;
  // Nothing could be written: each of the 12 selected employees of the payroll is named, and
  // keeps the earlier run's movements.
  EXPECT_NE(r.out.find("Not posted (12 employees"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("tobra: employee 1001 not posted:"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("readonly"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("tobra: the run failed:"), std::string::npos) << r.err;
  EXPECT_EQ(movements(db), clean_);
}

TEST_F(RunIntegrity, AMovementTheDatabaseRejectsUndoesThatEmployeeOnly) {
  const std::string db = copyOfDemo("rejected");
  // 1004's overtime (0010) is refused; his basic salary (0001) was written before it (and his
  // service premium 0070, seniority premium 0075, health and pension contributions 0300 and 0310
  // and the family fund's 0520 would come after it).
  exec(db, "CREATE TRIGGER rechazo BEFORE INSERT ON MLQ WHEN NEW.EMPLEADO = '1004' AND "
           "NEW.CONCEPTO = '0010' BEGIN SELECT RAISE(ABORT, 'movimiento rechazado'); END");
  ASSERT_EQ(cleanOf("1004").size(), 7u);
  Result r = command(runArgs(db, {"--yes", "--json"}));
  EXPECT_EQ(r.status, kExitFailed) << r.err;
  EXPECT_NE(r.out.find("\"not_posted\":[{\"employee\":\"1004\",\"reason\":"), std::string::npos)
      << r.out;
  EXPECT_NE(r.err.find("tobra: employee 1004 not posted:"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("movimiento rechazado"), std::string::npos) << r.err;
  // None of his movements, not his basic salary alone; everyone else exactly as a clean run.
  const Rows after = movements(db);
  EXPECT_TRUE(of(after, "1004").empty());
  EXPECT_EQ(after, without("1004"));
}

// The health contribution's detail row (MEFT, written by LQ67S after its movement) of 1009 is
// refused: the contribution's failed write fails his work, so none of his movements stays (his
// basic salary, vacation pay and premium were written before it) and he is named as not posted;
// everyone else is posted exactly as a clean run.
TEST_F(RunIntegrity, ARefusedContributionDetailRowUndoesThatEmployeeOnly) {
  const std::string db = copyOfDemo("detail-refused");
  exec(db, "CREATE TRIGGER sin_detalle BEFORE INSERT ON MEFT WHEN NEW.EMPLEADO = '1009' AND "
           "NEW.CONCEPTO = '0300' BEGIN SELECT RAISE(ABORT, 'detalle rechazado'); END");
  ASSERT_FALSE(cleanOf("1009").empty());
  Result r = command(runArgs(db, {"--yes", "--json"}));
  EXPECT_EQ(r.status, kExitFailed) << r.err;
  EXPECT_NE(r.out.find("\"not_posted\":[{\"employee\":\"1009\",\"reason\":"), std::string::npos)
      << r.out;
  EXPECT_NE(r.err.find("tobra: employee 1009 not posted:"), std::string::npos) << r.err;
  const Rows after = movements(db);
  EXPECT_TRUE(of(after, "1009").empty());
  EXPECT_EQ(after, without("1009"));
}

TEST_F(RunIntegrity, AFailedRemovalOfOneEmployeeKeepsHisEarlierMovements) {
  const std::string db = copyOfDemo("removal");
  // A reliquidation of 1007: his earlier movements go when the walk reaches him; here the
  // database refuses to remove them.
  exec(db, "CREATE TRIGGER sin_borrar BEFORE DELETE ON MLQ WHEN OLD.EMPLEADO = '1007' "
           "BEGIN SELECT RAISE(ABORT, 'no se puede borrar'); END");
  Result r = command(runArgs(db, {"--process", "R", "--employee", "1007"}));
  EXPECT_EQ(r.status, kExitFailed) << r.err;
  EXPECT_NE(r.err.find("tobra: employee 1007 not posted:"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("Not posted (1 employees"), std::string::npos) << r.out;
  EXPECT_EQ(movements(db), clean_);  // his earlier movements only, no new ones beside them
}

TEST_F(RunIntegrity, AReadThatFailsHalfwayIsNeverTakenForTheEndOfTheRows) {
  struct Case {
    const char* name;
    const char* statement;  // a text of the statement whose read fails, as prepared (its
                            // literals are parameters)
    const char* bound;      // a text bound to it in the failing read ("" any)
    int failingRow;
    const char* employee;   // the employee not posted; none: the run ends before removing
  };
  const std::vector<Case> cases = {
      // The selection of the active employees, after two of them were read.
      {"selection", "SELECT EMP.EMPLEADO FROM EMP WHERE  EMP.ESTADO = ?", "", 3, nullptr},
      // 1007's novelty load, before his first novelty (his overtime and night hours).
      {"novelties", "NVN.EMPLEADO = ?", "1007", 1, "1007"},
      // The basic salary's own look-up of its grouping (CPT.AGRUP_TRAB set below) for 1008:
      // the one read of his grouping rows, which every later look-up of his would answer from.
      {"basic salary", "FROM OGR WHERE \"OFICIO\" IS ?", "1008", 1, "1008"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string db = copyOfDemo(std::string("read-") + c.name[0]);
    exec(db, "UPDATE CPT SET AGRUP_TRAB = 'INH' WHERE CONCEPTO = '0001'");
    Result r;
    {
      tobra::test::FailingRead failing(c.statement, c.failingRow, c.bound);
      r = command(runArgs(db, {"--yes"}));
      EXPECT_TRUE(failing.failed());
    }
    EXPECT_EQ(r.status, kExitFailed) << r.err;
    EXPECT_NE(r.err.find("disk I/O error (injected)"), std::string::npos) << r.err;
    const Rows after = movements(db);
    if (c.employee == nullptr) {
      EXPECT_EQ(after, clean_);  // nothing was removed
      // The two active employees read before the failure and the retired one are named.
      EXPECT_NE(r.out.find("Not posted (3 employees"), std::string::npos) << r.out;
    } else {
      EXPECT_NE(r.err.find(std::string("tobra: employee ") + c.employee + " not posted:"),
                std::string::npos)
          << r.err;
      EXPECT_TRUE(of(after, c.employee).empty());
      EXPECT_EQ(after, without(c.employee));
    }
  }
}

// The demo's monthly employees copied 100 times with new codes ("C<n>-" before the code), every
// row of theirs with them: a run long enough for a second writer to try the database many times
// while it goes on, and to be killed halfway.
class RunIntegrityScaled : public RunIntegrity {
 protected:
  static void SetUpTestSuite() {
    RunIntegrity::SetUpTestSuite();
    scaled_ = copyOfDemo("scaled");
    // Each table that holds rows of an employee, with its column of the employee's code and the
    // row number the database gives a new row (blank: none).
    struct PerEmployee {
      const char *table, *column, *number;
    };
    const PerEmployee tables[] = {
        {"HSL", "EMPLEADO", "CNSHSL"}, {"NVN", "EMPLEADO", "CNSNVN"}, {"VAC", "EMPLEADO", "CNSVAC"},
        {"ESE", "EMPLEADO", ""},       {"ACU", "EMPLEADO", "CNSACU"}, {"APE", "EMPLEADO", "CNSAPE"},
        {"ASE", "EMPLEADO", ""},       {"EMPB", "EMPLEADO", ""},      {"EMPC", "EMPLEADO", ""},
        {"OGR", "OFICIO", ""},         {"EBE", "EMPLEADO", ""}};
    std::string sql = R"(
      CREATE TEMP TABLE k(i INTEGER);
      WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 100)
        INSERT INTO k SELECT i FROM c;
      CREATE TEMP TABLE e AS SELECT * FROM EMP WHERE TIPO_NOM = '01';
      CREATE TEMP TABLE e2 AS SELECT e.*, k.i AS kk FROM e, k;
      UPDATE e2 SET EMPLEADO = 'C' || kk || '-' || EMPLEADO;
      ALTER TABLE e2 DROP COLUMN kk;
      INSERT INTO EMP SELECT * FROM e2;)";
    for (const PerEmployee& t : tables) {
      const std::string copy = std::string(t.table) + "_copies", c = t.column;
      sql += "CREATE TEMP TABLE " + copy + " AS SELECT " + t.table + ".*, k.i AS kk FROM " +
             t.table + ", k WHERE " + t.table + "." + c + " IN (SELECT EMPLEADO FROM e);";
      sql += "UPDATE " + copy + " SET " + c + " = 'C' || kk || '-' || " + c;
      if (*t.number) sql += std::string(", ") + t.number + " = NULL";
      // A garnishment order is numbered by the clerk, and its novelty names it by that number:
      // each copy's orders and novelties get numbers of their own.
      if (std::string(t.table) == "EBE") sql += ", CNSEBE = CNSEBE + kk * 100000";
      if (std::string(t.table) == "NVN")
        sql += "; UPDATE " + copy + " SET N_PRESTAMO = CAST(N_PRESTAMO AS INTEGER) + kk * 100000 "
               "WHERE CONCEPTO IN (SELECT CONCEPTO FROM EBE) AND N_PRESTAMO <> ''";
      sql += "; ALTER TABLE " + copy + " DROP COLUMN kk; INSERT INTO " + t.table +
             " SELECT * FROM " + copy + ";";
    }
    exec(scaled_, sql);
    Result clean = command(runArgs(scaled_, {"--yes"}));
    ASSERT_EQ(clean.status, kExitDone) << clean.err;
    scaledClean_ = movements(scaled_);
    ASSERT_EQ(scaledClean_.size(), clean_.size() * 101);
  }
  static std::string copyOfScaled(const std::string& name) { return copyOf(scaled_, name); }
  // A run of the monthly payroll on `db` in a process of its own, once it is halfway through its
  // walk (`halfway`: the earlier run removed and some employees posted, fewer than half of the
  // movements written), or once a minute went by (`halfway` false).
  static Process runUntilHalfway(const std::string& db, const std::string& name, bool& halfway) {
    std::string error;
    EXPECT_TRUE(data::openDatabase(db, &error)) << error;
    const long long total = static_cast<long long>(scaledClean_.size());
    const std::string posted =
        "SELECT COUNT(*) FROM MLQ WHERE TIPO_NOM = '01' AND CLASE_NOM = 'MEN' AND ANO = '2026' "
        "AND MES = '03' AND PERIODO = '01'";
    Process run(dir_, name, runArgs(db, {"--yes"}));
    halfway = false;
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!halfway && std::chrono::steady_clock::now() < deadline) {
      const long long n = count(posted);
      halfway = n > 0 && n < total / 2;
      if (!halfway) std::this_thread::sleep_for(1ms);
    }
    data::closeDatabase();
    return run;
  }
  static long long count(const std::string& sql) {
    int n = 0;
    std::string error;
    auto st = data::connection()->prepare(sql, error, n);
    return st && st->step() == data::StepResult::Row ? st->column(0).i : -1;
  }
  static std::string scaled_;
  static Rows scaledClean_;
};
std::string RunIntegrityScaled::scaled_;
Rows RunIntegrityScaled::scaledClean_;

TEST_F(RunIntegrityScaled, AnotherWriterWaitsForOneGroupOfEmployeesNotForTheRun) {
  const std::string db = copyOfScaled("groups");
  exec(db, "CREATE TABLE SIDE (X INTEGER)");
  std::string error;
  ASSERT_TRUE(data::openDatabase(db, &error)) << error;
  std::atomic<bool> runEnded{false}, connected{false};
  std::chrono::steady_clock::duration longest{0};
  int writes = 0;
  // The writer asks for the write lock every millisecond (its own busy timeout is 0), and
  // records how long it had to ask before it got it.
  std::thread writer([&] {
    data::Connection* c = data::connection();
    connected = true;
    ASSERT_NE(c, nullptr);
    std::string err;
    c->exec("PRAGMA busy_timeout = 0", err);
    while (!runEnded) {
      const auto asked = std::chrono::steady_clock::now();
      while (!runEnded && !c->exec("BEGIN IMMEDIATE", err)) std::this_thread::sleep_for(1ms);
      if (runEnded) break;
      longest = std::max(longest, std::chrono::steady_clock::now() - asked);
      c->exec("INSERT INTO SIDE VALUES (1)", err);
      c->exec("COMMIT", err);
      ++writes;
      std::this_thread::sleep_for(2ms);
    }
    c->exec("PRAGMA busy_timeout = 30000", err);
  });
  // The run reopens the database: the writer has its own connection first.
  while (!connected) std::this_thread::sleep_for(1ms);
  const auto start = std::chrono::steady_clock::now();
  Result r = command(runArgs(db, {"--yes"}));
  const auto took = std::chrono::steady_clock::now() - start;
  runEnded = true;
  writer.join();
  EXPECT_EQ(r.status, kExitDone) << r.err;
  EXPECT_EQ(movements(db), scaledClean_);
  // The run keeps the write lock for one group of employees at a time (up to 100 employees or
  // 50 ms), so a writer never waits for anything near the whole walk of 1,212 employees.
  EXPECT_GT(writes, 10);
  using std::chrono::duration_cast;
  using std::chrono::milliseconds;
  EXPECT_LT(longest, took / 4) << "longest wait " << duration_cast<milliseconds>(longest).count()
                               << " ms of a run of " << duration_cast<milliseconds>(took).count()
                               << " ms";
}

// INT in the middle of the walk: the run stops at the next employee boundary, every employee
// committed is whole (exactly his clean movements), the others have none of this run's, and the
// command says how many of all were posted, after the report's last whole line, with status 6.
TEST_F(RunIntegrityScaled, AnInterruptedRunKeepsWholeEmployeesAndSaysHowMany) {
  const std::string db = copyOfScaled("interrupted");
  bool halfway = false;
  Process run = runUntilHalfway(db, "interrupted", halfway);
  run.signal(SIGINT);
  ASSERT_TRUE(halfway) << "the run ended before it could be interrupted halfway";
  Result r = run.wait();
  EXPECT_EQ(r.status, kExitInterrupted) << r.err;
  const std::size_t at = r.err.find("tobra: run interrupted: ");
  ASSERT_NE(at, std::string::npos) << r.err;
  std::size_t n = 0, m = 0;
  ASSERT_EQ(std::sscanf(r.err.c_str() + at, "tobra: run interrupted: %zu of %zu employees posted",
                        &n, &m),
            2)
      << r.err;
  EXPECT_EQ(m, 12u * 101);
  EXPECT_GT(n, 0u);
  EXPECT_LT(n, m);
  EXPECT_EQ(r.out.back(), '\n');  // the report ends on a whole line
  // Every employee with movements has exactly his clean ones; as many employees as were posted.
  const Rows rows = movements(db);
  std::vector<std::string> employees;
  for (const auto& row : rows) {
    const std::string code = row.substr(0, row.find(' '));
    if (employees.empty() || employees.back() != code) employees.push_back(code);
  }
  EXPECT_EQ(employees.size(), n);
  for (const auto& code : employees) {
    Rows clean;
    for (const auto& row : scaledClean_)
      if (row.rfind(code + " ", 0) == 0) clean.push_back(row);
    EXPECT_EQ(of(rows, code), clean) << code;
  }
}

TEST_F(RunIntegrityScaled, AKilledRunRunAgainGivesExactlyOneCleanRunsRows) {
  const std::string db = copyOfScaled("killed-halfway");
  // Killed in the middle of its walk: after the earlier run was removed and some employees
  // were posted, before all of them were.
  bool halfway = false;
  Process run = runUntilHalfway(db, "killed", halfway);
  run.kill();
  EXPECT_TRUE(halfway) << "the run ended before it could be killed halfway";
  // Run again, at once: no lock is left behind, and the rows are exactly one clean run's.
  const auto start = std::chrono::steady_clock::now();
  Result again = command(runArgs(db, {"--yes", "--wait", "0"}));
  EXPECT_EQ(again.status, kExitDone) << again.err;
  EXPECT_LT(std::chrono::steady_clock::now() - start, 60s);
  EXPECT_EQ(movements(db), scaledClean_);
}

}  // namespace
}  // namespace tobra::host
