// Absences, incapacities and their days: the day spread, day classes, compensated types, the
// loaders' queues against the database, and the failure path; vacation days by state, the
// novelty hours of a grouping around a salary change, and the incapacitated-employee list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/data/globals.h"
#include "platform/data/tables/absences.h"
#include "platform/data/tables/days.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/groupings.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/novelties.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/settings.h"
#include "platform/veks/absences.h"
#include "platform/veks/employee_scope.h"
#include "platform/veks/groupings.h"
#include "platform/veks/read_failures.h"
#include "platform/veks/settings.h"
#include "support/builders.h"
#include "support/db_fixture.h"

namespace tobra::veks {
namespace {

// June 2024: the 1st is a Saturday; Sundays are the 2nd, 9th, 16th, 23rd and 30th; the 3rd is
// a holiday.
rt::Day jun(int d) { return rt::date(6, d, 2024); }
rt::Day may(int d) { return rt::date(5, d, 2024); }
rt::Day jul(int d) { return rt::date(7, d, 2024); }

struct AbsenceRow {
  const char* employee;
  const char* type;
  rt::Day first;
  double hours;
  double hoursPerDay = 0;
  rt::Day finalDate = 0;
};

class VeksAbsences : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    MEM = MEM_Globals{};
    GLO.QCAD.free();
    groupingsChanged();
    invalidateRunCaches();
    // Day table from 20 May to 10 July: "D" Sundays, "F" the holiday, "H" every other day.
    GLO.TAB_D.free();
    for (rt::Day d = may(20); d <= jul(10); ++d) {
      GLO.TAB_D.clearBuffer();
      GLO.TAB_D.FchDia = d;
      GLO.TAB_D.TipDia = d == jun(3) ? "F" : (rt::weekday(d) == 0 ? "D" : "H");
      GLO.TAB_D.add();
    }
  }
  void TearDown() override {
    MEM = MEM_Globals{};
    EMP.clear();
    TNM.clear();
    VSY.clear();
    DNH.clear();
    GLO.TABD_CLASE = "";
    GLO.W_VAC = 0;
    GLO.F_SAL_R = GLO.F_REG_R = 0;
    GLO.F_INICIAL = GLO.F_FINAL = 0;
    GLO.W_F_CAMBIO = 0;
    GLO.TAB_N.free();
    GLO.TAB_D.free();
    GLO.QCAD.free();
    groupingsChanged();
    invalidateRunCaches();
    test::DbTest::TearDown();
  }
  static void absence(const AbsenceRow& r) {
    APE.clear();
    APE.EMPLEADO = r.employee;
    APE.AUSENCIA = r.type;
    APE.F_INI = r.first;
    APE.HORAS = r.hours;
    APE.HRS_DIA = r.hoursPerDay;
    APE.FECHA_FINAL = r.finalDate;
    ASSERT_EQ(APE.add(), data::kNoError);
  }
  static void incapacity(const char* employee, rt::Day first, rt::Day last) {
    INE.clear();
    INE.EMPLEADO = employee;
    INE.F_INI = first;
    INE.F_FIN = last;
    ASSERT_EQ(INE.add(), data::kNoError);
  }
  static void absenceType(const char* code, const char* conceptCode, const char* restDay,
                          std::uint8_t compensated) {
    APT.clear();
    APT.AUSENCIA = code;
    APT.CONCEPTO = conceptCode;
    APT.TUM_DOM = restDay;
    APT.COMPENSADA = compensated;
    ASSERT_EQ(APT.add(), data::kNoError);
  }
  static void member(const char* grouping, const char* conceptCode) {
    CAD.clear();
    CAD.AGRUPACION = grouping;
    CAD.CONCEPTO = conceptCode;
    CAD.SIGNO = "+";
    CAD.PORCENT = 100;
    ASSERT_EQ(CAD.add(), data::kNoError);
  }
};

TEST_F(VeksAbsences, DaySpreadOfOneAbsence) {
  struct Case {
    AbsenceRow row;
    rt::Day from, to;
    double hours;
    const char* why;
  };
  std::vector<Case> cases{
      // 20 h at 8 h a day from the 10th: 8 + 8 + 4 on the 10th, 11th, 12th.
      {{"A1", "EN", jun(10), 20, 8}, jun(10), jun(12), 20, "whole absence"},
      {{"A2", "EN", jun(10), 20, 8}, jun(12), jun(12), 4, "remainder on the last day"},
      {{"A3", "EN", jun(10), 20, 8}, jun(11), jun(30), 12, "8 + 4 from the 11th"},
      // 16 h at 8 h: exactly two days, nothing on the 22nd.
      {{"A4", "EN", jun(20), 16, 8}, jun(21), jun(21), 8, "exact multiple, last day"},
      {{"A5", "EN", jun(20), 16, 8}, jun(22), jun(22), 0, "no third day"},
      // 30 h over 10th..14th (5 days): 6 h a day; 13th and 14th in the range = 12.
      {{"A6", "EN", jun(10), 30, 8, jun(14)}, jun(13), jun(20), 12, "spread evenly"},
      // Straddles the start: 40 h at 8 from 30 May = 30, 31 May, 1, 2, 3 June -> 3 x 8 in June.
      {{"A7", "EN", may(30), 40, 8}, jun(1), jun(30), 24, "starts before the period"},
      // Straddles the end: 48 h over 28 June..3 July (6 days, 8 h each) -> 28, 29, 30 = 24.
      {{"A8", "EN", jun(28), 48, 0, jul(3)}, jun(1), jun(30), 24, "ends after the period"},
      // 4 h with 8 h a day: one day of 4 h.
      {{"A9", "EN", jun(5), 4, 8}, jun(1), jun(30), 4, "shorter than a day"},
      // No daily hours anywhere: the absence falls on its first day.
      {{"B1", "EN", jun(5), 12, 0}, jun(5), jun(5), 12, "no daily hours: first day"},
      {{"B2", "EN", jun(5), 12, 0}, jun(6), jun(30), 0, "no daily hours: nothing later"},
      {{"B3", "EN", jun(10), 20, 8}, jun(12), jun(11), 0, "from after to"},
  };
  for (const Case& c : cases) absence(c.row);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_DOUBLE_EQ(O_RSTAUS(c.row.employee, c.from, c.to, "", "", ""), c.hours);
  }
}

