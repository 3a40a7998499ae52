// LQ094, savings-plan contributions. The fixture's employee E1 of the values fixture (30 days of 8
// hours: 240 hours in the period and in the month; hourly salary 10,000, so the period's salary is
// 2,400,000), concept 0700; the savings plan S1 has an instalment of 1000 (10 %).
#include <gtest/gtest.h>

#include "concepts/employee/lq094/lq094.h"
#include "concepts/values/values_fixture.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/employee_vars.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/rates.h"
#include "platform/data/tables/savings.h"

namespace tobra::concepts {
namespace {

struct Novelty {
  const char* concepto;
  double valor;
  const char* ccosto;
  const char* reference;
};

struct Posted {
  std::string concepto, ccosto, reference;
  double valor;
};

class Lq094Test : public ValuesTest {
 protected:
  Lq094Test() : ValuesTest("LQ094") {}
  void SetUp() override {
    ValuesTest::SetUp();
    MOD.OTRAMND = 0;
    MOD.PRCRESTAN = 0;
    plan("S1", 1000);
  }
  void TearDown() override {
    MOD.OTRAMND = 0;
    ValuesTest::TearDown();
  }
  static void plan(const char* number, double instalment) {
    AHE.clear();
    AHE.N_AHORRO = number;
    AHE.EMPLEADO = "E1";
    AHE.CPTO = "0700";
    AHE.VR_CUOTA = instalment;
    ASSERT_EQ(AHE.add(), data::kNoError);
  }
  static void novelties(const std::vector<Novelty>& list) {
    GLO.TAB_N.free();
    for (const Novelty& n : list) {
      GLO.TAB_N.clearBuffer();
      GLO.TAB_N.CONCEPTO = n.concepto;
      GLO.TAB_N.VALOR = n.valor;
      GLO.TAB_N.CCOSTO = n.ccosto;
      GLO.TAB_N.N_PRESTAMO = n.reference;
      GLO.TAB_N.add();
    }
    GLO.TAB_N.clearBuffer();
    GLO.N_NVN = static_cast<std::int32_t>(GLO.TAB_N.records());
  }
  static std::vector<Posted> posted() {
    std::vector<Posted> out;
    static thread_local MLQ_Table reader;
    int rc = reader.sql("SELECT * FROM MLQ ORDER BY MLQ.CNSMLQ");
    while (rc == data::kNoError && (rc = reader.next()) == data::kNoError)
      out.push_back({reader.CONCEPTO.trim(), reader.CCOSTO.trim(), reader.N_PRESTAMO.trim(),
                     reader.VALOR});
    return out;
  }
  static void expectPosted(const std::vector<Posted>& want) {
    const std::vector<Posted> got = posted();
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE("movement " + std::to_string(i + 1));
      EXPECT_EQ(got[i].concepto, want[i].concepto);
      EXPECT_NEAR(got[i].valor, want[i].valor, 1e-6);
      if (!want[i].ccosto.empty()) EXPECT_EQ(got[i].ccosto, want[i].ccosto);
      if (!want[i].reference.empty()) EXPECT_EQ(got[i].reference, want[i].reference);
    }
  }
};

// Each novelty of the concept is a movement of its own, with its cost centre and reference; the
// novelty of another concept that follows is not the procedure's. No novelty: nothing.
TEST_F(Lq094Test, EachNoveltyPostsItsContribution) {
  novelties({{"0700", 50000, "A", "S1"}, {"0700", 70000, "B", "S2"}, {"0800", 90000, "C", "S3"}});
  LQ094();
  expectPosted({{"0700", "A", "S1", 50000}, {"0700", "B", "S2", 70000}});

  startOver();
  novelties({{"0800", 90000, "C", "S3"}});
  LQ094();
  EXPECT_TRUE(posted().empty());
}

// The contribution posted, by hand:
//   "TipAbono" "M", 15 days of 8 hours (120) against 240 hours a month: 30,000 / 120 x 240 = 60,000;
//   "PorOtrMnd" "S" in another currency, 500 (5.00 %), hourly salary 10, 120 hours: 10 x 120 x
//     500 / 10,000 = 60; not paid in another currency: the value, 500;
//   "TipAbono" "M" with no hours in the period: nothing (and no NaN).
TEST_F(Lq094Test, ProjectionAndOtherCurrency) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    double days, salH, value;
    std::uint8_t otherCurrency;
    double posted;  // 0: nothing
  };
  const std::vector<Case> cases{
      {"projected to the month", {{"TipAbono", "m"}}, 15, 10000, 30000, 0, 60000},
      {"percentage in another currency", {{"PorOtrMnd", "S"}}, 15, 10, 500, 1, 60},
      {"not paid in another currency", {{"PorOtrMnd", "S"}}, 15, 10, 500, 0, 500},
      {"no hours in the period", {{"TipAbono", "M"}}, 0, 10000, 30000, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars(c.vars);
    TNM.DIAS_P = c.days;
    GLO.W_SALH_ACT = c.salH;
    MOD.OTRAMND = c.otherCurrency;
    novelties({{"0700", c.value, "A", "S1"}});
    LQ094();
    if (c.posted == 0)
      EXPECT_TRUE(posted().empty());
    else
      expectPosted({{"0700", "A", "S1", c.posted}});
  }
}

