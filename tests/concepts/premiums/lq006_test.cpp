// LQ006, the vacation premium by days, called as the concept loop calls it: the employee, the
// payroll type, the vacation globals and the concept entry set by hand; concept variables in CVR,
// vacation records in VAC, earlier liquidations in ACU, the seniority table in TAG.
//
// Unless a case says otherwise: employee E1 of payroll M/N, hired on 1 January 2020; hourly salary
// 5,000 on 240 hours a month, 8 hours a day, 30 days a period; the run is June 2026 (1-30 June);
// E1 is back from 10 vacation days on 16 June, the vacation liquidation marked the premium
// payable; the payroll class gives no premium type or days: concept 0006 of type "D" with 15
// premium days at the current hourly salary ("Promedio" "S"): 5,000 x 8 x 15 = 600,000.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/premiums/lq006/lq006.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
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

class Lq006Test : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    SYF.PROCESO_WEB = "Kova.exe";  // the reports go to the trace
    test::salariedEmployee("M", 30);
    ASSERT_EQ(EMP.add(), data::kNoError);
    VSY.clear();
    VSY.REL_SALIN = "INTEGRAL";
    GLO.W_SALH_ACT = 5000;
    GLO.F_INICIAL = date(6, 1, 2026);
    GLO.F_FINAL = date(6, 30, 2026);
    GLO.F_SAL_R = date(6, 1, 2026);
    GLO.F_REG_R = date(6, 16, 2026);
    GLO.W_VAC = 3;
    GLO.W_PRIMA_V = 1;
    GLO.DIAS_VR = 10;
    GLO.DIAS_VAC = 15;
    GLO.CLASE_ANTG = "ZZ";
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Concepto = "0006";
    GLO.TAB_C.Tipo = "1";
    GLO.TAB_C.Pol_Period = "LQ006";
    vars({{"Tp_Prima", "D"}, {"Dias_Prima", "15"}, {"Promedio", "S"}});
  }
  void TearDown() override {
    GLO.TAB_C.free();
    test::DbTest::TearDown();
  }
  void startOver() {
    TearDown();
    SetUp();
  }
  static void vars(const std::vector<Var>& list) {
    for (const Var& v : list) {
      exec("DELETE FROM CVR WHERE VARIABLE_ = '" + v.name + "'");
      test::conceptVariable("0006", v.name, v.value, v.kind);
    }
  }
  int tracesWith(const std::string& part) { return test::countContaining(traceRows(), part); }
  static void expectValue(double hours, double value) {
    if (value > 0)
      test::expectMovements({{"0006", hours, value}}, 1e-6);
    else
      test::expectMovements({});
  }
};