TEST_F(VeksAbsences, DayClassFilter) {
  // 32 h over 1..4 June = 8 h a day: Sat "H", Sun "D", the holiday "F", Tue "H".
  absence({"E1", "EN", jun(1), 32, 0, jun(4)});
  struct Case {
    const char* dayClass;
    double hours;
  };
  std::vector<Case> cases{{"D", 8}, {"f ", 8}, {"H", 16}, {" ", 32}, {"", 32}, {"X", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("class '") + c.dayClass + "'");
    EXPECT_DOUBLE_EQ(O_RSTAUS("E1", jun(1), jun(30), c.dayClass), c.hours);
  }
}

TEST_F(VeksAbsences, CompensatedTypesLeftOutWithOptionN) {
  absenceType("CM", "0100", "N", 1);
  absenceType("EN", "0200", "N", 0);
  absence({"E1", "CM", jun(10), 8, 8});
  absence({"E1", "EN", jun(11), 4, 8});
  absence({"E1", "ZZ", jun(12), 2, 8});  // a code without a type row is not compensated
  struct Case {
    const char* option1;
    double hours;
  };
  // All: 8 + 4 + 2 = 14; without the compensated one: 4 + 2 = 6.
  std::vector<Case> cases{{"N", 6}, {"n ", 6}, {" ", 14}, {"S", 14}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("option '") + c.option1 + "'");
    EXPECT_DOUBLE_EQ(O_RSTAUS("E1", jun(1), jun(30), "", c.option1, "x"), c.hours);
  }
}

TEST_F(VeksAbsences, OverlappingIncapacitiesCountOncePerDay) {
  incapacity("E1", may(28), jun(2));
  incapacity("E1", jun(5), jun(10));
  incapacity("E1", jun(8), jun(12));
  incapacity("E1", jun(20), jun(20));
  incapacity("E2", jun(1), jun(30));
  struct Case {
    rt::Day from, to;
    const char* dayClass;
    double days;
  };
  std::vector<Case> cases{
      {jun(1), jun(30), "", 11},  // 1, 2 + 5..12 (8 days, 8..10 once) + 20 = 2 + 8 + 1
      {jun(1), jun(30), "D", 2},  // Sundays covered: the 2nd and the 9th
      {jun(9), jun(9), "", 1},    // inside both overlapping incapacities
      {jun(13), jun(19), "", 0},
      {jun(12), jun(5), "", 0},   // from after to
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + ".." + std::to_string(c.to) + " " + c.dayClass);
    EXPECT_DOUBLE_EQ(O_RSTINC("E1", c.from, c.to, c.dayClass), c.days);
  }
}

