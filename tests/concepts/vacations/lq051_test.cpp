// LQ051, the vacation time pay with average and savings refund, called as the concept loop
// calls it (fixture: lq034_fixture.h, the concept 0700 now of policy LQ051: 8 hours a day,
// factor 1, hourly salary 5,000; E1 hired on 1 January 2020). The employee's vacation state is
// set by hand: state 2, leaving on 10 June 2026 and back on the 25th (15 days, 120 h).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/vacations/lq051/lq051.h"
#include "concepts/vacations/lq034_fixture.h"
#include "platform/data/tables/savings.h"

namespace tobra::concepts::test_vacations {
namespace {

using test::expectMovements;
using test::postedMovements;

rt::Day jun(int d) { return rt::date(6, d, 2026); }

class Lq051Test : public VacationTest {
 protected:
  void SetUp() override {
    VacationTest::SetUp();
    GLO.TAB_C.Pol_Period = "LQ051";
    GLO.W_VAC = 2;
    GLO.F_SAL_R = jun(10);
    GLO.F_REG_R = jun(25);
    test::groupingMember("PVAC", "0100");
    test::conceptVariable("0700", "Agrup_Cpt_AC", "PVAC", "Ag");
  }
  static void earlier(rt::Day paid, double value) {
    test::addAccrual({"E1", "M", "N", "2026", "02", "01", "0100", paid, 0, value});
  }
};

// The hours of the leave at the hourly salary plus the average of the window before it:
//   no window ("Vlr_1" blank) and nothing earned: 120 h x 5,000 = 600,000, the premium raised;
//   1,080,000 over 360 days (paid on 1 March 2026, inside 15 June 2025 - 10 June 2026):
//     1,080,000 / (360 x 8) = 375 an hour, 5,375 x 120 = 645,000;
//   the same paid on 14 June 2025, before the window: 600,000;
//   hired on 1 April 2026, the window starts then: the 1 March earnings are out, 600,000;
//   an integral salary with benefit factor 30: 5,000 x 1.3 = 6,500 an hour, 780,000, no
//     average; with "SinFacPres" "S": 600,000;
//   no window ("Vlr_1" 0: from the leave day to itself) and earnings paid that day: no
//     average (no days to spread them over), with a trace row, 600,000.
TEST_F(Lq051Test, TheLeaveIsPaidAtTheHourlySalaryPlusTheAverage) {
  struct Case {
    const char* name;
    const char* window;
    rt::Day paid;
    bool integral;
    const char* sinFacPres;
    rt::Day hired;
    double want;
    int divisorRows;
  };
  const rt::Day hired = rt::date(1, 1, 2020);
  const std::vector<Case> cases = {
      {"nothing earned", "", 0, false, "", hired, 600000, 0},
      {"average", "360", rt::date(3, 1, 2026), false, "", hired, 645000, 0},
      {"before the window", "360", rt::date(6, 14, 2025), false, "", hired, 600000, 0},
      {"before the seniority", "360", rt::date(3, 1, 2026), false, "", rt::date(4, 1, 2026),
       600000, 0},
      {"integral", "360", rt::date(3, 1, 2026), true, "", hired, 780000, 0},
      {"integral SinFacPres", "360", rt::date(3, 1, 2026), true, "S", hired, 600000, 0},
      {"no window", "", jun(10), false, "", hired, 600000, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    EMP.F_ANTIGUEDAD = c.hired;
    if (*c.window != '\0') vars({{"Vlr_1", c.window}});
    if (c.paid != 0) earlier(c.paid, 1080000);
    if (c.integral) {
      VSY.REL_SALIN = "INTEGRAL";
      EMP.REL_LABORAL = "INTEGRAL";
      EMP.FACT_PREST = 30;
    }
    if (*c.sinFacPres != '\0') vars({{"SinFacPres", c.sinFacPres}});
    LQ051();
    expectMovements({{"0700", 120, c.want}}, 1e-6);
    EXPECT_EQ(GLO.W_PRIMA_V, 1);
    EXPECT_EQ(tracesWith(" LQ051 DIVISOR NO VALIDO"), c.divisorRows);
  }
}

// A leave from 20 February to 5 March paid in a February period, calendar "C", "MnjFeb" "S":
// 13 days + the 2 days up to the 30th = 15 days, 120 h (13 x 8 + 16); in the leap year 2028,
// 14 days + 1 = 120 h again. Without "MnjFeb" the spell still holds February's last day and the
// days that complete it are its own (the basic salary pays none after the leave): 120 h, not the
// 104 h of its 13 calendar days (the run test shows the basic salary that pays them itself).
TEST_F(Lq051Test, AVacationOverTheEndOfFebruaryGetsTheDaysUpToThe30th) {
  struct Case {
    int year;
    const char* mnjFeb;
    double hours;
  };
  for (const Case& c :
       std::vector<Case>{{2026, "S", 120}, {2028, "S", 120}, {2026, "", 120}, {2028, "", 120}}) {
    SCOPED_TRACE(std::to_string(c.year) + c.mnjFeb);
    TearDown();
    SetUp();
    NOM.CALENDARIO = "C";
    GLO.F_INICIAL = rt::date(2, 1, c.year);
    GLO.F_FINAL = rt::date(2, c.year == 2028 ? 29 : 28, c.year);
    GLO.F_SAL_R = rt::date(2, 20, c.year);
    GLO.F_REG_R = rt::date(3, 5, c.year);
    if (*c.mnjFeb != '\0') vars({{"MnjFeb", c.mnjFeb}});
    LQ051();
    expectMovements({{"0700", c.hours, c.hours * 5000}});
  }
}

// "Pm1Ps2" "D": the 15 days in money, 120 h, averaged over the window that ends the day before
// the period (28 February; 360 days from 3 March 2025): 720,000 paid on 28 February counts,
// 360,000 paid on 1 March does not: 720,000 / 2,880 = 250 an hour, 5,250 x 120 = 630,000.
// "Pm1Ps3" "P" ends a leave's window there too. Without days in money nothing is paid.
TEST_F(Lq051Test, MoneyDaysAreAveragedOverTheWindowBeforeThePeriod) {
  earlier(rt::date(2, 28, 2026), 720000);
  earlier(mar(1), 360000);
  vars({{"Pm1Ps2", "D"}, {"Vlr_1", "360"}});
  GLO.W_VAC = 0;
  GLO.IND_DINERO = "1";
  GLO.DIAS_DIN = 15;
  LQ051();
  expectMovements({{"0700", 120, 630000}}, 1e-6);

  TearDown();
  SetUp();
  earlier(rt::date(2, 28, 2026), 720000);
  earlier(mar(1), 360000);
  vars({{"Pm1Ps3", "P"}, {"Vlr_1", "360"}});
  LQ051();
  expectMovements({{"0700", 120, 630000}}, 1e-6);

  TearDown();
  SetUp();
  vars({{"Pm1Ps2", "D"}});
  GLO.W_VAC = 2;
  LQ051();
  EXPECT_TRUE(postedMovements().empty());
}

// "Pm1Ps1" "R": only the employees of the concept's union relation ("Rel_Sindical" of their
// relation SIND1 is SIND1); another relation gets nothing.
TEST_F(Lq051Test, TheUnionRelationConditionPaysOnlyItsEmployees) {
  for (const char* relation : {"SIND1", "SIND2"}) {
    SCOPED_TRACE(relation);
    TearDown();
    SetUp();
    test::exec("INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES "
               "('0700', 'RS', 'SIND1', 'Rel_Sindical', 'SIND1'), "
               "('0700', 'RS', 'SIND2', 'Rel_Sindical', 'SIND1')");
    veks::invalidateRunCaches();
    vars({{"Pm1Ps1", "R"}});
    EMP.REL_SINDICAL = relation;
    LQ051();
    if (std::string(relation) == "SIND1") {
      expectMovements({{"0700", 120, 600000}});
    } else {
      EXPECT_TRUE(postedMovements().empty());
    }
  }
}

// After the vacation (600,000) the savings of "Campo_1" 0800 are refunded: plans of classes A
// (600,000, deposit 15 March 2025) and B (400,000): one refund of 1,000,000 under class B's
// concept 0820 (the last plan read), and, the first deposit more than a year before the period
// end (31 March 2026), interest on 360 days at factor 4: 40,000 under "Campo_2" 0811. The entry
// is the concept's own again afterwards. A refund reported for 0820: the run message, no
// refund; factor 0: the refund alone; reported vacation values: no refund at all.
TEST_F(Lq051Test, TheSavingsAreRefundedAfterTheVacation) {
  auto plans = [] {
    for (const char* cls : {"A", "B"}) {
      CHE.clear();
      CHE.CLASE_AHE = cls;
      CHE.CPTO_DEV = std::string(cls) == "A" ? "0810" : "0820";
      ASSERT_EQ(CHE.add(), data::kNoError);
      AHE.clear();
      AHE.N_AHORRO = std::string("P") + cls;
      AHE.EMPLEADO = "E1";
      AHE.CPTO = "0800";
      AHE.CLASE_AHE = cls;
      AHE.F_DEPOSITO = std::string(cls) == "A" ? rt::date(3, 15, 2025) : rt::date(6, 1, 2025);
      AHE.ACUMULADO = std::string(cls) == "A" ? 600000 : 400000;
      ASSERT_EQ(AHE.add(), data::kNoError);
    }
  };
  struct Case {
    const char* name;
    double factor;
    bool reportedRefund;
    bool reportedVacation;
    std::vector<test::WantedMovement> want;
  };
  const std::vector<Case> cases = {
      {"refund and interest", 4, false, false,
       {{"0700", 120, 600000}, {"0820", 0, 1000000}, {"0811", 0, 40000}}},
      {"factor 0", 0, false, false, {{"0700", 120, 600000}, {"0820", 0, 1000000}}},
      {"reported refund", 4, true, false, {{"0700", 120, 600000}}},
      {"reported vacation", 4, false, true, {{"0700", 10, 30000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    plans();
    vars({{"Campo_1", "0800"}, {"Campo_2", "0811"}});
    GLO.TAB_C.Factor = c.factor;
    if (c.reportedRefund) {
      GLO.TAB_N.clearBuffer();
      GLO.TAB_N.CONCEPTO = "0820";
      GLO.TAB_N.VALOR = 1;
      GLO.TAB_N.add();
      GLO.N_NVN = 1;
    }
    if (c.reportedVacation) reported(10, 30000);
    LQ051();
    expectMovements(c.want, 1e-6);
    EXPECT_EQ(GLO.TAB_C.Concepto.trim(), "0700");
    EXPECT_EQ(tracesWith("Devolucion del Fondo viene Reportada"), c.reportedRefund ? 1 : 0);
  }
}

}  // namespace
}  // namespace tobra::concepts::test_vacations
