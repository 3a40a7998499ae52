// LQ005, the vacation pay at the current hourly salary, called as the concept loop calls it
// (fixture: lq034_fixture.h, the concept 0700 now of policy LQ005). The employee's vacation
// state is set by hand: state 2, leaving on 1 July 2026 and back on the 16th (15 days).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/vacations/lq005/lq005.h"
#include "concepts/vacations/lq034_fixture.h"
#include "platform/data/tables/agreements.h"
#include "frame/loc_route.h"
#include "platform/veks/vacation.h"

namespace tobra::concepts::test_vacations {
namespace {

using test::expectMovements;

class Lq005Test : public VacationTest {
 protected:
  void SetUp() override {
    VacationTest::SetUp();
    GLO.TAB_C.Pol_Period = "LQ005";
    GLO.W_VAC = 2;
    GLO.F_SAL_R = rt::date(7, 1, 2026);
    GLO.F_REG_R = rt::date(7, 16, 2026);
    GLO.W_PRIMA_V = 7;  // not yet decided for the employee
  }
  static void datum(const char* grouping, const char* value) {
    OGR.clear();
    OGR.OFICIO = "E1";
    OGR.AGRUPACION = grouping;
    OGR.DATO = value;
    ASSERT_EQ(OGR.add(), data::kNoError);
  }
};

// 15 days x 8 = 120 h x 5,000 = 600,000, and the premium is raised; half time: 60 h, 300,000.
TEST_F(Lq005Test, ALeaveInThePeriodPaysItsDaysAtTheHourlySalary) {
  LQ005();
  expectMovements({{"0700", 120, 600000}});
  EXPECT_EQ(GLO.W_PRIMA_V, 1);
  TearDown();
  SetUp();
  halfTime();
  LQ005();
  expectMovements({{"0700", 60, 300000}});
}

// Days in money (10, not in time: state 0) under "PagVacDinero" "S": 10 x 8 = 80 h, not scaled
// by the half-time factor: 400,000; the premium is cleared unless "PagPriDinero" is "S". A
// lower-case "s" does not pay them (the comparison keeps case): nothing is posted and the
// premium flag is left as it stood.
TEST_F(Lq005Test, DaysInMoneyArePaidUnscaledWhenTheConceptPaysThem) {
  struct Case {
    const char *payMoney, *payPremium;
    double value;
    int premium;
  };
  const std::vector<Case> cases = {{"S", "", 400000, 0}, {"S", "S", 400000, 1},
                                   {"s", "", 0, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.payMoney) + "/" + c.payPremium);
    TearDown();
    SetUp();
    halfTime();
    GLO.W_VAC = 0;
    GLO.IND_DINERO = "1";
    GLO.DIAS_DIN = 10;
    vars({{"PagVacDinero", c.payMoney}});
    if (*c.payPremium != '\0') vars({{"PagPriDinero", c.payPremium}});
    LQ005();
    if (c.value > 0) {
      expectMovements({{"0700", 80, c.value}});
    } else {
      expectMovements({});
    }
    EXPECT_EQ(GLO.W_PRIMA_V, c.premium);
  }
}

// An integral salary with a benefit factor of 30: 600,000 x 1.3 = 780,000; without a factor of
// his own: no raise.
TEST_F(Lq005Test, AnIntegralSalaryIsRaisedByTheBenefitFactor) {
  VSY.REL_SALIN = "INTEGRAL";
  EMP.REL_LABORAL = "INTEGRAL";
  EMP.FACT_PREST = 30;
  LQ005();
  expectMovements({{"0700", 120, 780000}});
  TearDown();
  SetUp();
  VSY.REL_SALIN = "INTEGRAL";
  EMP.REL_LABORAL = "INTEGRAL";
  VSY.PORC_SAL_INT = 30;
  LQ005();
  expectMovements({{"0700", 120, 600000}});
}

// The entry's employee grouping TURNO and datum A with factor 2: the employee of datum A gets
// 600,000 x 2 / 3 = 400,000 under "Divisor" 3, 1,200,000 without it; one of datum B 600,000.
TEST_F(Lq005Test, TheEmployeeGroupingScalesTheValue) {
  struct Case {
    const char *datumOfTheEmployee, *divisor;
    double value;
  };
  for (const Case& c : std::vector<Case>{{"A", "3", 400000}, {"A", "", 1200000},
                                         {"B", "3", 600000}}) {
    SCOPED_TRACE(std::string(c.datumOfTheEmployee) + c.divisor);
    TearDown();
    SetUp();
    GLO.TAB_C.Agrup_Trab = "TURNO";
    GLO.TAB_C.Dato = "A";
    GLO.TAB_C.Factor = 2;
    datum("TURNO", c.datumOfTheEmployee);
    if (*c.divisor != '\0') vars({{"Divisor", c.divisor}});
    LQ005();
    expectMovements({{"0700", 120, c.value}});
  }
}

// A carried-in value of 100 (a novelty of the concept whose value is taken unchanged, operation
// "2") and 120 vacation hours at 10 an hour: 100 + 1,200 = 1,300. Several
// spells (state 9): each spell in time adds its days (1-16 July and 20-25 July: 15 + 5 days,
// 160 h).
TEST_F(Lq005Test, CarriedValuesAndSeveralSpells) {
  GLO.W_SALH_ACT = 10;
  reported(0, 100, "2");
  LQ005();
  expectMovements({{"0700", 120, 1300}});
  TearDown();
  SetUp();
  veks::GLOQVAC_Entry spell;
  spell.W_VAC = 2;
  spell.RECORD.F_SAL_R = rt::date(7, 1, 2026);
  spell.RECORD.F_REG_R = rt::date(7, 16, 2026);
  frame::GLOQVAC.buffer() = spell;
  frame::GLOQVAC.add();
  spell.RECORD.F_SAL_R = rt::date(7, 20, 2026);
  spell.RECORD.F_REG_R = rt::date(7, 25, 2026);
  frame::GLOQVAC.buffer() = spell;
  frame::GLOQVAC.add();
  GLO.W_VAC = 9;
  LQ005();
  expectMovements({{"0700", 160, 800000}});
  EXPECT_EQ(GLO.W_VAC, 9);
  EXPECT_EQ(GLO.F_SAL_R, rt::date(7, 20, 2026));
  frame::GLOQVAC.free();
}

// No vacation to pay: nothing is posted and the premium flag stays as it stood; reported values
// are posted as they stand (2 h, 9,000), without the spells.
TEST_F(Lq005Test, NoVacationPostsNothingAndReportedValuesStand) {
  GLO.W_VAC = 0;
  LQ005();
  expectMovements({});
  EXPECT_EQ(GLO.W_PRIMA_V, 7);
  TearDown();
  SetUp();
  reported(2, 9000);
  LQ005();
  expectMovements({{"0700", 2, 9000}});
  EXPECT_EQ(GLO.W_PRIMA_V, 7);
}

}  // namespace
}  // namespace tobra::concepts::test_vacations
