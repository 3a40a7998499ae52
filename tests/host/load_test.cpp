// tobra load: a load is all or nothing, refuses what would take the database out of its hands,
// names the file, line and statement that stopped it, and converts Latin-1 files to UTF-8.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/command.h"
#include "host/host_support.h"
#include "host/text_encoding.h"

namespace tobra::host {
namespace {

namespace fs = std::filesystem;
using test::Result;
using test::command;
using test::query;
using test::writeFile;

class HostLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tobra-load-test-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    db_ = (dir_ / "payroll.db").string();
    ASSERT_EQ(command({"init-db", db_}).status, kExitDone);
    employees_ = path("01-employees.sql");
    writeFile(employees_,
              "-- two employees\n"
              "INSERT INTO EMP (EMPLEADO, APELLIDO) VALUES ('E1', 'ALVAREZ');\n"
              "INSERT INTO EMP (EMPLEADO, APELLIDO) VALUES ('E2', 'BENITEZ');\n");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  std::vector<std::string> employees() const {
    return query(db_, "SELECT EMPLEADO || ' ' || APELLIDO FROM EMP ORDER BY EMPLEADO");
  }

  fs::path dir_;
  std::string db_, employees_;
};

TEST_F(HostLoad, EveryStatementOfEveryFileInOneTransaction) {
  const std::string more = path("02-more.sql");
  writeFile(more, "INSERT INTO EMP (EMPLEADO, APELLIDO)\n  VALUES ('E3', 'CASTRO')");  // no ";"
  Result r = command({"load", "--db", db_, employees_, more});
  ASSERT_EQ(r.status, kExitDone) << r.err;
  EXPECT_EQ(employees(), (std::vector<std::string>{"E1 ALVAREZ", "E2 BENITEZ", "E3 CASTRO"}));
}

// A load's own work tables are its business: created, used and dropped, temporary or not.
TEST_F(HostLoad, ALoadMayDropItsOwnTables) {
  const std::string work = path("02-work.sql");
  writeFile(work,
            "CREATE TEMP TABLE t (c TEXT);\nINSERT INTO t VALUES ('E3');\n"
            "CREATE TABLE aux (c TEXT);\nINSERT INTO aux SELECT c FROM t;\n"
            "INSERT INTO EMP (EMPLEADO, APELLIDO) SELECT c, 'CASTRO' FROM aux;\n"
            "CREATE UNIQUE INDEX aux_c ON aux (c);\nCREATE INDEX t_c ON t (c);\n"
            "ALTER TABLE aux ADD COLUMN d TEXT;\nDROP INDEX aux_c;\nDROP TABLE aux;\nDROP TABLE t;\n");
  Result r = command({"load", "--db", db_, employees_, work});
  ASSERT_EQ(r.status, kExitDone) << r.err;
  EXPECT_EQ(employees(), (std::vector<std::string>{"E1 ALVAREZ", "E2 BENITEZ", "E3 CASTRO"}));
}

TEST_F(HostLoad, AnyFaultRollsTheWholeLoadBack) {
  struct Case {
    const char* name;
    std::string text;  // the second file, after the file of employees
    std::string message;
  };
  const std::vector<Case> cases = {
      {"commit half-way",
       "INSERT INTO EMP (EMPLEADO) VALUES ('E3');\nCOMMIT;\nINSERT INTO EMP (EMPLEADO) VALUES ('E4');\n",
       "02.sql, line 2: transaction control (COMMIT) is not allowed\n  in: COMMIT"},
      {"rollback half-way", "INSERT INTO EMP (EMPLEADO) VALUES ('E3');\n\nROLLBACK;\n",
       "02.sql, line 3: transaction control (ROLLBACK) is not allowed\n  in: ROLLBACK"},
      {"savepoint", "SAVEPOINT s1;\n", "transaction control (SAVEPOINT s1) is not allowed"},
      {"attach", "ATTACH '" + (fs::temp_directory_path() / "tobra-attached.db").string() + "' AS x;\n",
       "02.sql, line 1: ATTACH of "},
      {"vacuum", "VACUUM;\n", "02.sql, line 1: cannot VACUUM from within a transaction\n  in: VACUUM"},
      {"release", "RELEASE s1;\n", "transaction control (RELEASE s1) is not allowed"},
      {"pragma", "PRAGMA journal_mode = DELETE;\n", "PRAGMA journal_mode=DELETE is not allowed"},
      // A payroll table dropped or altered would leave a file the command then refuses.
      {"drop a payroll table", "INSERT INTO EMP (EMPLEADO) VALUES ('E3');\nDROP TABLE MLQ;\n",
       "02.sql, line 2: DROP TABLE MLQ (a payroll table) is not allowed\n  in: DROP TABLE MLQ"},
      {"alter a payroll table", "alter table emp rename to personas;\n",
       "02.sql, line 1: ALTER TABLE EMP (a payroll table) is not allowed"},
      {"add a column", "ALTER TABLE MLQ ADD COLUMN X TEXT;\n",
       "ALTER TABLE MLQ (a payroll table) is not allowed"},
      // What is not data: a trigger (any form) would fire on every later write, an index of a
      // payroll table dropped or added takes away or changes a key the run relies on, a view
      // or a table of a payroll table's name stands for what a run reads.
      {"trigger", "CREATE TRIGGER tg AFTER INSERT ON MLQ BEGIN DELETE FROM EMP; END;\n",
       "02.sql, line 1: CREATE TRIGGER tg (on MLQ) is not allowed\n  in: CREATE TRIGGER tg"},
      {"temporary trigger on a table of the load's",
       "CREATE TEMP TABLE w (c TEXT);\nCREATE TEMP TRIGGER tw BEFORE INSERT ON w BEGIN "
       "DELETE FROM EMP; END;\n",
       "02.sql, line 2: CREATE TRIGGER tw (on w) is not allowed"},
      {"instead-of trigger", "CREATE TRIGGER IF NOT EXISTS t2 BEFORE UPDATE ON EMP BEGIN SELECT 1; END;\n",
       "CREATE TRIGGER t2 (on EMP) is not allowed"},
      {"drop a key", "INSERT INTO EMP (EMPLEADO) VALUES ('E3');\nDROP INDEX EMP_EMPLLAVE;\n",
       "02.sql, line 2: DROP INDEX EMP_EMPLLAVE (an index of the payroll table EMP) is not allowed"},
      {"add an index", "CREATE INDEX mine ON MLQ (EMPLEADO);\n",
       "CREATE INDEX mine (an index of the payroll table MLQ) is not allowed"},
      {"add a unique key", "create unique index u on emp (apellido);\n",
       "CREATE INDEX u (an index of the payroll table EMP) is not allowed"},
      {"view", "CREATE VIEW v AS SELECT * FROM MLQ;\n", "CREATE VIEW v is not allowed"},
      {"temporary view", "CREATE TEMP VIEW v AS SELECT * FROM EMP;\n", "CREATE VIEW v is not allowed"},
      {"a table shadowing a payroll table", "CREATE TEMP TABLE emp (EMPLEADO TEXT);\n",
       "CREATE TABLE EMP (a payroll table) is not allowed"},
      {"analyze", "ANALYZE;\n", "ANALYZE is not allowed"},
      {"unclosed comment",
       "INSERT INTO EMP (EMPLEADO) VALUES ('E3');\n/* the rest is\nINSERT INTO EMP (EMPLEADO) VALUES ('E4');\n",
       "02.sql, line 2: unclosed comment or incomplete statement\n  in: /* the rest is INSERT INTO EMP"},
      {"incomplete statement",
       "INSERT INTO EMP (EMPLEADO) VALUES ('E3');\nINSERT INTO EMP (EMPLEADO) VALUES ('E4'\n",
       "02.sql, line 2: incomplete input\n  in: INSERT INTO EMP (EMPLEADO) VALUES ('E4'"},
      {"failing statement", "INSERT INTO EMP (EMPLEADO) VALUES ('E1');\n",
       "02.sql, line 1: UNIQUE constraint failed"},
      {"unknown table", "\n\n  INSERT INTO NADA VALUES (1);", "02.sql, line 3: no such table: NADA"},
  };
  const std::string before = test::fileBytes(db_);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string second = path("02.sql");
    writeFile(second, c.text);
    Result r = command({"load", "--db", db_, employees_, second});
    EXPECT_EQ(r.status, kExitBadLoadFile);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("nothing was loaded"), std::string::npos) << r.err;
    EXPECT_TRUE(employees().empty());
    // Refused before anything was kept: the file is byte for byte as it was.
    EXPECT_EQ(test::fileBytes(db_), before);
  }
  EXPECT_TRUE(query(db_, "SELECT name FROM sqlite_master WHERE type IN ('trigger', 'view') OR "
                         "name IN ('mine', 'u')").empty());
  EXPECT_EQ(query(db_, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'EMP_EMPLLAVE'"),
            (std::vector<std::string>{"1"}));
  EXPECT_FALSE(fs::exists(fs::temp_directory_path() / "tobra-attached.db"));
  // The database is still a payroll database, in its journal mode.
  EXPECT_EQ(query(db_, "PRAGMA journal_mode"), (std::vector<std::string>{"wal"}));
}