TEST_F(VeksAbsences, LoadedQueuesAnswerLikeTheDatabase) {
  absence({"E1", "EN", may(30), 40, 8});          // 30 May .. 3 June: meets June
  absence({"E1", "EN", jun(10), 20, 8});          // 10..12 June
  absence({"E1", "EN", jun(28), 48, 0, jul(3)});  // 28 June .. 3 July
  absence({"E1", "EN", may(2), 8, 8});            // 2 May only: outside the window
  absence({"E2", "EN", jun(10), 8, 8});           // another employee
  incapacity("E1", may(28), jun(2));
  incapacity("E1", jun(5), jun(12));
  incapacity("E1", jul(5), jul(9));               // outside the window
  struct Range {
    rt::Day from, to;
    const char* dayClass;
  };
  std::vector<Range> ranges{{jun(1), jun(30), ""}, {jun(2), jun(11), "D"},
                            {jun(12), jun(12), ""}, {jun(29), jun(30), "H"}};
  std::vector<double> hoursDb, daysDb;
  for (const Range& r : ranges) {
    hoursDb.push_back(O_RSTAUS("E1", r.from, r.to, r.dayClass));
    daysDb.push_back(O_RSTINC("E1", r.from, r.to, r.dayClass));
  }
  // 1..30 June: 24 (1..3) + 20 + 24 (28..30) = 68 h; incapacity days 1, 2 + 5..12 = 10.
  EXPECT_DOUBLE_EQ(hoursDb[0], 68);
  EXPECT_DOUBLE_EQ(daysDb[0], 10);

  O_CARGARAPE(jun(1), jun(30), "e1 ", 0);
  O_CARGARINE(jun(1), jun(30), "E1", 0);
  ASSERT_EQ(MEM.QLAPE.records(), 3u);
  ASSERT_EQ(MEM.QLINE.records(), 2u);
  ASSERT_EQ(MEM.QLAPE.get(1), 0);  // in F_INI order, with the derived last day
  EXPECT_EQ(MEM.QLAPE.F_INI, may(30));
  EXPECT_EQ(MEM.QLAPE.F_FIN, jun(3));
  EXPECT_DOUBLE_EQ(MEM.QLAPE.HRS_DIA, 8);
  ASSERT_EQ(MEM.QLAPE.get(3), 0);
  EXPECT_EQ(MEM.QLAPE.F_FIN, jul(3));

  // With the rows gone from the database the queues still answer inside the window...
  std::string error;
  ASSERT_TRUE(data::connection()->exec("DELETE FROM APE; DELETE FROM INE", error)) << error;
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(O_RSTAUS("E1", ranges[i].from, ranges[i].to, ranges[i].dayClass), hoursDb[i]);
    EXPECT_DOUBLE_EQ(O_RSTINC("E1", ranges[i].from, ranges[i].to, ranges[i].dayClass), daysDb[i]);
  }
  // ... but not outside it, nor for another employee, nor after the run caches are forgotten.
  EXPECT_DOUBLE_EQ(O_RSTAUS("E1", may(31), jun(30)), 0);
  EXPECT_DOUBLE_EQ(O_RSTINC("E2", jun(1), jun(30)), 0);
  invalidateRunCaches();
  EXPECT_DOUBLE_EQ(O_RSTAUS("E1", jun(1), jun(30)), 0);
}

TEST_F(VeksAbsences, CallerHoursOfADayRespreadTheAbsence) {
  absence({"E1", "EN", jun(10), 20, 8});          // with 6 h a day: 6, 6, 6, 2 on 10..13
  absence({"E1", "EN", jun(20), 30, 0, jun(24)}); // evenly 6 h a day whatever the caller says
  for (bool queued : {false, true}) {
    SCOPED_TRACE(queued ? "queue" : "database");
    if (queued) O_CARGARAPE(jun(1), jun(30), "E1");
    EXPECT_DOUBLE_EQ(LQRSTAUS("E1", jun(13), jun(13), "", 0, 0, 6), 2);
    EXPECT_DOUBLE_EQ(LQRSTAUS("E1", jun(10), jun(10), "", 0, 0, 6), 6);
    EXPECT_DOUBLE_EQ(LQRSTAUS("E1", jun(12), jun(12), "", 0, 0, 0), 4);  // 0: the row's 8 h
    EXPECT_DOUBLE_EQ(LQRSTAUS("E1", jun(21), jun(21), "", 0, 0, 10), 6);
  }
}

TEST_F(VeksAbsences, AbsenceDaysThatLoseTheRestDayOrBelongToAGrouping) {
  absenceType("SN", "0100", "S", 0);
  absenceType("PE", "0200", "N", 0);
  member("AG", "0200");
  member("AB", "0100");
  member("AB", "0200");
  EMP.clear();
  EMP.EMPLEADO = "E1";
  absence({"E1", "SN", jun(10), 8, 8});   // 10th
  absence({"E1", "PE", jun(10), 16, 8});  // 10th, 11th
  absence({"E1", "XX", jun(12), 8, 8});   // no type row: never counts
  absence({"E1", "SN", jun(14), 0, 8});   // no hours: no day
  absence({"E2", "SN", jun(15), 8, 8});   // another employee
  struct Case {
    const char* grouping;
    double days;
  };
  std::vector<Case> cases{
      {"", 1},     // TUM_DOM "S": the 10th
      {"AG", 2},   // concept 0200: 10th and 11th
      {"ab", 2},   // both types, the 10th counted once
      {"ZZ", 0},   // a grouping without members
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grouping);
    EXPECT_DOUBLE_EQ(O_AUSEBAS(c.grouping, jun(1), jun(30)), c.days);
  }
  EXPECT_DOUBLE_EQ(O_AUSEBAS("AG", jun(11), jun(30)), 1);
}

