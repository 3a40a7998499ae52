// LQ079, the union-agreement bonus, called as the concept loop calls it.
//
// Unless a case says otherwise: employee E1 of payroll M/N, seniority date 1 January 2020, union
// relation S1, hourly salary 6,250 (a day of 8 hours: 50,000), 240 hours a month, 30 days a
// period; the run is June 2026 (1-30 June) with conditioner 1 set; concept 0079 with "Vlr_1" 180
// days and, for S1, 15 days to pay ("Dias_Pag" 150000, four implied decimals) on the basic salary
// ("Tipo_Sal" "B") over the window 1 January - 29 June 2026 (180 calendar days).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/premiums/lq079/lq079.h"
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

class Lq079Test : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    test::salariedEmployee("M", 30);
    EMP.REL_SINDICAL = "S1";
    ASSERT_EQ(EMP.add(), data::kNoError);
    GLO.W_SALH_ACT = 6250;
    GLO.W_VAC = 0;
    test::periodAndItsMonth(date(6, 1, 2026), date(6, 30, 2026));
    exec("INSERT INTO CPR (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, F_INI, F_FIN, CON_PER_01) "
         "VALUES ('M', 'N', '2026', '06', '01', '20260601', '20260630', 'S')");
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Concepto = "0079";
    GLO.TAB_C.Tipo = "1";
    GLO.TAB_C.Pol_Period = "LQ079";
    vars({{"N_Con_Per", "1"}, {"Vlr_1", "180"}, {"Rel_Sindical", "S1", "RS"},
          {"Dias_Pag", "150000", "RS"}, {"Tipo_Sal", "B", "RS"},
          {"F_Referencia", std::to_string(date(1, 1, 2026)), "RS"},
          {"F_Top_Pag", std::to_string(date(6, 29, 2026)), "RS"},
          {"F_Top_Acm", std::to_string(date(6, 30, 2026)), "RS"}});
  }
  void TearDown() override {
    GLO.TAB_C.free();
    test::DbTest::TearDown();
  }
  // Each variable replaces any earlier value of its name; "RS" ones are kept under S1.
  static void vars(const std::vector<Var>& list) {
    for (const Var& v : list) {
      const std::string subkey = v.kind == "RS" ? "S1" : v.kind;
      exec("DELETE FROM CVR WHERE CONCEPTO = '0079' AND VARIABLE_ = '" + v.name + "'");
      exec("INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES ('0079', '" +
           v.kind + "', '" + subkey + "', '" + v.name + "', '" + v.value + "')");
    }
    veks::invalidateRunCaches();
  }
  static double posted() {
    exec("DELETE FROM MLQ");
    LQ079();
    const auto got = test::postedMovements();
    EXPECT_LE(got.size(), 1u);
    return got.empty() ? 0 : got[0].valor;
  }
  int tracesWith(const std::string& part) { return test::countContaining(traceRows(), part); }
};

// 50,000 x 15 x 180 / 180 x factor 1 = 750,000. 90 days (to 31 March) with "Pm1Ps1" "L" and 120
// minimum days: a fixed-term contract (CTB:FIJO "S") is paid 50,000 x 15 x 90 / 180 = 375,000,
// any other contract nothing. On 30-day months ("Pm1Ps3" "C") from a seniority date of 16 March
// to 30 June: 3 x 30 + 31 - 16 = 105 days, 437,500.
TEST_F(Lq079Test, PaysTheDaysOfTheRelationInProportionToTheCountedDays) {
  EXPECT_DOUBLE_EQ(posted(), 750000);
  exec("INSERT INTO CTB (TP_CONTR, FIJO) VALUES ('FI', 'S'), ('IN', '')");
  vars({{"Pm1Ps1", "L"}, {"Dias_Minimos", "120", "RS"},
        {"F_Top_Pag", std::to_string(date(3, 31, 2026)), "RS"}});
  EMP.TP_CONTR = "FI";
  EXPECT_DOUBLE_EQ(posted(), 375000);
  EMP.TP_CONTR = "IN";
  EXPECT_DOUBLE_EQ(posted(), 0);
  EMP.TP_CONTR = "XX";  // no such type: the buffer is cleared, not fixed-term
  EXPECT_DOUBLE_EQ(posted(), 0);
  vars({{"Pm1Ps1", ""}, {"Pm1Ps3", "C"}, {"F_Top_Pag", std::to_string(date(6, 30, 2026)), "RS"}});
  EMP.F_ANTIGUEDAD = date(3, 16, 2026);
  EXPECT_DOUBLE_EQ(posted(), 437500);
}

// The hours of "Agrup_Cpt_BH" in the window are taken off the counted days once, by the hours of
// the working day: 80 hours / 8 = 10 days, 170 days: 50,000 x 15 x 170 / 180 = 708,333.33.
TEST_F(Lq079Test, TheGroupingsHoursAreDaysOfEightHours) {
  test::groupingMember("BH", "0090");
  test::addAccrual({"E1", "M", "N", "2026", "03", "01", "0090", date(3, 31, 2026), 80, 0});
  vars({{"Agrup_Cpt_BH", "BH", "Ag"}});
  EXPECT_NEAR(posted(), 50000.0 * 15 * 170 / 180, 1e-6);
}