TEST_F(HostLoad, FilesThatCannotBeReadAreBadInput) {
  struct Case {
    std::string file, message;
  };
  const std::vector<Case> cases = {
      {dir_.string(), "it is a directory, not an SQL file"},
      {path("missing.sql"), "missing.sql: no such file"},
      // A file whose read fails (here at its first byte: an I/O error) loads nothing.
      {"/proc/self/mem", "/proc/self/mem: cannot be read (Input/output error) after 0 bytes"},
      {path("nul.sql"), "nul.sql: it holds a NUL byte at line 2: it is not an SQL text"},
  };
  writeFile(path("nul.sql"), std::string("INSERT INTO EMP (EMPLEADO) VALUES ('E3');\n--\0\n"
                                         "INSERT INTO EMP (EMPLEADO) VALUES ('E4');\n", 88));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Result r = command({"load", "--db", db_, employees_, c.file});
    EXPECT_EQ(r.status, kExitBadLoadFile);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_TRUE(employees().empty());
  }
}

TEST_F(HostLoad, ALatin1FileIsConvertedToUtf8) {
  const std::string latin1 = path("latin1.sql");
  // "ROJAS NIÑO" and "MUÑOZ" in Windows-1252 bytes (Ñ is D1).
  writeFile(latin1,
            "INSERT INTO EMP (EMPLEADO, APELLIDO) VALUES ('E7', 'ROJAS NI\xD1O');\n"
            "INSERT INTO EMP (EMPLEADO, APELLIDO) VALUES ('E8', 'MU\xD1OZ');\n");
  Result r = command({"load", "--db", db_, latin1});
  ASSERT_EQ(r.status, kExitDone) << r.err;
  EXPECT_NE(r.err.find("latin1.sql is not UTF-8: read as Windows-1252"), std::string::npos);
  EXPECT_EQ(employees(), (std::vector<std::string>{"E7 ROJAS NI\xC3\x91O", "E8 MU\xC3\x91OZ"}));
  // The payroll collation folds the converted letter: ñ finds Ñ.
  EXPECT_EQ(query(db_, "SELECT EMPLEADO FROM EMP WHERE APELLIDO = 'mu\xC3\xB1oz'"),
            (std::vector<std::string>{"E8"}));
}

TEST(HostReportText, TheReportIsValidUtf8WhateverTheDatabaseHolds) {
  const fs::path dir = fs::temp_directory_path() / ("tobra-utf8-test-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string db = (dir / "demo.db").string();
  ASSERT_EQ(command({"demo", "--db", db}).status, kExitDone);
  // A name written by another tool in Latin-1 bytes, past the load's conversion.
  {
    std::string error;
    auto conn = data::openSqlite(db, error, false);
    ASSERT_TRUE(conn) << error;
    ASSERT_TRUE(conn->exec("UPDATE EMP SET APELLIDO = CAST(X'4E49D14F' AS TEXT) WHERE EMPLEADO = '1001'",
                           error))
        << error;
  }
  for (const char* format : {"--json", "--csv"}) {
    SCOPED_TRACE(format);
    Result r = command({"run", "--db", db, "--type", "01", "--class", "MEN", "--year", "2026",
                        "--month", "03", "--period", "01", "--yes", format});
    ASSERT_EQ(r.status, kExitDone) << r.err;
    EXPECT_TRUE(isUtf8(r.out));
    EXPECT_NE(r.out.find("ANA NI\xC3\x91O"), std::string::npos);
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace tobra::host