// The Sunday that goes with a span is lost when an ordinary day of the span ("H" in the day
// table) carries hours of an absence whose type loses the rest day.
TEST_F(VeksAbsences, SundayLostToAnAbsenceOfATypeThatLosesIt) {
  absenceType("SN", "0100", "S", 0);  // unjustified absence: loses the Sunday
  absenceType("PE", "0200", "N", 0);  // permission: keeps it
  absence({"E1", "SN", jun(12), 8, 8});   // Wednesday 12
  absence({"E1", "PE", jun(18), 8, 8});   // Tuesday 18
  absence({"E1", "SN", jun(23), 8, 8});   // Sunday 23: not an ordinary day
  absence({"E1", "SN", jun(25), 0, 8});   // no hours: no day
  absence({"E2", "SN", jun(26), 8, 8});   // another employee
  struct Case {
    rt::Day from, to;
    const char* dayClass;
    const char* lost;
    const char* why;
  };
  std::vector<Case> cases{
      {jun(10), jun(16), "H", "S", "the week with the unjustified absence"},
      {jun(12), jun(12), "H", "S", "the absence's own day"},
      {jun(13), jun(13), "H", "", "the day after it"},
      {jun(17), jun(23), "H", "", "a permission, and an absence on the Sunday itself"},
      {jun(23), jun(23), "", "S", "a blank class takes the Sunday too"},
      {jun(24), jun(30), "H", "", "no hours, and another employee's absence"},
      {jun(16), jun(10), "H", "", "a span that ends before it starts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(O_SINDOM("E1", c.from, c.to, c.dayClass, "N", " "), c.lost);
  }
  // The same answers from the loaded absences as from the database.
  O_CARGARAPE(jun(1), jun(30), "E1");
  EXPECT_EQ(O_SINDOM("E1", jun(10), jun(16), "H", "N", " "), "S");
  EXPECT_EQ(O_SINDOM("E1", jun(17), jun(23), "H", "N", " "), "");
  EXPECT_TRUE(traceRows().empty());
}

TEST_F(VeksAbsences, UnreadableTablesAreTracedAndGiveNothing) {
  absence({"E1", "EN", jun(10), 8, 8});
  incapacity("E1", jun(10), jun(12));
  std::string error;
  ASSERT_TRUE(data::connection()->exec("DROP TABLE APE; DROP TABLE INE", error)) << error;
  EXPECT_DOUBLE_EQ(O_RSTAUS("E1", jun(1), jun(30)), 0);
  EXPECT_DOUBLE_EQ(O_RSTINC("E1", jun(1), jun(30)), 0);
  O_CARGARAPE(jun(1), jun(30), "E1");
  EXPECT_EQ(MEM.QLAPE.records(), 0u);
  EXPECT_FALSE(MEM.QLAPE_WINDOW.LOADED);
  EXPECT_EQ(O_SINDOM("E1", jun(1), jun(30), "H", "N", " "), "");
  auto rows = traceRows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].rfind(" O_RSTAUS ERROR LEYENDO APE ", 0), 0u) << rows[0];
  EXPECT_EQ(rows[1].rfind(" O_RSTINC ERROR LEYENDO INE ", 0), 0u) << rows[1];
  EXPECT_EQ(rows[2].rfind(" O_CARGARAPE ERROR LEYENDO APE ", 0), 0u) << rows[2];
  EXPECT_EQ(rows[3].rfind(" O_SINDOM ERROR LEYENDO APE ", 0), 0u) << rows[3];
}

