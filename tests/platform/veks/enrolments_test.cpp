// The contribution percentage of the employee's enrolment in a service.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/module_values.h"
#include "platform/data/tables/emp.h"
#include "platform/veks/enrolments.h"
#include "platform/veks/read_failures.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::veks {
namespace {

using test::exec;

class VeksEnrolments : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    EMP.clear();
    EMP.EMPLEADO = "E1";
    EMP.DOCTO_IDENT = "123";
    EMP.CDG_CCF = "CF01";
    exec("INSERT INTO SER (SERVICIO, DESCRIPCION, TIPO) VALUES ('R', 'RIESGOS', 'R'),"
         " ('S', 'SALUD', 'S'), ('P', 'PENSION', 'P')");
    exec("INSERT INTO CTR (CODIGO_CT, APORTE) VALUES ('CT1', 0.522), ('CT5', 6.96)");
    exec("INSERT INTO CCF (CDG_CCF, NOMBRE, PORC_CCF) VALUES ('CF01', 'CAJA', 4)");
    // Two branches of the risk entity: the first in order of entity and branch counts.
    exec("INSERT INTO ESE (EMP_SS, SUCURSAL, SERVICIO, EMPLEADO, CODIGO_CT) VALUES"
         " ('ARL1', '01', 'R', 'E1', 'CT1'), ('ARL1', '02', 'R', 'E1', 'CT5'),"
         " ('EPS1', '', 'S', 'E1', ''), ('ARL9', '', 'R', 'E2', 'CT5')");
  }
};

TEST_F(VeksEnrolments, PercentageOfTheService) {
  struct Case {
    const char* service;
    const char* fund;  // "Liq:CajaCFF" as the run read it
    double percentage;
  };
  const std::vector<Case> cases{
      {"R", "", 0.522},   // the work centre's risk class of the first branch
      {" r ", "", 0.522},
      {"S", "", 0},       // a service whose rate is not the enrolment's
      {"P", "", 0},       // not enrolled
      {"", "", 0},
      {"CF", "S", 4},     // the family compensation fund, when the run liquidates it
      {"CF", "N", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.service);
    LIQ.CAJACFF = c.fund;
    EXPECT_DOUBLE_EQ(O_PCTJESS(EMP.DOCTO_IDENT, "0981", c.service, "", 0), c.percentage);
  }
  EXPECT_TRUE(traceRows().empty());
  // The debug byte writes the answer.
  O_PCTJESS(EMP.DOCTO_IDENT, "0981", "R", "", 1);
  EXPECT_EQ(test::countContaining(traceRows(), " O_PCTJESS Empleado E1 Servicio R"), 1);
}

TEST_F(VeksEnrolments, UnreadableEnrolmentsAreAFailedRead) {
  exec("DROP TABLE ESE");
  const std::uint64_t before = readFailures();
  EXPECT_EQ(O_PCTJESS(EMP.DOCTO_IDENT, "0981", "R", "", 0), 0.0);
  EXPECT_EQ(readFailures(), before + 1);
}

}  // namespace
}  // namespace tobra::veks