// Method "N" with "AbonoCalc" "S", posted under 0701, on the period's salary of 2,400,000; plan
// S1 10 %, "FactorCal" blank (2) and "Operacion" blank (divide): 5 %.
//   "PrcMax" 10: 5 % = 120,000; "PrcMax" 4: 96,000; "PrcMax" blank: nothing additional;
//   "FactorCal" 400 (4.00): 2.5 % = 60,000; "Operacion" "M" with "FactorCal" 50: 10 x 0.5 = 5 %;
//   a novelty of a savings number without a plan: nothing additional.
TEST_F(Lq094Test, MethodNDerivesTheAdditionalPercentage) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    const char* reference;
    double additional;  // 0: nothing under 0701
  };
  const std::vector<Var> base{{"CalAporteAdc", "S"}, {"AbonoCalc", "s"}, {"GenCalcAd", "LQ"},
                              {"CptAdic", "0701"}};
  const std::vector<Case> cases{
      {"5 %", {{"PrcMax", "10"}}, "S1", 120000},
      {"capped at 4 %", {{"PrcMax", "4"}}, "S1", 96000},
      {"no maximum", {}, "S1", 0},
      {"factor 4", {{"PrcMax", "10"}, {"FactorCal", "400"}}, "S1", 60000},
      {"multiplied", {{"PrcMax", "10"}, {"FactorCal", "50"}, {"Operacion", "M"}}, "S1", 120000},
      {"no plan", {{"PrcMax", "10"}}, "S9", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars(base);
    vars(c.vars);
    novelties({{"0700", 50000, "A", c.reference}});
    LQ094();
    if (c.additional == 0)
      expectPosted({{"0700", "A", "", 50000}});
    else
      expectPosted({{"0700", "A", "", 50000}, {"0701", "A", "", c.additional}});
  }
}

// A novelty whose calculation stops early starts from nothing: the second novelty (savings
// number without a plan) posts its own 20,000 and no second additional contribution.
TEST_F(Lq094Test, EachNoveltyStartsFromNothing) {
  vars({{"CalAporteAdc", "S"}, {"AbonoCalc", "S"}, {"GenCalcAd", "LQ"}, {"CptAdic", "0701"},
        {"PrcMax", "10"}});
  novelties({{"0700", 50000, "A", "S1"}, {"0700", 20000, "B", "S9"}});
  LQ094();
  expectPosted({{"0700", "A", "S1", 50000}, {"0701", "A", "S1", 120000}, {"0700", "B", "S9", 20000}});
  EXPECT_EQ(GLO.TAB_C.Concepto.trim(), "0700");  // the entry's code is put back
}

// Method "T" then "R". Rate table AH: 0 to 20 gives 500 (5 %); plan S1 10 % looks up 10.
//   "T", "PrcMax" 8: 5 % of 2,400,000 = 120,000 under 0701, and 8 - 5 = 3 points left;
//   "R" for the same employee (concept 0710, "PrcMax" 8): 10 / 2 = 5, capped at the 3 left:
//     72,000 under 0711;
//   "R" for the next employee, whom no "T" left anything: nothing additional;
//   "T" with "PrcMax" 4 leaves a negative remainder, which counts as nothing: "R" gives nothing;
//   plan S1 at 50 % is outside the table: method "T" computes nothing for the novelty, so
//     nothing is posted (neither the contribution nor an additional one).
TEST_F(Lq094Test, RateTableAndRemainder) {
  test::exec("INSERT INTO TIM (CLASE_TIMP, LIMITE_INF, LIMITE_SUP, VAR_IMP_01) VALUES "
             "('AH', 0, 20, 500)");
  auto methodT = [](const char* prcMax) {
    GLO.TAB_C.Concepto = "0700";
    for (const Var& v : std::vector<Var>{{"TipCalcAbono", "T"}, {"TablaImp", "AH"},
                                         {"GenCalcAd", "LQ"}, {"CptAdic", "0701"},
                                         {"PrcMax", prcMax}})
      test::conceptVariable("0700", v.name, v.value);
    novelties({{"0700", 50000, "A", "S1"}});
    LQ094();
  };
  auto methodR = [] {
    GLO.TAB_C.Concepto = "0710";
    novelties({{"0710", 10000, "A", "S1"}});
    LQ094();
  };
  auto rVars = [] {
    for (const Var& v : std::vector<Var>{{"TipCalcAbono", "R"}, {"GenCalcAd", "LQ"},
                                         {"CptAdic", "0711"}, {"PrcMax", "8"}})
      test::conceptVariable("0710", v.name, v.value);
  };
  rVars();
  methodT("8");
  methodR();
  expectPosted({{"0700", "A", "", 50000}, {"0701", "A", "", 120000}, {"0710", "A", "", 10000},
                {"0711", "A", "", 72000}});

  test::employeeWithSalary("E2", "DOS", "C0", 2400000);
  methodR();
  expectPosted({{"0700", "A", "", 50000}, {"0701", "A", "", 120000}, {"0710", "A", "", 10000},
                {"0711", "A", "", 72000}, {"0710", "A", "", 10000}});

  startOver();
  test::exec("INSERT INTO TIM (CLASE_TIMP, LIMITE_INF, LIMITE_SUP, VAR_IMP_01) VALUES "
             "('AH', 0, 20, 500)");
  rVars();
  methodT("4");
  EXPECT_EQ(MOD.PRCRESTAN, 0);
  methodR();
  expectPosted({{"0700", "A", "", 50000}, {"0701", "A", "", 120000}, {"0710", "A", "", 10000}});

  startOver();
  test::exec("INSERT INTO TIM (CLASE_TIMP, LIMITE_INF, LIMITE_SUP, VAR_IMP_01) VALUES "
             "('AH', 0, 20, 500)");
  test::exec("UPDATE AHE SET VR_CUOTA = 5000");
  methodT("8");
  EXPECT_TRUE(posted().empty());
}

