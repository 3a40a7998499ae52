// LQ26A by time through a whole run of a half-monthly payroll (02/Q2, 15 days of 8 hours, 240
// hours a month, the first half of March 2026; legal subsidy 140,000 a month, so "Vlr_Sub" 1500
// gives 140,000 x 8 x 15 / 240 = 70,000 for the period): 0001 basic salary (LQ001) and 0050, the
// subsidy by time ("TpPago" "T") on the hours of 0001 (grouping GBH). The ordinary day type is
// "1", as a company has it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/run.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/settings.h"
#include "support/builders.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::concepts {
namespace {

using test::exec;

class Lq26aRun : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    SYF.PROCESO_WEB = "Kova.exe";
    GLO.TIPNMN = "N";
    VSY.CLASE_DIA = "1";
    exec("INSERT INTO TNM (CNSTNM, TIPO_NOM, DESCRIPCION, HORS_POR_MES, HRS_DIA, DIAS_P) VALUES"
         " (1, '02', 'QUINCENAL', 240, 8, 15)");
    exec("INSERT INTO CNM (CLASE_NOM, DESCRIPCION) VALUES ('Q2', 'QUINCENAL')");
    exec("INSERT INTO NOM (TIPO_NOM, CLASE_NOM, DESCRIPCION, CALENDARIO) VALUES"
         " ('02', 'Q2', 'QUINCENAL', 'C')");
    exec("INSERT INTO CPR (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, F_INI, F_FIN) VALUES"
         " ('02', 'Q2', '2026', '03', '01', '20260301', '20260315')");
    exec("INSERT INTO ESSO (ANO, CLAVE, VALOR) VALUES ('2026', 'SUBTRANSP', 140000)");
    exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('GBH', '0001', '+', 100)");
    test::conceptVariable("0050", "Vlr_Sub", "1500");
    test::conceptVariable("0050", "TpPago", "T");
    test::conceptVariable("0050", "Agrup_Cpt_BH", "GBH", "Ag");
    test::payrollConcept("0001", "1", "SALARIO BASICO", "LQ001");
    test::payrollConcept("0050", "1", "AUXILIO DE TRANSPORTE", "LQ26A");
  }
  void TearDown() override {
    GLO.TAB_C.free();
    SYF.PROCESO_WEB = "";
    test::DbTest::TearDown();
  }
  // The run of 1-15 March 2026.
  static void runTheFirstHalf() {
    test::setRunIdentity("02", "Q2", "2026", "03", "01");
    GLO.F_INICIAL = rt::date(3, 1, 2026);
    GLO.F_FINAL = rt::date(3, 15, 2026);
    NOM.clear();
    NOM.TIPO_NOM = "02";
    NOM.CLASE_NOM = "Q2";
    NOM.CALENDARIO = "C";
    VSY.SAL_MIN_LEGA = 1750905;
    frame::O_LQD("");
  }
  static std::vector<test::PostedMovement> of(const std::string& code) {
    std::vector<test::PostedMovement> out;
    for (const test::PostedMovement& m : test::postedMovements())
      if (m.concepto == code) out.push_back(m);
    return out;
  }
};

// A half-timer (working day "P", 60 hours a half-month: a factor of 60 / 120 = 0.5) earning
// 600,000 a half-month works all his 60 hours: the basic salary pays them, and the subsidy by
// time pays the period's 70,000, not more. Without "ProporFact" his 60 hours are made full-time,
// 60 / 0.5 = 120, against the full-time period of 15 x 8 = 120 hours; with "ProporFact" "S" his
// own 60 hours stand against his own period of 15 x 8 x 0.5 = 60 hours. The factor on both sides
// paid 120 / 60 = twice the subsidy, 140,000.
TEST_F(Lq26aRun, AHalfTimerWhoWorkedAllHisHoursGetsTheSubsidyOfThePeriod) {
  for (const char* proporFact : {"", "S"}) {
    SCOPED_TRACE(std::string("ProporFact '") + proporFact + "'");
    TearDown();
    SetUp();
    test::conceptVariable("0050", "ProporFact", proporFact);
    test::runEmployee("H1", "HERRERA", "02", "Q2", 600000, [] {
      EMP.JORNADA = "P";
      EMP.N_HRS_P = 60;
    });
    runTheFirstHalf();
    const auto salary = of("0001");
    if (salary.size() != 1u)
      for (const std::string& r : traceRows()) ADD_FAILURE() << r;
    ASSERT_EQ(salary.size(), 1u);
    EXPECT_NEAR(salary[0].horas, 60, 1e-9);
    const auto subsidy = of("0050");
    ASSERT_EQ(subsidy.size(), 1u);
    EXPECT_NEAR(subsidy[0].valor, 70000, 1e-9);
  }
}

// The half-timer hired on 5 March: the basic salary pays his 11 days of 4 hours, 44 hours, and
// the subsidy by time 44 of his 60 hours (88 of the full-time 120 without "ProporFact"):
// 70,000 x 44 / 60 = 51,333.33. The factor on both sides paid 88 / 60 of the subsidy.
TEST_F(Lq26aRun, AHalfTimerHiredInThePeriodGetsHisHoursShare) {
  for (const char* proporFact : {"", "S"}) {
    SCOPED_TRACE(std::string("ProporFact '") + proporFact + "'");
    TearDown();
    SetUp();
    test::conceptVariable("0050", "ProporFact", proporFact);
    test::runEmployee("H1", "HERRERA", "02", "Q2", 600000, [] {
      EMP.JORNADA = "P";
      EMP.N_HRS_P = 60;
      EMP.IND_P_LIQ = "";
      EMP.F_INGRESO = rt::date(3, 5, 2026);
      EMP.F_ANTIGUEDAD = rt::date(3, 5, 2026);
    });
    runTheFirstHalf();
    const auto salary = of("0001");
    ASSERT_EQ(salary.size(), 1u);
    EXPECT_NEAR(salary[0].horas, 44, 1e-9);
    const auto subsidy = of("0050");
    ASSERT_EQ(subsidy.size(), 1u);
    EXPECT_NEAR(subsidy[0].valor, 70000.0 * 44 / 60, 1e-6);
  }
}

}  // namespace
}  // namespace tobra::concepts
