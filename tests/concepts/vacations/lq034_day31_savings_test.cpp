// LQ034: a day 31 inside a spell (taken out of its hours, or paid as one day under a concept of
// its own) and the refund of the vacation savings with its interest (fixture: lq034_fixture.h:
// 8 hours a day, 240 a month, factors 1, hourly salary 5,000, the run of 1-31 March 2026).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/vacations/lq034/lq034.h"
#include "concepts/vacations/lq034/lq034_module.h"
#include "concepts/vacations/lq034_fixture.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/savings.h"

namespace tobra::concepts::test_vacations {
namespace {

using test::expectMovements;
using test::postedMovements;

class Lq034DayThirtyOneTest : public VacationTest {};

// Counted by dates, the hours of a spell lose 8 for each day 31 in it:
//   rule "1", 28 March to 5 April: 8 days (64 h) less 31 March, 56 h;
//   rule "1" back on 31 March: 28 - 31 March counts as it is, 24 h;
//   rule "3", 20 January to 5 April: 31 January and 31 March out, 75 days x 8 = 600 h less 16;
//   rule "2" takes nothing out.
TEST_F(Lq034DayThirtyOneTest, DaysThirtyOneComeOutOfTheHoursCountedByDates) {
  struct Case {
    const char* rule;
    rt::Day leave, back;
    double hours, want;
  };
  const std::vector<Case> cases = {
      {"1", mar(28), apr(5), 64, 56},
      {"1", mar(28), mar(31), 24, 24},
      {"3", rt::date(1, 20, 2026), apr(5), 600, 584},
      {"2", mar(28), apr(5), 64, 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rule) + " " + rt::dayText(c.back));
    lq034_detail::Lq034Module m;
    m.TBC.VAC31 = c.rule;
    m.Fact_d = 1;
    m.LOC.FACTORHSL = 1;
    m.QVAC.F_SAL_R = c.leave;
    m.QVAC.F_REG_R = c.back;
    GLO.W_HRS_LIQ = c.hours;
    m.VERIFICADIA31();
    EXPECT_DOUBLE_EQ(GLO.W_HRS_LIQ, c.want);
  }
}

// One call pays a day 31 once: a later spell over the same 31st does not lose it again, and a
// later spell without a 31st keeps its hours (the earlier spell's count is not taken off).
TEST_F(Lq034DayThirtyOneTest, ADayThirtyOneIsTakenOutOncePerConcept) {
  lq034_detail::Lq034Module m;
  m.TBC.VAC31 = "1";
  m.Fact_d = 1;
  m.LOC.FACTORHSL = 1;
  m.QVAC.F_SAL_R = mar(28);
  m.QVAC.F_REG_R = apr(5);
  GLO.W_HRS_LIQ = 64;
  m.VERIFICADIA31();
  EXPECT_DOUBLE_EQ(GLO.W_HRS_LIQ, 56);
  GLO.W_HRS_LIQ = 64;
  m.VERIFICADIA31();
  EXPECT_DOUBLE_EQ(GLO.W_HRS_LIQ, 64);
  m.QVAC.F_SAL_R = apr(6);
  m.QVAC.F_REG_R = apr(10);
  GLO.W_HRS_LIQ = 32;
  m.VERIFICADIA31();
  EXPECT_DOUBLE_EQ(GLO.W_HRS_LIQ, 32);
}

// Counted by day type ("SR": the ordinary days "N" of a spell from Saturday 28 March, back on
// 2 April: the 30th,
// 31st and 1st), at the salary average of 3,000,000 a month (36,000,000 over 360 days):
//   rule "2", "CptDia31" 0701 for an ordinary 31st: the 31st is one day under 0701, posted as
//     soon as the spell is valued: 3,000,000 / 240 x 8 = 100,000, 8 h; the spell pays 2 days,
//     16 h x 3,000,000 / 240 = 200,000;
//   the same with a second spell of the concept (6 April, back on the 8th: 16 h): the 31st is paid
//     once, with the spell that has it;
//   "Dia31SoloHrs" "S" and no rule: the 31st's 8 h under 0701 at 0;
//   rule "1" and "Ver31Vac" blank: the 31st is out, 16 h, nothing under 0701.
TEST_F(Lq034DayThirtyOneTest, ADayThirtyOneIsPaidUnderItsOwnConcept) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> variables;
    std::vector<test::WantedMovement> want;
  };
  const std::vector<Case> cases = {
      {"two spells", {{"VAC:DIA31", "2"}, {"CptDia31", "0701"}, {"TpDia31", "N"}},
       {{"0701", 8, 100000}, {"0700", 16, 200000}, {"0700", 16, 200000}}},
      {"rule 2", {{"VAC:DIA31", "2"}, {"CptDia31", "0701"}, {"TpDia31", "N"}},
       {{"0701", 8, 100000}, {"0700", 16, 200000}}},
      {"hours only", {{"Dia31SoloHrs", "S"}, {"CptDia31", "0701"}, {"TpDia31", "N"}},
       {{"0701", 8, 0}, {"0700", 16, 200000}}},
      {"taken out", {{"VAC:DIA31", "1"}}, {{"0700", 16, 200000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    test::groupingMember("PVAC", "0100");
    test::addAccrual({"E1", "M", "N", "2026", "02", "01", "0100", rt::date(2, 15, 2026), 0,
                      36000000});
    test::conceptVariable("0700", "Agrup_Cpt_AC", "PVAC", "Ag");
    vars({{"Promedio", "S"}, {"OperacionDia", "SR"}, {"TipoDia", "N"}});
    vars(c.variables);
    addVacation({.leave = mar(28), .back = apr(2)});
    if (std::string(c.name) == "two spells")
      addVacation({.cns = 2, .leave = apr(6), .back = apr(8), .daysInTime = 2});
    LQ034();
    expectMovements(c.want, 1e-6);
    EXPECT_EQ(GLO.TAB_C.Concepto.trim(), "0700");
  }
}

class Lq034SavingsTest : public VacationTest {
 protected:
  void SetUp() override {
    VacationTest::SetUp();
    test::groupingMember("AHDV", "0810");
    vars({{"CptAhorro", "0800"}, {"AgrAhorro", "AHDV"}});
    CHE.clear();
    CHE.CLASE_AHE = "VAC";
    CHE.CPTO_DEV = "0810";
    ASSERT_EQ(CHE.add(), data::kNoError);
    GLO.TAB_C.Factor = 4;
    NOM.CALENDARIO = "C";
  }
  static void plan(const char* number, rt::Day deposit, double saved) {
    AHE.clear();
    AHE.N_AHORRO = number;
    AHE.EMPLEADO = "E1";
    AHE.CPTO = "0800";
    AHE.CLASE_AHE = "VAC";
    AHE.F_DEPOSITO = deposit;
    AHE.ACUMULADO = saved;
    ASSERT_EQ(AHE.add(), data::kNoError);
  }
};

// The refund of 1,000,000 saved since 15 January, the period ending on 31 December, factor 4,
// calendar "C": 11 x 30 + (31 - 15) + 1 = 347 days, 0.04 x 347 / 360 x 1,000,000 = 38,555.56
// under the refund concept's "CptIntAhorro" 0811; the actual calendar counts 351 days
// (39,000); a deposit more than a year earlier counts 360 days, 40,000; factor 0: the refund
// alone; no interest concept: the refund alone. Two plans of 600,000 and 400,000: one refund of
// 1,000,000 with the last plan's number.
TEST_F(Lq034SavingsTest, TheSavingsAreRefundedWithTheirInterest) {
  struct Case {
    const char* name;
    rt::Day deposit;
    double factor;
    const char* calendar;
    bool interestConcept;
    std::vector<test::WantedMovement> want;
  };
  const rt::Day jan15 = rt::date(1, 15, 2026);
  const std::vector<Case> cases = {
      {"347 days", jan15, 4, "C", true, {{"0810", 0, 1000000}, {"0811", 0, 38555.555556}}},
      {"actual days", jan15, 4, "J", true, {{"0810", 0, 1000000}, {"0811", 0, 39000}}},
      {"a year", rt::date(1, 15, 2025), 4, "C", true, {{"0810", 0, 1000000}, {"0811", 0, 40000}}},
      {"factor 0", jan15, 0, "C", true, {{"0810", 0, 1000000}}},
      {"no interest concept", jan15, 4, "C", false, {{"0810", 0, 1000000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    plan("A1", c.deposit, 600000);
    plan("A2", c.deposit + 10, 400000);
    if (c.interestConcept) test::conceptVariable("0810", "CptIntAhorro", "0811");
    GLO.TAB_C.Factor = c.factor;
    NOM.CALENDARIO = c.calendar;
    GLO.F_FINAL = rt::date(12, 31, 2026);
    lq034_detail::Lq034Module m;
    m.AHORROVACA();
    expectMovements(c.want, 1e-5);
    ASSERT_EQ(MLQ.sql("SELECT * FROM MLQ WHERE MLQ.CONCEPTO = '0810'"), data::kNoError);
    ASSERT_EQ(MLQ.next(), data::kNoError);
    EXPECT_EQ(MLQ.N_PRESTAMO.trim(), "A2");
  }
}

// Through the vacation pay: the spell (600,000) and then the refund; the entry is the
// concept's own again afterwards. Nothing is refunded when the refund was reported by hand
// (with the run message), already paid in the run, or when the plans cannot be read.
TEST_F(Lq034SavingsTest, TheRefundFollowsTheSpellOnceAndNeverOverAReportedOne) {
  plan("A1", rt::date(1, 15, 2026), 1000000);
  addVacation({.leave = mar(1), .back = mar(16)});
  LQ034();
  expectMovements({{"0700", 120, 600000}, {"0810", 0, 1000000}});
  EXPECT_EQ(GLO.TAB_C.Concepto.trim(), "0700");
  EXPECT_EQ(GLO.TAB_C.Tipo.trim(), "1");

  TearDown();
  SetUp();
  plan("A1", rt::date(1, 15, 2026), 1000000);
  GLO.TAB_N.clearBuffer();
  GLO.TAB_N.CONCEPTO = "0810";
  GLO.TAB_N.VALOR = 900000;
  GLO.TAB_N.add();
  GLO.N_NVN = 1;
  lq034_detail::Lq034Module reported;
  reported.AHORROVACA();
  EXPECT_TRUE(postedMovements().empty());
  EXPECT_EQ(tracesWith("Hay Ahorro reportado"), 1);

  TearDown();
  SetUp();
  plan("A1", rt::date(1, 15, 2026), 1000000);
  test::movementOfTheRun("0810", 0, 1000000);
  lq034_detail::Lq034Module paid;
  paid.AHORROVACA();
  EXPECT_TRUE(postedMovements().empty());

  TearDown();
  SetUp();
  test::exec("DROP TABLE AHE");
  lq034_detail::Lq034Module failed;
  failed.AHORROVACA();
  EXPECT_TRUE(postedMovements().empty());
  EXPECT_EQ(tracesWith(" LQ034 ERROR SQL "), 1);
}

}  // namespace
}  // namespace tobra::concepts::test_vacations
