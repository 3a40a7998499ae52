// LQ011, the percentage of a salary base with its minimum and cap rules, and the minimum
// percentage for employees without savings. The bases: "B" the monthly salary, 50 an hour x 240
// hours = 12,000; "P" the period's, 50 x 8 hours x 15 days = 6,000; "A" the value and "V" the
// hours (at 50) of the grouping GB in the run. "PorcSal" 1000 is 10.00 %.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/values/lq011/lq011.h"
#include "concepts/values/lq011_fixture.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"

namespace tobra::concepts {
namespace {

using rt::date;
using test::exec;
using test::Lq011Var;

class Lq011Percentage : public test::Lq011Test {
 protected:
  void SetUp() override {
    test::Lq011Test::SetUp();
    VSY.SAL_MIN_LEGA = 13000;
    test::groupingMember("GB", "0002");
    test::groupingMember("ADI", "0003");
    test::groupingMember("ACP", "0004");
  }
  void TearDown() override {
    SYF.PROCESO_WEB = "";
    test::Lq011Test::TearDown();
  }
};

// Each case: the variables, the hourly salary, the grouping GB's value and hours and the hours
// of ADI in the run, what the grouping ACP paid before (in May), and the value posted.
//   B: 12,000 x 10 % = 1,200; "CtlMinimo" VSY raises the base to the minimum 13,000: 1,300;
//     "VAR" with "VlrMinimo" 20000: 2,000; a minimum below the base changes nothing: 1,200;
//   P: 6,000 x 10 % = 600; A: 8,000 x 10 % = 800; V: 10 hours x 50 x 10 % = 50; X: nothing;
//   "Tope" with "VlrTope" 0: the whole base 12,000; "Tope", base 10,000 (A), 10 %, "VlrTope"
//     500: 500, replacing the default value of 30,000 added before;
//   "TopeSal", minimum 13,000, "NroMinimo" 0 (one minimum), base F 12,000 (raised to the
//     minimum), "VlrFijo" 50000 (50.000): 50; base 14,000 (58.333.. an hour) above the cap: 0;
//     "NroMinimo" 2 lets 14,000 through: 50; no fixed amount: the whole base, 14,000;
//   "MENOR", "TopeDia" 10000 (100.00): base 80 is topped up by 20; base 120: nothing;
//   "Mayor", ceiling 1,000 ("TopeDia" 100000), base 1,300: the excess 300 limited by what ACP paid
//     before: 120 paid, 120; 500 paid, 300 (replacing the default 30,000);
//   "S", 10 % of 12,000 = 1,200 a day capped at 1,000 ("TopeDia" 100000), 15 net days of 1-15
//     June and 16 hours of ADI at 8 hours a day: 17 days, 17,000; "T" passes its own text as the
//     day class (all time off: none here): 17,000; "s" in lower case: 17,000.
TEST_F(Lq011Percentage, BaseMinimumAndCapRules) {
  struct Case {
    const char* name;
    std::vector<Lq011Var> vars;
    double hourly, groupValue, groupHours, addedHours, paidBefore;
    double want;
  };
  const std::vector<Lq011Var> b{{"TpPorcSal", "B"}, {"PorcSal", "1000"}};
  auto with = [](std::vector<Lq011Var> base, const std::vector<Lq011Var>& more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
  };
  const std::vector<Case> cases{
      {"B", b, 50, 0, 0, 0, 0, 1200},
      {"B, minimum VSY", with(b, {{"CtlMinimo", "vsy"}}), 50, 0, 0, 0, 0, 1300},
      {"B, minimum VAR", with(b, {{"CtlMinimo", "VAR"}, {"VlrMinimo", "20000"}}), 50, 0, 0, 0, 0,
       2000},
      {"B, minimum below", with(b, {{"CtlMinimo", "VAR"}, {"VlrMinimo", "5000"}}), 50, 0, 0, 0, 0,
       1200},
      {"P", {{"TpPorcSal", "p"}, {"PorcSal", "1000"}}, 50, 0, 0, 0, 0, 600},
      {"A", {{"TpPorcSal", "A"}, {"PorcSal", "1000"}, {"AgrupBase", "GB"}}, 50, 8000, 0, 0, 0, 800},
      {"V", {{"TpPorcSal", "V"}, {"PorcSal", "1000"}, {"AgrupBase", "GB"}}, 50, 0, 10, 0, 0, 50},
      {"V without grouping", {{"TpPorcSal", "V"}, {"PorcSal", "1000"}}, 50, 0, 10, 0, 0, 0},
      {"X", {{"TpPorcSal", "X"}, {"PorcSal", "1000"}}, 50, 0, 0, 0, 0, 0},
      {"PorcSal 0", {{"TpPorcSal", "B"}}, 50, 0, 0, 0, 0, 0},
      {"Tope, VlrTope 0", with(b, {{"MnjTope", "Tope"}}), 50, 0, 0, 0, 0, 12000},
      {"Tope 500", {{"TpPorcSal", "A"}, {"PorcSal", "1000"}, {"AgrupBase", "GB"},
                    {"MnjTope", "TOPE"}, {"VlrTope", "500"}, {"VlrDef", "S"}},
       50, 10000, 0, 0, 0, 500},
      {"TopeSal 12,000", {{"TpPorcSal", "F"}, {"PorcSal", "1000"}, {"MnjTope", "TopeSal"},
                          {"CtlMinimo", "VSY"}, {"NroMinimo", "0"}, {"VlrFijo", "50000"}},
       50, 0, 0, 0, 0, 50},
      {"TopeSal 14,000", {{"TpPorcSal", "F"}, {"PorcSal", "1000"}, {"MnjTope", "topesal"},
                          {"CtlMinimo", "VSY"}, {"NroMinimo", "0"}, {"VlrFijo", "50000"}},
       14000.0 / 240, 0, 0, 0, 0, 0},
      {"TopeSal two minimums", {{"TpPorcSal", "F"}, {"PorcSal", "1000"}, {"MnjTope", "TopeSal"},
                                {"CtlMinimo", "VSY"}, {"NroMinimo", "2"}, {"VlrFijo", "50000"}},
       14000.0 / 240, 0, 0, 0, 0, 50},
      {"TopeSal no fixed amount", {{"TpPorcSal", "B"}, {"PorcSal", "1000"}, {"MnjTope", "TopeSal"},
                                   {"CtlMinimo", "VSY"}, {"NroMinimo", "2"}},
       14000.0 / 240, 0, 0, 0, 0, 14000},
      {"MENOR 80", {{"TpPorcSal", "A"}, {"PorcSal", "1000"}, {"AgrupBase", "GB"},
                    {"MnjTope", "Menor"}, {"TopeDia", "10000"}},
       50, 80, 0, 0, 0, 20},
      {"MENOR 120", {{"TpPorcSal", "A"}, {"PorcSal", "1000"}, {"AgrupBase", "GB"},
                     {"MnjTope", "MENOR"}, {"TopeDia", "10000"}},
       50, 120, 0, 0, 0, 0},
      {"Mayor 120", {{"TpPorcSal", "A"}, {"PorcSal", "1000"}, {"AgrupBase", "GB"},
                     {"MnjTope", "Mayor"}, {"TopeDia", "100000"}, {"AgrComPag", "ACP"},
                     {"VlrDef", "S"}},
       50, 1300, 0, 0, 120, 120},
      {"Mayor 500", {{"TpPorcSal", "A"}, {"PorcSal", "1000"}, {"AgrupBase", "GB"},
                     {"MnjTope", "MAYOR"}, {"TopeDia", "100000"}, {"AgrComPag", "ACP"},
                     {"VlrDef", "S"}},
       50, 1300, 0, 0, 500, 300},
      {"S", with(b, {{"MnjTope", "S"}, {"TopeDia", "100000"}, {"DiasLab", "N"},
                     {"AgrupAdi", "ADI"}}),
       50, 0, 0, 16, 0, 17000},
      {"T", with(b, {{"MnjTope", "T"}, {"TopeDia", "100000"}, {"AgrupAdi", "ADI"}}), 50, 0, 0,
       16, 0, 17000},
      {"s", with(b, {{"MnjTope", "s"}, {"TopeDia", "100000"}, {"DiasLab", "N"},
                     {"AgrupAdi", "ADI"}}),
       50, 0, 0, 16, 0, 17000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars(c.vars);
    GLO.W_SALH_ACT = c.hourly;
    GLO.TAB_C.Valor = 30000;  // the default value, where "VlrDef" selects it
    if (c.groupValue != 0 || c.groupHours != 0)
      test::movementOfTheRun("0002", c.groupHours, c.groupValue);
    if (c.addedHours != 0) test::movementOfTheRun("0003", c.addedHours, 0);
    if (c.paidBefore != 0)
      test::addAccrual({"E1", "Q", "N", "2026", "05", "02", "0004", date(5, 31, 2026), 0,
                        c.paidBefore});
    LQ011();
    EXPECT_NEAR(postedValue(), c.want, 1e-9);
  }
}

// A payroll type without hours a day adds no hours of "AgrupAdi" to the days of the rule "S"
// (the division has no divisor): 15 days x 1,000, with a row that says so.
TEST_F(Lq011Percentage, RuleSWithoutHoursADayAddsNoHours) {
  vars({{"TpPorcSal", "B"}, {"PorcSal", "1000"}, {"MnjTope", "S"}, {"TopeDia", "100000"},
        {"DiasLab", "N"}, {"AgrupAdi", "ADI"}});
  TNM.HRS_DIA = 0;
  test::movementOfTheRun("0003", 16, 0);
  LQ011();
  EXPECT_NEAR(postedValue(), 15000, 1e-9);
  EXPECT_EQ(tracesWith(" LQ011 TNM:HRS_DIA es 0"), 1);
}

// The minimum percentage: "PorcMin" 10 (0.10) of "MinimoLegal" 1300000 (13,000) = 1,300, for an
// employee whose first liquidation is to come (indicator blank) and who has no savings in the
// plans of "CptAhorro" 0900.
//   indicator blank: 1,300; indicator "1": nothing, unless "EmpPrimLiq" "np": 1,300;
//   savings of 50,000 in a plan of 0900: nothing; only in a plan of another concept, or of 0:
//     1,300; "MinimoLegal" 0: nothing.
TEST_F(Lq011Percentage, MinimumPercentageForEmployeesWithoutSavings) {
  struct Case {
    const char* name;
    const char* indicator;
    std::vector<Lq011Var> vars;
    const char* plan;  // the concept of the employee's plan, "" none
    double savings;
    double want;
  };
  const std::vector<Lq011Var> m{{"PorcMin", "10"}, {"MinimoLegal", "1300000"}};
  auto with = [](std::vector<Lq011Var> base, const std::vector<Lq011Var>& more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
  };
  const std::vector<Case> cases{
      {"first liquidation to come", "", m, "", 0, 1300},
      {"liquidated before", "1", m, "", 0, 0},
      {"liquidated before, np", "1", with(m, {{"EmpPrimLiq", "np"}}), "", 0, 1300},
      {"savings", "", with(m, {{"CptAhorro", "0900"}}), "0900", 50000, 0},
      {"savings of another plan", "", with(m, {{"CptAhorro", "0900"}}), "0910", 50000, 1300},
      {"nothing saved", "", with(m, {{"CptAhorro", "0900"}}), "0900", 0, 1300},
      {"no minimum", "", {{"PorcMin", "10"}}, "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    EMP.IND_P_LIQ = c.indicator;
    vars(c.vars);
    if (c.plan[0] != '\0')
      exec(std::string("INSERT INTO AHE (N_AHORRO, EMPLEADO, CPTO, CLASE_AHE, ACUMULADO) VALUES"
                       " ('A1', 'E1', '") + c.plan + "', '01', " + std::to_string(c.savings) + ")");
    LQ011();
    EXPECT_NEAR(postedValue(), c.want, 1e-9);
  }
}

// The savings statement takes the concept through a literal (a quote in it cannot change the
// statement); a statement the database refuses posts nothing for the concept, with its row.
TEST_F(Lq011Percentage, RefusedSavingsStatementPostsNothing) {
  EMP.IND_P_LIQ = "";
  vars({{"PorcMin", "10"}, {"MinimoLegal", "1300000"}, {"CptAhorro", "0''OR"}});
  exec("INSERT INTO AHE (N_AHORRO, EMPLEADO, CPTO, ACUMULADO) VALUES ('A1', 'E1', '0900', 50000)");
  LQ011();
  EXPECT_NEAR(postedValue(), 1300, 1e-9);  // no plan of the concept "0'OR": paid
  startOver();
  SYF.PROCESO_WEB = "Kova.exe";
  EMP.IND_P_LIQ = "";
  vars({{"PorcMin", "10"}, {"MinimoLegal", "1300000"}, {"CptAhorro", "0900"}});
  exec("DROP TABLE AHE");
  LQ011();
  EXPECT_TRUE(posted().empty());
  EXPECT_EQ(tracesWith(" LQ011 ERROR LEYENDO AHE "), 1);
}

}  // namespace
}  // namespace tobra::concepts
