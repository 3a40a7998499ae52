// On a server, the rows of the employees the walk takes next are read with the first one's, one
// statement for several employees: each employee's scope is then answered exactly as a read of
// him alone answers, and a write to the table between two employees makes what was read ahead go.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/data/employee_rows.h"
#include "platform/data/errors.h"
#include "platform/data/table.h"
#include "support/employee_scope.h"
#include "platform/data/tables/agreements.h"
#include "support/pg_server.h"

namespace tobra {
namespace {

using data::kNoError;
using data::kRecordNotFound;

using Scope = test::EmployeeScope;

class EmployeeRowsAhead : public ::testing::Test {
 protected:
  void TearDown() override {
    data::setEmployeesAhead({});
    data::closeDatabase();
    data::clearError();
  }

  // The schema on the test server's database, with the groupings of three employees: rowid order
  // differs from key order, and one row's code is written in another case.
  void open(const test::ServerDatabase& server) {
    std::string error;
    ASSERT_TRUE(data::openDatabase(server.address(), &error)) << error;
    ASSERT_TRUE(data::createSchema(&error)) << error;
    for (const auto& t : data::tables()) {
      t.instance().open();
      t.instance().clear();
    }
    run("INSERT INTO OGR (OFICIO, AGRUPACION, DATO, DESCRIPCION, PORCENT) VALUES "
        "('A1', 'TSAL', 'ZONA', 'ZONA FRANCA A1', 2.5),"
        "('A1', 'TSAL', 'HORAS', 'HORAS A1', 0),"
        "('B2', 'TSAL', 'HORAS', 'HORAS B2', 0),"
        "('c3', 'TSAL', 'ZONA', 'ZONA C3', 1),"
        "('B2', 'APORTES', 'PARAFISCAL', 'APORTES B2', 0),"
        "('D4', 'TSAL', 'ZONA', 'ZONA D4', 0)");
  }

  static void run(const std::string& sql) {
    std::string error;
    ASSERT_TRUE(data::connection()->exec(sql, error)) << error;
  }

