// An employee's rows kept for his scope: fetches by a key that starts with the employee answer
// exactly as the database does, and what was kept goes with a write and with the next employee.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/data/employee_rows.h"
#include "platform/data/table.h"
#include "support/employee_scope.h"
#include "platform/data/tables/agreements.h"
#include "platform/data/tables/salary.h"
#include "support/db_fixture.h"

namespace tobra {
namespace {

using data::kNoError;
using data::kRecordNotFound;

using Scope = test::EmployeeScope;

// What a fetch leaves: its answer, the whole buffer, the row last read and the error state.
struct Fetched {
  int rc = 0;
  std::vector<std::string> buffer;
  long long rowid = 0;
  int error = 0;
  std::string errorFile;
  bool operator==(const Fetched&) const = default;
  friend void PrintTo(const Fetched& f, std::ostream* os) {
    *os << "rc " << f.rc << " rowid " << f.rowid << " error " << f.error << " " << f.errorFile
        << " buffer";
    for (const std::string& v : f.buffer) *os << " [" << v << "]";
  }
};

class EmployeeRows : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    // Rowid order differs from key order: the second grouping row of 1001 comes first.
    run("INSERT INTO OGR (rowid, OFICIO, AGRUPACION, DATO, DESCRIPCION, PORCENT) VALUES "
        "(1, '1001', 'TSAL', 'ZONA', 'ZONA FRANCA', 2.5),"
        "(2, '1001', 'TSAL', 'HORAS', 'PAGO POR HORAS', 0),"
        "(3, '1001', 'APORTES', 'PARAFISCAL', 'APORTES', 0),"
        "(4, '1002', 'TSAL', 'HORAS', 'OTRO EMPLEADO', 0)");
  }

  static void run(const std::string& sql) {
    std::string error;
    ASSERT_TRUE(data::connection()->exec(sql, error)) << error;
  }

  // The buffer set to the key values, then one fetch by `key`.
  static Fetched fetch(const data::Key& key, const char* employee, const char* grouping,
                       const char* datum = "") {
    OGR.clear();
    OGR.DESCRIPCION = "ANTES";  // what a fetch that finds nothing leaves in place
    OGR.OFICIO = employee;
    OGR.AGRUPACION = grouping;
    OGR.DATO = datum;
    return left(OGR.get(key));
  }

  // What an operation that answered `rc` left in the File and the error state.
  static Fetched left(int rc) {
    Fetched f;
    f.rc = rc;
    for (int i = 0; i < static_cast<int>(OGR.desc().fields.size()); ++i)
      f.buffer.push_back(OGR.fieldText(i));
    f.rowid = OGR.lastRowid();
    f.error = data::errorCode();
    f.errorFile = data::errorFile();
    return f;
  }

  static std::string description(const char* employee, const char* grouping, const char* datum) {
    fetch(OGR.OGRLLAVE2, employee, grouping, datum);
    return OGR.DESCRIPCION.raw();
  }
};

