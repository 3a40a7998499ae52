// The registers and posting context before each concept, and the concept-table entry.
#include <gtest/gtest.h>

#include "frame/run_context.h"
#include "platform/data/tables/agreements.h"
#include "platform/data/tables/emp.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/ui.h"

namespace tobra::frame {
namespace {

// These tests need no database: the concept table is filled in memory with four entries. A test
// loads an entry into the TAB_C buffer with get() and then calls resetForConcept with the position
// and cost centre. GLO, MOD, EMP and EMPV are globals that outlive a test, so values a check
// depends on are set first.
class FrameRegisters : public ::testing::Test {
 protected:
  void SetUp() override {
    GLO.TAB_C.free();
    GLO.IND_CONVENIO = 0;
    for (const char* c : {"0001", "0002", "0003", "0004"}) {
      // Clearing the buffer keeps fields not assigned below from carrying over between entries.
      GLO.TAB_C.clearBuffer();
      GLO.TAB_C.Concepto = c;
      GLO.TAB_C.Descripcion = std::string("SUELDO ") + c;
      GLO.TAB_C.Pol_Period = "LQ001";
      GLO.TAB_C.Pol_Restric = "RTDNP";
      GLO.TAB_C.add();
    }
    // The divisor of the progress figure, kept equal to the number of entries added above.
    GLO.N_CPT = 4;
    ctx.LOC.CLASE_ANTG = "01";
    // The run context holds the employee's own two dates; each reset copies them back over
    // whatever a concept left in GLO.
    ctx.LOC.F_SAL_R = rt::date(6, 3, 2024);
    ctx.LOC.F_REG_R = rt::date(6, 18, 2024);
  }
  void TearDown() override { GLO.TAB_C.free(); }
  RunContext ctx{""};
};

TEST_F(FrameRegisters, EveryResetValueBeforeAConcept) {
  rt::ScriptedUi ui;
  rt::ScopedHostUi use(ui);
  // What the previous concept left behind.
  GLO.W_VLR_LIQ = 5;
  GLO.W_HRS_LIQ = 6;
  GLO.W_VLR_ASO = 7;
  GLO.W_NVP_EST = "P";
  GLO.TBW.N_Prestamo = "PR-1";
  GLO.TBW.Cuota_P = "003";
  GLO.TBW.Cpto_Asoc = "0900";
  GLO.MLQBASE = 1;
  GLO.MLQPRO_BASE = 2;
  GLO.MLQSALPRO = 3;
  GLO.CONVENIO = "CONV1";
  GLO.F_SAL_R = 0;
  GLO.F_REG_R = 0;
  GLO.W_VLR = 11;
  GLO.W_T_DEV = 12;
  GLO.STRING = "1";
  MOD.SINN_CON_PER = 0;

  // The entry must be in the buffer first, since the description and period policy checked below
  // come from it.
  ASSERT_EQ(GLO.TAB_C.get(2), 0);
  GLO.TAB_C.ValorEntrada = 99;
  ctx.resetForConcept(2, "CC10");

  EXPECT_EQ(GLO.DSCCPT.trim(), "SUELDO 0002");
  EXPECT_EQ(GLO.REGCPT, 500);  // 2 of 4 concepts: 2 * 1000 / 4
  EXPECT_EQ(GLO.F_SAL_R, rt::date(6, 3, 2024));
  EXPECT_EQ(GLO.F_REG_R, rt::date(6, 18, 2024));
  EXPECT_EQ(ui.refreshes, 1);
  EXPECT_TRUE(GLO.CONVENIO.blank());
  EXPECT_EQ(ctx.LOC.CONCEPTO, "0002");
  EXPECT_EQ(ctx.LOC.POLPERIODO, "LQ001");
  EXPECT_EQ(GLO.W_CCOSTO, "CC10");
  EXPECT_EQ(GLO.CLASE_ANTG, "01");
  EXPECT_EQ(GLO.W_VLR_LIQ, 0);
  EXPECT_EQ(GLO.W_VLR_ASO, 0);
  EXPECT_EQ(GLO.W_HRS_LIQ, 0);
  EXPECT_TRUE(GLO.W_NVP_EST.blank());
  EXPECT_TRUE(GLO.TBW.N_Prestamo.blank());
  EXPECT_TRUE(GLO.TBW.Cuota_P.blank());
  EXPECT_EQ(GLO.TBW.Cpto_Asoc, "0900");  // survives into the next concept
  EXPECT_EQ(GLO.MLQBASE, 0);
  EXPECT_EQ(GLO.MLQPRO_BASE, 0);
  EXPECT_EQ(GLO.MLQSALPRO, 0);
  EXPECT_EQ(GLO.TAB_C.ValorEntrada, 0);
  EXPECT_EQ(MOD.SINN_CON_PER, 1);
  // Not reset by the driver.
  EXPECT_EQ(GLO.W_VLR, 11);
  EXPECT_EQ(GLO.W_T_DEV, 12);
  EXPECT_EQ(GLO.STRING, "1");
}

// With both agreement switches on, the reset keeps CONVENIO, which the previous test saw blanked,
// and overwrites the 2010 seniority in EMP with the 2012 one in EMPV.
TEST_F(FrameRegisters, AgreementPayrollKeepsTheAgreementAndCopiesItsSeniority) {
  GLO.IND_CONVENIO = 1;
  GLO.CONVENIO = "CONV1";
  ctx.LOC.LIQCONV = 1;
  EMP.F_ANTIGUEDAD = rt::date(1, 15, 2010);
  EMPV.F_ANTIGUEDAD = rt::date(3, 1, 2012);
  ASSERT_EQ(GLO.TAB_C.get(1), 0);
  ctx.resetForConcept(1, "CC10");
  EXPECT_EQ(GLO.CONVENIO, "CONV1");
  EXPECT_EQ(EMP.F_ANTIGUEDAD, rt::date(3, 1, 2012));
  // Outside an agreement cycle the employee's own seniority stays.
  ctx.LOC.LIQCONV = 0;
  // A different date shows that nothing is copied now: EMP keeps the 2012 value from the first
  // call, and the 2010 date does not come back.
  EMPV.F_ANTIGUEDAD = rt::date(3, 1, 2015);
  ctx.resetForConcept(1, "CC10");
  EXPECT_EQ(EMP.F_ANTIGUEDAD, rt::date(3, 1, 2012));
}

// get() copies the entry into the buffer, so changes made there are lost at the next get() of that
// position.
TEST_F(FrameRegisters, AnEntryRewrittenByAFilterIsReadAgainUnchanged) {
  ASSERT_EQ(GLO.TAB_C.get(3), 0);
  GLO.TAB_C.Pol_Period = "LQ090";
  GLO.TAB_C.Pol_Restric = "";
  // The next employee reads the same entry again: the buffer was never stored back.
  ASSERT_EQ(GLO.TAB_C.get(3), 0);
  EXPECT_EQ(GLO.TAB_C.Pol_Period, "LQ001");
  EXPECT_EQ(GLO.TAB_C.Pol_Restric, "RTDNP");
}

// With no concepts the formula 1 * 1000 / 0 has no result, so the progress must be 0.
TEST_F(FrameRegisters, ProgressWithAnEmptyConceptTableDividesNothing) {
  GLO.N_CPT = 0;
  ctx.resetForConcept(1, "");
  EXPECT_EQ(GLO.REGCPT, 0);
}

}  // namespace
}  // namespace tobra::frame
