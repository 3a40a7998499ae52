// The run entry: the order of its steps, its start row and its common exit.
#include <gtest/gtest.h>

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
  O_LQD("");
  auto rows = traceRows();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0].rfind(" ********INICIA LIQUIDACION Glo:HraIni ", 0), 0u);
  EXPECT_NE(rows[0].find(" Desde el APP - TOBRA"), std::string::npos);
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
