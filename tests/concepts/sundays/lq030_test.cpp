// LQ030, the day-type concept: the days of the configured types, their valuation, the window and
// the gates of the procedure. The calendar and values of the fixture are in lq030_fixture.h.
#include <functional>

#include "concepts/sundays/lq030_fixture.h"

#include "platform/data/tables/agreements.h"
#include "platform/data/tables/settings.h"
#include "platform/runtime/ui.h"

namespace tobra::concepts::lq030_detail {
namespace {

using Mv = test::WantedMovement;

class Lq030Calendar : public Lq030Test {};

// Each listed day is worth one working day of 8 hours at 5,000 an hour: 40,000.
TEST_F(Lq030Calendar, DaysOfTheConfiguredTypes) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    rt::Day from, to;
    std::function<void()> setup;
    std::vector<rt::Day> days;  // listed, in order
    double hours, value;        // posted; no movement when the value is 0
  };
  const std::vector<Case> cases{
      {"two Sundays and a Wednesday holiday", {{"TiposdeDias", "DF"}}, june(1), june(15), {},
       {june(7), june(10), june(14)}, 24, 120000},
      // 8 h x 4,500 on the 7th + 8 h x 5,000 on the 14th.
      {"salary change on the 10th", {{"TiposdeDias", "D"}}, june(1), june(15),
       [] {
         GLO.W_F_CAMBIO = june(10);
         GLO.W_SALH_ANT = 4500;
       },
       {june(7), june(14)}, 16, 76000},
      // FctHora 2000 is 2.0: 8 h x 5,000 for the value, 8 / 2 for the hours.
      {"FctHora 2000", {{"TiposdeDias", "D"}, {"FctHora", "2000"}}, june(1), june(7), {},
       {june(7)}, 4, 40000},
      {"commercial calendar: the 31st is never listed", {{"TiposdeDias", "D"}, {"TipCld", "C"}},
       may(16), may(31), {}, {may(17), may(24)}, 16, 80000},
      {"the calendar kind of the payroll", {{"TiposdeDias", "D"}}, may(16), may(31),
       [] { NOM.CALENDARIO = "C"; }, {may(17), may(24)}, 16, 80000},
      {"variant B lists the 31st",
       {{"TiposdeDias", "D"}, {"TipCld", "C"}, {"ControlSemLab", "B"}}, may(16), may(31), {},
       {may(17), may(24), may(31)}, 24, 120000},
      // The search starts 6 days before the 8th; the 7th was paid as a worked Sunday.
      {"look-back over a Sunday already paid",
       {{"TiposdeDias", "D"}, {"ManejaSemAnt", "A"}, {"AgrDomTrab", "GDT"}}, june(8), june(14),
       [] {
         member("GDT", "0025");
         posted("0025", june(7), 1000, "C0");
       },
       {june(14)}, 8, 40000},
      {"look-back over a Sunday not paid",
       {{"TiposdeDias", "D"}, {"ManejaSemAnt", "A"}, {"AgrDomTrab", "GDT"}}, june(8), june(14),
       [] {
         member("GDT", "0025");
         posted("0025", june(6), 1000, "C0");  // another day
       },
       {june(7), june(14)}, 16, 80000},
      {"cut-off day 25", {{"TiposdeDias", "D"}, {"ManejaFcorte", "S"}}, june(1), june(30), {},
       {june(7), june(14), june(21)}, 24, 120000},
      {"cut-off day 10", {{"TiposdeDias", "D"}, {"ManejaFcorte", "S"}, {"DiaFcorte", "10"}},
       june(1), june(30), {}, {june(7)}, 8, 40000},
      // The 30th ends the window on the 31st only in a month of 31 days.
      {"day 31 of May", {{"TiposdeDias", "D"}, {"CtrolDia31", "S"}}, may(16), may(30), {},
       {may(17), may(24), may(31)}, 24, 120000},
      {"a code listed twice lists its days twice", {{"TiposdeDias", "DD"}}, june(1), june(7), {},
       {june(7), june(7)}, 16, 80000},
      // Hours reported under the substituting grouping replace the whole day, not 2 hours.
      {"a day substituted by 2 reported hours", {{"TiposdeDias", "D"}, {"AgrSustituye", "GS"}},
       june(1), june(15),
       [] {
         member("GS", "0013");
         novelties({{"0013", 2, 0, "C0", june(7)}});
       },
       {june(7), june(14)}, 8, 40000},
      {"method N lists but values nothing", {{"TiposdeDias", "DF"}, {"ControlSemLab", "N"}},
       june(1), june(15), {}, {june(7), june(10), june(14)}, 0, 0},
      {"no day type configured", {}, june(1), june(15), {}, {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars(c.vars);
    period(c.from, c.to);
    if (c.setup) c.setup();
    Lq030Module m;
    m.run();
    EXPECT_EQ(listed(m), c.days);
    if (c.value > 0)
      test::expectMovements(movementsOf({"0020"}), {{"0020", c.hours, c.value}});
    else
      EXPECT_TRUE(movementsOf({"0020"}).empty());
    EXPECT_EQ(GLO.F_INICIAL, c.from);  // the period is put back
    EXPECT_EQ(GLO.F_FINAL, c.to);
  }
}

// A listed day that is not a Sunday is a holiday whatever its calendar flag; a Sunday keeps it.
TEST_F(Lq030Calendar, HolidayFlagOfTheListedDays) {
  dayOff(june(10), "F", "N");
  dayOff(june(14), "F", "N");
  vars({{"TiposdeDias", "F"}});
  Lq030Module m;
  m.run();
  ASSERT_EQ(listed(m), (std::vector<rt::Day>{june(10), june(14)}));
  EXPECT_EQ(m.QDIAS.entries()[0].IND_FEST.raw(), "S");
  EXPECT_EQ(m.QDIAS.entries()[1].IND_FEST.raw(), "N");
  EXPECT_EQ(m.QDIAS.entries()[0].WTIPDIA.raw(), "F");
}

// The listed days are the call's own: a day left in the queue before the listing starts (as an
// earlier employee's would be) is not listed again; the queue lives for one call only.
TEST_F(Lq030Calendar, TheListingStartsFromAnEmptyQueue) {
  dayOff(june(10), "F", "N");
  vars({{"TiposdeDias", "F"}});
  Lq030Module m;
  m.QDIAS.clearBuffer();
  m.QDIAS.FECHA = june(3);
  m.QDIAS.add();
  m.run();
  EXPECT_EQ(listed(m), (std::vector<rt::Day>{june(10)}));
}

// Reported values of the concept take precedence as the mode says.
TEST_F(Lq030Calendar, ReportedValues) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    std::vector<Novelty> reported;
    double hours, value;
  };
  const std::vector<Case> cases{
      // Blank mode: a reported value stands and the days are not counted.
      {"reported value", {{"TiposdeDias", "D"}}, {{"0020", 3, 20000}}, 3, 20000},
      // Hours without a value: valued at 5,000 after the 2 hours of the grouping GRR.
      {"reported hours without a value", {{"TiposdeDias", "D"}, {"AgrRestarRep", "GRR"}},
       {{"0020", 10, 0}}, 8, 40000},
      {"mode C counts only without reports", {{"TiposdeDias", "D"}, {"ManejoRep", "C"}},
       {{"0020", 3, 20000}}, 3, 20000},
      // Mode N counts when nothing of value was reported: the count replaces the reports.
      {"mode N", {{"TiposdeDias", "D"}, {"ManejoRep", "N"}}, {{"0020", 3, 0}}, 16, 80000},
      {"Npag: never counted", {{"TiposdeDias", "D"}, {"Npag", "S"}}, {{"0020", 3, 20000}}, 3,
       20000},
      {"Npag without reports", {{"TiposdeDias", "D"}, {"Npag", "S"}}, {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    member("GRR", "0005");
    liquidated("0005", 2, 10000);
    vars(c.vars);
    novelties(c.reported);
    LQ030();
    if (c.value > 0)
      test::expectMovements({{"0020", c.hours, c.value}});
    else
      EXPECT_TRUE(test::postedMovements().empty());
  }
}

// The hourly salary: the current one, or an average of the run's groupings.
TEST_F(Lq030Calendar, HourlySalary) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    double baseHours, baseValue;
    double value;  // two Sundays of 8 hours
  };
  const std::vector<Case> cases{
      // 288,000 / 48 h = 6,000 an hour.
      {"average", {{"Promedio", "P"}}, 48, 288000, 96000},
      // 192,000 / 48 = 4,000, raised to the current 5,000.
      {"average never below the current", {{"Promedio", "P"}, {"Ajusta_BAS", "S", "Ag"}}, 48,
       192000, 80000},
      {"average below the current without Ajusta_BAS", {{"Promedio", "P"}}, 48, 192000, 64000},
      // 48 base hours are fewer than HrsMin 50: the current hourly salary.
      {"fewer base hours than HrsMin", {{"Promedio", "P"}, {"HrsMin", "50"}}, 48, 288000, 80000},
      {"no base hours", {{"Promedio", "P"}}, 0, 288000, 80000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    member("GBH", "0001");
    member("GBA", "0002");
    liquidated("0001", c.baseHours, 0);
    liquidated("0002", 0, c.baseValue);
    vars(c.vars);
    vars({{"TiposdeDias", "D"}, {"Agrup_Cpt_BH", "GBH", "Ag"}, {"Agrup_Cpt_BA", "GBA", "Ag"}});
    LQ030();
    test::expectMovements({{"0020", 16, c.value}});
  }
}

class Lq030Frame : public Lq030Test {};

// A February run leaves the run's own period end for the following concepts; otherwise the
// period as found.
TEST_F(Lq030Frame, PeriodPutBack) {
  MOD.FFINTEM = rt::date(2, 28, 2026);
  period(rt::date(2, 16, 2026), rt::date(2, 27, 2026));
  LQ030();
  EXPECT_EQ(GLO.F_INICIAL, rt::date(2, 16, 2026));
  EXPECT_EQ(GLO.F_FINAL, rt::date(2, 28, 2026));

  startOver();
  period(june(3), june(12));
  LQ030();
  EXPECT_EQ(GLO.F_FINAL, june(12));
}

// "FecTiempo": the shift dates of the period calendar; without its row the period's own dates,
// with a trace row.
TEST_F(Lq030Frame, ShiftDates) {
  vars({{"TiposdeDias", "D"}, {"FecTiempo", "S", "Ag"}});
  CPR.clear();
  CPR.TIPO_NOM = "M";
  CPR.CLASE_NOM = "N";
  CPR.ANO = "2026";
  CPR.MES = "06";
  CPR.PERIODO = "01";
  CPR.FCH_INI_TUR = may(30);
  CPR.FCH_FIN_TUR = june(12);
  ASSERT_EQ(CPR.add(), data::kNoError);
  CPR.clear();
  {
    Lq030Module m;
    m.run();
    EXPECT_EQ(listed(m), (std::vector<rt::Day>{may(31), june(7)}));
  }
  EXPECT_EQ(GLO.F_INICIAL, june(1));
  EXPECT_EQ(GLO.F_FINAL, june(15));

  test::exec("DELETE FROM CPR");
  CPR.clear();
  Lq030Module m;
  m.run();
  EXPECT_EQ(listed(m), (std::vector<rt::Day>{june(7), june(14)}));
  EXPECT_EQ(traced(" LQ030 SIN FECHAS DE TURNO DEL PERIODO M N 2026 06 01"), 1);
}

// The gates before anything is counted.
TEST_F(Lq030Frame, Gates) {
  struct Case {
    const char* name;
    std::vector<Var> vars;
    std::function<void()> setup;
    bool posted;
  };
  const std::vector<Case> cases{
      // Away the whole period: the whole-period exclusion stops the concept...
      {"on vacation the whole period", {}, [] { GLO.W_VAC = 1; }, false},
      // ...unless RestVac "N" skips it.
      {"RestVac N", {{"RestVac", "N"}}, [] { GLO.W_VAC = 1; }, true},
      // Leaves on the first day and is back after the period.
      {"leaves on the first day",
       {},
       [] {
         GLO.W_VAC = 2;
         GLO.F_SAL_R = june(1);
         GLO.F_REG_R = june(20);
       },
       false},
      {"leaves inside the period",
       {},
       [] {
         GLO.W_VAC = 2;
         GLO.F_SAL_R = june(9);
         GLO.F_REG_R = june(20);
       },
       true},
      {"conditioner refuses", {{"ManejConPer", "S"}, {"N_Con_Per", "3"}}, {}, false},
      // Basic hours needed under vacations, none in the run.
      {"no basic hours under vacations",
       {{"ValidaAgrBAS", "S"}, {"AgrBAS", "GB"}, {"RestVac", "N"}},
       [] { GLO.W_VAC = 3; },
       false},
      // Agreement run with CnvPrest: nothing, not even the reported value.
      {"agreement with CnvPrest",
       {{"CnvPrest", "S"}},
       [] {
         GLO.CONVENIO = "C1";
         novelties({{"0020", 3, 20000}});
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    vars({{"TiposdeDias", "D"}});
    vars(c.vars);
    if (c.setup) c.setup();
    LQ030();
    EXPECT_EQ(!test::postedMovements().empty(), c.posted);
  }
}

// Agreement runs: the window is the employee's stay in the agreement.
TEST_F(Lq030Frame, AgreementStay) {
  GLO.CONVENIO = "C1";
  EMPV.clear();
  EMPV.F_ANTIGUEDAD = june(9);
  EMPV.F_RETIRO = 0;
  vars({{"TiposdeDias", "D"}, {"RevCNV", "S"}});
  {
    Lq030Module m;
    m.run();
    EXPECT_EQ(listed(m), (std::vector<rt::Day>{june(14)}));
  }
  EXPECT_EQ(EMP.F_ANTIGUEDAD, june(9));  // the buffer changed for the following concepts
  EXPECT_EQ(GLO.F_INICIAL, june(1));     // the period put back
}

}  // namespace
}  // namespace tobra::concepts::lq030_detail
