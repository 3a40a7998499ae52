// Period set-up: the definition records of the run, the period dates by run kind, class values.
#include <gtest/gtest.h>

#include "frame/run_context.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/settings.h"
#include "platform/runtime/ui.h"
#include "platform/veks/settings.h"
#include "support/builders.h"
#include "support/db_fixture.h"

namespace tobra::frame {
namespace {

// Each test starts with a fixture database holding two half-month rows for March 2026, one payroll
// type (TNM) and one payroll class (CNM). The run identity points at period "02". PERIODO_ loads
// the definition records and settles the dates, and VALORES_CLASE_ then fills the class values in
// GLO, so the tests call them in that order.
class FramePeriodSetup : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    // Blank means no web front: a missing record then raises a box that the scripted UI can
    // answer.
    SYF.PROCESO_WEB = "";
    test::setRunIdentity("01", "Q1", "2026", "03", "02");
    GLO.TIPNMN = "N";
    GLO.F_INICIAL = rt::date(3, 16, 2026);
    GLO.F_FINAL = rt::date(3, 31, 2026);
    period("01", 1, 15);
    period("02", 16, 31);
    TNM.clear();
    TNM.TIPO_NOM = "01";
    TNM.HRS_DIA = 8;
    TNM.DIAS_P = 15;
    ASSERT_EQ(TNM.add(), data::kNoError);
    CNM.clear();
    CNM.CLASE_NOM = "Q1";
    CNM.DIAS_VAC = 15;
    CNM.PRIM_VAC = 1.5;
    CNM.TP_PRIM = "D";
    CNM.DIAS_P_SERV = 30;
    CNM.TIPO_P_SERV = "S";
    CNM.CLASE_ANTG = "01";
    CNM.BAS_PEN_V = "S";
    ASSERT_EQ(CNM.add(), data::kNoError);
  }
  // The settings caches are dropped so that the VSV row added by one test cannot answer a lookup
  // in the next.
  void TearDown() override {
    veks::invalidateRunCaches();
    test::DbTest::TearDown();
  }
  // The days fall in March 2026. A failed ASSERT here leaves only this helper, so the calling test
  // or SetUp carries on.
  static void period(const char* prd, int from, int to, const char* conditioner1 = "") {
    CPR.clear();
    CPR.TIPO_NOM = "01";
    CPR.CLASE_NOM = "Q1";
    CPR.ANO = "2026";
    CPR.MES = "03";
    CPR.PERIODO = prd;
    CPR.F_INI = rt::date(3, from, 2026);
    CPR.F_FIN = rt::date(3, to, 2026);
    CPR.CON_PER_01 = conditioner1;
    CPR.TIPOPERIODO = "N";
    ASSERT_EQ(CPR.add(), data::kNoError);
  }
  RunContext ctx{""};
};

TEST_F(FramePeriodSetup, NormalRunKeepsTheHostsDatesAndCopiesTheClassValues) {
  ctx.PERIODO_();
  ctx.VALORES_CLASE_();
  EXPECT_EQ(GLO.F_INICIAL, rt::date(3, 16, 2026));
  EXPECT_EQ(GLO.F_FINAL, rt::date(3, 31, 2026));
  EXPECT_EQ(ctx.LOC.F_INICIALX, rt::date(3, 16, 2026));
  EXPECT_EQ(ctx.LOC.TNMHRS_DIAORIG, 8);
  EXPECT_EQ(CPR.PERIODO, "02");
  EXPECT_EQ(GLO.DIAS_VAC, 15);
  EXPECT_EQ(GLO.PRIM_VAC, 1.5);
  EXPECT_EQ(GLO.TP_PRIM, "D");
  EXPECT_EQ(GLO.DIAS_P_SERV, 30);
  EXPECT_EQ(GLO.TIPO_P_SERV, "S");
  EXPECT_EQ(GLO.BAS_PEN_V, "S");
  EXPECT_EQ(ctx.LOC.CLASE_ANTG, "01");
  EXPECT_EQ(MOD.TIPOPERIODO, "N");
  EXPECT_EQ(ctx.LOC.CONPER, 0);
}