// The days of the run period with absence hours, every absence type, each day once. Employee
// E1, 8 hours a day; period 1 to 15 June 2024:
//   EN 16 h from the 10th, 8 h a day            -> the 10th and 11th
//   LR  4 h on the 11th (the same day again)    -> nothing new
//   XX  8 h on the 14th, a type with no APT row -> the 14th (every type counts)
//   EN 24 h spread over 14th-16th               -> the 15th (the 16th is outside the period)
//   EN  8 h on 31 May                           -> before the period
//   EN  8 h on the 5th of another employee      -> never E1's
// 4 days; the period 12 to 13 June has none; 400 one-day absences in a long period stop at 255.
TEST_F(VeksAbsences, DaysWithAbsenceHoursInThePeriod) {
  struct Case {
    const char* name;
    rt::Day from, to;
    int days;
  };
  EMP.clear();
  EMP.EMPLEADO = "E1";
  TNM.HRS_DIA = 8;
  absence({"E1", "EN", jun(10), 16, 8});
  absence({"E1", "LR", jun(11), 4, 8});
  absence({"E1", "XX", jun(14), 8, 8});
  absence({"E1", "EN", jun(14), 24, 8, jun(16)});
  absence({"E1", "EN", may(31), 8, 8});
  absence({"E2", "EN", jun(5), 8, 8});
  absenceType("EN", "0090", "N", 0);
  absenceType("LR", "0091", "N", 0);
  const std::vector<Case> cases{
      {"half of June", jun(1), jun(15), 4},
      {"no absence", jun(12), jun(13), 0},
      {"from the end of May", may(31), jun(10), 2},
      {"an empty period", jun(15), jun(1), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GLO.F_INICIAL = c.from;
    GLO.F_FINAL = c.to;
    EXPECT_EQ(O_BSCAUS(), c.days);
  }
  EXPECT_TRUE(traceRows().empty());
  // A long absence on each of 400 days: the byte holds 255.
  EMP.EMPLEADO = "E3";
  absence({"E3", "EN", jun(1), 8 * 400, 8});
  GLO.F_INICIAL = jun(1);
  GLO.F_FINAL = jun(1) + 450;
  EXPECT_EQ(O_BSCAUS(), 255);
  // Absences that cannot be read: 0 days, and a failed read counted (its caller posts nothing).
  std::string error;
  ASSERT_TRUE(data::connection()->exec("DROP TABLE APE", error)) << error;
  const std::uint64_t before = readFailures();
  EXPECT_EQ(O_BSCAUS(), 0);
  EXPECT_EQ(readFailures(), before + 1);
}

// E1 works 8 hours a day; period 1 to 15 June 2024; 16 h from the 10th at 8 h a day: the 10th
// and 11th, 2 days.
void twoDaysOfE1InHalfJune() {
  EMP.clear();
  EMP.EMPLEADO = "E1";
  TNM.HRS_DIA = 8;
  GLO.F_INICIAL = jun(1);
  GLO.F_FINAL = jun(15);
  APE.clear();
  APE.EMPLEADO = "E1";
  APE.AUSENCIA = "EN";
  APE.F_INI = jun(10);
  APE.HORAS = 16;
  APE.HRS_DIA = 8;
  ASSERT_EQ(APE.add(), data::kNoError);
}

// Within the run's scope of one employee his absences are read once. E1 works 8 hours a day;
// period 1 to 15 June 2024; 16 h from the 10th at 8 h a day: the 10th and 11th, 2 days. A row
// stored behind the library's back is not seen until the next employee's scope; a row the
// library adds (another day, the 14th) or an undone transaction makes the rows read again at
// once; an alias in the same scope has rows of his own; outside any scope every call reads.
TEST_F(VeksAbsences, AbsencesReadOncePerEmployeeScopeAndAgainAfterAWrite) {
  twoDaysOfE1InHalfJune();
  absence({"E2", "EN", jun(5), 8, 8});
  auto behindTheLibrary = [](const std::string& statement) {
    std::string error;
    ASSERT_TRUE(data::connection()->exec(statement, error)) << error;
  };
  {
    const EmployeeScope employee;
    EXPECT_EQ(O_BSCAUS(), 2);
    behindTheLibrary(
        "INSERT INTO APE (EMPLEADO, AUSENCIA, F_INI, HORAS, HRS_DIA) "
        "VALUES ('E1', 'EN', '20240612', 8, 8)");
    EXPECT_EQ(O_BSCAUS(), 2);  // kept: the 12th is not seen
    absence({"E1", "EN", jun(14), 8, 8});
    EXPECT_EQ(O_BSCAUS(), 4);  // the library's write: 10th, 11th, 12th and 14th
    EMP.EMPLEADO = "E2";
    EXPECT_EQ(O_BSCAUS(), 1);  // his own: the 5th
    EMP.EMPLEADO = "E1";
    {
      data::Transaction undone;
      absence({"E1", "EN", jun(15), 8, 8});
      EXPECT_EQ(O_BSCAUS(), 5);
      undone.rollback();
    }
    EXPECT_EQ(O_BSCAUS(), 4);  // the 15th went with its transaction
    behindTheLibrary("DELETE FROM APE WHERE F_INI = '20240612'");
    EXPECT_EQ(O_BSCAUS(), 4);
  }
  {
    const EmployeeScope nextEmployee;
    EXPECT_EQ(O_BSCAUS(), 3);  // 10th, 11th and 14th
  }
  behindTheLibrary("DELETE FROM APE WHERE F_INI = '20240614'");
  EXPECT_EQ(O_BSCAUS(), 2);
  EXPECT_TRUE(traceRows().empty());
}

// Absences that cannot be read are not kept: the next call of the same scope reads again.
TEST_F(VeksAbsences, UnreadableAbsencesAreNotKeptInTheScope) {
  twoDaysOfE1InHalfJune();
  const EmployeeScope employee;
  std::string error;
  ASSERT_TRUE(data::connection()->exec("ALTER TABLE APE RENAME TO APE_APARTE", error)) << error;
  const std::uint64_t before = readFailures();
  EXPECT_EQ(O_BSCAUS(), 0);
  EXPECT_EQ(readFailures(), before + 1);
  ASSERT_TRUE(data::connection()->exec("ALTER TABLE APE_APARTE RENAME TO APE", error)) << error;
  EXPECT_EQ(O_BSCAUS(), 2);
}

// Absence days of O_REVAPE: on each day the absence's hours over its hours of a day. Employee
// E1 works 8 hours a day (TNM:HRS_DIA 8, full time). Absences of June 2024:
//   EN 16 h from the 10th, 8 h a day             -> the 10th and 11th: 2 days
//   LR  4 h on the 12th                           -> half a day: 0.5
//   EN 12 h spread over the 20th-22nd, HRS_DIA 8  -> 4 h a day, 0.5 a day: 1.5
//   EN  8 h on the 5th of another employee        -> never E1's
// APT: EN counts for concept 0090 (member of grouping AUS), LR for 0091 (not a member).
TEST_F(VeksAbsences, AbsenceDaysByCodeAndGrouping) {
  EMP.clear();
  EMP.EMPLEADO = "E1";
  TNM.HRS_DIA = 8;
  absence({"E1", "EN", jun(10), 16, 8});
  absence({"E1", "LR", jun(12), 4, 8});
  absence({"E1", "EN", jun(20), 12, 8, jun(22)});
  absence({"E2", "EN", jun(5), 8, 8});
  absenceType("EN", "0090", "N", 0);
  absenceType("LR", "0091", "N", 0);
  member("AUS", "0090");
  groupingsChanged();
  struct Case {
    const char* selector;
    rt::Day from, to;
    const char* grouping;
    double days;
  } cases[] = {
      {"", jun(1), jun(30), "", 4.0},        // every code: 2 + 0.5 + 1.5
      {"EN", jun(1), jun(30), "", 3.5},      // 2 + 1.5
      {" en , lr ", jun(1), jun(30), "", 4.0},  // a list, trimmed, any case
      {"LR", jun(1), jun(30), "", 0.5},
      {"", jun(11), jun(21), "", 2.5},       // the 11th, the 12th's half, the 20th and 21st halves
      {"", jun(1), jun(30), "AUS", 3.5},     // only types whose concept is in the grouping
      {"", jun(13), jun(19), "", 0.0},       // no absence on those days
      {"", jun(30), jun(1), "", 0.0},        // an empty window
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.selector) + " " + c.grouping);
    EXPECT_DOUBLE_EQ(O_REVAPE(c.selector, c.from, c.to, c.grouping, 0), c.days);
  }
  clearTrace();
  EXPECT_DOUBLE_EQ(O_REVAPE("", jun(1), jun(30), "", 1), 4.0);
  EXPECT_EQ(traceRows(), (std::vector<std::string>{
                             " O_REVAPE E1 DEL 01/06/2024 AL 30/06/2024 DIAS EN 3.5 LR 0.5"}));
}

