// Net working days of the current employee: each day class, the contract dates, the spells
// against the vacation globals, the daily hours the absence time is measured with, and the
// debug and failure rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/globals.h"
#include "platform/data/tables/absences.h"
#include "platform/data/tables/days.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/veks/settings.h"
#include "platform/veks/workdays.h"
#include "support/db_fixture.h"

namespace tobra::veks {
namespace {

// June 2024: the 1st is a Saturday; Sundays are the 2nd, 9th, 16th, 23rd and 30th.
rt::Day jun(int d) { return rt::date(6, d, 2024); }
rt::Day jul(int d) { return rt::date(7, d, 2024); }

// Day table of class "01" for June: Sundays "D", the 3rd a holiday "F" flagged "S", the 20th
// typed ordinary "H" but flagged holiday "S", every other day "H" (the system's ordinary type).
// Employee E1 joined on 5 June and retires on 26 June; the payroll's day has 8 hours.
// Time off of E1: incapacity 10..12 June; absences 8 h on the 11th (inside the incapacity), 4 h
// on the 13th, 12 h from the 14th at 8 h a day (8 on the 14th, 4 on the 15th); vacation globals:
// leaves on the 17th, back on the 20th (vacation days 17, 18, 19).
class VeksWorkdays : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    MEM = MEM_Globals{};
    invalidateRunCaches();
    VSY.clear();
    VSY.CLASE_DIA = "H";
    GLO.TABD_CLASE = "01";
    GLO.TAB_D.free();
    for (rt::Day d = jun(1); d <= jun(30); ++d) {
      GLO.TAB_D.clearBuffer();
      GLO.TAB_D.FchDia = d;
      GLO.TAB_D.TipDia = rt::weekday(d) == 0 ? "D" : "H";
      if (d == jun(3)) {
        GLO.TAB_D.TipDia = "F";
        GLO.TAB_D.IND_FEST = "S";
      }
      if (d == jun(20)) GLO.TAB_D.IND_FEST = "S";
      GLO.TAB_D.add();
    }
    EMP.clear();
    EMP.EMPLEADO = "E1";
    EMP.F_ANTIGUEDAD = jun(5);
    EMP.F_RETIRO = jun(26);
    TNM.clear();
    TNM.HRS_DIA = 8;
    TNM.DIAS_P = 15;
    incapacity(jun(10), jun(12));
    absence(jun(11), 8);
    absence(jun(13), 4);
    absence(jun(14), 12);
    GLO.W_VAC = 2;
    GLO.F_SAL_R = jun(17);
    GLO.F_REG_R = jun(20);
  }
  void TearDown() override {
    MEM = MEM_Globals{};
    GLO.TAB_D.free();
    GLO.TABD_CLASE = "";
    GLO.W_VAC = 0;
    GLO.F_SAL_R = GLO.F_REG_R = 0;
    EMP.clear();
    TNM.clear();
    VSY.clear();
    DNH.clear();
    invalidateRunCaches();
    test::DbTest::TearDown();
  }
  static void incapacity(rt::Day first, rt::Day last) {
    INE.clear();
    INE.EMPLEADO = "E1";
    INE.F_INI = first;
    INE.F_FIN = last;
    ASSERT_EQ(INE.add(), data::kNoError);
  }
  static void absence(rt::Day first, double hours) {
    APE.clear();
    APE.EMPLEADO = "E1";
    APE.AUSENCIA = "EN";
    APE.F_INI = first;
    APE.HORAS = hours;
    APE.HRS_DIA = 8;
    ASSERT_EQ(APE.add(), data::kNoError);
  }
};

TEST_F(VeksWorkdays, EachDayClass) {
  // Within the contract dates 5..26 June: 22 days. Removed there: Sundays 9, 16, 23 (3); the
  // non-working weekday the 20th (1; the 3rd lies before the seniority date); incapacity 10..12
  // (3); vacation 17..19 (3); absence time 13th 4/8, 14th 8/8, 15th 4/8 (2) and the 11th 8/8 (1,
  // already an incapacity day under "T").
  struct Case {
    const char* classes;
    double days;
  };
  std::vector<Case> cases{
      {"", 22},
      {"P", 30},        // the whole span
      {"D", 19},        // 22 - 3
      {"N", 21},        // 22 - the 20th
      {"ND", 18},       // 22 - 1 - 3
      {"PN", 28},       // 30 - the 3rd - the 20th
      {"PD", 25},       // 30 - 5 Sundays
      {"I", 19},        // 22 - 3
      {"V", 19},        // 22 - 3
      {"A", 19},        // 22 - (1 + 0.5 + 1 + 0.5)
      {"T", 14},        // 22 - 3 - 3 - 2 (the 11th once)
      {"NDT", 10},      // 22 - 3 - 1 - 3 - 3 - 2
      {" x t ", 14},    // trimmed, upper case; unknown letters ignored
      {"AI", 17},       // 22 - 3 - 2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("classes '") + c.classes + "'");
    EXPECT_DOUBLE_EQ(O_DIASLBNET(jun(1), jun(30), c.classes), c.days);
  }
  EXPECT_DOUBLE_EQ(O_DIASLBNET(jun(13), jun(13), "A"), 0.5);
  EXPECT_DOUBLE_EQ(O_DIASLBNET(jun(27), jun(30), ""), 0);  // after the retirement date
  EXPECT_DOUBLE_EQ(O_DIASLBNET(jun(27), jun(30), "P"), 4);
  EXPECT_DOUBLE_EQ(O_DIASLBNET(jun(12), jun(11), "P"), 0);  // from after to
}

