// The employee selector by the concept entry's employee grouping and datum, and its one read per
// employee scope.
#include <gtest/gtest.h>

#include <string>

#include "concepts/common/employee_grouping.h"
#include "platform/data/globals.h"
#include "platform/data/tables/agreements.h"
#include "platform/data/tables/emp.h"
#include "platform/veks/employee_scope.h"
#include "platform/veks/read_failures.h"
#include "support/db_fixture.h"

namespace tobra::concepts {
namespace {

class EmployeeGrouping : public test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    exec("INSERT INTO OGR (OFICIO, AGRUPACION, DATO) VALUES ('E1', 'APORTES', 'PARAFISCAL'),"
         " ('E2', 'APORTES', 'OTRO')");
    EMP.EMPLEADO = "E1";
    GLO.TAB_C.Agrup_Trab = "APORTES";
    GLO.TAB_C.Dato = "PARAFISCAL";
  }
  static void exec(const std::string& sql) {
    std::string error;
    ASSERT_TRUE(data::connection()->exec(sql, error)) << error << " in " << sql;
  }
  static void datumOfE1(const char* datum) {
    exec(std::string("UPDATE OGR SET DATO = '") + datum + "' WHERE OFICIO = 'E1'");
  }
};

// Inside one employee's scope the grouping is read once: a datum changed meanwhile is seen in the
// next employee's scope, and the buffer is left on the row as the read left it. Another employee
// or another grouping reads its own; outside any scope every call reads.
TEST_F(EmployeeGrouping, ReadOncePerEmployeeScope) {
  {
    const veks::EmployeeScope employee;
    EXPECT_TRUE(employeeHasConceptDatum("LQ081"));
    datumOfE1("OTRO");
    OGR.clear();
    EXPECT_TRUE(employeeHasConceptDatum("LQ021"));
    EXPECT_EQ(OGR.OFICIO.raw(), "E1");
    EXPECT_EQ(OGR.DATO.raw(), "PARAFISCAL");
    EMP.EMPLEADO = "E2";
    EXPECT_FALSE(employeeHasConceptDatum("LQ067"));  // E2's datum is OTRO
    EXPECT_EQ(OGR.DATO.raw(), "OTRO");
    EMP.EMPLEADO = "E1";
    GLO.TAB_C.Agrup_Trab = "TSAL";
    EXPECT_FALSE(employeeHasConceptDatum("LQ067"));  // no TSAL row
    GLO.TAB_C.Agrup_Trab = "APORTES";
  }
  {
    const veks::EmployeeScope nextEmployee;
    EXPECT_FALSE(employeeHasConceptDatum("LQ081"));  // now OTRO
  }
  datumOfE1("PARAFISCAL");
  EXPECT_TRUE(employeeHasConceptDatum("LQ081"));
  datumOfE1("OTRO");
  EXPECT_FALSE(employeeHasConceptDatum("LQ081"));
}

// A read that fails is counted, selects no one and is not kept: the next call of the same scope
// reads again.
TEST_F(EmployeeGrouping, FailedReadIsNotKeptInTheScope) {
  const veks::EmployeeScope employee;
  exec("ALTER TABLE OGR RENAME TO OGR_APARTE");
  const auto failures = veks::readFailures();
  EXPECT_FALSE(employeeHasConceptDatum("LQ081"));
  EXPECT_EQ(veks::readFailures(), failures + 1);
  exec("ALTER TABLE OGR_APARTE RENAME TO OGR");
  EXPECT_TRUE(employeeHasConceptDatum("LQ081"));
  EXPECT_EQ(veks::readFailures(), failures + 1);
}

}  // namespace
}  // namespace tobra::concepts
