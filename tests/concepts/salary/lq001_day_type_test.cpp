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
    dayTable(rt::date(5, 20, 2026), rt::date(7, 10, 2026), "H");
    test::conceptVariable("0001", "Pm1Ps2", "I");
  }

  // The day table: "D" Sundays, `ordinary` every other day.
  static void dayTable(rt::Day from, rt::Day to, const char* ordinary) {
    GLO.TAB_D.free();
    for (rt::Day d = from; d <= to; ++d) {
      GLO.TAB_D.clearBuffer();
      GLO.TAB_D.FchDia = d;
      GLO.TAB_D.TipDia = rt::weekday(d) == 0 ? "D" : ordinary;
      GLO.TAB_D.add();
    }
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

namespace tobra::concepts {
namespace {

// "UsaHor" "SI" (kind "NM", the payroll "QN"): a whole day of absence takes the hours of the
// employee's schedule for the day class (NTU H6, HCP H6/H/0001: 6 hours), not the payroll
// type's 8. An absence of 16 hours over 3 and 4 June is 8 hours on each day: two whole days,
// 2 x 6 = 12 hours off the 120 of the period (108, 1080); without the switch 2 x 8 = 16 (104).
TEST_F(Lq001DayType, UsaHorTakesADayOfTheSchedule) {
  for (const bool schedule : {false, true}) {
    SCOPED_TRACE(schedule);
    test::exec("DELETE FROM MLQ; DELETE FROM CVR WHERE VARIABLE_ = 'UsaHor'");
    if (schedule) {
      test::exec("INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES"
                 " ('0001', 'NM', 'QN', 'UsaHor', 'SI')");
      test::exec("INSERT OR IGNORE INTO NTU (EMPLEADO, ANO, MES, PERIODO, HORARIO) VALUES"
                 " ('E1', '2026', '06', '01', 'H6')");
      test::exec("INSERT OR IGNORE INTO HCP (HORARIO, CLASE_DIA, CONCEPTO, HORAS) VALUES"
                 " ('H6', 'H', '0001', 6)");
    }
    veks::invalidateRunCaches();
    test::exec("DELETE FROM APE");
    APE.clear();
    APE.EMPLEADO = "E1";
    APE.AUSENCIA = "AU";
    APE.F_INI = june(3);
    APE.FECHA_FINAL = june(4);
    APE.HORAS = 16;
    ASSERT_EQ(APE.add(), data::kNoError);
    LQ001();
    const auto [hours, value] = basic();
    EXPECT_DOUBLE_EQ(hours, schedule ? 108 : 104);
    EXPECT_DOUBLE_EQ(value, schedule ? 1080 : 1040);
  }
}

// "Agr_Cpt_Aus" AUS (concept 0090): the period's novelties of the grouping on days of the class
// count as absences: 3 hours on Wednesday 3 June (part of a day: 3 hours) and 8 on Friday 5
// June (a whole day: 8 hours): 120 - 11 = 109 hours, 1090. Without the variable nothing is
// taken: 120, 1200.
TEST_F(Lq001DayType, AgrCptAusCountsTheGroupingsNoveltiesAsAbsences) {
  test::exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('AUS', '0090', '+',"
             " 100)");
  for (const bool grouping : {false, true}) {
    SCOPED_TRACE(grouping);
    test::exec("DELETE FROM MLQ");
    if (grouping) test::conceptVariable("0001", "Agr_Cpt_Aus", "AUS");
    GLO.TAB_N.free();
    for (const auto& [day, hours] : std::vector<std::pair<int, double>>{{3, 3}, {5, 8}}) {
      GLO.TAB_N.clearBuffer();
      GLO.TAB_N.CONCEPTO = "0090";
      GLO.TAB_N.HORAS = hours;
      GLO.TAB_N.F_P_LIQ = june(day);
      GLO.TAB_N.F_NOVEDAD = june(day);
      GLO.TAB_N.add();
    }
    GLO.N_NVN = static_cast<std::int32_t>(GLO.TAB_N.records());
    LQ001();
    const auto [hours, value] = basic();
    EXPECT_DOUBLE_EQ(hours, grouping ? 109 : 120);
    EXPECT_DOUBLE_EQ(value, grouping ? 1090 : 1200);
  }
  GLO.TAB_N.free();
  GLO.N_NVN = 0;
}

// "BusAusFeb" "S" on the commercial calendar, ordinary day class "N", 16-28 February 2026 (15
// days of 8 hours, 120): an absence that subtracts from the basic salary (APT "AF",
// RESTA_BASICO "S") from Thursday 26 to Saturday 28 February (24 hours) takes its 3 days (24
// hours) and, as it reaches February's last day, the 2 days that complete the month (16 hours):
// 120 - 40 = 80 hours, 800. Without the switch only the absence: 96, 960.
TEST_F(Lq001DayType, BusAusFebTakesTheDaysThatCompleteFebruary) {
  VSY.CLASE_DIA = "N";
  dayTable(rt::date(1, 20, 2026), rt::date(3, 10, 2026), "N");
  test::setRunIdentity("Q", "N", "2026", "02", "02");
  GLO.F_INICIAL = rt::date(2, 16, 2026);
  GLO.F_FINAL = rt::date(2, 28, 2026);
  GLO.F_I = rt::date(2, 1, 2026);
  GLO.F_F = rt::date(2, 28, 2026);
  test::exec("INSERT INTO APT (AUSENCIA, RESTA_BASICO) VALUES ('AF', 'S')");
  APE.clear();
  APE.EMPLEADO = "E1";
  APE.AUSENCIA = "AF";
  APE.F_INI = rt::date(2, 26, 2026);
  APE.HORAS = 24;
  APE.HRS_DIA = 8;
  ASSERT_EQ(APE.add(), data::kNoError);
  for (const bool february : {false, true}) {
    SCOPED_TRACE(february);
    test::exec("DELETE FROM MLQ");
    if (february) test::conceptVariable("0001", "BusAusFeb", "S");
    LQ001();
    const auto [hours, value] = basic();
    EXPECT_DOUBLE_EQ(hours, february ? 80 : 96);
    EXPECT_DOUBLE_EQ(value, february ? 800 : 960);
  }
}

}  // namespace
}  // namespace tobra::concepts
