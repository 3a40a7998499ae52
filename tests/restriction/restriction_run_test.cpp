// Whole runs of payroll Q/N (15-day periods of 8 hours) over an employee with one vacation
// spell: the concept's value of 1,500,000 goes through the posting step, the restriction call
// and the fixed procedure its restriction code names, and what is posted is what the procedure
// allows for the spell.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "concepts/common/posting_step.h"
#include "frame/dispatch.h"
#include "frame/run.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/salary.h"
#include "platform/data/tables/settings.h"
#include "platform/data/tables/vacation.h"
#include "restriction_fixture.h"

namespace tobra::restriction {
namespace {

using test::march;

rt::Day april(int day) { return rt::date(4, day, 2026); }

// The concept's calculation: a fixed value of 1,500,000 for the 120 hours of the period, posted
// through the shared posting step of the value concepts.
void fixedValueConcept() {
  GLO.W_VLR_LIQ = 1500000;
  GLO.W_HRS_LIQ = 120;
  concepts::MVTLIQ();
}

class RestrictionRun : public test::RestrictionTest {
 protected:
  void SetUp() override {
    test::RestrictionTest::SetUp();
    SYF.PROCESO_WEB = "Kova.exe";
    GLO.TIPNMN = "N";
    GLO.TIPPRC = "";
    ASSERT_EQ(TNM.add(), data::kNoError);
    CNM.clear();
    CNM.CLASE_NOM = "N";
    ASSERT_EQ(CNM.add(), data::kNoError);
    EMP.clear();
    EMP.EMPLEADO = "E1";
    EMP.APELLIDO = "VACACIONISTA";
    EMP.TIPO_NOM = "Q";
    EMP.CLASE_NOM = "N";
    EMP.CCOSTO = "10";
    EMP.IND_P_LIQ = "1";
    EMP.F_INGRESO = rt::date(1, 1, 2020);
    EMP.F_ANTIGUEDAD = rt::date(1, 1, 2020);
    ASSERT_EQ(EMP.add(), data::kNoError);
    HSL.clear();
    HSL.EMPLEADO = "E1";
    HSL.F_AUMENTO = rt::date(1, 1, 2020);
    HSL.SALARIO = 1500000;
    ASSERT_EQ(HSL.add(), data::kNoError);
    GLO.TAB_C.free();
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Tipo = "1";
    GLO.TAB_C.Concepto = "0100";
    GLO.TAB_C.Descripcion = "CONCEPTO RESTRINGIDO";
    GLO.TAB_C.Pol_Period = "LQ003";
    GLO.TAB_C.add();
    GLO.N_CPT = 1;
  }
  void TearDown() override {
    GLO.TAB_C.free();
    SYF.PROCESO_WEB = "";
    test::RestrictionTest::TearDown();
  }

  // One vacation record of E1: "1" due (not yet paid: leaving in the period), "2" of an earlier
  // payment (away or back in the period).
  void vacation(rt::Day leave, rt::Day back, const char* state) {
    exec("DELETE FROM VAC");
    VAC.clear();
    VAC.EMPLEADO = "E1";
    VAC.ANO = 2025;
    VAC.CNS = 1;
    VAC.F_SAL_R = leave;
    VAC.F_REG_R = back;
    VAC.ESTADO = state;
    ASSERT_EQ(VAC.add(), data::kNoError);
  }

  // Runs the payroll with the concept restricted by `code`; the value posted for the concept,
  // if any.
  std::optional<double> run(const char* code, const char* period = "01") {
    GLO.PRD = period;
    GLO.TAB_C.get(1);
    GLO.TAB_C.Pol_Restric = code;
    GLO.TAB_C.put();
    frame::ScopedProcedure use("LQ003", &fixedValueConcept);
    EXPECT_TRUE(use.registered());
    frame::O_LQD("");
    static thread_local MLQ_Table reader;
    EXPECT_EQ(reader.sql("SELECT * FROM MLQ WHERE MLQ.EMPLEADO = 'E1' AND MLQ.CONCEPTO = '0100'"),
              data::kNoError);
    if (reader.next() != data::kNoError) return std::nullopt;
    double value = reader.VALOR;
    // One posting at most: the value, or its part of the period and, after it, the part that
    // pays days after the period in advance, dated by those days.
    if (reader.next() == data::kNoError) {
      EXPECT_GT(reader.FECHA_INICIO.date, reader.F_LIQ.date);
      value += reader.VALOR;
      EXPECT_NE(reader.next(), data::kNoError);
    }
    return value;
  }
};

TEST_F(RestrictionRun, PostedAsTheProcedureAllowsForTheSpell) {
  struct Case {
    const char* what;
    const char* code;
    rt::Day leave, back;
    const char* vacationState;
    std::vector<std::pair<std::string, std::string>> vars;
    std::optional<double> posted;
  };
  const rt::Day before = rt::date(2, 20, 2026);
  const std::vector<Case> cases = {
      // The spell's 15 days end after the period: the value of 120 hours is added.
      {"RTDNC leaving", "RTDNC", march(10), march(25), "1", {}, 3000000},
      // Back on 11 March: 5 days, 40 hours x 12,500.
      {"RTNNP back on the 11th", "RTNNP", before, march(11), "2", {}, 500000},
      // Back on 8 March, 7 / 15 of the period away: paid; on the 9th, 8 / 15: not paid.
      {"RTPNC back on the 8th", "RTPNC", before, march(8), "2", {}, 1500000},
      {"RTPNC back on the 9th", "RTPNC", before, march(9), "2", {}, std::nullopt},
      // 26 - 15 = 11 days after the period, more than 10: three times in all.
      {"RTVSC 11 days after", "RTVSC", march(10), march(26), "1",
       {{"RT:N_Dias", "10"}, {"RT:N_Veces", "3"}}, 4500000},
      {"RTVSC 10 days after", "RTVSC", march(10), march(25), "1",
       {{"RT:N_Dias", "10"}, {"RT:N_Veces", "3"}}, 1500000},
      // 16 March to 4 April, 19 / 15: one period in advance; to 10 April, 25 / 15: two.
      {"RTPSC back on 4 April", "RTPSC", march(10), april(4), "1", {}, 3000000},
      {"RTPSC back on 10 April", "RTPSC", march(10), april(10), "1", {}, 4500000},
      {"RTNNN away the whole period", "RTNNN", before, march(20), "2", {}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    vacation(c.leave, c.back, c.vacationState);
    variables(c.vars);
    EXPECT_EQ(run(c.code), c.posted);
  }
}

// The second period of March (16 to 31) under RTTNP, back on 20 March: 12 calendar days of
// hours (96 x 12,500 = 1,200,000), or 11 days on 30-day months under "C" (1,100,000).
TEST_F(RestrictionRun, TotalOnLeavingBackInTheSecondHalfOfMarch) {
  GLO.F_INICIAL = march(16);
  GLO.F_FINAL = march(31);
  vacation(march(1), march(20), "2");
  variables({{"RT:TipCld", "C"}});
  EXPECT_EQ(run("RTTNP", "02"), 1100000);
  variables({});
  EXPECT_EQ(run("RTTNP", "02"), 1200000);
}

}  // namespace
}  // namespace tobra::restriction
