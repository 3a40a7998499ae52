// A whole run over a small payroll: the employees walked, their concepts dispatched to the
// procedure registered for the policy code, and a code without a procedure traced and skipped.
#include <gtest/gtest.h>

#include "frame/dispatch.h"
#include "frame/run.h"
#include "frame/run_context.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/novelties.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/salary.h"
#include "platform/data/tables/settings.h"
#include "support/builders.h"
#include "support/db_fixture.h"

namespace tobra::frame {
namespace {

struct Seen {
  std::string employee, conceptCode, costCentre, policy;
  double value, hours, hourlySalary;
  std::size_t splitItems;  // GLO:QTX entries as the procedure found them
  double minimumSalary;    // VSY:SAL_MIN_LEGA
};
std::vector<Seen> seen;

// A stand-in for a calculation procedure: it records what the driver handed it.
void recordingProcedure() {
  seen.push_back({EMP.EMPLEADO.trim(), GLO.TAB_C.Concepto.trim(), GLO.W_CCOSTO.trim(),
                  GLO.TAB_C.Pol_Period.trim(), GLO.W_VLR_LIQ, GLO.W_HRS_LIQ, GLO.W_SALH_ACT,
                  GLO.QTX.records(), VSY.SAL_MIN_LEGA});
  GLO.W_VLR_LIQ = 123;  // what a procedure leaves must not reach the next concept
  GLO.QTX.TEXTO = "left by the procedure";
  GLO.QTX.add();
}

// The host's view of the walk: each employee as the walk finishes with it, and the progress.
struct Watcher : RunObserver {
  std::vector<std::string> finished;
  std::vector<std::size_t> doneWhenTold;
  void employeeFinished(std::string_view employee, bool liquidated) override {
    finished.push_back(std::string(employee) + (liquidated ? " liquidated" : " passed over"));
    doneWhenTold.push_back(runProgress().done);
  }
};

class FrameRunWalk : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    seen.clear();
    SYF.PROCESO_WEB = "Kova.exe";
    GLO.TIPNMN = "N";
    test::runPayroll("01", "Q1", "2026", "03", "01", rt::date(3, 1, 2026), rt::date(3, 31, 2026),
                     8, 30);
    test::employeeWithSalary("100", "ALVAREZ", "10", 2400000);
    test::employeeWithSalary("200", "BENITEZ", "20", 4800000);
    addConcept("0001", "SUELDO BASICO", "LQ001");
    addConcept("0090", "SIN PROCEDIMIENTO", "LQ099");
  }
  void TearDown() override {
    GLO.TAB_C.free();
    SYF.PROCESO_WEB = "";
    test::DbTest::TearDown();
  }
  static void addConcept(const char* code, const char* description, const char* policy) {
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Tipo = "1";
    GLO.TAB_C.Concepto = code;
    GLO.TAB_C.Descripcion = description;
    GLO.TAB_C.Pol_Period = policy;
    GLO.TAB_C.add();
    GLO.N_CPT = static_cast<std::int32_t>(GLO.TAB_C.records());
  }
};

TEST_F(FrameRunWalk, EveryEmployeeReachesTheProcedureOfItsConcepts) {
  ScopedProcedure use("LQ001", &recordingProcedure);
  ASSERT_TRUE(use.registered());
  O_LQD("");
  ASSERT_EQ(seen.size(), 2u);
  // In surname order; each with its cost centre, registers reset, and the hourly salary of its
  // salary record: 2 400 000 / (30 days × 8 hours) = 10 000; 4 800 000 / 240 = 20 000.
  EXPECT_EQ(seen[0].employee, "100");
  EXPECT_EQ(seen[0].costCentre, "10");
  EXPECT_DOUBLE_EQ(seen[0].hourlySalary, 10000);
  EXPECT_EQ(seen[1].employee, "200");
  EXPECT_EQ(seen[1].costCentre, "20");
  EXPECT_DOUBLE_EQ(seen[1].hourlySalary, 20000);
  for (const Seen& s : seen) {
    EXPECT_EQ(s.conceptCode, "0001");
    EXPECT_EQ(s.policy, "LQ001");
    EXPECT_EQ(s.value, 0);
    EXPECT_EQ(s.hours, 0);
  }
  // The concept without a procedure is skipped for each employee and traced once for the run.
  int unknown = 0;
  for (const auto& r : traceRows())
    if (r.find("No encontrada Liquidacion Concepto 0090") != std::string::npos) ++unknown;
  EXPECT_EQ(unknown, 1);
}

