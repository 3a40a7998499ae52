// LQ011, the methods that value days: net working days at a value per day ("DiasLab" N, "Vlrdia"
// 10000, that is 100 a day), the days of chosen day types, and the rate-table value per day for
// the monthly salary (hourly 50 x 240 = 12,000). The day class "N" takes away no day of a period
// without a day table, so the counts below are calendar days.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/values/lq011/lq011.h"
#include "concepts/values/lq011_fixture.h"
#include "frame/loc_route.h"
#include "platform/data/globals.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/payroll.h"
#include "platform/veks/groupings.h"

namespace tobra::concepts {
namespace {

using rt::date;
using test::exec;
using test::Lq011Var;

class Lq011Days : public test::Lq011Test {
 protected:
  static void spell(std::uint8_t state, rt::Day leave, rt::Day back) {
    frame::GLOQVAC.clearBuffer();
    frame::GLOQVAC.RECORD.F_SAL_R = leave;
    frame::GLOQVAC.RECORD.F_REG_R = back;
    frame::GLOQVAC.W_VAC = state;
    frame::GLOQVAC.add();
  }
  void TearDown() override {
    frame::GLOQVAC.free();
    MOD.TIPOPERIODO = "";
    GLO.BAS_PEN_V = "";
    test::Lq011Test::TearDown();
  }
};

// The net days, each case on its own period (p: from, to; m: the month's first and last day).
//   commercial, 16-31 July: the 31st counts as the 30th, 15 days: 1,500; Julian: 16 days, 1,600;
//     "TipCld" blank takes the payroll's calendar "C": 1,500;
//   1-15 June, "DiasVac" "S", leave on the 10th (state 2) in a period of kind "V": the stretch
//     ends on the 9th and is recounted (the period ends before the 30th): 9 days, 900; without
//     "DiasVac" 1,500; of another kind the leave inside the period narrows nothing: 1,500;
//   a leave after the period's end (state 2, another kind, the pending basic days not paid with
//     the vacation) extends the stretch to the day before it: 1-15 June, leave on 20 June, is not
//     recounted (the period ends before the 30th and the stretch was not shortened): 1,500;
//     16-30 June, leave on 3 July: 16 June - 2 July, 17 days, 1,700;
//   1-15 June, return on the 5th (state 3): 5-15, 11 days: 1,100; with the pending basic days
//     paid with the vacation ("S"): the whole period, 1,500;
//   1-30 July with the month taken to end on the 30th, "Suma31" "S": Julian to the 31st, 31 days,
//     3,100; commercial back to the 30th, 3,000; "Suma31" "s" is not "S": 3,000 (Julian 1-30);
//   commercial 1-28 February 2026: 28 days without the 2 extra days (no recount), 2,800;
//   "BuscaMes" "S" on 1-15 June: the month 1-30 (the first count; the period's end on the 15th
//     asks for no recount): 30 days, 3,000.
TEST_F(Lq011Days, NetDaysAtAValuePerDay) {
  struct Case {
    const char* name;
    rt::Day from, to, monthFrom, monthTo;
    std::vector<Lq011Var> vars;
    std::uint8_t state;
    rt::Day leave, back;
    const char* kind;
    const char* pendingBasic;
    double want;
  };
  const rt::Day j1 = date(6, 1, 2026), j15 = date(6, 15, 2026), j30 = date(6, 30, 2026);
  const rt::Day l1 = date(7, 1, 2026), l16 = date(7, 16, 2026), l30 = date(7, 30, 2026),
                l31 = date(7, 31, 2026);
  const rt::Day f1 = date(2, 1, 2026), f28 = date(2, 28, 2026);
  const std::vector<Case> cases{
      {"commercial 16-31", l16, l31, l1, l31, {{"TipCld", "C"}}, 0, 0, 0, "", "", 1500},
      {"Julian 16-31", l16, l31, l1, l31, {{"TipCld", "J"}}, 0, 0, 0, "", "", 1600},
      {"payroll calendar", l16, l31, l1, l31, {}, 0, 0, 0, "", "", 1500},
      {"leave, kind V", j1, j15, j1, j30, {{"DiasVac", "S"}}, 2, date(6, 10, 2026), date(7, 1, 2026),
       "V", "", 900},
      {"leave, no DiasVac", j1, j15, j1, j30, {}, 2, date(6, 10, 2026), date(7, 1, 2026), "V", "",
       1500},
      {"leave, other kind", j1, j15, j1, j30, {{"DiasVac", "s"}}, 2, date(6, 10, 2026),
       date(7, 1, 2026), "", "", 1500},
      {"leave after the first half", j1, j15, j1, j30, {{"DiasVac", "S"}}, 2, date(6, 20, 2026),
       date(7, 1, 2026), "", "", 1500},
      {"leave after the second half", date(6, 16, 2026), j30, j1, j30, {{"DiasVac", "S"}}, 2,
       date(7, 3, 2026), date(7, 20, 2026), "", "", 1700},
      {"return", j1, j15, j1, j30, {{"DiasVac", "S"}}, 3, date(5, 20, 2026), date(6, 5, 2026), "",
       "", 1100},
      {"return, pending basic", j1, j15, j1, j30, {{"DiasVac", "S"}}, 3, date(5, 20, 2026),
       date(6, 5, 2026), "", "S", 1500},
      {"Suma31 Julian", l1, l30, l1, l30, {{"Suma31", "S"}, {"TipCld", "J"}}, 0, 0, 0, "", "", 3100},
      {"Suma31 commercial", l1, l30, l1, l30, {{"Suma31", "S"}, {"TipCld", "C"}}, 0, 0, 0, "", "",
       3000},
      {"Suma31 lower case", l1, l30, l1, l30, {{"Suma31", "s"}, {"TipCld", "J"}}, 0, 0, 0, "", "",
       3000},
      {"February", f1, f28, f1, f28, {{"TipCld", "C"}}, 0, 0, 0, "", "", 2800},
      {"BuscaMes S", j1, j15, j1, j30, {{"BuscaMes", "S"}}, 0, 0, 0, "", "", 3000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    NOM.CALENDARIO = std::string(c.name) == "payroll calendar" ? "C" : "J";
    period(c.from, c.to, c.monthFrom, c.monthTo);
    vars({{"DiasLab", "N"}, {"Vlrdia", "10000"}});
    vars(c.vars);
    GLO.W_VAC = c.state;
    GLO.F_SAL_R = c.leave;
    GLO.F_REG_R = c.back;
    MOD.TIPOPERIODO = c.kind;
    GLO.BAS_PEN_V = c.pendingBasic;
    LQ011();
    EXPECT_NEAR(postedValue(), c.want, 1e-9);
  }
}

// An employee on vacation the whole period (state 1), with "DiasVac" "S", gets nothing, not even
// the default value of 30,000 computed before; the same with two spells (state 9) of which the
// second is in state 1, and the state is 9 again afterwards. Without "DiasVac" the default value
// and the 15 days are paid: 30,000 + 1,500.
TEST_F(Lq011Days, OnVacationTheWholePeriodEndsWithNothingPosted) {
  struct Case {
    const char* name;
    const char* diasVac;
    bool spells;
    double want;
  };
  const std::vector<Case> cases{
      {"state 1", "S", false, 0},
      {"two spells", "S", true, 0},
      {"no DiasVac", "", false, 31500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars({{"DiasLab", "N"}, {"Vlrdia", "10000"}, {"VlrDef", "S"}});
    if (c.diasVac[0] != '\0') vars({{"DiasVac", c.diasVac}});
    GLO.TAB_C.Valor = 30000;
    if (c.spells) {
      GLO.W_VAC = 9;
      spell(3, date(5, 20, 2026), date(6, 3, 2026));
      spell(1, date(6, 4, 2026), date(7, 1, 2026));
    } else {
      GLO.W_VAC = 1;
      GLO.F_SAL_R = date(5, 25, 2026);
      GLO.F_REG_R = date(7, 1, 2026);
    }
    LQ011();
    EXPECT_NEAR(postedValue(), c.want, 1e-9);
    EXPECT_EQ(GLO.W_VAC, c.spells ? 9 : 1);
  }
}

// The days of the day types "TpDia", valued on what the grouping "AgrupDia" reached in the run,
// in proportion to the other days of the period: 1-30 June, the Sundays (type D) the 7th, 14th,
// 21st and 28th, the other days of type H.
//   grouping 26,000, "TpDia" D: 4 / 26 x 26,000 = 4,000;
//   "TpDia" DH: all 30 days of the types, no other day: nothing;
//   grouping 0: nothing.
TEST_F(Lq011Days, DayTypesValuedOnAGrouping) {
  struct Case {
    const char* name;
    const char* types;
    double grouping;
    double want;
  };
  const std::vector<Case> cases{
      {"Sundays", "D", 26000, 4000},
      {"every day", "DH", 26000, 0},
      {"no grouping value", "D", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    period(date(6, 1, 2026), date(6, 30, 2026), date(6, 1, 2026), date(6, 30, 2026));
    GLO.TABD_CLASE = "01";
    for (rt::Day d = date(5, 25, 2026); d <= date(7, 5, 2026); ++d) {
      GLO.TAB_D.clearBuffer();
      GLO.TAB_D.FchDia = d;
      GLO.TAB_D.TipDia = rt::weekday(d) == 0 ? "D" : "H";
      GLO.TAB_D.add();
    }
    vars({{"TpDia", c.types}, {"AgrupDia", "AGD"}});
    test::groupingMember("AGD", "0001");
    if (c.grouping != 0) test::movementOfTheRun("0001", 0, c.grouping);
    LQ011();
    EXPECT_NEAR(postedValue(), c.want, 1e-9);
  }
}

// The working days at the rate-table value per day: table TV has a row of 1,000 a day for
// monthly salaries up to 100,000 (the employee's is 12,000); table TS only up to 1,000.
//   1-15 June: 15 days x 1,000 = 15,000;
//   commercial 1-28 February 2026: 28 days and the 2 extra days: 30,000, while the net days of
//     the same concept add 28 x 100 without them: 32,800 together;
//   no row for the salary (TS): nothing; "TABLAIMP" blank: nothing.
TEST_F(Lq011Days, RateTableValuePerDay) {
  struct Case {
    const char* name;
    bool february;
    std::vector<Lq011Var> vars;
    double want;
  };
  const std::vector<Case> cases{
      {"June", false, {{"TABLAIMP", "TV"}}, 15000},
      {"February", true, {{"TABLAIMP", "TV"}}, 30000},
      {"February with net days", true,
       {{"TABLAIMP", "TV"}, {"DiasLab", "N"}, {"Vlrdia", "10000"}}, 32800},
      {"no row", false, {{"TABLAIMP", "TS"}, {"Debug", "1"}}, 0},
      {"no table", false, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    exec("INSERT INTO TIM (CLASE_TIMP, LIMITE_INF, LIMITE_SUP, VAR_IMP_01) VALUES"
         " ('TV', 0, 100000, 1000), ('TS', 0, 1000, 1000)");
    if (c.february) {
      period(date(2, 1, 2026), date(2, 28, 2026), date(2, 1, 2026), date(2, 28, 2026));
      vars({{"TipCld", "C"}});
    }
    vars({{"DiasLabTab", "N"}});
    vars(c.vars);
    LQ011();
    EXPECT_NEAR(postedValue(), c.want, 1e-9);
    if (std::string(c.name) == "no row") {
      EXPECT_EQ(tracesWith("No liquidado por Valor de Tabla de Impuestos TS no encontrado Para "
                           "salario 12000"),
                1);
    }
  }
}

}  // namespace
}  // namespace tobra::concepts
