// The run entry: the order of its steps, its start row and its common exit.
#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

#include "platform/veks/movements.h"
#include "frame/run.h"
#include "frame/run_context.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/meft.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/settings.h"
#include "platform/runtime/ui.h"
#include "platform/veks/settings.h"
#include "support/builders.h"
#include "support/db_fixture.h"

namespace tobra::frame {
namespace {

class FrameRun : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    SYF.PROCESO_WEB = "Kova.exe";
    test::setRunIdentity("01", "Q1", "2026", "03", "02");
    GLO.TIPNMN = "N";
    GLO.TIPPRC = "";
    GLO.F_INICIAL = rt::date(3, 16, 2026);
    GLO.F_FINAL = rt::date(3, 31, 2026);
    TNM.clear();
    TNM.TIPO_NOM = "01";
    ASSERT_EQ(TNM.add(), data::kNoError);
    CNM.clear();
    CNM.CLASE_NOM = "Q1";
    ASSERT_EQ(CNM.add(), data::kNoError);
  }
  void TearDown() override {
    SYF.PROCESO_WEB = "";
    test::DbTest::TearDown();
  }
  static void setting(const char* key, const char* value) {
    VSV.clear();
    VSV.CLAVE = key;
    VSV.VALOR = value;
    ASSERT_EQ(VSV.add(), data::kNoError);
  }
  static void movement(const char* employee, const char* conceptCode, double value, const char* state = "") {
    MLQ.clear();
    MLQ.TIPO_NOM = "01";
    MLQ.CLASE_NOM = "Q1";
    MLQ.ANO = "2026";
    MLQ.MES = "03";
    MLQ.PERIODO = "02";
    MLQ.EMPLEADO = employee;
    MLQ.CONCEPTO = conceptCode;
    MLQ.VALOR = value;
    MLQ.ESTADO = state;
    ASSERT_EQ(MLQ.add(), data::kNoError);
  }
};

TEST_F(FrameRun, TheStartRowIsWrittenWithEveryDebugSwitchOff) {
  O_LQD("Ccosto              100                 200");
  auto rows = traceRows();
  ASSERT_GE(rows.size(), 2u);
  // The first row names the run: payroll, period, kind, selection and the moment it began.
  EXPECT_EQ(rows[0].rfind(" LIQUIDACION NOMINA 01/Q1 PERIODO 2026-03-02 TIPO N SELECCION "
                          "Ccosto              100                 200 FECHA ",
                          0),
            0u)
      << rows[0];
  EXPECT_EQ(rows[1].rfind(" ********INICIA LIQUIDACION Glo:HraIni ", 0), 0u);
  EXPECT_NE(rows[1].find(" Desde el APP - TOBRA"), std::string::npos);
  EXPECT_EQ(GLO.DSCCPT.trim(), " Fin del Proceso");
  EXPECT_EQ(SYF.PROCESO.trim(), "O_lqd");
  EXPECT_EQ(GLO.DRIVERPEGAR.trim(), "||");
  EXPECT_EQ(lastRunOutcome(), 0);
}

TEST_F(FrameRun, AveragesOfTheFirstCycleForTheConceptsMarkedForAveraging) {
  CVR.clear();
  CVR.CONCEPTO = "0500";
  CVR.RELACION = "No";
  CVR.ARGUMENTO = "No";
  CVR.VARIABLE_ = "RftePromedio";
  CVR.DATO = "S";
  ASSERT_EQ(CVR.add(), data::kNoError);
  CVR.RELACION = "RS";  // a second qualifier of the same concept: a second entry
  ASSERT_EQ(CVR.add(), data::kNoError);
  CVR.CONCEPTO = "0600";  // marked, but no movement in the run: no entry
  ASSERT_EQ(CVR.add(), data::kNoError);
  movement("100", "0500", 1000);
  movement("200", "0500", 2500);
  movement("300", "0500", 9999, "1");  // a movement with a state does not count
  RunContext ctx{""};
  ctx.LOC.PROMARTIMET = "s";
  QPROMA.free();
  ctx.MANEJOPROMARIT();
  // (1000 + 2500) / 2 = 1750 for each of the two rows of 0500.
  ASSERT_EQ(QPROMA.records(), 2u);
  for (std::size_t i = 1; i <= 2; ++i) {
    ASSERT_EQ(QPROMA.get(i), 0);
    EXPECT_EQ(QPROMA.CONCEPTO, "0500");
    EXPECT_DOUBLE_EQ(QPROMA.PROMARIT, 1750);
  }
  QPROMA.free();
}