TEST_F(FrameRunWalk, EachRunStartsFromTheLibraryAsLoadedButForTheHostsInputs) {
  ScopedProcedure use("LQ001", &recordingProcedure);
  VSY.clear();
  VSY.SAL_MIN_LEGA = 1750905;  // a record the host fills and the library never fetches
  Watcher watcher;
  RunObserver* previous = setRunObserver(&watcher);
  O_LQD("");
  // What the first run left behind (a split list, a record buffer, progress texts) does not
  // reach the second, which still has the host's identity, concept table and VSY buffer.
  EMP.clear();
  EMP.EMPLEADO = "LEFT OVER";
  GLO.NMBEMP = "left over";
  O_LQD("");
  setRunObserver(previous);
  ASSERT_EQ(seen.size(), 4u);
  for (const Seen& s : seen) {
    SCOPED_TRACE(s.employee);
    EXPECT_EQ(s.minimumSalary, 1750905);
  }
  // Within a run the second employee finds what the first one's procedure left (the library's
  // own rule); a new run starts without it.
  EXPECT_EQ(seen[0].splitItems, 0u);
  EXPECT_EQ(seen[1].splitItems, 1u);
  EXPECT_EQ(seen[2].splitItems, 0u);
  EXPECT_EQ(seen[2].employee, "100");
  // The host was told of each employee once per run, in walk order, after it was counted.
  EXPECT_EQ(watcher.finished, (std::vector<std::string>{"100 liquidated", "200 liquidated",
                                                        "100 liquidated", "200 liquidated"}));
  EXPECT_EQ(watcher.doneWhenTold, (std::vector<std::size_t>{1, 2, 1, 2}));
  EXPECT_EQ(runProgress().done, 2u);
  EXPECT_EQ(runProgress().total, 2u);
  // Each run's trace rows carry a run number of their own.
  std::string error;
  int number = 0;
  auto st = data::connection()->prepare(
      "SELECT CORRIDA, COUNT(*) FROM RRU WHERE NOMBRE LIKE '%INICIA LIQUIDACION%' GROUP BY CORRIDA "
      "ORDER BY CORRIDA", error, number);
  ASSERT_TRUE(st) << error;
  std::vector<long long> runs;
  while (st->step() == data::StepResult::Row) runs.push_back(st->column(0).i);
  EXPECT_EQ(runs, (std::vector<long long>{1, 2}));
}

// The hours-based concepts through a whole run: the employee's novelty of the period is loaded
// into the novelty table and valued on the hourly salary with the concept's factor:
// 3 h × 10 000 × 1.25 = 37 500, in the novelty's cost centre.
TEST_F(FrameRunWalk, HoursReportedForAnHoursBasedConceptArePostedAtTheHourlySalary) {
  GLO.TAB_C.free();
  addConcept("0105", "HORA EXTRA", "LQ002");
  ASSERT_EQ(GLO.TAB_C.get(1), 0);
  GLO.TAB_C.Factor = 1.25;  // overtime: 125 % of the hour (the entry is stored back for the test)
  ASSERT_EQ(GLO.TAB_C.put(), 0);
  CVR.clear();
  CVR.CONCEPTO = "0105";
  CVR.RELACION = "No";
  CVR.ARGUMENTO = "No";
  CVR.VARIABLE_ = "LiqIndv";
  CVR.DATO = "N";
  ASSERT_EQ(CVR.add(), data::kNoError);
  NVN.clear();
  NVN.TIPO_NOM = "01";
  NVN.CLASE_NOM = "Q1";
  NVN.ANO = "2026";
  NVN.MES = "03";
  NVN.PERIODO = "01";
  NVN.EMPLEADO = "100";
  NVN.CONCEPTO = "0105";
  NVN.HORAS = 3;
  NVN.CANTIDAD = 3;
  NVN.CCOSTO = "15";
  NVN.F_NOVEDAD = rt::date(3, 10, 2026);
  NVN.F_P_LIQ = rt::date(3, 10, 2026);
  ASSERT_EQ(NVN.add(), data::kNoError);
  O_LQD("");
  static thread_local MLQ_Table reader;
  ASSERT_EQ(reader.sql("SELECT * FROM MLQ ORDER BY MLQ.CNSMLQ"), data::kNoError);
  if (reader.next() != data::kNoError) {
    for (const auto& r : traceRows()) ADD_FAILURE() << r;
    FAIL() << "no movement posted";
  }
  EXPECT_EQ(reader.EMPLEADO.trim(), "100");
  EXPECT_EQ(reader.CONCEPTO.trim(), "0105");
  EXPECT_EQ(reader.CCOSTO.trim(), "15");
  EXPECT_DOUBLE_EQ(reader.HORAS, 3);
  EXPECT_DOUBLE_EQ(reader.VALOR, 37500);
  EXPECT_EQ(reader.ANO.trim(), "2026");
  EXPECT_EQ(reader.PERIODO.trim(), "01");
  EXPECT_NE(reader.next(), data::kNoError);  // employee 200 has no novelty: nothing posted
}

}  // namespace
}  // namespace tobra::frame