TEST_F(VeksAbsences, WithoutItsOwnDailyHoursAnAbsenceTakesThePayrollsDayTimesTheFactor) {
  // 10 h from 5 June, no daily hours on the row. TNM: 8 h a day, 15 days a period.
  absence({"E1", "EN", jun(5), 10, 0});
  TNM.clear();
  TNM.HRS_DIA = 8;
  TNM.DIAS_P = 15;
  struct Case {
    const char* jornada;
    double hoursOfPeriod;  // EMP:N_HRS_P
    double on5, on6, on7;
    const char* why;
  };
  std::vector<Case> cases{
      // Full time: hd = 8 x 1 -> 8 on the 5th, 2 on the 6th.
      {"C", 0, 8, 2, 0, "full time"},
      // Part time: factor 60 / (8 x 15) = 0.5 -> hd 4: 4, 4, 2.
      {"P", 60, 4, 4, 2, "part time"},
      // Part time without hours of the period: factor 1, as full time.
      {"p", 0, 8, 2, 0, "part time without hours"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EMP.clear();
    EMP.JORNADA = c.jornada;
    EMP.N_HRS_P = c.hoursOfPeriod;
    EXPECT_DOUBLE_EQ(O_RSTAUS("E1", jun(5), jun(5)), c.on5);
    EXPECT_DOUBLE_EQ(O_RSTAUS("E1", jun(6), jun(6)), c.on6);
    EXPECT_DOUBLE_EQ(O_RSTAUS("E1", jun(7), jun(7)), c.on7);
    EXPECT_DOUBLE_EQ(O_RSTAUS("E1", jun(1), jun(30)), 10);
  }
}

TEST_F(VeksAbsences, OutsideTheDayTableTheNonWorkingDaysGiveTheTypeAndTheDnhBufferStays) {
  // The day table ends on 10 July. DNH of class "01" lists 15 July as a holiday; 16 July is not
  // listed, so it is an ordinary day of the system's type "H"; so is 14 July.
  GLO.TABD_CLASE = "01";
  VSY.CLASE_DIA = "H";
  DNH.clear();
  DNH.CLASE = "01";
  DNH.F_NOHABIL = jul(15);
  DNH.CLASE_DIA = "F";
  DNH.IND_FEST = "S";
  ASSERT_EQ(DNH.add(), data::kNoError);
  // The procedure's buffer, as O_TOMTIP would have left it on another day.
  DNH.clear();
  DNH.CLASE = "01";
  DNH.F_NOHABIL = jun(3);
  DNH.CLASE_DIA = "F";
  absence({"E1", "EN", jul(14), 24, 0, jul(16)});  // evenly 8 h on the 14th, 15th and 16th
  incapacity("E1", jul(14), jul(16));
  EXPECT_DOUBLE_EQ(O_RSTAUS("E1", jul(14), jul(16), "F"), 8);
  EXPECT_DOUBLE_EQ(O_RSTAUS("E1", jul(14), jul(16), "H"), 16);
  EXPECT_DOUBLE_EQ(O_RSTINC("E1", jul(1), jul(31), "f"), 1);
  EXPECT_EQ(DNH.F_NOHABIL, jun(3));
  EXPECT_EQ(DNH.CLASE_DIA.str(), "F");
  EXPECT_EQ(DNH.IND_FEST.str(), "");
}

TEST_F(VeksAbsences, VacationDaysByState) {
  // One spell: leaves on 10 June, back on 17 June -> vacation days 10..16 (16 is a Sunday).
  struct Case {
    std::uint8_t state;
    rt::Day from, to;
    const char* dayClass;
    int days;
  };
  std::vector<Case> cases{
      {1, jun(1), jun(30), "", 7},   // 10..16
      {2, jun(1), jun(12), "", 3},   // 10, 11, 12
      {3, jun(14), jun(30), "", 3},  // 14, 15, 16
      {4, jun(1), jun(30), "D", 1},  // the Sunday 16th
      {5, jun(1), jun(30), "h", 6},  // 10..15
      {7, jun(17), jun(30), "", 0},  // the return day is a working day
      {7, jun(12), jun(10), "", 0},  // from after to
      {0, jun(1), jun(30), "", 0},   // no vacation activity
      {6, jun(1), jun(30), "", 0},   // not a state of a spell
      {9, jun(1), jun(30), "", 0},   // several spells but no queue given
  };
  GLO.F_SAL_R = jun(10);
  GLO.F_REG_R = jun(17);
  for (const Case& c : cases) {
    SCOPED_TRACE("state " + std::to_string(c.state) + " " + std::to_string(c.from) + ".." +
                 std::to_string(c.to) + " " + c.dayClass);
    GLO.W_VAC = c.state;
    EXPECT_EQ(O_RSTVAC("E1", c.from, c.to, c.dayClass), c.days);
  }
  // Dates that do not form a spell give nothing.
  GLO.W_VAC = 1;
  GLO.F_REG_R = jun(10);
  EXPECT_EQ(O_RSTVAC("E1", jun(1), jun(30)), 0);
  // A year away: 366 days of 2024 saturate at 255.
  GLO.F_SAL_R = rt::date(1, 1, 2024);
  GLO.F_REG_R = rt::date(1, 1, 2025);
  EXPECT_EQ(O_RSTVAC("E1", rt::date(1, 1, 2024), rt::date(12, 31, 2024)), 255);
}

TEST_F(VeksAbsences, VacationDaysOfSeveralSpellsAreTheirUnion) {
  GLOQVAC_Queue spells;
  auto spell = [&](rt::Day leave, rt::Day back) {
    spells.clearBuffer();
    spells.RECORD.F_SAL_R = leave;
    spells.RECORD.F_REG_R = back;
    spells.W_VAC = 5;
    spells.add();
  };
  spell(jun(3), jun(6));    // 3, 4, 5
  spell(jun(5), jun(10));   // 5..9, the 5th shared
  spell(jun(20), jun(20));  // no time spell
  // State 9: the globals (first leave, last return) are not read.
  GLO.W_VAC = 9;
  GLO.F_SAL_R = jun(3);
  GLO.F_REG_R = jun(25);
  EXPECT_EQ(O_RSTVAC("E1", jun(1), jun(30), "", &spells), 7);   // 3..9
  EXPECT_EQ(O_RSTVAC("E1", jun(1), jun(30), "H", &spells), 5);  // less the holiday 3rd, Sunday 9th
  EXPECT_EQ(O_RSTVAC("E1", jun(6), jun(30), "", &spells), 4);   // 6..9
  // A caller that passes no queue is answered from the run's spells queue.
  EXPECT_EQ(O_RSTVAC("E1", jun(1), jun(30)), 0);  // none in force
  setSpellsQueue(&spells);
  EXPECT_EQ(O_RSTVAC("E1", jun(1), jun(30)), 7);
  setSpellsQueue(nullptr);
  // A walked spell: the caller loaded it into the globals with its own state; the queue is not read.
  GLO.W_VAC = 5;
  EXPECT_EQ(O_RSTVAC("E1", jun(1), jun(30), "", &spells), 22);  // 3..24
}

class VeksRestba : public VeksAbsences {
 protected:
  void SetUp() override {
    VeksAbsences::SetUp();
    test::setRunIdentity("01", "01", "2024", "06", "01");
    GLO.F_INICIAL = jun(1);
    GLO.F_FINAL = jun(30);
    EMP.clear();
    EMP.EMPLEADO = "E1";
    member("RB", "0100");
    CAD.clear();  // 0200 subtracts half its hours
    CAD.AGRUPACION = "RB";
    CAD.CONCEPTO = "0200";
    CAD.SIGNO = "-";
    CAD.PORCENT = 50;
    ASSERT_EQ(CAD.add(), data::kNoError);
  }
  void TearDown() override {
    GLO.TIPO_NOM = GLO.CLASE_NOM = GLO.ANO = "";
    GLO.MES = GLO.PRD = "";
    VeksAbsences::TearDown();
  }
  struct Novelty {
    const char* conceptCode;
    double hours;
    rt::Day liquidated;
    const char* operation;
    const char* month = "06";
  };
  // The same novelties for the current employee E1 (GLO:TAB_N) and for E2 (NVN).
  void novelties(const std::vector<Novelty>& rows) {
    for (const Novelty& n : rows) {
      if (std::string(n.month) == "06" && std::string(n.operation) != "5") {
        GLO.TAB_N.clearBuffer();
        GLO.TAB_N.CONCEPTO = n.conceptCode;
        GLO.TAB_N.HORAS = n.hours;
        GLO.TAB_N.F_P_LIQ = n.liquidated;
        GLO.TAB_N.OPERACION = n.operation;
        GLO.TAB_N.add();
      }
      NVN.clear();
      NVN.TIPO_NOM = "01";
      NVN.CLASE_NOM = "01";
      NVN.ANO = "2024";
      NVN.MES = n.month;
      NVN.PERIODO = "01";
      NVN.EMPLEADO = "E2";
      NVN.CONCEPTO = n.conceptCode;
      NVN.HORAS = n.hours;
      NVN.F_P_LIQ = n.liquidated;
      NVN.OPERACION = n.operation;
      ASSERT_EQ(NVN.add(), data::kNoError);
    }
  }
};

TEST_F(VeksRestba, NoveltyHoursOfTheGroupingAroundASalaryChange) {
  novelties({
      {"0100", 8, jun(5), ""},      // before the change: +8
      {"0100", 4, jun(16), " "},    // on the change day: +4 from the change
      {"0200", 6, jun(20), ""},     // from the change: 6 x -50% = -3
      {"0100", 10, jun(10), "2"},   // an operation: not counted
      {"0100", 9, jun(11), "5"},    // operation 5: not counted (not even read from NVN)
      {"0300", 7, jun(10), ""},     // not a member
      {"0100", 5, jul(1), ""},      // liquidated after the period
      {"0100", 11, jun(12), "", "05"},  // another month of the payroll (NVN only)
  });
  struct Case {
    rt::Day change;
    std::uint8_t kind;
    double hours;
  };
  std::vector<Case> cases{
      {jun(16), 1, 9},  // 8 + 4 - 3
      {jun(16), 3, 8},  // 1..15: 8
      {jun(16), 5, 1},  // 16..30: 4 - 3
      {jun(16), 7, 9},  // any other kind: the whole period
      {0, 1, 9},
      {0, 3, 9},        // no change: before it is the whole period
      {0, 5, 0},        // ... and nothing comes after it
  };
  for (const char* employee : {"E1", "e2 "}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(employee) + " change " + std::to_string(c.change) + " kind " +
                   std::to_string(c.kind));
      GLO.W_F_CAMBIO = c.change;
      EXPECT_DOUBLE_EQ(O_RESTBA("RB", employee, c.kind), c.hours);
    }
  }
  GLO.W_F_CAMBIO = 0;
  EXPECT_DOUBLE_EQ(O_RESTBA("", "E1", 1), 0);    // blank grouping
  EXPECT_DOUBLE_EQ(O_RESTBA("ZZ", "E1", 1), 0);  // grouping without members
  EXPECT_DOUBLE_EQ(O_RESTBA("RB", "E3", 1), 0);  // an employee without novelties
}

