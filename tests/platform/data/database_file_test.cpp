// Opening a payroll database file: a file that is not one is refused with a message that says
// what it is, and is left exactly as it was (no schema, no journal mode, no journal files).
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <chrono>

#include "platform/data/table.h"

namespace tobra::data {
namespace {

namespace fs = std::filesystem;

std::string bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// What `attempt` answers when run as a user without root's right to write any file: in a child
// process that drops to "nobody" when the tests run as root, else here.
std::string unprivileged(const std::function<std::string()>& attempt) {
  if (::geteuid() != 0) return attempt();
  int pipefd[2];
  if (::pipe(pipefd) != 0) return "?pipe";
  const pid_t child = ::fork();
  if (child < 0) return "?fork";
  if (child == 0) {
    ::close(pipefd[0]);
    std::string out = "?";
    if (::setgid(65534) == 0 && ::setuid(65534) == 0) out = attempt();
    ssize_t written = ::write(pipefd[1], out.data(), out.size());
    (void)written;
    ::close(pipefd[1]);
    ::_exit(0);
  }
  ::close(pipefd[1]);
  std::string got;
  char buf[512];
  ssize_t n;
  while ((n = ::read(pipefd[0], buf, sizeof buf)) > 0) got.append(buf, static_cast<std::size_t>(n));
  ::close(pipefd[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return got;
}

class DataDatabaseFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tobra-dbfile-test-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    closeDatabase();
    std::error_code ec;
    fs::permissions(dir_ / "locked", fs::perms::owner_all, ec);
    fs::remove_all(dir_, ec);
  }
  // An SQLite database of another application, in the default (rollback) journal mode.
  fs::path foreignDatabase() {
    const fs::path p = dir_ / "notes.sqlite";
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE NOTES (T TEXT); INSERT INTO NOTES VALUES ('hola');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    return p;
  }
  fs::path dir_;
};

TEST_F(DataDatabaseFile, AFileThatIsNotAPayrollDatabaseIsLeftByteForByte) {
  struct Case {
    const char* name;
    fs::path file;
    std::string message;
  };
  const fs::path empty = dir_ / "empty.db";
  { std::ofstream touch(empty); }
  const fs::path noise = dir_ / "noise.db";
  {
    std::ofstream out(noise, std::ios::binary);
    for (int i = 0; i < 4096; ++i) out.put(static_cast<char>((i * 7919 + 13) % 256));
  }
  const fs::path foreign = foreignDatabase();
  const std::vector<Case> cases = {
      {"empty file", empty,
       empty.string() + " is an empty file, not a payroll database (tobra init-db creates one)"},
      {"random bytes", noise,
       noise.string() + " is not a payroll database: it is not an SQLite database file (file is not a database)"},
      {"foreign database", foreign,
       foreign.string() + " is an SQLite database but not a payroll database (it has no table "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string before = bytes(c.file);
    std::string error;
    EXPECT_FALSE(openPayrollDatabase(c.file.string(), DatabaseFile::Existing, error));
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    EXPECT_EQ(connection(), nullptr);
    EXPECT_EQ(bytes(c.file), before);
    for (const char* suffix : {"-wal", "-shm", "-journal"})
      EXPECT_FALSE(fs::exists(c.file.string() + suffix)) << suffix;
  }
  // The foreign database keeps its rollback journal (a switch to WAL would change its header).
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(foreign.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "delete");
  sqlite3_finalize(st);
  sqlite3_close(db);
}

TEST_F(DataDatabaseFile, WhatIsWrongIsSaid) {
  struct Case {
    std::string path;
    DatabaseFile kind;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"", DatabaseFile::Existing, "no database file given (the file name is empty)"},
      {"", DatabaseFile::New, "no database file given (the file name is empty)"},
      {dir_.string(), DatabaseFile::Existing,
       dir_.string() + " is a directory, not a payroll database file"},
      {(dir_ / "missing.db").string(), DatabaseFile::Existing, (dir_ / "missing.db").string() + ": no such file"},
      {(dir_ / "no" / "such.db").string(), DatabaseFile::New,
       "cannot create " + (dir_ / "no" / "such.db").string() + ": no such directory " + (dir_ / "no").string()},
      {dir_.string(), DatabaseFile::New, dir_.string() + " already exists"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    std::string error;
    EXPECT_FALSE(openPayrollDatabase(c.path, c.kind, error));
    EXPECT_EQ(error, c.message);
  }
  EXPECT_FALSE(fs::exists(dir_ / "missing.db"));
}

TEST_F(DataDatabaseFile, ANewFileHasTheSchemaAndThenOpens) {
  const std::string path = (dir_ / "payroll.db").string();
  std::string error;
  ASSERT_TRUE(openPayrollDatabase(path, DatabaseFile::New, error)) << error;
  EXPECT_TRUE(hasSchema());
  closeDatabase();
  ASSERT_TRUE(openPayrollDatabase(path, DatabaseFile::Existing, error)) << error;
  EXPECT_TRUE(hasSchema());
}

// Another process keeps the payroll database locked for a moment (as a run does while it opens
// the file in WAL mode or checkpoints it on closing): the file is opened once it is released,
// not refused as a file that is not an SQLite database.
TEST_F(DataDatabaseFile, ADatabaseLockedForAMomentOpensWhenReleased) {
  const std::string path = (dir_ / "payroll.db").string();
  std::string error;
  ASSERT_TRUE(openPayrollDatabase(path, DatabaseFile::New, error)) << error;
  closeDatabase();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // In the rollback journal an exclusive transaction keeps every reader out until it ends.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE", nullptr, nullptr,
                         nullptr),
            SQLITE_OK);
  std::thread release([other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
  });
  const bool opened = openPayrollDatabase(path, DatabaseFile::Existing, error);
  release.join();
  EXPECT_TRUE(opened) << error;
  EXPECT_TRUE(hasSchema());
}

// A database in a directory the user cannot write to: its journal files could not be made, so
// it is refused before it is touched. As root the case runs in a child that drops to "nobody".
TEST_F(DataDatabaseFile, ADirectoryThatCannotBeWrittenIsNamed) {
  const fs::path locked = dir_ / "locked";
  fs::create_directories(locked);
  const std::string path = (locked / "payroll.db").string();
  std::string error;
  ASSERT_TRUE(openPayrollDatabase(path, DatabaseFile::New, error)) << error;
  closeDatabase();
  for (const char* suffix : {"-wal", "-shm"}) fs::remove(path + suffix);
  fs::permissions(path, fs::perms::all);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  const std::string before = bytes(path);
  auto attempt = [&](DatabaseFile kind, const std::string& file) {
    std::string message;
    openPayrollDatabase(file, kind, message);
    closeDatabase();
    return message;
  };
  const std::string got = unprivileged([&] {
    return attempt(DatabaseFile::Existing, path) + "\n" +
           attempt(DatabaseFile::New, (locked / "new.db").string());
  });
  const std::size_t nl = got.find('\n');
  ASSERT_NE(nl, std::string::npos) << got;
  const std::string existing = got.substr(0, nl), created = got.substr(nl + 1);
  EXPECT_EQ(existing, path + ": the directory " + locked.string() +
                          " is not writable (the database keeps its journal files beside it)");
  EXPECT_EQ(created, "cannot create " + (locked / "new.db").string() + ": the directory " +
                         locked.string() +
                         " is not writable (the database keeps its journal files beside it)");
  EXPECT_EQ(bytes(path), before);
  EXPECT_FALSE(fs::exists(path + "-wal"));
}

// A file cut short (a copy or a disk that stopped halfway) or whose pages are garbled is a
// damaged database, not "not an SQLite database"; it is left as it was.
TEST_F(DataDatabaseFile, ACutShortOrGarbledDatabaseIsCalledDamaged) {
  const std::string good = (dir_ / "payroll.db").string();
  std::string error;
  ASSERT_TRUE(openPayrollDatabase(good, DatabaseFile::New, error)) << error;
  closeDatabase();
  const std::string whole = bytes(good);
  ASSERT_GT(whole.size(), 8192u);  // the schema takes several pages
  const fs::path cut = dir_ / "cut.db", shortHeader = dir_ / "short.db", garbled = dir_ / "garbled.db";
  { std::ofstream(cut, std::ios::binary) << whole.substr(0, whole.size() / 2); }
  { std::ofstream(shortHeader, std::ios::binary) << whole.substr(0, 60); }
  {
    std::string g = whole;
    for (std::size_t i = 100; i < 4096; ++i) g[i] = static_cast<char>((i * 31 + 7) % 256);
    std::ofstream(garbled, std::ios::binary) << g;
  }
  for (const fs::path& f : {cut, shortHeader, garbled}) {
    SCOPED_TRACE(f.string());
    const std::string before = bytes(f);
    EXPECT_FALSE(openPayrollDatabase(f.string(), DatabaseFile::Existing, error));
    EXPECT_EQ(error.rfind(f.string() + " is a damaged SQLite database", 0), 0u) << error;
    EXPECT_EQ(bytes(f), before);
    EXPECT_FALSE(fs::exists(f.string() + "-wal"));
  }
}

// Two names of one file (a hard link): SQLite keeps the journal beside the name, so a run
// through one name and a load through the other would corrupt it. Both names are refused and
// the file is left as it was.
TEST_F(DataDatabaseFile, AFileWithASecondHardLinkIsRefusedByEitherName) {
  const std::string path = (dir_ / "payroll.db").string();
  std::string error;
  ASSERT_TRUE(openPayrollDatabase(path, DatabaseFile::New, error)) << error;
  closeDatabase();
  const std::string link = (dir_ / "otro-nombre.db").string();
  fs::create_hard_link(path, link);
  const std::string before = bytes(path);
  for (const std::string& name : {path, link}) {
    for (DatabaseFile kind : {DatabaseFile::Existing, DatabaseFile::ReadOnly}) {
      EXPECT_FALSE(openPayrollDatabase(name, kind, error));
      EXPECT_EQ(error.rfind(name + " has 2 names (hard links): a payroll database must have one", 0),
                0u)
          << error;
    }
  }
  EXPECT_EQ(bytes(path), before);
  EXPECT_FALSE(fs::exists(path + "-wal"));
  fs::remove(link);
  EXPECT_TRUE(openPayrollDatabase(path, DatabaseFile::Existing, error)) << error;
}

// A read-only database file (a copy kept for auditing, a file of another user) opens read-only:
// the trace of its last run can be read, and the file is left as it was. Without the right to
// write in its directory either, it is read as an unchanging file.
TEST_F(DataDatabaseFile, AReadOnlyFileOpensForReadingOnly) {
  const fs::path sealed = dir_ / "sealed";
  fs::create_directories(sealed);
  const std::string path = (sealed / "payroll.db").string();
  std::string error;
  ASSERT_TRUE(openPayrollDatabase(path, DatabaseFile::New, error)) << error;
  ASSERT_TRUE(connection()->exec("INSERT INTO RRU (CORRIDA, NOMBRE) VALUES (1, 'fila')", error))
      << error;
  closeDatabase();
  ASSERT_FALSE(fs::exists(path + "-wal"));
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string before = bytes(path);
  auto attempt = [&](DatabaseFile kind) {
    std::string message;
    std::string rows = "?";
    if (openPayrollDatabase(path, kind, message)) {
      int number = 0;
      auto st = connection()->prepare("SELECT NOMBRE FROM RRU", message, number);
      rows = st && st->step() == StepResult::Row ? st->column(0).s : "(no row) " + message;
      st.reset();
      std::string refused;
      if (connection()->exec("DELETE FROM RRU", refused)) rows += " (written!)";
    }
    closeDatabase();
    return message + "|" + rows;
  };
  for (fs::perms dir : {fs::perms::all, fs::perms::owner_all | fs::perms::group_read |
                                            fs::perms::group_exec | fs::perms::others_read |
                                            fs::perms::others_exec}) {
    fs::permissions(sealed, dir);
    const std::string got = unprivileged([&] {
      return attempt(DatabaseFile::Existing) + "\n" + attempt(DatabaseFile::ReadOnly);
    });
    SCOPED_TRACE(got);
    const std::size_t nl = got.find('\n');
    ASSERT_NE(nl, std::string::npos);
    EXPECT_EQ(got.substr(0, nl),
              path + " is read-only: the payroll database is written to (movements, trace)|?");
    EXPECT_EQ(got.substr(nl + 1), "|fila");
    EXPECT_EQ(bytes(path), before);
  }
  fs::permissions(sealed, fs::perms::owner_all);
}

}  // namespace
}  // namespace tobra::data