// Whether the premium is paid, and by which type.
TEST_F(Lq006Test, GatesAndTypes) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    double value;
  };
  const std::vector<Case> cases{
      {"current hourly salary", {}, 600000},
      // The payroll class's type "P" with 10: 10 % of the period's salary 1,200,000.
      {"the payroll class over the variables", {}, 120000},
      {"never paid", {{"Npag", "S"}}, 0},
      {"too few vacation days", {{"topeMin", "11"}}, 0},
      {"enough vacation days", {{"topeMin", "10"}}, 600000},
      {"integral salary", {}, 0},
      {"integral salary paid", {{"Pm2Ps3", "I"}}, 600000},
      // No relation of integral salaries configured: the blank relation of E1 is no integral one.
      {"no relation of integral salaries", {}, 600000},
      {"back in the period", {{"Pm1Ps1", "R"}}, 600000},
      {"back after the period", {{"Pm1Ps1", "R"}}, 0},
      {"back after the period, paid in money", {{"Pm1Ps1", "R"}, {"Pm1Ps2", "D"}}, 600000},
      {"one of two spells back in the period", {{"Pm1Ps1", "R"}}, 600000},
      {"not marked payable", {}, 0},
      {"another type", {{"Tp_Prima", "X"}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars(c.vars);
    const std::string name = c.name;
    if (name == "the payroll class over the variables") {
      GLO.TP_PRIM = "P";
      GLO.PRIM_VAC = 10;
    }
    if (name.rfind("integral", 0) == 0) EMP.REL_LABORAL = "INTEGRAL";
    if (name == "no relation of integral salaries") VSY.REL_SALIN = "";
    if (name.rfind("back after", 0) == 0) GLO.F_REG_R = date(7, 2, 2026);
    if (name == "back after the period, paid in money") GLO.IND_DINERO = "1";
    if (name == "not marked payable") GLO.W_PRIMA_V = 0;
    if (name == "one of two spells back in the period") {
      GLO.W_VAC = 9;
      GLO.F_REG_R = 0;
      frame::GLOQVAC.free();
      for (rt::Day back : {date(7, 20, 2026), date(6, 16, 2026)}) {
        frame::GLOQVAC.clearBuffer();
        frame::GLOQVAC.RECORD.F_SAL_R = back - 10;
        frame::GLOQVAC.RECORD.F_REG_R = back;
        frame::GLOQVAC.W_VAC = 2;
        frame::GLOQVAC.add();
      }
    }
    LQ006();
    expectValue(0, c.value);
    EXPECT_EQ(GLO.CLASE_ANTG.trim(), "ZZ");
  }
}

// Type "V": the 100,000 of the premium days and the seniority-table row (6 years: 20,000), only
// while a vacation record is still to be taken (no days taken, due or paid in money); without
// one the whole premium is withdrawn.
TEST_F(Lq006Test, FixedAmountWithTheSeniorityTable) {
  for (bool qualifying : {true, false}) {
    SCOPED_TRACE(qualifying);
    startOver();
    vars({{"Tp_Prima", "V"}, {"Dias_Prima", "100000"}, {"Tbl_antg", "AA"}});
    exec("INSERT INTO TAG (CLASE_ANTG, LIMITE_INF, LIMITE_SUP, VAR_ANTG_01, TP_PRIM) VALUES "
         "('AA', 0, 5, 10000, 'V'), ('AA', 5, 99, 20000, 'V')");
    exec(std::string("INSERT INTO VAC (EMPLEADO, ANO, CNS, ESTADO, DIAS_T) VALUES ('E1', 2025, "
                     "1, '") + (qualifying ? "1" : "3") + "', 0)");
    exec("INSERT INTO VAC (EMPLEADO, ANO, CNS, ESTADO, DIAS_T) VALUES ('E1', 2024, 1, '1', 15)");
    LQ006();
    expectValue(0, qualifying ? 120000 : 0);
    EXPECT_EQ(GLO.CLASE_ANTG.trim(), "ZZ");
  }
}

// Type "D" on the average route ("Promedio" blank).
TEST_F(Lq006Test, DaysOnTheAverageRoute) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    double paidHours;  // hours of grouping CT paid in 2026
    double hours, value;
  };
  const std::vector<Case> cases{
      // 15 premium days of 15, 10 vacation days: 10 days' hours, 80, at 5,000; no periods given.
      {"proportional hours", {{"Pm1Ps3", "P"}}, 0, 80, 400000},
      {"less the hours paid in the year", {{"Pm1Ps3", "P"}, {"Agrup_CtlAcu", "CT"}}, 30, 50,
       250000},
      {"never below 0", {{"Pm1Ps3", "P"}, {"Agrup_CtlAcu", "CT"}}, 100, 0, 0},
      {"fixed amount added", {{"Pm1Ps3", "P"}, {"Vlr_2", "1000"}}, 0, 80, 401000},
      // Method "S": a twelfth of the rate is added, 5,000 x 13 / 12 for 120 hours.
      {"a twelfth more", {{"Pm2Ps1", "S"}, {"Agrup_Cpt_AC", "AC", "Ag"}}, 0, 120, 650000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars({{"Promedio", ""}});
    vars(c.vars);
    if (c.paidHours > 0) {
      test::groupingMember("CT", "0006");
      test::addAccrual({"E1", "M", "N", "2026", "02", "01", "0006", date(2, 28, 2026),
                        c.paidHours, 1});
    }
    LQ006();
    expectValue(c.hours, c.value);
  }
  // The periods of the average missing: the rate stays, and the user is told.
  EXPECT_EQ(tracesWith("Falta el Numero de Periodos en VALOR_1"), 0);
  startOver();
  vars({{"Promedio", ""}, {"Agrup_Cpt_AC", "AC", "Ag"}});
  LQ006();
  expectValue(120, 600000);
  EXPECT_EQ(tracesWith("Falta el Numero de Periodos en VALOR_1"), 1);
}

// A divisor of 0 gives no premium, with its trace row: no vacation days of an entitlement for
// proportional hours.
TEST_F(Lq006Test, NoPremiumOnAZeroDivisor) {
  vars({{"Promedio", ""}, {"Pm1Ps3", "P"}});
  GLO.DIAS_VAC = 0;
  LQ006();
  test::expectMovements({});
  EXPECT_EQ(tracesWith(" LQ006 Dias_Vac en cero"), 1);
}

}  // namespace
}  // namespace tobra::concepts