  // The description of the row a fetch by (employee, grouping, datum) finds, "-" when none.
  static std::string found(const char* employee, const char* grouping, const char* datum) {
    OGR.clear();
    OGR.OFICIO = employee;
    OGR.AGRUPACION = grouping;
    OGR.DATO = datum;
    const int rc = OGR.get(OGR.OGRLLAVE2);
    if (rc == kRecordNotFound) return "-";
    EXPECT_EQ(rc, kNoError) << data::fileError();
    return OGR.DESCRIPCION.raw() + " @" + std::to_string(OGR.lastRowid());
  }
  static std::string first(const char* employee, const char* grouping) {
    OGR.clear();
    OGR.OFICIO = employee;
    OGR.AGRUPACION = grouping;
    const int rc = OGR.get(OGR.OGRLLAVE);
    if (rc == kRecordNotFound) return "-";
    EXPECT_EQ(rc, kNoError) << data::fileError();
    return OGR.DESCRIPCION.raw() + " @" + std::to_string(OGR.lastRowid());
  }
};

TEST_F(EmployeeRowsAhead, EachEmployeeIsAnsweredAsHisOwnRead) {
  ::tobra::test::ServerDatabase server("ahead");
  TOBRA_NEED_SERVER(server);
  open(server);
  // What a read of each employee alone answers (outside a scope every fetch reads the server).
  const std::vector<std::string> alone = {
      first("A1", "TSAL"),          found("A1", "TSAL", "HORAS"), found("B2", "TSAL", "HORAS"),
      found("B2", "APORTES", "PARAFISCAL"), first("C3", "TSAL"),  found("C3", "TSAL", "HORAS"),
      first("E5", "TSAL"),          first("D4", "TSAL")};
  EXPECT_EQ(alone[0], "ZONA FRANCA A1 @1");
  EXPECT_EQ(alone[4], "ZONA C3 @4");
  EXPECT_EQ(alone[6], "-");

  // The walk: A1, B2, C3 (in another case than its row), E5 without rows, D4, A1 again.
  data::setEmployeesAhead({"A1", "B2", "C3", "E5", "D4", "A1"});
  std::vector<std::string> walked;
  {
    Scope s;
    walked.push_back(first("A1", "TSAL"));
    walked.push_back(found("A1", "TSAL", "HORAS"));
  }
  {
    Scope s;
    walked.push_back(found("B2", "TSAL", "HORAS"));
    walked.push_back(found("B2", "APORTES", "PARAFISCAL"));
  }
  {
    Scope s;
    walked.push_back(first("C3", "TSAL"));
    walked.push_back(found("C3", "TSAL", "HORAS"));
  }
  {
    Scope s;
    walked.push_back(first("E5", "TSAL"));
  }
  {
    Scope s;
    walked.push_back(first("D4", "TSAL"));
  }
  EXPECT_EQ(walked, alone);
  Scope again;
  EXPECT_EQ(first("A1", "TSAL"), alone[0]);
}

TEST_F(EmployeeRowsAhead, AWriteBetweenTwoEmployeesIsSeenByTheNext) {
  ::tobra::test::ServerDatabase server("ahead_write");
  TOBRA_NEED_SERVER(server);
  open(server);
  data::setEmployeesAhead({"A1", "B2", "C3", "D4"});
  {
    Scope s;
    EXPECT_EQ(first("A1", "TSAL"), "ZONA FRANCA A1 @1");
    // A1's work changes B2's grouping and adds one of C3's through the library.
    OGR.clear();
    OGR.OFICIO = "B2";
    OGR.AGRUPACION = "TSAL";
    OGR.DATO = "HORAS";
    ASSERT_EQ(OGR.get(OGR.OGRLLAVE2), kNoError);
    OGR.DESCRIPCION = "CAMBIADA";
    ASSERT_EQ(OGR.put(), kNoError) << data::fileError();
    OGR.clear();
    OGR.OFICIO = "C3";
    OGR.AGRUPACION = "TSAL";
    OGR.DATO = "HORAS";
    OGR.DESCRIPCION = "NUEVA C3";
    ASSERT_EQ(OGR.add(), kNoError) << data::fileError();
  }
  {
    Scope s;
    EXPECT_EQ(found("B2", "TSAL", "HORAS"), "CAMBIADA @3");
  }
  {
    Scope s;
    EXPECT_EQ(found("C3", "TSAL", "HORAS"), "NUEVA C3 @7");
  }
  // A statement that names the table, between two employees.
  {
    Scope s;
    OGR.clear();
    ASSERT_EQ(OGR.sql("UPDATE OGR SET DESCRIPCION = 'OTRA D4' WHERE OFICIO = 'D4'"), kNoError)
        << data::fileError();
  }
  Scope s;
  EXPECT_EQ(first("D4", "TSAL"), "OTRA D4 @6");
}

// Five employees' groupings come in one statement: the connection of the walk reads once.
TEST_F(EmployeeRowsAhead, SeveralEmployeesAreReadInOneStatement) {
  ::tobra::test::ServerDatabase server("ahead_count");
  TOBRA_NEED_SERVER(server);
  open(server);
  const std::string counts = (std::filesystem::temp_directory_path() /
                              ("tobra-ahead-counts-" + std::to_string(::getpid()))).string();
  std::filesystem::remove(counts);
  ::setenv("TOBRA_SERVER_COUNTS", counts.c_str(), 1);
  std::string error;
  // A connection of its own for the walk: the set-up's is closed and counted first.
  ASSERT_TRUE(data::openDatabase(server.address(), &error)) << error;
  data::setEmployeesAhead({"A1", "B2", "C3", "E5", "D4"});
  std::vector<std::string> walked;
  for (const char* e : {"A1", "B2", "C3", "E5", "D4"}) {
    Scope s;
    walked.push_back(first(e, "TSAL"));
  }
  data::closeDatabase();
  ::unsetenv("TOBRA_SERVER_COUNTS");
  EXPECT_EQ(walked, (std::vector<std::string>{"ZONA FRANCA A1 @1", "HORAS B2 @3", "ZONA C3 @4", "-",
                                              "ZONA D4 @6"}));
  std::ifstream in(counts);
  std::string line, last;
  while (std::getline(in, line)) last = line;
  std::filesystem::remove(counts);
  EXPECT_EQ(last.rfind("reads 1 writes 0 ", 0), 0u) << last;
}

}  // namespace
}  // namespace tobra
