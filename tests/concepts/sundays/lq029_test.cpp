// LQ029: the rest days of one day type paid by days, at the hourly salary of the concept's
// groupings (1,200,000 of 0001 over its 240 hours in the run: 5,000 an hour), 8 hours a day.
#include <cmath>
#include <functional>

#include "concepts/sundays/lq029/lq029.h"
#include "concepts/sundays/rest_days_fixture.h"

namespace tobra::concepts {
namespace {

using test::june;
using Mv = test::WantedMovement;
using V = test::RestVar;

class Lq029 : public test::RestDaysTest {
 protected:
  void SetUp() override {
    RestDaysTest::SetUp();
    GLO.TAB_C.Pol_Period = "LQ029";
  }

  // The salary groupings of the concept: AC (value) and BA (hours), both of 0001.
  void salaryGroupings() {
    member("AC", "0001");
    member("BA", "0001");
    liquidated("0001", 240, 1200000);
    vars({{"Agrup_Cpt_AC", "AC", "Ag"}, {"Agrup_Cpt_BA", "BA", "Ag"}});
  }
};

// The day count of the type, its losses and its value; one case a row, a fresh database each.
TEST_F(Lq029, DaysOfTheTypeLessTheirLosses) {
  struct Case {
    const char* name;
    std::vector<V> vars;
    std::function<void()> setup;
    std::vector<Mv> want;
    bool groupings = true;
  };
  const std::vector<Case> cases{
      // Sundays 7, 14, 21, 28: 4 x 8 h = 32 h x 5,000 = 160,000.
      {"four Sundays, nothing lost", {}, {}, {{"0020", 32, 160000}}},
      // An unjustified absence on Wednesday 10 loses the Sunday: 3 x 8 = 24 h, 120,000.
      {"one Sunday lost", {}, [] { absence("SN", june(10)); }, {{"0020", 24, 120000}}},
      // Two unjustified absences: one Sunday lost through the walk, the same 24 h.
      {"two Sundays lost count once", {},
       [] {
         absence("SN", june(10));
         absence("SN", june(17));
       },
       {{"0020", 24, 120000}}},
      // A permission of 8 h on Sunday 21: 8 / 8 = 1 day of absence; the Sunday is not lost.
      {"an absence on a Sunday", {}, [] { absence("AU", june(21)); }, {{"0020", 24, 120000}}},
      // An incapacity from the 20th to the 22nd takes Sunday 21.
      {"an incapacity over a Sunday", {}, [] { incapacity(june(20), june(22)); },
       {{"0020", 24, 120000}}},
      // Without groupings the hourly salary is 0 and nothing is posted, unless "Pm2Ps1" "B"
      // makes the current 5,000 a floor.
      {"no groupings", {}, {}, {}, false},
      {"no groupings, the current hourly salary a floor", {{"Pm2Ps1", "B"}}, {},
       {{"0020", 32, 160000}}, false},
      // The gate is asked with slot 0, which liquidates in every period: "RestVac" is moot.
      {"the period gate of slot 0", {{"RestVac", "E"}}, {}, {{"0020", 32, 160000}}},
      // The holiday path: 15 and 29 June; a permission on the 15th takes one.
      {"holidays", {{"Pm2Ps2", "F"}}, {}, {{"0020", 16, 80000}}},
      {"a holiday lost", {{"Pm2Ps2", "F"}}, [] { absence("AU", june(15)); },
       {{"0020", 8, 40000}}},
      // A leave on 3 July, after the period, under "ModRep" "V": the handling code becomes "C"
      // and the days are counted though "Pm2Ps3" "F" never counts them.
      {"ModRep V with a leave after the period", {{"Pm2Ps3", "F"}, {"ModRep", "V"}},
       [] { onVacation(2, rt::date(7, 3, 2026), rt::date(7, 20, 2026)); },
       {{"0020", 32, 160000}}},
      {"Pm2Ps3 F counts nothing", {{"Pm2Ps3", "F"}}, {}, {}},
      // Away the whole period: nothing.
      {"on vacation the whole period", {}, [] { onVacation(1, june(1), rt::date(7, 1, 2026)); },
       {}},
      {"leaving on the first day, back after the end", {},
       [] { onVacation(2, june(1), rt::date(7, 1, 2026)); }, {}},
      {"back after the end", {}, [] { onVacation(3, june(1), rt::date(7, 2, 2026)); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    GLO.TAB_C.Pol_Period = "LQ029";
    bool type = false;
    for (const V& v : c.vars) type = type || v.name == "Pm2Ps2";
    if (!type) vars({{"Pm2Ps2", "D"}});
    if (c.groupings) salaryGroupings();
    vars(c.vars);
    if (c.setup) c.setup();
    LQ029();
    test::expectMovements(c.want);
    double hours = 0;
    for (const Mv& m : c.want) hours += m.horas;
    EXPECT_DOUBLE_EQ(GLO.HORAS_DFS, hours);
  }
}

// Values reported for the concept (0020) and carried in, under each handling code ("Pm2Ps3").
TEST_F(Lq029, ReportedValuesByHandlingCode) {
  struct Case {
    const char* name;
    std::vector<V> vars;
    std::vector<Novelty> reported;
    std::vector<Mv> want;
  };
  const std::vector<Case> cases{
      // Blank is "C": the reported 50,000 and 8 h alone.
      {"blank, a value reported", {}, {{"0020", 8, 50000}}, {{"0020", 8, 50000}}},
      {"C, a value reported", {{"Pm2Ps3", "C"}}, {{"0020", 8, 50000}}, {{"0020", 8, 50000}}},
      {"R, a value reported", {{"Pm2Ps3", "R"}}, {{"0020", 8, 50000}}, {{"0020", 8, 50000}}},
      // "N" counts when no value was reported: 4 reported hours exceed the 0 hours lost and are
      // paid net of them, 4 x 5,000, instead of the days.
      {"N, hours reported", {{"Pm2Ps3", "N"}}, {{"0020", 4, 0}}, {{"0020", 4, 20000}}},
      // "S" and "F" value hours reported without a value at the hourly salary.
      {"S, hours reported", {{"Pm2Ps3", "S"}}, {{"0020", 4, 0}}, {{"0020", 4, 20000}}},
      {"F, hours reported", {{"Pm2Ps3", "F"}}, {{"0020", 4, 0}}, {{"0020", 4, 20000}}},
      {"an unknown code values nothing", {{"Pm2Ps3", "X"}}, {{"0020", 4, 0}}, {}},
      // "LiqDef" "D": nothing without reported values; with them, they stand.
      {"LiqDef D, nothing reported", {{"LiqDef", "D"}}, {}, {}},
      {"LiqDef D, a value reported", {{"LiqDef", "D"}}, {{"0020", 8, 50000}},
       {{"0020", 8, 50000}}},
      // A report of neither value nor hours ends the concept.
      {"an empty report", {}, {{"0020", 0, 0}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    GLO.TAB_C.Pol_Period = "LQ029";
    vars({{"Pm2Ps2", "D"}});
    salaryGroupings();
    vars(c.vars);
    novelties(c.reported);
    LQ029();
    test::expectMovements(c.want);
  }
  // A value carried in (operation "2": 30,000 and 6 h) is no report: under "LiqDef" "D" nothing
  // is posted. Without it the days are counted and the 6 carried-in hours, above the 0 hours
  // lost, are valued on top of the carried value: 30,000 + 6 x 5,000.
  for (bool liqDef : {true, false}) {
    SCOPED_TRACE(liqDef ? "LiqDef D, a value carried in" : "a value carried in");
    startOver();
    vars({{"Pm2Ps2", "D"}});
    if (liqDef) vars({{"LiqDef", "D"}});
    salaryGroupings();
    novelties({{"0020", 6, 30000, "2"}});
    LQ029();
    test::expectMovements(liqDef ? std::vector<Mv>{} : std::vector<Mv>{{"0020", 6, 60000}});
  }
}

// Reported hours are paid net of the hours lost (vacation, incapacity, absence, day 31) when
// they exceed them; the day counts are reduced only by the subtractions of the count.
TEST_F(Lq029, ReportedHoursNetOfTheHoursLost) {
  struct Case {
    const char* name;
    std::vector<V> vars;
    std::function<void()> setup;
    Mv want;
  };
  const std::vector<Case> cases{
      // May 2026: 31 days, Sunday 31. "Resta31" "S": day 31 of the type is one day lost,
      // 40 - 8 = 32 h, 160,000.
      {"day 31 lost", {{"Resta31", "S", "Ag"}},
       [] { period(rt::date(5, 1, 2026), rt::date(5, 31, 2026)); }, {"0020", 32, 160000}},
      {"day 31 kept", {}, [] { period(rt::date(5, 1, 2026), rt::date(5, 31, 2026)); },
       {"0020", 40, 200000}},
      // Three spells, each over one Sunday (7, 14, 28): 3 vacation days, 40 - 24 = 16 h.
      {"vacation days of three spells", {},
       [] {
         spells({{3, rt::date(5, 30, 2026), june(8)},
                 {2, june(13), june(15)},
                 {2, june(27), rt::date(7, 6, 2026)}});
       },
       {"0020", 16, 80000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    GLO.TAB_C.Pol_Period = "LQ029";
    vars({{"Pm2Ps2", "D"}, {"Pm2Ps3", "N"}});
    salaryGroupings();
    vars(c.vars);
    c.setup();
    novelties({{"0020", 40, 0}});
    LQ029();
    test::expectMovements({c.want});
  }
  // The spells were walked one by one: the state is the employee's 9 again and the dates are the
  // last spell's.
  EXPECT_EQ(GLO.W_VAC, 9);
  EXPECT_EQ(GLO.F_SAL_R, june(27));
  EXPECT_EQ(GLO.F_REG_R, rt::date(7, 6, 2026));
}

// Three spells exclude the concept only when each of them keeps the employee away.
TEST_F(Lq029, SpellsExcludeOnlyWhenEveryOneKeepsTheEmployeeAway) {
  for (bool allAway : {true, false}) {
    SCOPED_TRACE(allAway ? "every spell away" : "one spell in the period");
    startOver();
    vars({{"Pm2Ps2", "D"}});
    salaryGroupings();
    spells({{1, rt::date(5, 20, 2026), rt::date(7, 10, 2026)},
            {1, rt::date(5, 25, 2026), rt::date(7, 10, 2026)},
            {allAway ? std::uint8_t{1} : std::uint8_t{2}, june(10), june(12)}});
    LQ029();
    test::expectMovements(allAway ? std::vector<Mv>{} : std::vector<Mv>{{"0020", 32, 160000}});
    EXPECT_EQ(GLO.W_VAC, 9);
  }
}

// "DiasVac" "S" with a leave after the period: the days of the type between the period end and
// the leave are added. 1-15 August 2026: Sundays 2 and 9; Sunday 16 is the day after the end.
TEST_F(Lq029, DaysBeforeALateLeave) {
  struct Case {
    rt::Day leave;
    Mv want;
  };
  const std::vector<Case> cases{
      {rt::date(8, 17, 2026), {"0020", 24, 120000}},  // 2 + Sunday 16
      {rt::date(8, 16, 2026), {"0020", 16, 80000}},   // no day in between
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(rt::dayText(c.leave));
    startOver();
    period(rt::date(8, 1, 2026), rt::date(8, 15, 2026));
    vars({{"Pm2Ps2", "D"}, {"DiasVac", "S"}});
    salaryGroupings();
    onVacation(2, c.leave, rt::date(9, 1, 2026));
    LQ029();
    test::expectMovements({c.want});
  }
}

// With no day left, a zero-value row of one day's hours under "Campo_1" when "Pm2Ps4" allows it
// and no incapacity took the days; nothing under the concept. 1-7 June: Sunday 7.
TEST_F(Lq029, OneDayUnderCampo1WhenNoDayIsLeft) {
  struct Case {
    const char* name;
    std::vector<V> vars;
    std::function<void()> setup;
    std::vector<Mv> want;
  };
  const std::vector<Case> cases{
      {"Pm2Ps4 S", {{"Pm2Ps4", "S"}}, [] { absence("SN", june(3)); }, {{"0021", 8, 0}}},
      {"Pm2Ps4 blank", {}, [] { absence("SN", june(3)); }, {}},
      {"the day taken by an incapacity", {{"Pm2Ps4", "S"}},
       [] { incapacity(june(7), june(7)); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    GLO.TAB_C.Pol_Period = "LQ029";
    period(june(1), june(7));
    vars({{"Pm2Ps2", "D"}, {"Campo_1", "0021"}});
    salaryGroupings();
    vars(c.vars);
    c.setup();
    LQ029();
    test::expectMovements(c.want);
    EXPECT_EQ(rt::trim(GLO.TAB_C.Concepto.raw()), "0020");
    EXPECT_DOUBLE_EQ(GLO.HORAS_DFS, 0);
  }
}

// The accumulated-hours path ("Pm2Ps4" "T"), an incapacity over Sunday 21.
TEST_F(Lq029, LossesFromAccumulatedHours) {
  // Without "Agrup_Cpt_AH": the row that says so, and no loss is worked out (the incapacity is
  // not read): the 4 Sundays are paid.
  vars({{"Pm2Ps2", "D"}, {"Pm2Ps4", "T"}});
  salaryGroupings();
  incapacity(june(20), june(22));
  LQ029();
  test::expectMovements({{"0020", 32, 160000}});
  EXPECT_EQ(traced("Falta agrupacion Base Acumulada Horas"), 1);

  // 120 accumulated hours (0002): expected (30 - 4 - 4 Sundays) x 8 = 176 h;
  // copy = (176 - 120) / 176 x 4 + 1 = 2.272727; the hours lose (4 - 2.272727) x 8 = 13.818182;
  // 3 days are paid: 120,000 with 24 - 13.818182 = 10.181818 h.
  startOver();
  vars({{"Pm2Ps2", "D"}, {"Pm2Ps4", "T"}, {"Agrup_Cpt_AH", "AH", "Ag"}});
  salaryGroupings();
  member("AH", "0002");
  liquidated("0002", 120, 0);
  incapacity(june(20), june(22));
  LQ029();
  const double copy = (176.0 - 120) / 176 * 4 + 1;
  test::expectMovements({{"0020", 24 - (4 - copy) * 8, 120000}}, 1e-6);

  // 8 days a period leave no expected hours: nothing is taken from them, with a row.
  startOver();
  TNM.DIAS_P = 8;
  vars({{"Pm2Ps2", "D"}, {"Pm2Ps4", "T"}, {"Agrup_Cpt_AH", "AH", "Ag"}});
  salaryGroupings();
  member("AH", "0002");
  liquidated("0002", 120, 0);
  incapacity(june(20), june(22));
  LQ029();
  test::expectMovements({{"0020", 24, 120000}});
  EXPECT_EQ(traced("HORAS ESPERADAS DEL PERIODO EN 0"), 1);
}

// A working day of no hours divides nothing: no day is lost, a row says so, nothing is posted
// (the days are worth 0 hours) and no register holds a NaN.
TEST_F(Lq029, ADayOfNoHoursLosesNothing) {
  TNM.HRS_DIA = 0;
  vars({{"Pm2Ps2", "D"}});
  salaryGroupings();
  absence("AU", june(21));
  LQ029();
  test::expectMovements({});
  EXPECT_EQ(traced("HORAS DEL DIA EN 0"), 1);
  EXPECT_TRUE(std::isfinite(GLO.W_VLR_LIQ));
  EXPECT_TRUE(std::isfinite(GLO.W_HRS_LIQ));
}

// February: the count ends at the run's own end GLO:FFINTEM (28 February: Sundays 1, 8, 15, 22)
// although the period reaches Sunday 1 March, and GLO:F_FINAL is as it was afterwards.
TEST_F(Lq029, FebruaryCountsToTheRunsEnd) {
  period(rt::date(2, 1, 2026), rt::date(3, 2, 2026));
  MOD.FFINTEM = rt::date(2, 28, 2026);
  vars({{"Pm2Ps2", "D"}});
  salaryGroupings();
  LQ029();
  test::expectMovements({{"0020", 32, 160000}});
  EXPECT_EQ(GLO.F_FINAL, rt::date(3, 2, 2026));
}

// A read that fails during the liquidation posts nothing for the concept, with one row.
TEST_F(Lq029, NothingPostedFromAFailedRead) {
  vars({{"Pm2Ps2", "D"}});
  salaryGroupings();
  test::exec("DROP TABLE APE");
  LQ029();
  test::expectMovements({});
  EXPECT_EQ(traced(" LQ029 No Liquidado por ERROR DE LECTURA Para E1 Concepto 0020"), 1);
  EXPECT_DOUBLE_EQ(GLO.HORAS_DFS, 0);
}

}  // namespace
}  // namespace tobra::concepts
