// Absences, incapacities and their days: the day spread, day classes, compensated types, the
// loaders' queues against the database, and the failure path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/globals.h"
#include "platform/data/tables/absences.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/groupings.h"
#include "platform/veks/absences.h"
#include "platform/veks/groupings.h"
#include "platform/veks/later_absences.h"
#include "platform/veks/settings.h"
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
  auto rows = traceRows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].rfind(" O_RSTAUS ERROR LEYENDO APE ", 0), 0u) << rows[0];
  EXPECT_EQ(rows[1].rfind(" O_RSTINC ERROR LEYENDO INE ", 0), 0u) << rows[1];
  EXPECT_EQ(rows[2].rfind(" O_CARGARAPE ERROR LEYENDO APE ", 0), 0u) << rows[2];
}

TEST_F(VeksAbsences, LaterOperationsAnswerNothingAndSaySoOncePerRun) {
  EXPECT_DOUBLE_EQ(O_REVAPE("EN", jun(1), jun(30), "", 0), 0);
  EXPECT_DOUBLE_EQ(O_REVAPE("EN", jun(1), jun(30), "", 1), 0);
  EXPECT_EQ(O_BSCAUS(), 0);
  EXPECT_EQ(O_SINDOM("E1", jun(1), jun(7), "H", "N", " "), "");
  EXPECT_DOUBLE_EQ(O_AUSENIBC("E1", jun(1), jun(30), "EPS"), 0);
  std::vector<std::string> expected{" O_REVAPE NO DISPONIBLE", " O_BSCAUS NO DISPONIBLE",
                                    " O_SINDOM NO DISPONIBLE", " O_AUSENIBC NO DISPONIBLE"};
  EXPECT_EQ(traceRows(), expected);
  invalidateRunCaches();  // a new run says it again
  O_BSCAUS();
  EXPECT_EQ(traceRows().back(), " O_BSCAUS NO DISPONIBLE");
  EXPECT_EQ(traceRows().size(), 5u);
}

}  // namespace
}  // namespace tobra::veks
