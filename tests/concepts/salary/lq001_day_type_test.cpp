// LQ001, subtraction by day types ("Pm1Ps2" "I"): the employee's absences and incapacities of
// the period, day by day for the ordinary day class and the holiday and Sunday types.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/salary/lq001/lq001.h"
#include "platform/data/globals.h"
#include "platform/data/tables/absences.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/payroll.h"
#include "platform/veks/settings.h"
#include "support/builders.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::concepts {
namespace {

// June 2026: the 1st is a Monday; Sundays are the 7th and the 14th.
rt::Day june(int d) { return rt::date(6, d, 2026); }

class Lq001DayType : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    test::salariedEmployee("Q", 15);
    NOM.CALENDARIO = "C";
    VSY.CLASE_DIA = "H";
    GLO.F_INICIAL = june(1);
    GLO.F_FINAL = june(15);
    GLO.W_SALH_ACT = 10;
    GLO.HSLFCT = 1;
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Concepto = "0001";
    GLO.TAB_C.Pol_Period = "LQ001";
    GLO.W_CCOSTO = "C0";
    // The day table: "D" Sundays, "H" every other day.
    GLO.TAB_D.free();
    for (rt::Day d = rt::date(5, 20, 2026); d <= rt::date(7, 10, 2026); ++d) {
      GLO.TAB_D.clearBuffer();
      GLO.TAB_D.FchDia = d;
      GLO.TAB_D.TipDia = rt::weekday(d) == 0 ? "D" : "H";
      GLO.TAB_D.add();
    }
    test::conceptVariable("0001", "Pm1Ps2", "I");
  }

  static void absence(rt::Day first, double hours) {
    APE.clear();
    APE.EMPLEADO = "E1";
    APE.AUSENCIA = "AU";
    APE.F_INI = first;
    APE.HORAS = hours;
    APE.HRS_DIA = 8;
    ASSERT_EQ(APE.add(), data::kNoError);
  }

  // The basic salary's one movement: hours and value.
  static std::pair<double, double> basic() {
    const std::vector<test::PostedMovement> rows = test::postedMovements();
    EXPECT_EQ(rows.size(), 1u);
    return rows.empty() ? std::pair<double, double>{0, 0}
                        : std::pair<double, double>{rows.front().horas, rows.front().valor};
  }
};

// A whole day of absence counts a day of hours, a partial one its hours; an absence on a Sunday
// is subtracted by the Sunday pass that runs when no Sunday code is configured.
TEST_F(Lq001DayType, AbsencesAreSubtractedByDayType) {
  absence(june(3), 8);   // a whole Wednesday
  absence(june(4), 3);   // 3 hours of a Thursday
  absence(june(7), 8);   // a Sunday
  LQ001();
  // 15 days x 8 = 120 hours; subtracted 8 + 3 (ordinary days) + 8 (the Sunday) = 19.
  const auto [hours, value] = basic();
  EXPECT_DOUBLE_EQ(hours, 101);
  EXPECT_DOUBLE_EQ(value, 1010);  // 101 x 10
}

// Incapacity days of the ordinary day class are subtracted as days of hours.
TEST_F(Lq001DayType, IncapacityDaysAreSubtracted) {
  INE.clear();
  INE.EMPLEADO = "E1";
  INE.F_INI = june(8);
  INE.F_FIN = june(10);
  ASSERT_EQ(INE.add(), data::kNoError);
  LQ001();
  // June 8 to 10 are three ordinary days: 120 - 3 x 8 = 96 hours.
  const auto [hours, value] = basic();
  EXPECT_DOUBLE_EQ(hours, 96);
  EXPECT_DOUBLE_EQ(value, 960);
}

}  // namespace
}  // namespace tobra::concepts
