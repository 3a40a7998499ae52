// LQ058, the vacation pay at the average hourly salary, called as the concept loop calls it
// (fixture: lq034_fixture.h, the concept 0700 now of policy LQ058: 8 hours a day, 240 a month,
// factor 1, hourly salary 5,000, the run of March 2026, period 01). The days in money come from
// the employee's vacation records marked "1".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/vacations/lq058/lq058.h"
#include "concepts/vacations/lq034_fixture.h"
#include "platform/data/averaging_block.h"

namespace tobra::concepts::test_vacations {
namespace {

using test::expectMovements;
using test::postedMovements;

class Lq058Test : public VacationTest {
 protected:
  void SetUp() override {
    VacationTest::SetUp();
    GLO.TAB_C.Pol_Period = "LQ058";
    // Due in the run: 3 and 2 days in money (40 h). Not due: a record already paid (state
    // "2"), one locked to April's payment period, one not yet approved (blank state).
    addVacation({.cns = 1, .money = "1", .moneyDays = 3});
    addVacation({.cns = 2, .money = "1", .moneyDays = 2});
    addVacation({.cns = 3, .state = "2", .money = "1", .moneyDays = 7});
    addVacation({.cns = 4, .money = "1", .moneyDays = 11});
    addVacation({.cns = 5, .state = "", .money = "1", .moneyDays = 13});
    test::exec("UPDATE VAC SET INDPER = '1', ANOP = '2026', MESP = '04', PRDP = '01' "
               "WHERE CNS = 4");
    addVacation({.cns = 6, .money = "1", .moneyDays = 1});
    test::exec("UPDATE VAC SET INDPER = '1', ANOP = '2026', MESP = '03', PRDP = '01' "
               "WHERE CNS = 6");
    test::groupingMember("PVAC", "0100");
    test::conceptVariable("0700", "Agrup_Cpt_AC", "PVAC", "Ag");
  }
  static void earlier(double value) {
    test::addAccrual({"E1", "M", "N", "2026", "02", "01", "0100", rt::date(2, 15, 2026), 0, value});
  }
};

// The records due give 3 + 2 + 1 (the one locked to this period) = 6 days, 48 h. Valued:
//   at the hourly salary, nothing earned: 48 x 5,000 = 240,000, base 5,000;
//   "Promedio" "S" with 14,400,000 in the 360 days before 1 March: 14,400,000 / 360 x 30 =
//     1,200,000 a month, / 240 x 48 = 240,000, base 1,200,000;
//   "TipoPromedio" "F" too: 1,200,000 x 14 / 12 = 1,400,000, 280,000, base still 1,200,000;
//   the hourly salary plus the average of 2,888,000 under "Calendario" "J": / (361 x 8) = 1,000
//     an hour, 6,000 x 48 = 288,000; under "C": / (360 x 8) = 1,002.78, 288,133.33;
//   an integral salary, "Fact_Pres" "S", benefit factor 0 and the system's 30 %: 6,500 x 48 =
//     312,000.
TEST_F(Lq058Test, TheDueMoneyDaysAreValuedAtTheAverage) {
  struct Case {
    const char* name;
    double earned;
    std::vector<std::pair<std::string, std::string>> variables;
    bool integral;
    double want, base;
  };
  const std::vector<Case> cases = {
      {"hourly salary", 0, {}, false, 240000, 5000},
      {"salary average", 14400000, {{"Promedio", "S"}}, false, 240000, 1200000},
      {"scaled average", 14400000, {{"Promedio", "S"}, {"TipoPromedio", "F"}}, false, 280000,
       1200000},
      {"J", 2888000, {{"Calendario", "J"}}, false, 288000, 6000},
      {"C", 2888000, {}, false, 288133.333333, 6002.777778},
      {"integral", 0, {{"Fact_Pres", "S"}}, true, 312000, 6500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    if (c.earned > 0) earlier(c.earned);
    vars(c.variables);
    if (c.integral) {
      VSY.REL_SALIN = "INTEGRAL";
      VSY.PORC_SAL_INT = 30;
      EMP.REL_LABORAL = "INTEGRAL";
      EMP.FACT_PREST = 0;
    }
    LQ058();
    const auto got = postedMovements();
    expectMovements(got, {{"0700", 48, c.want}}, 1e-5);
    if (!got.empty()) EXPECT_NEAR(got[0].base, c.base, 1e-5);
  }
}

// The window end of the average path, in the block of the salary average:
//   "DiasMenos" 5: five days before the period start, 24 February;
//   "MAP" with a period from 1 January, calendar "C": 30 December 2025;
//   "MA": the last day of the month before the period start's month, 28 February;
//   blank: the period start; "PA": the period end.
// The block carries the concept's settings: 360 days, "ClaseSal" "M" when blank, the days-less
// count, and "I" for their type (the window end above already has them taken off).
TEST_F(Lq058Test, TheWindowEndFollowsItsRule) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> variables;
    rt::Day periodStart;
    rt::Day want;
  };
  const std::vector<Case> cases = {
      {"DiasMenos", {{"DiasMenos", "5"}}, mar(1), rt::date(2, 24, 2026)},
      {"MAP", {{"UltPerCer", "MAP"}}, rt::date(1, 1, 2026), rt::date(12, 30, 2025)},
      {"MA", {{"UltPerCer", "MA"}}, mar(1), rt::date(2, 28, 2026)},
      {"blank", {}, mar(1), mar(1)},
      {"PA", {{"UltPerCer", "PA"}}, mar(1), mar(31)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    GLO.F_INICIAL = c.periodStart;
    vars({{"Promedio", "S"}, {"TipDMenos", "h"}});
    vars(c.variables);
    LQ058();
    EXPECT_EQ(rt::dayText(LOCGRPPRS.F_FIN), rt::dayText(c.want));
    EXPECT_EQ(+LOCGRPPRS.DIASLRPRM, 360);
    // The window end carries the days less: the block says "I", whatever "TipDMenos" is.
    EXPECT_EQ(prsText(LOCGRPPRS.TIPDMENOS, 1), "I");
    EXPECT_EQ(prsText(LOCGRPPRS.CLASESAL, 1), "M");
    EXPECT_EQ(prsText(LOCGRPPRS.TIPCLD, 1), "C");
    EXPECT_EQ(prsText(LOCGRPPRS.AGRUP_CPT_BA, 4), "PVAC");
  }
}

// Reported values for the concept are posted as they stand, without a valuation; a payroll
// type without hours a month values the average at nothing, with a trace row; records that
// cannot be read post nothing.
TEST_F(Lq058Test, ReportedValuesUnreadableRecordsAndAZeroMonth) {
  reported(10, 30000);
  LQ058();
  expectMovements({{"0700", 10, 30000}});

  TearDown();
  SetUp();
  earlier(14400000);
  TNM.HORS_POR_MES = 0;
  vars({{"Promedio", "S"}});
  LQ058();
  EXPECT_TRUE(postedMovements().empty());
  EXPECT_EQ(tracesWith(" LQ058 DIVISOR NO VALIDO TNM:HORS_POR_MES 0"), 1);

  TearDown();
  SetUp();
  test::exec("DROP TABLE VAC");
  LQ058();
  EXPECT_TRUE(postedMovements().empty());
  EXPECT_EQ(tracesWith(" LQ058 ERROR SQL "), 1);
}

}  // namespace
}  // namespace tobra::concepts::test_vacations
