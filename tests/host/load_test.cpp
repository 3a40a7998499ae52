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
            "ALTER TABLE aux ADD COLUMN d TEXT;\nDROP TABLE aux;\nDROP TABLE t;\n");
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
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string second = path("02.sql");
    writeFile(second, c.text);
    Result r = command({"load", "--db", db_, employees_, second});
    EXPECT_EQ(r.status, kExitBadLoadFile);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("nothing was loaded"), std::string::npos) << r.err;
    EXPECT_TRUE(employees().empty());
  }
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
  };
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
