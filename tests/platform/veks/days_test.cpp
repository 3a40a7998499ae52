// Day types: the type of one date (and the DNH buffer it leaves) and counts of typed days.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/globals.h"
#include "platform/data/tables/days.h"
#include "platform/data/tables/payroll.h"
#include "platform/veks/days.h"
#include "platform/veks/settings.h"
#include "support/db_fixture.h"

namespace tobra::veks {
namespace {

using rt::date;

// Day table of class "01" for 1 February .. 30 April 2024: ordinary days "H", Sundays "D";
// 24 March (Palm Sunday) "D" flagged holiday, 25 March a holiday "F" flagged "S", 28 March typed
// ordinary "H" but flagged holiday "S". 1 March 2024 is a Friday: the Sundays of March are the
// 3rd, 10th, 17th, 24th and 31st.
class VeksDays : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    VSY.clear();
    VSY.CLASE_DIA = "H";
    GLO.TAB_D.free();
    GLO.TABD_CLASE = "01";
    for (rt::Day d = date(2, 1, 2024); d <= date(4, 30, 2024); ++d) {
      GLO.TAB_D.clearBuffer();
      GLO.TAB_D.FchDia = d;
      GLO.TAB_D.TipDia = rt::weekday(d) == 0 ? "D" : "H";
      if (d == date(3, 24, 2024)) GLO.TAB_D.IND_FEST = "S";
      if (d == date(3, 25, 2024)) {
        GLO.TAB_D.TipDia = "F";
        GLO.TAB_D.IND_FEST = "S";
      }
      if (d == date(3, 28, 2024)) GLO.TAB_D.IND_FEST = "S";
      GLO.TAB_D.add();
    }
    // Outside the table: 1 May is a holiday of class 01; 6 May is one of class 02 only.
    nonWorking("01", date(5, 1, 2024), "F", "S", 4);
    nonWorking("02", date(5, 6, 2024), "F", "S", 0);
  }
  void TearDown() override {
    GLO.TAB_D.free();
    GLO.TABD_CLASE = "";
    VSY.clear();
    DNH.clear();
    invalidateRunCaches();
    test::DbTest::TearDown();
  }
  static void nonWorking(const char* cls, rt::Day d, const char* type, const char* fest,
                         double hours) {
    DNH.clear();
    DNH.CLASE = cls;
    DNH.F_NOHABIL = d;
    DNH.CLASE_DIA = type;
    DNH.IND_FEST = fest;
    DNH.IND_HRSDIA = "S";
    DNH.HORASDIAS = hours;
    ASSERT_EQ(DNH.add(), data::kNoError);
  }
};

