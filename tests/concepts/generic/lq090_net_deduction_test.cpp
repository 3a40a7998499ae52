// LQ090's net-pay, deduction, bonus, exempt-income and rate-table difference methods: NET, SEG,
// NE, FI, DAN, DED, BONO, EXCE and SV.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "concepts/generic/lq090_cases.h"
#include "platform/data/tables/employee_vars.h"
#include "platform/data/tables/profile.h"

namespace tobra::concepts {
namespace {

using Case = Lq090Case;

class Lq090NetDeduction : public Lq090CaseTest {
 protected:
  void SetUp() override {
    Lq090CaseTest::SetUp();
    PRF.clear();
    GLO.W_T_DEV = 0;
  }
  void TearDown() override {
    PRF.clear();
    GLO.W_T_DEV = 0;
    Lq090CaseTest::TearDown();
  }
};

// NET runs without a grouping: the employee's running total, a negative one paid as a positive
// amount under "OtroCpt" with the type "TipoCpt"; a blank "OtroCpt" or "TipoCpt" keeps the
// entry's own code or type.
TEST_F(Lq090NetDeduction, NetRunningTotal) {
  const std::vector<Case> cases{
      {"positive", [] { GLO.W_T_DEV = 1500; }, {{"0700", "1", 1500}}},
      {"negative, other concept", [] {
         GLO.W_T_DEV = -250;
         vars({{"OtroCpt", "0710"}, {"TipoCpt", "2"}});
       }, {{"0710", "2", 250}}},
      {"zero", [] {
         GLO.W_T_DEV = 0;
         vars({{"OtroCpt", "0710"}, {"TipoCpt", "2"}});
       }, {}},
      {"negative, OtroCpt blank", [] {
         GLO.W_T_DEV = -250;
         vars({{"TipoCpt", "2"}});
       }, {{"0700", "2", 250}}},
      {"negative, both blank", [] { GLO.W_T_DEV = -250; }, {{"0700", "1", 250}}},
  };
  runCases(cases, [] { vars({{"TpBase", "net"}}); });
}

// SEG: 8 % of the legal minimum 1,300,000 for the days of the month from the hiring, less what
// "CptoPago" paid, against the running total plus AC paid earlier in the month.
//   hired on 21 June: 10 days: 1,300,000 / 30 x 10 x 0.08 = 34,666.67;
//     earned 20,000 + 10,000 of 0001 in June = 30,000: 4,666.67;  earned 40,000: nothing;
//     4,000 paid under CP: 30,666.67 - 30,000 = 666.67;
//   hired after the month: 30 days: 104,000 - 30,000 = 74,000.
TEST_F(Lq090NetDeduction, MinimumContribution) {
  const std::vector<Case> cases{
      {"hired on the 21st", [] {
         EMP.F_ANTIGUEDAD = rt::date(6, 21, 2026);
         GLO.W_T_DEV = 20000;
         paidInJune("0001", 10000);
       }, {{"0700", "1", 34666.666666667 - 30000}}},
      {"earned above the minimum", [] {
         EMP.F_ANTIGUEDAD = rt::date(6, 21, 2026);
         GLO.W_T_DEV = 40000;
       }, {}},
      {"already paid", [] {
         EMP.F_ANTIGUEDAD = rt::date(6, 21, 2026);
         GLO.W_T_DEV = 30000;
         vars({{"CptoPago", "CP"}});
         test::groupingMember("CP", "0002");
         paidInJune("0002", 4000);
       }, {{"0700", "1", 666.666666667}}},
      {"hired after the month", [] {
         EMP.F_ANTIGUEDAD = rt::date(7, 5, 2026);
         GLO.W_T_DEV = 30000;
       }, {{"0700", "1", 74000}}},
  };
  runCases(cases, [] {
    vars({{"TpBase", "SEG"}, {"Agrup_Cpt_AC", "AC", "Ag"}});
    VSY.SAL_MIN_LEGA = 1300000;
  });
}

// NE, FI, DAN and DED on AC (0001):
//   NE: 1,000 less 300 of CP: 700;  less 1,200: nothing;  CptoPago blank: nothing;
//   FI: 80,000 x 500,000 / 1,000,000 = 40,000;
//   DAN without "F_IniAcu" in 2026: advances 0003 paid on 1 January 2026 (500) and in the run
//     (200): 700, not the 700 of 31 December 2025;  nothing earned in the run: nothing;
//   DED: earnings 1,500,000 + 500,000 of June, deductions 0004 1,000,000 + 300,000 of June:
//     "PorcDed" 50: cap 1,000,000;  unset, PRF:PRC_OBL 0: the whole 1,300,000;  PRC_OBL 60:
//     1,200,000.
TEST_F(Lq090NetDeduction, GroupingMethods) {
  const auto dedRows = [] {
    test::groupingMember("DD", "0004");
    test::movementOfTheRun("0001", 0, 1500000);
    test::movementOfTheRun("0004", 0, 1000000);
    paidInJune("0001", 500000);
    paidInJune("0004", 300000);
  };
  const auto danRows = [] {
    vars({{"TpBase", "DAN"}, {"Agrup_Cpt_AN", "AN"}});
    test::groupingMember("AN", "0003");
    test::addAccrual({"E1", "M", "N", "2026", "01", "01", "0003", rt::date(1, 1, 2026), 0, 500});
    test::addAccrual({"E1", "M", "N", "2025", "12", "02", "0003", rt::date(12, 31, 2025), 0, 700});
    test::movementOfTheRun("0003", 0, 200);
  };
  const std::vector<Case> cases{
      {"NE", [] {
         vars({{"TpBase", "NE"}, {"CptoPago", "CP"}});
         test::groupingMember("CP", "0002");
         test::movementOfTheRun("0001", 0, 1000);
         test::movementOfTheRun("0002", 0, 300);
       }, {{"0700", "1", 700}}},
      {"NE, deductions above", [] {
         vars({{"TpBase", "NE"}, {"CptoPago", "CP"}});
         test::groupingMember("CP", "0002");
         test::movementOfTheRun("0001", 0, 1000);
         test::movementOfTheRun("0002", 0, 1200);
       }, {}},
      {"NE, CptoPago blank", [] {
         vars({{"TpBase", "NE"}});
         test::movementOfTheRun("0001", 0, 1000);
       }, {}},
      {"FI", [] {
         vars({{"TpBase", "FI"}, {"Liq:PorcIgual", "FACTIGUAL"}});
         EMV.clear();
         EMV.EMPLEADO = "E1";
         EMV.VARIABLE_ = "FACTIGUAL";
         EMV.DATO = "500000";
         ASSERT_EQ(EMV.add(), 0);
         test::movementOfTheRun("0001", 0, 80000);
       }, {{"0700", "1", 40000}}},
      {"DAN", [&] {
         danRows();
         test::movementOfTheRun("0001", 0, 1000);
       }, {{"0700", "1", 700}}},
      {"DAN, nothing earned", [&] { danRows(); }, {}},
      {"DED 50 %", [&] {
         vars({{"TpBase", "DED"}, {"Agrup_Cpt_DED", "DD"}, {"PorcDed", "50"}});
         dedRows();
       }, {{"0700", "1", 1000000}}},
      {"DED unset", [&] {
         vars({{"TpBase", "DED"}, {"Agrup_Cpt_DED", "DD"}});
         dedRows();
       }, {{"0700", "1", 1300000}}},
      {"DED by the profile", [&] {
         vars({{"TpBase", "DED"}, {"Agrup_Cpt_DED", "DD"}});
         PRF.PRC_OBL = 60;
         dedRows();
       }, {{"0700", "1", 1200000}}},
  };
  runCases(cases, [] { vars({{"Agrup_Cpt_AC", "AC", "Ag"}}); });
}

// FI without the employee's variable row: nothing, and the trace row even with "Debug" off.
TEST_F(Lq090NetDeduction, FactorWithoutEmployeeVariable) {
  vars({{"TpBase", "FI"}, {"Agrup_Cpt_AC", "AC", "Ag"}, {"Liq:PorcIgual", "FACTIGUAL"}});
  test::movementOfTheRun("0001", 0, 80000);
  run();
  test::expectMovements({});
  EXPECT_EQ(tracesWith(" EMPLEADO E1 SIN VARIABLE DE USUARIO PARA FACTOR DE IGUALDAD REVISE"), 1);
}

// BONO with "TopeSal" 2,500,000 and "TopeBon" 300,000 on the month's AC and bonus 0005:
//   earned 3,000,000 (2,000,000 + 1,000,000 of June), bonus 400,000: 400,000;
//   earned 2,000,000: 400,000 - 300,000 = 100,000;  bonus 250,000: nothing;
//   integral salary, EMP:FACT_PREST 0, VSY:PORC_SAL_INT 30: 3,000,000 x 0.7 = 2,100,000: 100,000;
//   the employee's own FACT_PREST 10: 2,700,000: 400,000.
// EXCE on earnings 10,000,000 less deductions 0004 2,000,000:
//   "PorcExc" 25: 2,000,000 capped at "TopeExc" 1,500,000;  TopeExc 3,000,000: 2,000,000;
//   PorcExc unset, PRF:PRC_DED 10: 800,000;  neither: a quarter, 2,000,000.
TEST_F(Lq090NetDeduction, BonusAndExemptIncome) {
  const auto bono = [](double earned, double bonus) {
    vars({{"TpBase", "BONO"}, {"Agrup_Cpt_BON", "BN"}, {"TopeSal", "2500000"},
          {"TopeBon", "300000"}});
    test::groupingMember("BN", "0005");
    test::movementOfTheRun("0001", 0, earned - 1000000);
    paidInJune("0001", 1000000);
    test::movementOfTheRun("0005", 0, bonus);
  };
  const auto exce = [](const std::string& share, const std::string& cap) {
    vars({{"TpBase", "EXCE"}, {"Agrup_Cpt_DED", "DD"}, {"PorcExc", share}, {"TopeExc", cap}});
    test::groupingMember("DD", "0004");
    test::movementOfTheRun("0001", 0, 10000000);
    test::movementOfTheRun("0004", 0, 2000000);
  };
  const auto integral = [] {
    VSY.REL_SALIN = "INT";
    EMP.REL_LABORAL = "INT";
    VSY.PORC_SAL_INT = 30;
  };
  const std::vector<Case> cases{
      {"BONO above TopeSal", [&] { bono(3000000, 400000); }, {{"0700", "1", 400000}}},
      {"BONO above TopeBon", [&] { bono(2000000, 400000); }, {{"0700", "1", 100000}}},
      {"BONO under both", [&] { bono(2000000, 250000); }, {}},
      {"BONO integral", [&] {
         integral();
         bono(3000000, 400000);
       }, {{"0700", "1", 100000}}},
      {"BONO integral, own factor", [&] {
         integral();
         EMP.FACT_PREST = 10;
         bono(3000000, 400000);
       }, {{"0700", "1", 400000}}},
      {"EXCE capped", [&] { exce("25", "1500000"); }, {{"0700", "1", 1500000}}},
      {"EXCE", [&] { exce("25", "3000000"); }, {{"0700", "1", 2000000}}},
      {"EXCE by the profile", [&] {
         exce("", "3000000");
         PRF.PRC_DED = 10;
       }, {{"0700", "1", 800000}}},
      {"EXCE by default", [&] { exce("", "3000000"); }, {{"0700", "1", 2000000}}},
  };
  runCases(cases, [] { vars({{"Agrup_Cpt_AC", "AC", "Ag"}}); });
}

// SV: the reported 5,000 of AC falls in the row of table SV1 whose first value is 9,000 (the
// rate 0.9); "PorcSal" unset (0.85):
//   850,000 paid under CP in the run: 850,000 / 0.85 x 0.9 - 850,000 = 50,000;
//   "PorcSal" 90: equal rates: nothing;
//   "ma" in January: December's 850,000 (not January's 100,000 nor the run's 200,000): 50,000;
//   a reported 20,000 that no row covers: nothing.
TEST_F(Lq090NetDeduction, RateTableDifference) {
  const auto reported = [](double value) {
    test::reportNovelties({{"0001", 0, value}}, rt::date(6, 10, 2026));
  };
  const std::vector<Case> cases{
      {"paid in the run", [&] {
         reported(5000);
         test::movementOfTheRun("0002", 0, 850000);
       }, {{"0700", "1", 50000}}},
      {"equal rates", [&] {
         vars({{"PorcSal", "90"}});
         reported(5000);
         test::movementOfTheRun("0002", 0, 850000);
       }, {}},
      {"previous month in January", [&] {
         vars({{"Tipsalario", "ma"}});
         GLO.F_I = rt::date(1, 1, 2026);
         GLO.F_F = rt::date(1, 31, 2026);
         reported(5000);
         test::addAccrual(
             {"E1", "M", "N", "2025", "12", "02", "0002", rt::date(12, 20, 2025), 0, 850000});
         test::addAccrual(
             {"E1", "M", "N", "2026", "01", "01", "0002", rt::date(1, 15, 2026), 0, 100000});
         test::movementOfTheRun("0002", 0, 200000);
       }, {{"0700", "1", 50000}}},
      {"no table row", [&] {
         reported(20000);
         test::movementOfTheRun("0002", 0, 850000);
       }, {}},
  };
  runCases(cases, [] {
    vars({{"TpBase", "SV"}, {"Agrup_Cpt_AC", "AC", "Ag"}, {"TABLAIMP", "SV1"}, {"CptoPago", "CP"}});
    test::groupingMember("CP", "0002");
    rateRow("SV1", 0, 10000, 9000);
  });
}

}  // namespace
}  // namespace tobra::concepts