// "GenCalcAd" "VE": concept 0450 with "CptAdic" 0451 in year 2024, month 03, period 02 stores
// variable 0450045120240302. Hourly salary 102,880.58 x 240 = 24,691,339.20, 5 % = 1,234,566.96,
// rounded 1,234,567: "     1,234,567" with "TipoVarAbono" "N". Run again at 10,000 an hour
// (120,000): the value is updated and the definition stays one row; "TipoVarAbono" blank: plain
// "120000" and an "Alfanumerica" definition.
TEST_F(Lq094Test, AdditionalStoredAsEmployeeVariable) {
  GLO.ANO = "2024";
  GLO.MES = "03";
  GLO.PRD = "02";
  GLO.TAB_C.Concepto = "0450";
  auto run = [](double salH, const char* kind) {
    for (const Var& v : std::vector<Var>{{"CalAporteAdc", "S"}, {"AbonoCalc", "S"},
                                         {"GenCalcAd", "ve"}, {"CptAdic", "0451"},
                                         {"PrcMax", "10"}, {"TipoVarAbono", kind}})
      test::conceptVariable("0450", v.name, v.value);
    GLO.W_SALH_ACT = salH;
    novelties({{"0450", 50000, "A", "S1"}});
    LQ094();
  };
  auto stored = [] {
    EMV.clear();
    EMV.EMPLEADO = "E1";
    EMV.VARIABLE_ = "0450045120240302";
    EXPECT_EQ(EMV.get(EMV.EMVLLAVE), data::kNoError);
    return EMV.DATO.raw();
  };
  auto definition = [] {
    VEP.clear();
    VEP.VARIABLE_ = "0450045120240302";
    EXPECT_EQ(VEP.get(VEP.VEPLLAVE), data::kNoError);
    EXPECT_EQ(VEP.DESCRIPCION.raw(), "Adicional del concepto 0450");
    return VEP.TP_VARIABLE.raw();
  };
  auto rows = [](const char* table) {
    static thread_local VEP_Table counter;
    int n = 0;
    int rc = counter.sql(std::string("SELECT VARIABLE_ FROM ") + table);
    while (rc == data::kNoError && (rc = counter.next()) == data::kNoError) ++n;
    return n;
  };
  run(102880.58, "N");
  EXPECT_EQ(stored(), "     1,234,567");
  EXPECT_EQ(definition(), "Numerica");
  test::exec("DELETE FROM CVR");
  run(10000, "N");
  EXPECT_EQ(stored(), "       120,000");
  EXPECT_EQ(rows("VEP"), 1);
  EXPECT_EQ(rows("EMV"), 1);
  expectPosted({{"0450", "A", "", 50000}, {"0450", "A", "", 50000}});  // nothing under 0451

  startOver();
  GLO.ANO = "2024";
  GLO.MES = "03";
  GLO.PRD = "02";
  GLO.TAB_C.Concepto = "0450";
  run(10000, "");
  EXPECT_EQ(stored(), "120000");
  EXPECT_EQ(definition(), "Alfanumerica");
}

// A refused write of the variable is traced whatever the debug settings; the contribution itself
// is still posted.
TEST_F(Lq094Test, RefusedVariableWriteIsTraced) {
  vars({{"CalAporteAdc", "S"}, {"AbonoCalc", "S"}, {"GenCalcAd", "VE"}, {"CptAdic", "0701"},
        {"PrcMax", "10"}});
  test::exec("DROP TABLE EMV");
  novelties({{"0700", 50000, "A", "S1"}});
  LQ094();
  expectPosted({{"0700", "A", "S1", 50000}});
  EXPECT_EQ(tracesWith(" LQ094 ERROR GRABANDO EMV"), 1);
}

}  // namespace
}  // namespace tobra::concepts