TEST_F(VeksDays, DayTypeAndTheBufferItLeaves) {
  struct Case {
    const char* what;
    rt::Day day;
    const char* type;
    // The DNH buffer afterwards.
    const char* cls;
    rt::Day buffered;
    const char* fest;
    const char* hoursFlag;
    double hours;
  };
  const std::vector<Case> cases{
      {"holiday of the table", date(3, 25, 2024), "F", "01", date(3, 25, 2024), "S", "", 0},
      {"ordinary day of the table", date(3, 5, 2024), "H", "01", date(3, 5, 2024), "", "", 0},
      {"Sunday of the table", date(3, 10, 2024), "D", "01", date(3, 10, 2024), "", "", 0},
      // Outside the table, listed in DNH: the buffer is the row itself (its hours included).
      {"DNH row", date(5, 1, 2024), "F", "01", date(5, 1, 2024), "S", "S", 4},
      // Outside, not listed for class 01 (only for 02): the system's day type.
      {"not listed", date(5, 6, 2024), "H", "01", date(5, 6, 2024), "", "", 0},
      {"before the table", date(1, 15, 2024), "H", "01", date(1, 15, 2024), "", "", 0},
      {"no date", 0, "", "", 0, "", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DNH.clear();
    DNH.CLASE = "ZZ";
    DNH.IND_HRSDIA = "X";
    DNH.HORASDIAS = 99;
    EXPECT_EQ(O_TOMTIP(c.day), c.type);
    EXPECT_EQ(DNH.CLASE.str(), c.cls);
    EXPECT_EQ(DNH.F_NOHABIL, c.buffered);
    EXPECT_EQ(DNH.CLASE_DIA.str(), c.type);
    EXPECT_EQ(DNH.IND_FEST.str(), c.fest);
    EXPECT_EQ(DNH.IND_HRSDIA.str(), c.hoursFlag);
    EXPECT_EQ(DNH.HORASDIAS, c.hours);
  }
  // A second read of the same DNH day (now from memory) leaves the same buffer.
  DNH.clear();
  EXPECT_EQ(O_TOMTIP(date(5, 1, 2024)), "F");
  EXPECT_EQ(DNH.HORASDIAS, 4);
  EXPECT_TRUE(traceRows().empty());
}

TEST_F(VeksDays, DayTableWithGapsIsSearchedByDay) {
  GLO.TAB_D.free();
  for (auto [d, t] : {std::pair{date(3, 1, 2024), "H"}, {date(3, 5, 2024), "F"},
                      {date(3, 9, 2024), "D"}}) {
    GLO.TAB_D.clearBuffer();
    GLO.TAB_D.FchDia = d;
    GLO.TAB_D.TipDia = t;
    GLO.TAB_D.add();
  }
  EXPECT_EQ(O_TOMTIP(date(3, 5, 2024)), "F");
  EXPECT_EQ(O_TOMTIP(date(3, 9, 2024)), "D");
  EXPECT_EQ(O_TOMTIP(date(3, 7, 2024)), "H");  // a gap: not in DNH, the system's type
}

TEST_F(VeksDays, CountsDaysOfTheGivenTypesInTheRunPeriod) {
  struct Case {
    rt::Day from, to;
    const char* types;
    std::int32_t days;
  };
  const rt::Day m1 = date(3, 1, 2024), m31 = date(3, 31, 2024);
  const std::vector<Case> cases{
      {m1, m31, "D", 5},        // Sundays 3, 10, 17, 24, 31
      {m1, m31, "F", 3},        // typed F: 25; flagged S: 24, 25, 28 -> {24, 25, 28}
      {m1, m31, "DF", 7},       // 5 Sundays + 25 + 28 (24 counts once)
      {m1, m31, " d f ", 7},    // blanks ignored, any case
      {m1, m31, "H", 25},       // 31 - 5 Sundays - 25 March
      {m1, m31, "HD", 30},      // every day but 25 March
      {m1, m31, "HDF", 31},
      {m1, m31, "X", 0},
      {m1, m31, "", 0},
      {m1, date(3, 15, 2024), "D", 2},  // 3 and 10 March
      {m31, m1, "D", 0},               // empty period
      // Across the end of the table (30 April): 25..30 April H except Sunday 28 April (5),
      // 2..5 May not listed in DNH -> system type H (4); 1 May from DNH is F.
      {date(4, 25, 2024), date(5, 5, 2024), "H", 9},
      {date(4, 25, 2024), date(5, 5, 2024), "F", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.types + "' " + std::to_string(c.from) + ".." +
                 std::to_string(c.to));
    GLO.F_INICIAL = c.from;
    GLO.F_FINAL = c.to;
    EXPECT_EQ(O_DIA_FD(c.types), c.days);
  }
}

TEST_F(VeksDays, CountingLeavesTheDnhBufferAlone) {
  DNH.clear();
  DNH.CLASE = "KEEP";
  GLO.F_INICIAL = date(4, 25, 2024);
  GLO.F_FINAL = date(5, 5, 2024);
  EXPECT_EQ(O_DIA_FD("F"), 1);
  EXPECT_EQ(DNH.CLASE.str(), "KEEP");
}

TEST_F(VeksDays, FailedDnhReadIsTracedAndGivesNoType) {
  std::string error;
  ASSERT_TRUE(data::connection()->exec("DROP TABLE DNH", error)) << error;
  EXPECT_EQ(O_TOMTIP(date(3, 25, 2024)), "F");  // inside the table: no read
  EXPECT_EQ(O_TOMTIP(date(5, 1, 2024)), "");
  EXPECT_EQ(DNH.CLASE_DIA.str(), "");
  auto rows = traceRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].rfind(" O_TOMTIP ERROR LEYENDO DNH ", 0), 0u) << rows[0];
}

}  // namespace
}  // namespace tobra::veks
