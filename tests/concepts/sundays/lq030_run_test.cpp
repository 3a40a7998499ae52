// LQ030 through a whole run: the run entry loads the Sundays of its window (QDOMINGO), the
// concept loop dispatches the policy code LQ030, and the Sunday of a labour week is paid by
// cost centre.
#include <gtest/gtest.h>

#include "frame/run.h"
#include "frame/run_context.h"
#include "platform/data/module_queues.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/groupings.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/salary.h"
#include "platform/data/tables/settings.h"
#include "support/builders.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::concepts {
namespace {

rt::Day march(int d) { return rt::date(3, d, 2026); }

class Lq030Run : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    SYF.PROCESO_WEB = "Kova.exe";
    GLO.TIPNMN = "N";
    VSY.CLASE_DIA = "1";  // the ordinary day type, as a company has it
    test::runPayroll("01", "Q1", "2026", "03", "01", march(1), march(15), 8, 15);
    test::employeeWithSalary("100", "ALVAREZ", "10", 1800000);
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Tipo = "1";
    GLO.TAB_C.Concepto = "0020";
    GLO.TAB_C.Descripcion = "DOMINICAL POR LABOR";
    GLO.TAB_C.Pol_Period = "LQ030";
    GLO.TAB_C.add();
    GLO.N_CPT = 1;
  }
  void TearDown() override {
    GLO.TAB_C.free();
    SYF.PROCESO_WEB = "";
    test::DbTest::TearDown();
  }
};

// Sunday 8 March 2026 from the labour of Monday 2 to Saturday 7 (posted by an earlier run of
// the payroll): 6 x 90,000 in cost centre 20 = 540,000 over 6 days, 90,000 for the Sunday.
TEST_F(Lq030Run, LabourSundayOfTheWeekPaidInARun) {
  test::exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('LAB', '0100', '+', 100)");
  for (int d = 2; d <= 7; ++d)
    test::exec("INSERT INTO MLQ (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CONCEPTO, VALOR, "
               "CCOSTO, F_LIQ) VALUES ('01', 'Q1', '2026', '02', '02', '100', '0100', 90000, '20', '" +
               rt::formatDate(march(d), "@D12") + "')");
  test::conceptVariable("0020", "ControlSemLab", "S");
  test::conceptVariable("0020", "AgrupLabor", "LAB");
  frame::O_LQD("");
  std::vector<test::PostedMovement> posted;
  for (const test::PostedMovement& m : test::postedMovements())
    if (m.concepto == "0020") posted.push_back(m);
  if (posted.empty())
    for (const auto& r : traceRows()) ADD_FAILURE() << r;
  // Sunday 1 March has no labour in its week; Sunday 15 March neither.
  test::expectMovements(posted, {{"0020", 0, 90000, march(8)}});
  EXPECT_EQ(QDOMINGO.records(), 0u);  // emptied at the run's exit
}

// The same week with 100,000 of labour on Sunday 8 March itself, paid under 0026 at 75 % of it
// ("CptDomTrab", "FactorDomTrab" 75): 75,000. The week's day is worth (540,000 + 75,000 +
// 100,000) / 7 = 102,142.86, and with "ContarLabor" blank the cost centre's 540,000 is its share
// of those 715,000: 540,000 / 7 = 77,142.86 -> 77,143 under 0020. Dividing by the cost centres'
// own labour paid the whole 102,143, and the switch changed nothing.
TEST_F(Lq030Run, WorkedSundayUnderItsOwnConcept) {
  test::exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('LAB', '0100', '+', 100)");
  for (int d = 2; d <= 8; ++d)
    test::exec("INSERT INTO MLQ (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CONCEPTO, VALOR, "
               "CCOSTO, F_LIQ) VALUES ('01', 'Q1', '2026', '02', '02', '100', '0100', " +
               std::string(d == 8 ? "100000" : "90000") + ", '20', '" +
               rt::formatDate(march(d), "@D12") + "')");
  test::conceptVariable("0020", "ControlSemLab", "S");
  test::conceptVariable("0020", "AgrupLabor", "LAB");
  test::conceptVariable("0020", "CptDomTrab", "0026");
  test::conceptVariable("0020", "FactorDomTrab", "75");
  frame::O_LQD("");
  std::vector<test::PostedMovement> posted;
  for (const test::PostedMovement& m : test::postedMovements())
    if (m.concepto == "0020" || m.concepto == "0026") posted.push_back(m);
  if (posted.empty())
    for (const auto& r : traceRows()) ADD_FAILURE() << r;
  test::expectMovements(posted, {{"0026", 0, 75000, march(8)}, {"0020", 0, 77143, march(8)}});
}

// The Sundays of the run's window: from 60 days before the period to its end, in date order.
TEST_F(Lq030Run, SundaysOfTheWindow) {
  frame::RunContext ctx("");
  QDOMINGO.free();
  ctx.CARGADIASDOMINGOS();
  ASSERT_FALSE(QDOMINGO.entries().empty());
  // 1 March 2026 - 60 days = 31 December 2025; the first Sunday after it is 4 January.
  EXPECT_EQ(QDOMINGO.entries().front().FDOMINGO, rt::date(1, 4, 2026));
  EXPECT_EQ(QDOMINGO.entries().front().FI, rt::date(12, 29, 2025));
  EXPECT_EQ(QDOMINGO.entries().back().FDOMINGO, march(15));
  EXPECT_EQ(QDOMINGO.records(), 11u);
  for (const QDOMINGO_Entry& e : QDOMINGO.entries()) EXPECT_EQ(rt::weekday(e.FDOMINGO), 0);
  QDOMINGO.free();
}

}  // namespace
}  // namespace tobra::concepts
