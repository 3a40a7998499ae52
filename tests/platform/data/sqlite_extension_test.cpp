// libtobra loaded into the sqlite3 shell as an extension: the shell then knows the collation of
// the payroll database's texts and sorts and compares employees as the engine does.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/data/table.h"
#include "platform/data/tables/emp.h"
#include "support/sanitizer_preload.h"

#ifndef TOBRA_LIBRARY_FILE
#error "the test needs the path of the built library (TOBRA_LIBRARY_FILE)"
#endif

namespace tobra::data {
namespace {

namespace fs = std::filesystem;

using test::sanitizerPreload;

struct Shell {
  int status;
  std::string out;
};

// The sqlite3 shell on `db` with the dot-command `load` (empty: none) and one statement.
Shell sqliteShell(const std::string& db, const std::string& load, const std::string& sql) {
  std::string cmd = sanitizerPreload() + "sqlite3 -batch '" + db + "'";
  if (!load.empty()) cmd += " '.load " + load + "'";
  cmd += " \"" + sql + "\" 2>&1";
  Shell r{-1, ""};
  FILE* p = ::popen(cmd.c_str(), "r");
  if (p == nullptr) return r;
  char buf[256];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  const int raw = ::pclose(p);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

TEST(DataSqliteExtension, TheShellSortsEmployeesWithTheLibraryLoaded) {
  ASSERT_EQ(std::system("command -v sqlite3 >/dev/null"), 0) << "the sqlite3 shell is needed";
  const fs::path dir = fs::temp_directory_path() / ("tobra-ext-test-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string db = (dir / "payroll.db").string();
  std::string error;
  ASSERT_TRUE(openPayrollDatabase(db, DatabaseFile::New, error)) << error;
  for (const char* code : {"b2", "A1", "a3", "B1"}) {
    EMP.clear();
    EMP.EMPLEADO = code;
    ASSERT_EQ(EMP.add(), kNoError);
  }
  closeDatabase();

  // Without the extension the shell cannot use the column's collation.
  Shell plain = sqliteShell(db, "", "SELECT EMPLEADO FROM EMP ORDER BY EMPLEADO");
  EXPECT_NE(plain.status, 0);
  EXPECT_NE(plain.out.find("no such collation sequence: PAYROLL_CI"), std::string::npos) << plain.out;

  // With it, as the engine orders them: case does not count (A1, a3, then B1 before b2).
  Shell sorted = sqliteShell(db, TOBRA_LIBRARY_FILE, "SELECT EMPLEADO FROM EMP ORDER BY EMPLEADO");
  EXPECT_EQ(sorted.status, 0) << sorted.out;
  EXPECT_EQ(sorted.out, "A1\na3\nB1\nb2\n");
  Shell found = sqliteShell(db, TOBRA_LIBRARY_FILE, "SELECT COUNT(*) FROM EMP WHERE EMPLEADO = 'b1  '");
  EXPECT_EQ(found.out, "1\n");
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace tobra::data
