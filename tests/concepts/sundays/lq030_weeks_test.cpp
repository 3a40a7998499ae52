// LQ030: a Sunday is paid only for a week that was worked. The weeks of the period
// ("ControlSem") or the week before each Sunday ("ControlSemPdS"); the lost Sunday hours go to
// the concept "Grab_Cpt" (0021 here) as hours at value 0.
#include <functional>

#include "concepts/sundays/lq030_fixture.h"

namespace tobra::concepts::lq030_detail {
namespace {

using Mv = test::WantedMovement;

class Lq030Weeks : public Lq030Test {
 protected:
  // The concept's movements and those of the lost Sunday hours.
  static void expectPosted(const std::vector<Mv>& want) {
    test::expectMovements(movementsOf({"0020", "0021"}), want);
  }
};

// The week before each Sunday (Monday to Saturday, the absences taken out) must reach the
// control hours: 48 by default, 6 days of 8 hours.
TEST_F(Lq030Weeks, WeekEndingOnEachSunday) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    std::function<void()> setup;
    std::vector<Mv> want;
  };
  const std::vector<Case> cases{
      {"48 hours keep the Sunday", {}, {}, {{"0020", 8, 40000}}},
      // One day of absence: 40 hours; the Sunday's 8 hours go to 0021 at value 0.
      {"40 hours lose it", {}, [] { absence(june(3), 8); }, {{"0021", 8, 0}}},
      {"TumbarSD N loses nothing", {{"TumbarSD", "N"}}, [] { absence(june(3), 8); },
       {{"0020", 8, 40000}}},
      {"control hours of 40", {{"HorasCtl", "40"}}, [] { absence(june(3), 8); },
       {{"0020", 8, 40000}}},
      // Half a day of absence: 44 hours.
      {"44 hours lose it", {}, [] { absence(june(3), 4); }, {{"0021", 8, 0}}},
      // Hired on Wednesday the 3rd: Monday and Tuesday count as worked only with CtrolIng "N"
      // (4 days worked + 2 = 48 hours; else 32).
      {"hired on the Wednesday, CtrolIng N", {{"CtrolIng", "N"}},
       [] { EMP.F_ANTIGUEDAD = june(3); }, {{"0020", 8, 40000}}},
      {"hired on the Wednesday", {}, [] { EMP.F_ANTIGUEDAD = june(3); }, {{"0021", 8, 0}}},
      // The shorter week: Monday to Friday, 40 hours, below 41.
      {"shorter week", {{"ManejaSemAnt", "S"}, {"DiasHabSemA", "5"}, {"HorasCtl", "41"}}, {},
       {{"0021", 8, 0}}},
      // RestarAll "N": no day is taken out, the week counts as worked.
      {"RestarAll N", {{"RestarAll", "N"}}, [] { absence(june(3), 8); }, {{"0020", 8, 40000}}},
      // TumDomAPE: the Sunday falls on absences of the grouping, or is paid in proportion to the
      // week: 5.5 days of 6 worked, 44 / 48 x 8 = 7.3333 h, 36,666.67.
      {"TumDomAPE without AgrupAPE, ProporSem", {{"TumDomAPE", "S"}, {"ProporSem", "S"}},
       [] { absence(june(3), 4); }, {{"0020", 44.0 / 48 * 8, 44.0 / 48 * 8 * 5000}}},
      {"TumDomAPE without AgrupAPE", {{"TumDomAPE", "S"}}, [] { absence(june(3), 4); },
       {{"0020", 8, 40000}}},
      {"TumDomAPE with an absence of the grouping", {{"TumDomAPE", "S"}, {"AgrupAPE", "GAP"}},
       [] {
         test::exec("INSERT INTO APT (AUSENCIA, CONCEPTO) VALUES ('AU', '0090')");
         member("GAP", "0090");
         absence(june(3), 4);
       },
       {{"0021", 8, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    period(june(1), june(7));
    TNM.DIAS_P = 7;
    vars({{"TiposdeDias", "D"}, {"ControlSemPdS", "S"}, {"DiasLabH", "A"}, {"Grab_Cpt", "0021"}});
    vars(c.vars);
    if (c.setup) c.setup();
    LQ030();
    expectPosted(c.want);
  }
}

// The weeks of the period from its first day: two, four and one for 15, 30 and 7 days. With
// control hours of 100 every week fails; a holiday inside a failed week keeps its hours.
TEST_F(Lq030Weeks, WeeksOfThePeriod) {
  struct Case {
    double daysOfPeriod;
    const char* types;
    std::vector<Mv> want;
  };
  const std::vector<Case> cases{
      {15, "D", {{"0020", 16, 80000}, {"0021", 16, 0}}},  // the 21st and the 28th kept
      {30, "D", {{"0021", 32, 0}}},                       // the fourth week ends on the 28th
      {7, "D", {{"0020", 24, 120000}, {"0021", 8, 0}}},
      {30, "DF", {{"0020", 8, 40000}, {"0021", 32, 0}}},  // the holiday of the 10th kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.daysOfPeriod) + " days, " + c.types);
    startOver();
    period(june(1), june(30));
    TNM.DIAS_P = c.daysOfPeriod;
    vars({{"TiposdeDias", c.types}, {"ControlSem", "S"}, {"HorasCtl", "100"},
          {"DiasLabH", "A"}, {"Grab_Cpt", "0021"}});
    LQ030();
    expectPosted(c.want);
  }
}

// A Sunday that had already lost its hours (an absence on the Sunday itself) adds nothing more
// to the lost hours when its week fails.
TEST_F(Lq030Weeks, DayLostBeforeAFailedWeekCountsOnce) {
  for (bool absentOnSunday : {false, true}) {
    SCOPED_TRACE(absentOnSunday ? "absent on the Sunday" : "present");
    startOver();
    period(june(1), june(7));
    TNM.DIAS_P = 7;
    vars({{"TiposdeDias", "D"}, {"ControlSem", "S"}, {"HorasCtl", "100"}, {"DiasLab", "A"},
          {"Grab_Cpt", "0021"}});
    if (absentOnSunday) absence(june(7), 8);
    Lq030Module m;
    m.run();
    EXPECT_DOUBLE_EQ(m.LOC.HRSNOLIQ, absentOnSunday ? 0 : 8);
    EXPECT_EQ(m.LOC.DOMPER, absentOnSunday ? 1 : 0);
    if (absentOnSunday)
      EXPECT_TRUE(movementsOf({"0020", "0021"}).empty());
    else
      expectPosted({{"0021", 8, 0}});
  }
}

// The lost Sunday hours are posted under Grab_Cpt with entry type "1" even under vacations, and
// the entry is the concept's own again afterwards.
TEST_F(Lq030Weeks, LostHoursPostedAsHoursOnly) {
  period(june(1), june(7));
  TNM.DIAS_P = 7;
  GLO.TAB_C.Tipo = "2";
  GLO.TAB_C.Pol_Restric = "RTXXX";  // names no restriction procedure: it would forbid
  GLO.W_VAC = 2;
  GLO.F_SAL_R = june(20);
  GLO.F_REG_R = rt::date(7, 10, 2026);
  vars({{"TiposdeDias", "D"}, {"ControlSemPdS", "S"}, {"DiasLabH", "A"}, {"Grab_Cpt", "0021"}});
  absence(june(3), 8);
  LQ030();
  expectPosted({{"0021", 8, 0}});
  MLQ_Table reader;
  ASSERT_EQ(reader.sql("SELECT * FROM MLQ WHERE MLQ.CONCEPTO = '0021'"), data::kNoError);
  ASSERT_EQ(reader.next(), data::kNoError);
  EXPECT_EQ(reader.TIPO_C.trim(), "1");
  EXPECT_EQ(GLO.TAB_C.Concepto.trim(), "0020");
  EXPECT_EQ(GLO.TAB_C.Tipo.trim(), "2");
}

}  // namespace
}  // namespace tobra::concepts::lq030_detail
