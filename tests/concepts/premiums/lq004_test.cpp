// LQ004, the bonus by system variable or union relation, called as the concept loop calls it.
//
// Unless a case says otherwise: employee E1 of payroll M/N, seniority date 1 January 2020, last
// salary change 1 January 2026, union relation "A", hourly salary 5,000 (a day of 8 hours:
// 40,000), 240 hours a month; the payroll class pays 30 premium days of type "B"; the run is
// June 2026 (1-30 June) with conditioner 1 set; system variable 1 holds 360 year days; concept
// 0004 with "N_Var_Sys" 1, "F_1" 1 January and "F_2" 30 June 2026, "Vlr_2" 30 days.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/premiums/lq004/lq004.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/veks/settings.h"
#include "support/builders.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::concepts {
namespace {

using rt::date;
using test::exec;

struct Var {
  std::string name, value, kind = "No";
};

class Lq004Test : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    test::salariedEmployee("M", 30);
    EMP.REL_SINDICAL = "A";
    EMP.F_ULT_SALAR = date(1, 1, 2026);
    ASSERT_EQ(EMP.add(), data::kNoError);
    VSY.clear();
    VSY.REL_SALIN = "INTEGRAL";
    VSY.VAR_SYS_01 = 360;
    GLO.W_SALH_ACT = 5000;
    GLO.W_VAC = 0;
    GLO.DIAS_P_SERV = 30;
    GLO.TIPO_P_SERV = "B";
    test::periodAndItsMonth(date(6, 1, 2026), date(6, 30, 2026));
    exec("INSERT INTO CPR (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, F_INI, F_FIN, CON_PER_01) "
         "VALUES ('M', 'N', '2026', '06', '01', '20260601', '20260630', 'S')");
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Concepto = "0004";
    GLO.TAB_C.Tipo = "1";
    GLO.TAB_C.Pol_Period = "LQ004";
    vars({{"N_Con_Per", "1"}, {"N_Var_Sys", "1"}, {"F_1", std::to_string(date(1, 1, 2026))},
          {"F_2", std::to_string(date(6, 30, 2026))}, {"Vlr_2", "30"},
          {"Agrup_Cpt_AC", "AC", "Ag"}});
    test::groupingMember("AC", "0001");
  }
  void TearDown() override {
    GLO.TAB_C.free();
    test::DbTest::TearDown();
  }
  static void vars(const std::vector<Var>& list) {
    for (const Var& v : list) {
      const std::string subkey = v.kind == "RS" ? "A" : v.kind;
      exec("DELETE FROM CVR WHERE CONCEPTO = '0004' AND VARIABLE_ = '" + v.name + "'");
      exec("INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES ('0004', '" +
           v.kind + "', '" + subkey + "', '" + v.name + "', '" + v.value + "')");
    }
    veks::invalidateRunCaches();
  }
  static void monthlySalaries(double amount) {
    for (int m = 1; m <= 5; ++m)
      test::addAccrual({"E1", "M", "N", "2026", "0" + std::to_string(m), "01", "0001",
                        date(m + 1, 0, 2026), 240, amount});
  }
  // The movements posted, the earlier ones removed first.
  static std::vector<test::PostedMovement> posted() {
    exec("DELETE FROM MLQ");
    LQ004();
    return test::postedMovements();
  }
  static double value() {
    const auto got = posted();
    EXPECT_LE(got.size(), 1u);
    return got.empty() ? 0 : got[0].valor;
  }
  int tracesWith(const std::string& part) { return test::countContaining(traceRows(), part); }
};

// By system variable, type "B" without a recent change: 40,000 x 30 days = 1,200,000 for a full
// year; 180 days of seniority at "F_2" (from 1 January 2026) of 360: half, 600,000; "Pm1Ps1" "T":
// half a month, 5,000 x 240 / 2 = 600,000. A change within the last 30 days ("Vlr_2") takes the
// average of AC from "F_1" to "F_2": 5 x 1,200,000 / 360 x 30 = 500,000. Seniority below "Vlr_1",
// an integral salary, no system variable (the row "Revise variable del sistema" under the web
// front): nothing.
TEST_F(Lq004Test, BySystemVariable) {
  EXPECT_DOUBLE_EQ(value(), 1200000);
  EMP.F_ANTIGUEDAD = date(1, 1, 2026);
  EXPECT_DOUBLE_EQ(value(), 600000);
  EMP.F_ANTIGUEDAD = date(1, 1, 2020);
  vars({{"Pm1Ps1", "T"}});
  EXPECT_DOUBLE_EQ(value(), 600000);
  vars({{"Pm1Ps1", ""}});
  monthlySalaries(1200000);
  EMP.F_ULT_SALAR = date(6, 15, 2026);
  EXPECT_DOUBLE_EQ(value(), 500000);
  EMP.F_ULT_SALAR = date(1, 1, 2026);
  vars({{"Vlr_1", "3000"}});  // 30 June 2026 - 1 January 2020 = 2,372 days
  EXPECT_DOUBLE_EQ(value(), 0);
  vars({{"Vlr_1", ""}});
  EMP.REL_LABORAL = "INTEGRAL";
  EXPECT_DOUBLE_EQ(value(), 0);
  EMP.REL_LABORAL = "";
  VSY.VAR_SYS_01 = 0;
  SYF.PROCESO_WEB = "Kova.exe";
  EXPECT_DOUBLE_EQ(value(), 0);
  EXPECT_EQ(tracesWith("Revise variable del sistema"), 1);
}