TEST_F(EmployeeRows, FetchesAnswerAsTheDatabase) {
  struct Case {
    const char* name;
    bool full;  // by OGRLLAVE2 (employee, grouping, datum), else by OGRLLAVE (employee, grouping)
    const char *employee, *grouping, *datum;
    int rc;
    long long rowid;  // the row found, worked out from the rows above
  };
  const std::vector<Case> cases = {
      {"the first row in rowid order, not in key order", false, "1001", "TSAL", "", kNoError, 1},
      {"all three fields", true, "1001", "TSAL", "HORAS", kNoError, 2},
      {"case folded", true, "1001", "tsal", "Horas", kNoError, 2},
      {"trailing blanks", true, "1001  ", "TSAL ", "HORAS   ", kNoError, 2},
      {"another grouping", false, "1001", "APORTES", "", kNoError, 3},
      {"a datum he does not have", true, "1001", "TSAL", "NOCHE", kRecordNotFound, 0},
      {"a grouping he does not have", false, "1001", "BONO", "", kRecordNotFound, 0},
      {"a leading blank counts", true, "1001", " TSAL", "HORAS", kRecordNotFound, 0},
      {"another employee's row", true, "1002", "TSAL", "HORAS", kNoError, 4},
      {"an employee without rows", false, "1003", "TSAL", "", kRecordNotFound, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const data::Key& key = c.full ? OGR.OGRLLAVE2 : OGR.OGRLLAVE;
    const Fetched database = fetch(key, c.employee, c.grouping, c.datum);
    EXPECT_EQ(database.rc, c.rc);
    EXPECT_EQ(database.rowid, c.rowid);
    Scope scope;
    // The first fetch reads the employee's rows, the second is answered from them.
    EXPECT_EQ(fetch(key, c.employee, c.grouping, c.datum), database);
    EXPECT_EQ(fetch(key, c.employee, c.grouping, c.datum), database);
  }
  // Every answer of one scope from the rows read once: the found row's fields come whole.
  Scope scope;
  EXPECT_EQ(description("1001", "APORTES", "PARAFISCAL"), "APORTES");
  EXPECT_EQ(description("1001", "TSAL", "ZONA"), "ZONA FRANCA");
  EXPECT_DOUBLE_EQ(OGR.PORCENT, 2.5);
  EXPECT_EQ(OGR.lastRowid(), 1);
  EXPECT_EQ(description("1001", "TSAL", "NOCHE"), "ANTES");
}

TEST_F(EmployeeRows, AWriteAndTheNextEmployeeMakeTheKeptRowsGo) {
  // Outside a scope nothing is kept: a change behind the library's back is seen at once.
  EXPECT_EQ(description("1001", "TSAL", "HORAS"), "PAGO POR HORAS");
  run("UPDATE OGR SET DESCRIPCION = 'UNO' WHERE rowid = 2");
  EXPECT_EQ(description("1001", "TSAL", "HORAS"), "UNO");

  Scope employee;
  EXPECT_EQ(description("1001", "TSAL", "HORAS"), "UNO");
  run("UPDATE OGR SET DESCRIPCION = 'DOS' WHERE rowid = 2");  // not through the library
  EXPECT_EQ(description("1001", "TSAL", "HORAS"), "UNO");     // kept

  // A row added through the library, even another employee's: read again.
  OGR.clear();
  OGR.OFICIO = "1002";
  OGR.AGRUPACION = "BONO";
  ASSERT_EQ(OGR.add(), kNoError);
  EXPECT_EQ(description("1001", "TSAL", "HORAS"), "DOS");

  // A row stored back.
  ASSERT_EQ(description("1001", "TSAL", "ZONA"), "ZONA FRANCA");
  OGR.DESCRIPCION = "ZONA NUEVA";
  ASSERT_EQ(OGR.put(), kNoError);
  EXPECT_EQ(description("1001", "TSAL", "ZONA"), "ZONA NUEVA");

  // A statement that names the table.
  run("UPDATE OGR SET DESCRIPCION = 'TRES' WHERE rowid = 2");
  EXPECT_EQ(description("1001", "TSAL", "HORAS"), "DOS");
  ASSERT_EQ(OGR.sql("UPDATE OGR SET PORCENT = 1 WHERE OFICIO = '1002'"), kNoError);
  EXPECT_EQ(description("1001", "TSAL", "HORAS"), "TRES");

  // A row deleted.
  fetch(OGR.OGRLLAVE2, "1001", "APORTES", "PARAFISCAL");
  ASSERT_EQ(OGR.del(), kNoError);
  EXPECT_EQ(fetch(OGR.OGRLLAVE2, "1001", "APORTES", "PARAFISCAL").rc, kRecordNotFound);

  // Work undone: the rows read after a write inside it go with it.
  {
    data::Transaction tx;
    ASSERT_TRUE(tx.active());
    ASSERT_EQ(OGR.sql("UPDATE OGR SET DESCRIPCION = 'DESHECHO' WHERE rowid = 2"), kNoError);
    EXPECT_EQ(description("1001", "TSAL", "HORAS"), "DESHECHO");
  }
  EXPECT_EQ(description("1001", "TSAL", "HORAS"), "TRES");

  // The next employee's scope reads again, even for the same employee.
  run("UPDATE OGR SET DESCRIPCION = 'CUATRO' WHERE rowid = 2");
  EXPECT_EQ(description("1001", "TSAL", "HORAS"), "TRES");
  {
    Scope next;
    EXPECT_EQ(description("1001", "TSAL", "HORAS"), "CUATRO");
  }
  // Back in the first scope after the inner one: its rows were replaced, so read again.
  run("UPDATE OGR SET DESCRIPCION = 'CINCO' WHERE rowid = 2");
  EXPECT_EQ(description("1001", "TSAL", "HORAS"), "CINCO");
}

// A write of one table of employee rows leaves the others' kept rows alone (a template row
// stored back for the employee keeps his groupings); an undone transaction forgets them all.
TEST_F(EmployeeRows, AWriteOfAnotherTableKeepsTheseRows) {
  Scope employee;
  EXPECT_EQ(description("1001", "TSAL", "HORAS"), "PAGO POR HORAS");
  run("UPDATE OGR SET DESCRIPCION = 'NUEVA' WHERE rowid = 2");  // not through the library
  EMPC.clear();
  EMPC.EMPLEADO = "1001";
  EMPC.CNSEMPB = "P1";
  EMPC.CONCEPTO = "0001";
  ASSERT_EQ(EMPC.add(), kNoError);
  ASSERT_EQ(EMPC.sql("UPDATE EMPC SET VALOR = 1 WHERE EMPLEADO = '1001'"), kNoError);
  EXPECT_EQ(description("1001", "TSAL", "HORAS"), "PAGO POR HORAS");  // still the rows kept
  {
    data::Transaction tx;
    ASSERT_TRUE(tx.active());
    EMPC.CONCEPTO = "0002";
    ASSERT_EQ(EMPC.add(), kNoError);
  }  // undone
  EXPECT_EQ(description("1001", "TSAL", "HORAS"), "NUEVA");
}

// What a walk of rows leaves.
struct Walked {
  std::vector<std::string> descriptions;  // of each row as it came
  Fetched after;                          // the end: answer, buffer, row last read, error
  int nextAfter = 0;                      // a further next()
  bool operator==(const Walked&) const = default;
  friend void PrintTo(const Walked& w, std::ostream* os) {
    for (const std::string& d : w.descriptions) *os << "{" << d << "} ";
    PrintTo(w.after, os);
    *os << " next " << w.nextAfter;
  }
};

// The rows of one employee with one more field equal to a value, walked from the kept rows: the
// same rows in the same order, and the File left as the statement read to its end leaves it.
TEST_F(EmployeeRows, AWalkByOneMoreFieldAnswersAsTheStatement) {
  auto byStatement = [&](const char* employee, const char* grouping) {
    OGR.clear();
    OGR.DESCRIPCION = "ANTES";
    Walked w;
    EXPECT_EQ(OGR.sql(std::string("SELECT * FROM OGR WHERE OGR.OFICIO = '") + employee +
                      "' AND OGR.AGRUPACION = '" + grouping + "'"),
              kNoError);
    int rc;
    while ((rc = OGR.next()) == kNoError) w.descriptions.push_back(OGR.DESCRIPCION.raw());
    w.after = left(rc);
    w.nextAfter = OGR.next();
    return w;
  };
  const int grouping = OGR.desc().fieldIndex("AGRUPACION");
  auto fromKeptRows = [&](const char* employee, const char* value, bool& kept) {
    OGR.clear();
    OGR.DESCRIPCION = "ANTES";
    Walked w;
    int rc = -1;
    kept = OGR.eachKeptEmployeeRow(
        employee, grouping, value, rc,
        [](void* c) { static_cast<Walked*>(c)->descriptions.push_back(OGR.DESCRIPCION.raw()); },
        &w);
    w.after = left(rc);
    w.nextAfter = OGR.next();
    return w;
  };

  bool kept = true;
  fromKeptRows("1001", "TSAL", kept);
  EXPECT_FALSE(kept) << "outside a scope the statement is sent";

  struct Case {
    const char *name, *employee, *grouping;
    std::vector<std::string> descriptions;  // worked out from the rows above
  };
  const std::vector<Case> cases = {
      {"two rows in rowid order", "1001", "TSAL", {"ZONA FRANCA", "PAGO POR HORAS"}},
      {"case and trailing blanks", "1001 ", "tsal  ", {"ZONA FRANCA", "PAGO POR HORAS"}},
      {"one row", "1001", "APORTES", {"APORTES"}},
      {"no row: the buffer as it was", "1001", "BONO", {}},
      {"an employee without rows", "1003", "TSAL", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Walked database = byStatement(c.employee, c.grouping);
    EXPECT_EQ(database.descriptions, c.descriptions);
    Scope scope;
    EXPECT_EQ(fromKeptRows(c.employee, c.grouping, kept), database);
    EXPECT_TRUE(kept);
    EXPECT_EQ(fromKeptRows(c.employee, c.grouping, kept), database);  // the rows read once
  }

  Scope scope;
  // A field the kept rows do not hold is left to the statement.
  fromKeptRows("1001", "TSAL", kept);
  ASSERT_TRUE(kept);
  OGR.clear();
  int rc = 0;
  EXPECT_FALSE(OGR.eachKeptEmployeeRow("1001", OGR.desc().fieldIndex("DESCRIPCION"), "APORTES", rc,
                                       [](void*) {}, nullptr));
  // A write through the library makes the walk read again.
  OGR.clear();
  OGR.OFICIO = "1001";
  OGR.AGRUPACION = "TSAL";
  OGR.DATO = "NOCHE";
  OGR.DESCRIPCION = "RECARGO";
  ASSERT_EQ(OGR.add(), kNoError);
  EXPECT_EQ(fromKeptRows("1001", "TSAL", kept).descriptions,
            (std::vector<std::string>{"ZONA FRANCA", "PAGO POR HORAS", "RECARGO"}));
}

}  // namespace
}  // namespace tobra