// An employee paid in advance posts the concept as two rows, the period's part and the advance
// (marked by the times of its days); the average counts him once: 1000 for 100, 2500 + 500 for
// 200 (his advance for 1-10 April), (1000 + 2500 + 500) / 2 = 2000 (1333.33 on three rows).
TEST_F(FrameRun, AnAdvanceRowIsNoPostingOfItsOwnInTheAverage) {
  CVR.clear();
  CVR.CONCEPTO = "0500";
  CVR.RELACION = "No";
  CVR.ARGUMENTO = "No";
  CVR.VARIABLE_ = "RftePromedio";
  CVR.DATO = "S";
  ASSERT_EQ(CVR.add(), data::kNoError);
  movement("100", "0500", 1000);
  movement("200", "0500", 2500);
  MLQ.clear();
  MLQ.TIPO_NOM = "01";
  MLQ.CLASE_NOM = "Q1";
  MLQ.ANO = "2026";
  MLQ.MES = "03";
  MLQ.PERIODO = "02";
  MLQ.EMPLEADO = "200";
  MLQ.CONCEPTO = "0500";
  MLQ.VALOR = 500;
  MLQ.FECHA_INICIO = data::DateTime{rt::date(4, 1, 2026), veks::kAdvanceFirstTime};
  MLQ.FECHA_FINAL = data::DateTime{rt::date(4, 10, 2026), veks::kAdvanceLastTime};
  ASSERT_EQ(MLQ.add(), data::kNoError);
  RunContext ctx{""};
  ctx.LOC.PROMARTIMET = "s";
  QPROMA.free();
  ctx.MANEJOPROMARIT();
  ASSERT_EQ(QPROMA.records(), 1u);
  ASSERT_EQ(QPROMA.get(1), 0);
  EXPECT_DOUBLE_EQ(QPROMA.PROMARIT, 2000);
  QPROMA.free();
}

TEST_F(FrameRun, NoAveragingWhenNothingIsMarked) {
  setting("Liq:MnjPromarit", "S");
  O_LQD("");
  for (const auto& r : traceRows()) EXPECT_EQ(r.find("Segundo Ciclo"), std::string::npos);
  EXPECT_EQ(QPROMA.records(), 0u);
}

TEST_F(FrameRun, SecondCycleRunsOverTheAveragesOfTheFirst) {
  setting("Liq:MnjPromarit", "S");
  CVR.clear();
  CVR.CONCEPTO = "0500";
  CVR.VARIABLE_ = "RftePromedio";
  CVR.DATO = "S";
  ASSERT_EQ(CVR.add(), data::kNoError);
  for (const char* e : {"100", "200"}) {
    EMP.clear();
    EMP.EMPLEADO = e;
    EMP.TIPO_NOM = "01";
    EMP.CLASE_NOM = "Q1";
    EMP.F_INGRESO = rt::date(1, 1, 2020);
    EMP.CCOSTO = std::string(e) == "100" ? "10" : "20";
    ASSERT_EQ(EMP.add(), data::kNoError);
  }
  // Movements of the period: the selected employee's are removed by the clean-up of each cycle,
  // the other one's stay and are averaged: 3000 / 1.
  movement("100", "0500", 1000);
  movement("200", "0500", 3000);
  std::string selection = rt::pad("Ccosto", 20) + rt::pad("10", 20) + rt::pad("10", 20);
  O_LQD(selection);
  ASSERT_EQ(QPROMA.records(), 1u);
  ASSERT_EQ(QPROMA.get(1), 0);
  EXPECT_DOUBLE_EQ(QPROMA.PROMARIT, 3000);
  EXPECT_EQ(MLQ.records(), 1);
  QPROMA.free();
}