TEST_F(VeksWorkdays, VacationFromTheSpellsOrElseFromTheGlobals) {
  GLOQVAC_Queue spells;
  // Empty queue: the globals (17..19) -> 22 - 3.
  EXPECT_DOUBLE_EQ(O_DIASLBNET(jun(1), jun(30), "V", 0, &spells), 19);
  spells.clearBuffer();
  spells.RECORD.F_SAL_R = jun(24);
  spells.RECORD.F_REG_R = jun(26);  // 24, 25
  spells.W_VAC = 2;
  spells.add();
  spells.clearBuffer();
  spells.RECORD.F_SAL_R = jun(6);
  spells.RECORD.F_REG_R = jun(7);   // the 6th
  spells.W_VAC = 5;
  spells.add();
  // The queue wins over the globals: 22 - 3 days.
  EXPECT_DOUBLE_EQ(O_DIASLBNET(jun(1), jun(30), "V", 0, &spells), 19);
  EXPECT_DOUBLE_EQ(O_DIASLBNET(jun(17), jun(30), "V", 0, &spells), 8);  // 17..26 less 24, 25
  // No vacation activity and no queue: nothing taken.
  GLO.W_VAC = 0;
  EXPECT_DOUBLE_EQ(O_DIASLBNET(jun(1), jun(30), "V"), 22);
}

TEST_F(VeksWorkdays, AbsenceTimeIsMeasuredWithThePayrollsDayTimesTheFactor) {
  // 13..15 June: absence hours 4, 8 and 4.
  struct Case {
    const char* jornada;
    double hoursOfPeriod;  // EMP:N_HRS_P
    double hoursOfDay;     // TNM:HRS_DIA
    double days;
    const char* why;
  };
  std::vector<Case> cases{
      {"C", 0, 8, 1, "3 - (0.5 + 1 + 0.5)"},
      // factor 240 / (8 x 15) = 2 -> a day of 16 h: 3 - (0.25 + 0.5 + 0.25)
      {"P", 240, 8, 2, "part time, 16 h a day"},
      {"C", 0, 2, 0, "a day of 2 h: each day lost whole at most"},
      {"C", 0, 0, 0, "no hours of a day: a day with absence hours is lost"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EMP.JORNADA = c.jornada;
    EMP.N_HRS_P = c.hoursOfPeriod;
    TNM.HRS_DIA = c.hoursOfDay;
    EXPECT_DOUBLE_EQ(O_DIASLBNET(jun(13), jun(15), "A"), c.days);
  }
}

TEST_F(VeksWorkdays, NonWorkingDaysOutsideTheDayTableComeFromDnhWithoutMovingItsBuffer) {
  // 1 July (a Monday) is a holiday of class 01 in DNH; 2 July is not listed: an ordinary day.
  EMP.F_RETIRO = 0;
  DNH.clear();
  DNH.CLASE = "01";
  DNH.F_NOHABIL = jul(1);
  DNH.CLASE_DIA = "F";
  DNH.IND_FEST = "S";
  ASSERT_EQ(DNH.add(), data::kNoError);
  DNH.clear();
  DNH.CLASE = "01";
  DNH.F_NOHABIL = jun(3);
  DNH.CLASE_DIA = "F";
  // 30 June is a Sunday (kept by "N"), 1 July dropped, 2 July kept.
  EXPECT_DOUBLE_EQ(O_DIASLBNET(jun(30), jul(2), "N"), 2);
  EXPECT_EQ(DNH.F_NOHABIL, jun(3));
  EXPECT_EQ(DNH.CLASE_DIA.str(), "F");
}

TEST_F(VeksWorkdays, DebugRowAndUnreadableIncapacities) {
  EXPECT_DOUBLE_EQ(O_DIASLBNET(jun(1), jun(30), "ndt", 1), 10);
  auto rows = traceRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], " O_DIASLBNET " + std::to_string(jun(1)) + " " + std::to_string(jun(30)) +
                         " NDT DIAS 30 CONTRATO 8 N 1 D 3 I 3 V 3 A 2 NETO 10");
  clearTrace();
  std::string error;
  ASSERT_TRUE(data::connection()->exec("DROP TABLE INE", error)) << error;
  EXPECT_DOUBLE_EQ(O_DIASLBNET(jun(1), jun(30), "I"), 0);
  EXPECT_DOUBLE_EQ(O_DIASLBNET(jun(1), jun(30), "D"), 19);  // incapacities not asked for
  rows = traceRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].rfind(" O_DIASLBNET ERROR LEYENDO INE ", 0), 0u) << rows[0];
}

}  // namespace
}  // namespace tobra::veks