// The start moves from 16 to 1 March while the end stays on the 31st.
TEST_F(FramePeriodSetup, AdvancesMoveTheStartToTheFirstOfTheMonth) {
  ctx.LOC.MNJANTICIPO = "S";
  GLO.TIPNMN = "P";
  ctx.PERIODO_();
  EXPECT_EQ(GLO.F_INICIAL, rt::date(3, 1, 2026));
  EXPECT_EQ(GLO.F_FINAL, rt::date(3, 31, 2026));
}

TEST_F(FramePeriodSetup, ReportedValuesRunTakesTheCurrentPeriodAndItsConditioner) {
  // Lower case on purpose: the run kind must match whatever its case.
  GLO.TIPNMN = "v";
  // With both dates at 0, the expected ones can only come from the calendar row.
  GLO.F_INICIAL = 0;
  GLO.F_FINAL = 0;
  ctx.LOC.MNJANTICIPO = "S";  // not read for run kind "V"
  // The setting selects conditioner 1, which period() leaves blank by default, so CONPER ends as 1
  // instead of the 0 of a normal run.
  VSV.clear();
  VSV.CLAVE = "Liq:N_Con_Per";
  VSV.VALOR = "1";
  ASSERT_EQ(VSV.add(), data::kNoError);
  ctx.PERIODO_();
  // The current period's dates (16..31 March) come from the calendar row of the identity.
  EXPECT_EQ(GLO.F_INICIAL, rt::date(3, 16, 2026));
  EXPECT_EQ(GLO.F_FINAL, rt::date(3, 31, 2026));
  EXPECT_EQ(LIQ.N_CON_PER, 1);
  EXPECT_EQ(ctx.LOC.CONPER, 1);  // conditioner 1 is blank for period 02: not allowed
}

// The identity "09"/"Z9" matches no TNM, CNM or calendar row.
TEST_F(FramePeriodSetup, MissingPayrollTypeOrClassShowsItsStopBox) {
  GLO.TIPO_NOM = "09";
  GLO.CLASE_NOM = "Z9";
  {
    rt::ScriptedUi ui({}, {false, false});  // the user goes on both times
    rt::ScopedHostUi use(ui);
    ctx.PERIODO_();
    ctx.VALORES_CLASE_();
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].text, "TNM");
    EXPECT_EQ(ui.boxes[1].text, "CNM");
    EXPECT_EQ(TNM.TIPO_NOM, "09");  // cleared apart from its key
    EXPECT_EQ(TNM.HRS_DIA, 0);
    EXPECT_EQ(GLO.DIAS_VAC, 0);
    EXPECT_TRUE(GLO.TP_PRIM.blank());
    EXPECT_TRUE(CPR.PERIODO.blank());  // no calendar row: silent
  }
  {
    rt::ScriptedUi ui({}, {true});  // the user ends the run at "TNM"
    rt::ScopedHostUi use(ui);
    // The abort leaves PERIODO_ at the first box, so the one for CNM is never reached.
    EXPECT_THROW(ctx.PERIODO_(), rt::RunAbort);
  }
  {
    SYF.PROCESO_WEB = "Kova.exe";  // under the web front the box is a trace row
    rt::ScriptedUi ui;
    rt::ScopedHostUi use(ui);
    ctx.PERIODO_();
    EXPECT_TRUE(ui.boxes.empty());
    auto rows = traceRows();
    ASSERT_GE(rows.size(), 2u);
    // Only PERIODO_ ran in this block, so the CNM message comes from there and not from
    // VALORES_CLASE_.
    EXPECT_EQ(rows[rows.size() - 2], "TNM");
    EXPECT_EQ(rows.back(), "CNM");
    SYF.PROCESO_WEB = "";
  }
}

}  // namespace
}  // namespace tobra::frame
