// LQ056, the integral-salary benefit factor, called as the concept loop calls it: the employee,
// the payroll type and the concept entry set by hand; the employee's movements of the run in MLQ,
// concept variables in CVR.
//
// Unless a case says otherwise: employee E1 under the integral-salary labour relation INTEGRAL,
// with no benefit factor of his own; the system's integral-salary percentage 30; 240 hours a
// month; hourly salary 25,000 (6,000,000 a month, salary factor 1); basic hours posted 240, Sunday
// and holiday hours 16; concept 0700, whose grouping SI is the basic salary 0001 (7,000,000 for
// 200 hours in the run); "Pm1Ps2" "V" (the system percentage is enough).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/premiums/lq056/lq056.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/veks/groupings.h"
#include "support/builders.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::concepts {
namespace {

using test::exec;

struct Var {
  std::string name, value, kind = "No";
};

class Lq056Test : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    test::salariedEmployee("M", 30);
    EMP.REL_LABORAL = "INTEGRAL";
    ASSERT_EQ(EMP.add(), data::kNoError);
    VSY.clear();
    VSY.REL_SALIN = "INTEGRAL";
    VSY.PORC_SAL_INT = 30;
    GLO.W_SALH_ACT = 25000;
    GLO.HSLFCT = 1;
    GLO.HORAS_BAS = 240;
    GLO.HORAS_DFS = 16;
    GLO.F_INICIAL = rt::date(6, 1, 2026);
    GLO.F_FINAL = rt::date(6, 30, 2026);
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Concepto = "0700";
    GLO.TAB_C.Tipo = "1";
    GLO.TAB_C.Pol_Period = "LQ056";
    exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('SI','0001','+',100)");
    veks::groupingsChanged();
    test::addMovement({"M", "N", "2026", "06", "01", "E1", "0001", "", 200, 7000000, 0});
    vars({{"Agrup_Cpt_AC", "SI", "Ag"}, {"Pm1Ps2", "V"}});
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
    for (const Var& v : list) test::conceptVariable("0700", v.name, v.value, v.kind);
  }
  int tracesWith(const std::string& part) { return test::countContaining(traceRows(), part); }
};

// The base and the hours, f = 30 unless said:
//   the grouping's value: 7,000,000 x 30 % = 2,100,000, hours basic + Sunday 240 + 16 = 256;
//   "Pm1Ps1" "I" (net of the benefit part): 7,000,000 / 0.7 x 0.3 = 3,000,000;
//   the employee's own factor 25 (needed without "V"): 7,000,000 x 25 % = 1,750,000;
//   "TipCal" "H": 200 hours x 25,000 = 5,000,000 x 30 % = 1,500,000;
//   "TipCal" "F", "TpFACT_PRES" "S": the month 25,000 x 240 = 6,000,000, 70 % of it not
//     benefits: (6,000,000 - 4,200,000) / 240 = 7,500 an hour, 200 hours: 1,500,000, 200 hours;
//   "F" with "D": 6,000,000 / 1.3 not benefits, 25,000 x (1 - 1/1.3) = 5,769.2307... an hour,
//     200 hours: 1,153,846.15..., 200 hours;
//   the hours by "Pm1Ps3": "B" 240; "F" 240 x 30 % = 72; "T" 256 x 30 % = 76.8; "A" the
//     grouping's 200; any other 0.
TEST_F(Lq056Test, BenefitPartAndItsHours) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    double ownFactor;
    double value, hours;
  };
  const double hourlyD = 25000.0 * (1 - 1 / 1.3);
  const std::vector<Case> cases{
      {"value", {}, 0, 2100000, 256},
      {"grossed up", {{"Pm1Ps1", "I"}}, 0, 3000000, 256},
      {"own factor", {{"Pm1Ps2", "N"}}, 25, 1750000, 256},
      {"hourly salary", {{"TipCal", "H"}}, 0, 1500000, 256},
      {"hourly benefit part", {{"TipCal", "F"}, {"TpFACT_PRES", "S"}}, 0, 1500000, 200},
      {"hourly benefit part by division", {{"TipCal", "F"}, {"TpFACT_PRES", "D"}}, 0,
       200 * hourlyD, 200},
      {"basic hours", {{"Pm1Ps3", "B"}}, 0, 2100000, 240},
      {"basic hours at the factor", {{"Pm1Ps3", "F"}}, 0, 2100000, 72},
      {"all hours at the factor", {{"Pm1Ps3", "T"}}, 0, 2100000, 76.8},
      {"the grouping's hours", {{"Pm1Ps3", "A"}}, 0, 2100000, 200},
      {"other hours code", {{"Pm1Ps3", "X"}}, 0, 2100000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    if (std::string(c.name) == "own factor") exec("DELETE FROM CVR WHERE VARIABLE_ = 'Pm1Ps2'");
    vars(c.vars);
    EMP.FACT_PREST = c.ownFactor;
    LQ056();
    test::expectMovements(test::postedMovements(),
                          {{"0001", 200, 7000000}, {"0700", c.hours, c.value}}, 1e-6);
  }
}

// Nothing is liquidated: another labour relation; no relation of integral salaries configured
// (the employee's blank relation would match it); no employee factor without "V"; and, with a
// trace row, a factor of 100 that leaves no net share to gross up, a month without hours or salary
// factor for the hourly part, and a "TpFACT_PRES" that is neither "S" nor "D".
TEST_F(Lq056Test, NothingLiquidated) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    const char* relation;
    const char* integralRelation;
    double percentage, salaryFactor;
    const char* trace;
  };
  const std::vector<Case> cases{
      {"another relation", {}, "ORDINARIO", "INTEGRAL", 30, 1, ""},
      {"no integral relation", {}, "", "", 30, 1, ""},
      {"no employee factor", {{"Pm1Ps2", "N"}}, "INTEGRAL", "INTEGRAL", 30, 1, ""},
      {"factor of 100 grossed up", {{"Pm1Ps1", "I"}}, "INTEGRAL", "INTEGRAL", 100, 1,
       " LQ056 1 - Fact_Prest$/100 en cero"},
      {"no salary factor", {{"TipCal", "F"}}, "INTEGRAL", "INTEGRAL", 30, 0,
       " LQ056 TNM:HORS_POR_MES x GLO:HSLFCT en cero"},
      {"unknown way", {{"TipCal", "F"}, {"TpFACT_PRES", "X"}}, "INTEGRAL", "INTEGRAL", 30, 1,
       " LQ056 TpFACT_PRES X no es S ni D"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    if (std::string(c.name) == "no employee factor")
      exec("DELETE FROM CVR WHERE VARIABLE_ = 'Pm1Ps2'");
    vars(c.vars);
    EMP.REL_LABORAL = c.relation;
    VSY.REL_SALIN = c.integralRelation;
    VSY.PORC_SAL_INT = c.percentage;
    GLO.HSLFCT = c.salaryFactor;
    LQ056();
    test::expectMovements(test::postedMovements(), {{"0001", 200, 7000000}});
    if (c.trace[0] != '\0') {
      EXPECT_EQ(tracesWith(c.trace), 1);
    } else {
      EXPECT_EQ(tracesWith("LQ056"), 0);
    }
  }
}

}  // namespace
}  // namespace tobra::concepts
