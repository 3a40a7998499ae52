// The restriction helpers' day and value arithmetic: VLR_NETO, PROPORC and TOTAL in a period of
// 1 to 15 July 2024 on a payroll type of 15 days of 8 hours (P = 120 hours).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/data/globals.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/dates.h"
#include "restriction/helpers.h"
#include "support/db_fixture.h"

namespace tobra::restriction {
namespace {

rt::Day july(int day) { return rt::date(7, day, 2024); }  // day 32 and on run into August

class RestrictionHelpers : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    TNM.clear();
    TNM.HRS_DIA = 8;
    TNM.DIAS_P = 15;
    GLO.F_INICIAL = july(1);
    GLO.F_FINAL = july(15);
  }
};

struct Registers {
  double W_HRS;
  double W_VLR_LIQ;
  double W_VLR;
  double W_VLR_PRO;
};

void expectRegisters(const Registers& want) {
  EXPECT_NEAR(GLO.W_HRS, want.W_HRS, 1e-9);
  EXPECT_NEAR(GLO.W_VLR_LIQ, want.W_VLR_LIQ, 1e-9);
  EXPECT_NEAR(GLO.W_VLR, want.W_VLR, 1e-9);
  EXPECT_NEAR(GLO.W_VLR_PRO, want.W_VLR_PRO, 1e-9);
}

TEST_F(RestrictionHelpers, VlrNetoValuesHoursOutOfThePeriodHours) {
  struct Case {
    const char* what;
    double daysPerPeriod;
    Registers before;  // W_VLR 7 and W_VLR_PRO 9 show what is left untouched
    Registers after;
  };
  const std::vector<Case> cases = {
      // 60 x 1000.40 / 120 = 500.20, rounded 500.
      {"60 hours of 1000.40", 15, {60, 1000.40, 7, 9}, {60, 1000.40, 500.20, 500}},
      // 90 x 1000 / 120 = 750.
      {"90 hours of 1000", 15, {90, 1000, 7, 9}, {90, 1000, 750, 750}},
      // 1 x 60 / 120 = 0.5: halfway goes away from zero, to 1.
      {"halfway rounds up", 15, {1, 60, 7, 9}, {1, 60, 0.5, 1}},
      // 1 x -60 / 120 = -0.5: away from zero, to -1.
      {"negative halfway rounds down", 15, {1, -60, 7, 9}, {1, -60, -0.5, -1}},
      {"no hours: nothing changes", 15, {0, 1000, 7, 9}, {0, 1000, 7, 9}},
      {"negative hours: nothing changes", 15, {-8, 1000, 7, 9}, {-8, 1000, 7, 9}},
      // P = 8 x 0: the hours have no value (no division by zero).
      {"payroll type without days", 0, {60, 1000, 7, 9}, {60, 1000, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TNM.DIAS_P = c.daysPerPeriod;
    GLO.W_HRS = c.before.W_HRS;
    GLO.W_VLR_LIQ = c.before.W_VLR_LIQ;
    GLO.W_VLR = c.before.W_VLR;
    GLO.W_VLR_PRO = c.before.W_VLR_PRO;
    VLR_NETO();
    expectRegisters(c.after);
  }
}

TEST_F(RestrictionHelpers, ProporcAddsOrSubstitutesTheSpellsValue) {
  struct Case {
    const char* what;
    int leave;   // day of July
    int back;    // day of July (32 = 1 August ...)
    double proBefore;
    Registers after;
  };
  // Value 1000.40, period end 15 July, P = 120.
  const std::vector<Case> cases = {
      // (25 - 10) x 8 = 120, not more than P; back after the end: + round(120 x 1000.40 / 120)
      // = + round(1000.40) = + 1000 -> 2000.40.
      {"leave 10, back 25", 10, 25, 0, {120, 2000.40, 1000.40, 1000}},
      // (14 - 10) x 8 = 32, back within the period: nothing changes.
      {"leave 10, back 14", 10, 14, 0, {32, 1000.40, 7, 0}},
      // 10 July to 9 August: 30 days x 8 = 240 > P, left within the period: the value becomes
      // round(240 x 1000.40 / 120) = round(2000.80) = 2001.
      {"leave 10, back 9 August", 10, 40, 0, {240, 2001, 2000.80, 2001}},
      // 16 July to 9 August: 24 days x 8 = 192 > P, left after the end: + round(192 x 1000.40 /
      // 120) = + round(1600.64) = + 1601 -> 2601.40.
      {"leave 16, back 9 August", 16, 40, 0, {192, 2601.40, 1600.64, 1601}},
      // Same day out and back after the end: 0 hours, VLR_NETO changes nothing, and the
      // caller's W_VLR_PRO 5 is still added: 1005.40.
      {"caller's prorated part is added", 16, 16, 5, {0, 1005.40, 7, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GLO.W_VLR_LIQ = 1000.40;
    GLO.W_VLR = 7;
    GLO.W_VLR_PRO = c.proBefore;
    GLO.F_SAL_R = july(c.leave);
    GLO.F_REG_R = july(c.back);
    PROPORC();
    expectRegisters(c.after);
  }
}

TEST_F(RestrictionHelpers, TotalAddsTheDaysAfterThePeriodEnd) {
  struct Case {
    const char* what;
    int back;  // day of July
    Registers after;
  };
  // Value 1000.40, period end 15 July, P = 120; W_VLR starts at 7, W_VLR_PRO at 9.
  const std::vector<Case> cases = {
      // (16 - 16) x 8 = 0 hours: W_VLR_PRO := 0 is added, the value stays.
      {"back the day after the end", 16, {0, 1000.40, 7, 0}},
      // (21 - 16) x 8 = 40 hours: + round(40 x 1000.40 / 120) = + round(333.4666...) = + 333.
      {"back 6 days after the end", 21, {40, 1333.40, 333.4666666667, 333}},
      // (46 - 16) x 8 = 240 > P: + round(2000.80) = + 2001 -> 3001.40.
      {"back a month after the end", 46, {240, 3001.40, 2000.80, 2001}},
      // (10 - 16) x 8 = -48 and back before the end: nothing added, W_VLR_PRO still cleared.
      {"back before the end", 10, {-48, 1000.40, 7, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GLO.W_VLR_LIQ = 1000.40;
    GLO.W_VLR = 7;
    GLO.W_VLR_PRO = 9;
    GLO.F_REG_R = july(c.back);
    TOTAL();
    expectRegisters(c.after);
  }
}

// A payroll type without hours per day: the helpers post no figure that is not a number.
TEST_F(RestrictionHelpers, NoPeriodHoursGiveNoNumberThatIsNotFinite) {
  TNM.HRS_DIA = 0;
  TNM.DIAS_P = 0;
  GLO.W_VLR_LIQ = 1000;
  GLO.W_VLR_PRO = 0;
  GLO.W_HRS = 40;
  VLR_NETO();
  EXPECT_EQ(GLO.W_VLR, 0);
  EXPECT_EQ(GLO.W_VLR_PRO, 0);
  // 0 hours a day: W_HRS = 0, not more than P = 0; back after the end adds W_VLR_PRO 0.
  GLO.F_SAL_R = july(10);
  GLO.F_REG_R = july(25);
  PROPORC();
  EXPECT_TRUE(std::isfinite(GLO.W_VLR_LIQ));
  EXPECT_EQ(GLO.W_VLR_LIQ, 1000);
  TOTAL();
  EXPECT_EQ(GLO.W_VLR_LIQ, 1000);
}

}  // namespace
}  // namespace tobra::restriction