TEST_F(FrameRun, AOneEmployeeReliquidationRunsOneCycle) {
  setting("Liq:MnjPromarit", "S");
  CVR.clear();
  CVR.CONCEPTO = "0500";
  CVR.VARIABLE_ = "RftePromedio";
  CVR.DATO = "S";
  ASSERT_EQ(CVR.add(), data::kNoError);
  movement("200", "0500", 3000);
  GLO.TIPPRC = "R";
  GLO.E_D = "100";
  O_LQD("");
  EXPECT_EQ(QPROMA.records(), 0u);  // no second cycle, so no averages
  GLO.TIPPRC = "";
}

TEST_F(FrameRun, TheOutcomeTellsDoneEndedOrFailed) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
    std::string selection;
    RunOutcome outcome;
    const char* failure;  // a text of the failure; "" for none
  };
  const std::vector<Case> cases = {
      {"done", [] {}, "", kRunDone, ""},
      // The user answers No to removing the earlier run (desktop).
      {"answer",
       [] {
         SYF.PROCESO_WEB = "";
         movement("100", "0500", 1000);
       },
       "", kRunEnded, ""},
      // A missing payroll class raises its stop box, traced in its place under the web front,
      // and the run goes on: it does not end as done.
      {"stop box", [] { CNM.clear(); CNM.CLASE_NOM = "Q1"; CNM.get(CNM.CNMLLAVE); CNM.del(); },
       "", kRunFailed, "mensaje(s) de error"},
      // The trace table refuses its rows: the run did not leave the record it must leave.
      {"trace",
       [] {
         std::string error;
         data::connection()->exec(
             "CREATE TRIGGER no_trace BEFORE INSERT ON RRU BEGIN SELECT RAISE(ABORT,'x'); END",
             error);
       },
       "", kRunFailed, "fila(s) de la traza no se pudieron grabar"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EMP.clear();
    EMP.EMPLEADO = "100";
    EMP.TIPO_NOM = "01";
    EMP.CLASE_NOM = "Q1";
    EMP.F_INGRESO = rt::date(1, 1, 2020);
    ASSERT_EQ(EMP.add(), data::kNoError);
    test::addSalaryHistory("100", 1750905);
    c.prepare();
    rt::ScriptedUi ui({rt::ButtonNo}, {});
    rt::ScopedHostUi use(ui);
    O_LQD(c.selection);
    EXPECT_EQ(lastRunResult().outcome, c.outcome) << lastRunResult().failure;
    EXPECT_NE(lastRunResult().failure.find(c.failure), std::string::npos)
        << lastRunResult().failure;
    GLO.IND_CONVENIO = 0;
    SYF.PROCESO_WEB = "Kova.exe";
    std::string error;
    ASSERT_TRUE(data::connection()->exec(
        "DELETE FROM EMP; DELETE FROM MLQ; DROP TRIGGER IF EXISTS no_trace", error))
        << error;
    if (CNM.records() == 0) {
      CNM.clear();
      CNM.CLASE_NOM = "Q1";
      ASSERT_EQ(CNM.add(), data::kNoError);
    }
  }
}

TEST_F(FrameRun, EachThreadReadsTheOutcomeOfItsOwnLastRun) {
  O_LQD("");
  ASSERT_EQ(lastRunOutcome(), kRunDone);
  RunOutcome other = kRunDone;
  // The other thread's connection opens a database of its own in memory, without the schema:
  // its run fails.
  std::thread t([&] {
    O_LQD("");
    other = lastRunResult().outcome;
    data::closeDatabase();
  });
  t.join();
  EXPECT_EQ(other, kRunFailed);
  EXPECT_EQ(lastRunOutcome(), kRunDone);
}

using FrameRunTables = test::DbTest;

TEST_F(FrameRunTables, DetailTableIsWritableOnlyWhileOpen) {
  CLOSE_();
  MEFT.clear();
  MEFT.EMPLEADO = "100";
  EXPECT_EQ(MEFT.add(), data::kFileNotOpen);
  OPEN_();
  EXPECT_EQ(MEFT.add(), data::kNoError);
  EXPECT_EQ(MEFT.records(), 1);
}

}  // namespace
}  // namespace tobra::frame