// By union relation ("Pm1Ps2" "S"), 15 days ("Dias_Pag" 150000) over the 180 days of 1 January -
// 29 June of 360: on the basic 40,000, 40,000 x 15 x 180 / 360 = 300,000; "M" with an average of
// 5 x 1,500,000 over the 151 days of 1 January - 31 May (49,668.87 a day, above the basic):
// 7,500,000 / 151 x 15 x 0.5. 200 minimum days: a fixed-term contract is paid, another not.
TEST_F(Lq004Test, ByUnionRelation) {
  vars({{"Pm1Ps2", "S"}, {"Rel_Sindical", "A", "RS"}, {"Dias_Pag", "150000", "RS"},
        {"Tipo_Sal", "B", "RS"}, {"F_Referencia", std::to_string(date(1, 1, 2026)), "RS"},
        {"F_Top_Pag", std::to_string(date(6, 29, 2026)), "RS"},
        {"F_Top_Acm", std::to_string(date(5, 31, 2026)), "RS"}});
  EXPECT_DOUBLE_EQ(value(), 300000);
  monthlySalaries(1500000);
  vars({{"Tipo_Sal", "M", "RS"}});
  EXPECT_NEAR(value(), 7500000.0 / 151 * 15 * 0.5, 1e-6);
  exec("INSERT INTO CTB (TP_CONTR, FIJO) VALUES ('FI', 'S')");
  vars({{"Tipo_Sal", "B", "RS"}, {"Dias_Minimos", "200", "RS"}});
  EXPECT_DOUBLE_EQ(value(), 0);
  EMP.TP_CONTR = "FI";
  EXPECT_DOUBLE_EQ(value(), 300000);
  EMP.REL_SINDICAL = "B";
  EXPECT_DOUBLE_EQ(value(), 0);
  EXPECT_EQ(tracesWith("Sin Relacion Sindical Bonificacion no Generada"), 1);
}

// Reliquidation ("Pm1Ps1" "R") against the accumulations of 0004 paid from "F_1" to "F_2": paid
// 1,000,000 on 15 May, the new 1,200,000 posts 200,000 under 0004; paid 1,500,000, the 300,000
// overpaid is posted as a positive amount under "Campo_2" 0005, and the entry keeps its own code
// afterwards; without "Campo_2" nothing is posted. Nothing paid before: nothing posted. A
// payment dated after "F_2" does not count.
TEST_F(Lq004Test, ReliquidationAgainstWhatWasPaid) {
  vars({{"Pm1Ps1", "R"}, {"Campo_2", "0005"}});
  EXPECT_TRUE(posted().empty());
  test::addAccrual({"E1", "M", "N", "2026", "05", "01", "0004", date(5, 15, 2026), 0, 1000000});
  test::addAccrual({"E1", "M", "N", "2026", "07", "01", "0004", date(7, 15, 2026), 0, 900000});
  auto got = posted();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].concepto, "0004");
  EXPECT_DOUBLE_EQ(got[0].valor, 200000);
  test::addAccrual({"E1", "M", "N", "2026", "05", "02", "0004", date(5, 30, 2026), 0, 500000});
  got = posted();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].concepto, "0005");
  EXPECT_DOUBLE_EQ(got[0].valor, 300000);
  EXPECT_EQ(GLO.TAB_C.Concepto.trim(), "0004");
  vars({{"Campo_2", ""}});
  EXPECT_TRUE(posted().empty());
  // The accumulations cannot be read: never as if nothing had been paid; nothing is posted.
  exec("DROP TABLE ACU");
  SYF.PROCESO_WEB = "Kova.exe";
  vars({{"Campo_2", "0005"}});
  EXPECT_TRUE(posted().empty());
  EXPECT_EQ(tracesWith("ACU"), 1);
}

}  // namespace
}  // namespace tobra::concepts