TEST_F(VeksRestba, UnreadableNoveltiesAreTracedAndGiveNothing) {
  novelties({{"0100", 8, jun(5), ""}});
  std::string error;
  ASSERT_TRUE(data::connection()->exec("DROP TABLE NVN", error)) << error;
  EXPECT_DOUBLE_EQ(O_RESTBA("RB", "E2", 1), 0);
  EXPECT_DOUBLE_EQ(O_RESTBA("RB", "E1", 1), 8);  // the current employee's novelties are loaded
  auto rows = traceRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].rfind(" O_RESTBA ERROR LEYENDO NVN ", 0), 0u) << rows[0];
}

TEST_F(VeksAbsences, IncapacitatedEmployeesList) {
  GLO.F_INICIAL = jun(1);
  GLO.F_FINAL = jun(30);
  incapacity("E1", may(28), jul(2));  // the whole period
  incapacity("E2", jun(1), jun(15));  // two incapacities one after the other: no single one
  incapacity("E2", jun(16), jun(30)); //   covers the period
  incapacity("E3", jun(2), jun(30));  // misses the first day
  struct Case {
    const char* setting;  // stored value of "Liq:RestInc"; nullptr: not stored (default "N")
    const char* list;
    const char* employee;
    const char* result;
    bool message;
  };
  std::vector<Case> cases{
      {"S", "RI", "E1", "1", false},   {" s", "ri ", "E1", "1", false},
      {"S", "RI", "E2", "0", false},   {"S", "RI", "E3", "0", false},
      {"M", "RI", "E1", "0", true},    {"M", "RI", "E3", "0", false},
      {"N", "RI", "E1", "0", false},   {nullptr, "RI", "E1", "0", false},
      {"S", "XX", "E1", "0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.setting ? c.setting : "(none)") + " " + c.list + " " + c.employee);
    std::string error;
    ASSERT_TRUE(data::connection()->exec("DELETE FROM VSV; DELETE FROM MSJ", error)) << error;
    if (c.setting != nullptr) {
      VSV.clear();
      VSV.CLAVE = "Liq:RestInc";
      VSV.TIPO = "Alfanumerica";
      VSV.VALOR = c.setting;
      ASSERT_EQ(VSV.add(), data::kNoError);
    }
    invalidateRunCaches();
    clearTrace();
    EMP.clear();
    EMP.EMPLEADO = c.employee;
    EXPECT_EQ(O_LISTARST(c.list, "DOC", c.employee, "Liq:RestInc", 0,
                         "Restriccion de Incapacitados N-N,S-S,M-Msj", "Alfanumerica", "N"),
              c.result);
    static thread_local MSJ_Table reader;
    ASSERT_EQ(reader.sql("SELECT * FROM MSJ"), data::kNoError);
    if (c.message) {
      ASSERT_EQ(reader.next(), data::kNoError);
      EXPECT_EQ(reader.TEXTO.str(), "Empleado incapacitado todo el periodo");
      auto rows = traceRows();
      EXPECT_NE(std::find(rows.begin(), rows.end(),
                          std::string(" MENSAJE E1 Empleado incapacitado todo el periodo")),
                rows.end());
    }
    EXPECT_EQ(reader.next(), data::kNoCurrentRecord);
  }
}

}  // namespace
}  // namespace tobra::veks