// The average of grouping AC over the earlier liquidations (1,440,000 a month, January to May:
// 7,200,000) over "Vlr_2" 180 days of 8 hours: 7,200,000 / 1,440 x 8 = 40,000 a day, 600,000; "Tipo_Sal" "M" takes the basic
// 50,000 when greater: 750,000. Without "Vlr_2" the row "Definir los dias para Dividir Promedio
// en Valor_2"; an hours grouping without hours divides by nothing: nothing is posted.
TEST_F(Lq079Test, TheAverageDailySalary) {
  test::groupingMember("AC", "0001");
  for (int m = 1; m <= 5; ++m)
    test::addAccrual({"E1", "M", "N", "2026", "0" + std::to_string(m), "01", "0001",
                      date(m + 1, 0, 2026), 240, 1440000});
  vars({{"Tipo_Sal", "", "RS"}, {"Agrup_Cpt_AC", "AC", "Ag"}});
  EXPECT_DOUBLE_EQ(posted(), 0);
  EXPECT_EQ(tracesWith("Definir los dias para Dividir Promedio en Valor_2"), 1);
  vars({{"Vlr_2", "180"}});
  EXPECT_DOUBLE_EQ(posted(), 600000);
  vars({{"Tipo_Sal", "M", "RS"}});
  EXPECT_DOUBLE_EQ(posted(), 750000);
  vars({{"Agrup_Cpt_AH", "NONE", "Ag"}});
  EXPECT_DOUBLE_EQ(posted(), 0);
  EXPECT_EQ(tracesWith("horas del promedio"), 1);
}

// "Pm1Ps3" "R": the premium of grouping BA paid in the 30 days ("Vlr_2") before the period
// (100,000.40 on 15 May) is taken off and the difference rounded to units: 750,000 - 100,000.40
// = 649,999.60 -> 650,000. None found: "Prima no ubicada ", 750,000 unrounded. The union relation
// of another agreement: the run message, nothing posted.
TEST_F(Lq079Test, ThePremiumAlreadyPaidAndTheUnionRelation) {
  test::groupingMember("BA", "0092");
  test::addAccrual({"E1", "M", "N", "2026", "05", "01", "0092", date(5, 15, 2026), 0, 100000.40});
  vars({{"Pm1Ps3", "R"}, {"Vlr_2", "30"}, {"Agrup_Cpt_BA", "BA", "Ag"}});
  EXPECT_DOUBLE_EQ(posted(), 650000);
  vars({{"Vlr_2", "10"}});  // 21-31 May: nothing paid then
  EXPECT_DOUBLE_EQ(posted(), 750000);
  EXPECT_EQ(tracesWith("Prima no ubicada"), 1);
  EMP.REL_SINDICAL = "S2";
  EXPECT_DOUBLE_EQ(posted(), 0);
  EXPECT_EQ(tracesWith("Sin Relacion Sindical Bonificacion no Generada"), 1);
}

// The basic daily salary of "Tipo_Sal" "M" (no average here: "Vlr_2" 180 days, no grouping):
//   "Pm1Ps2" "A", a monthly salary of 50,000 x 240 / 8 = 1,500,000 under the cap of system
//     variable 1 (3,501,810): the daily subsidy 249,095 / 240 x 8 = 8,303.17 joins it, (50,000 +
//     8,303.17) x 15 = 874,547.50; a cap of 1,000,000: 750,000; no subsidy in the entry: the row
//     "Falta especificar Auxilio Transporte" and nothing;
//   "Por_Exceso" 1000 (10 %): 50,000 + 5,000 a day, 825,000;
//   "Pm1Ps2" "C" with a raise on 1 June that is recent ("Dias_Chg_Sal" 60 reaches past 29 June):
//     the salary before it, 1,200,000 a period of 30 days = 40,000 a day, 600,000.
TEST_F(Lq079Test, TheBasicDailySalaryWithSubsidyExcessAndRaise) {
  vars({{"Tipo_Sal", "M", "RS"}, {"Vlr_2", "180"}, {"Pm1Ps2", "A"}, {"N_Var_Sys", "1"}});
  VSY.VAR_SYS_01 = 3501810;
  GLO.TAB_C.Valor = 249095;
  EXPECT_NEAR(posted(), (50000 + 249095.0 / 240 * 8) * 15, 1e-6);
  VSY.VAR_SYS_01 = 1000000;
  EXPECT_DOUBLE_EQ(posted(), 750000);
  GLO.TAB_C.Valor = 0;
  EXPECT_DOUBLE_EQ(posted(), 0);
  EXPECT_EQ(tracesWith("Falta especificar Auxilio Transporte"), 1);
  vars({{"Pm1Ps2", ""}, {"Por_Exceso", "1000", "RS"}});
  EXPECT_DOUBLE_EQ(posted(), 825000);
  vars({{"Por_Exceso", "", "RS"}, {"Pm1Ps2", "C"}, {"Dias_Chg_Sal", "60", "RS"}});
  test::addSalaryHistory("E1", 1200000, date(1, 1, 2020));
  test::addSalaryHistory("E1", 1500000, date(6, 1, 2026));
  EMP.F_ULT_SALAR = date(6, 1, 2026);
  EXPECT_DOUBLE_EQ(posted(), 600000);
}

}  // namespace
}  // namespace tobra::concepts
