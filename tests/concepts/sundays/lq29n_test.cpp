// LQ29N: the Sundays ("Dia_D" "D") and holidays ("Dia_F" "F") of the period paid by days, 8
// hours a day, at the current hourly salary of 5,000 unless a case says otherwise.
#include <cmath>
#include <functional>

#include "concepts/sundays/lq29n/lq29n.h"
#include "concepts/sundays/rest_days_fixture.h"

namespace tobra::concepts {
namespace {

using test::june;
using Mv = test::WantedMovement;
using V = test::RestVar;

class Lq29n : public test::RestDaysTest {
 protected:
  void SetUp() override {
    RestDaysTest::SetUp();
    GLO.TAB_C.Pol_Period = "LQ29N";
  }

  struct Case {
    const char* name;
    std::vector<V> vars;
    std::function<void()> setup;
    std::vector<Mv> want;
  };

  // Each case on a fresh database: its variables, its setup, one call, the rows it posted and
  // the run's Sunday-and-holiday hours grown by the concept's own hours.
  void runCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      startOver();
      vars(c.vars);
      if (c.setup) c.setup();
      LQ29N();
      test::expectMovements(c.want, 1e-6);
      double hours = 0;
      for (const Mv& m : c.want)
        if (m.concepto == "0020") hours += m.horas;
      EXPECT_NEAR(GLO.HORAS_DFS, hours, 1e-9);
      EXPECT_EQ(rt::trim(GLO.TAB_C.Concepto.raw()), "0020");
    }
  }
};

// June 2026: Sundays 7, 14, 21, 28; holidays 15 and 29. A permission of 8 hours on Sunday 21, an
// incapacity over Sunday 28 (27-28) and a vacation over Sunday 14 (13-14, back on the 15th).
TEST_F(Lq29n, DayCountsAndTheirLosses) {
  const auto losses = [] {
    absence("AU", june(21));
    incapacity(june(27), june(28));
    onVacation(3, june(13), june(15));
  };
  const std::vector<V> sundays{{"Dia_D", "D"}};
  runCases({
      {"Sundays", {{"Dia_D", "D"}}, {}, {{"0020", 32, 160000}}},
      {"holidays and Sundays", {{"Dia_F", "F"}, {"Dia_D", "D"}}, {}, {{"0020", 48, 240000}}},
      {"no day type", {{"TipRestar", "T"}}, {}, {}},
      // By "TipRestar": blank, absence and incapacity (4 - 2); "V" the vacation (4 - 1); "T"
      // all three (4 - 3); "A" the absence; "I" the incapacity.
      {"losses, TipRestar blank", sundays, losses, {{"0020", 16, 80000}}},
      {"losses, TipRestar V", {{"Dia_D", "D"}, {"TipRestar", "V"}}, losses, {{"0020", 24, 120000}}},
      {"losses, TipRestar T", {{"Dia_D", "D"}, {"TipRestar", "t "}}, losses, {{"0020", 8, 40000}}},
      {"losses, TipRestar A", {{"Dia_D", "D"}, {"TipRestar", "A"}}, losses, {{"0020", 24, 120000}}},
      {"losses, TipRestar I", {{"Dia_D", "D"}, {"TipRestar", "I"}}, losses, {{"0020", 24, 120000}}},
      // "Rstbas" "S": nothing is subtracted; "PagIncap" "S": the incapacity is paid.
      {"Rstbas S", {{"Dia_D", "D"}, {"TipRestar", "T"}, {"Rstbas", "S"}}, losses,
       {{"0020", 32, 160000}}},
      {"PagIncap S", {{"Dia_D", "D"}, {"PagIncap", "S"}}, losses, {{"0020", 24, 120000}}},
      // Unjustified absences on Wednesdays 10 and 17: one Sunday lost; none under "PagIncap".
      {"two lost Sundays count once", sundays,
       [] {
         absence("SN", june(10));
         absence("SN", june(17));
       },
       {{"0020", 24, 120000}}},
      {"the lost Sunday under PagIncap S", {{"Dia_D", "D"}, {"PagIncap", "S"}},
       [] { absence("SN", june(10)); }, {{"0020", 32, 160000}}},
      // The hours of the working day: a part-time day of 120 hours a period is a factor of
      // 120 / (8 x 30) = 0.5, 4 hours a day; "AplicaFctE" "N" keeps the 8.
      {"a part-time working day", sundays,
       [] {
         EMP.JORNADA = "P";
         EMP.N_HRS_P = 120;
       },
       {{"0020", 16, 80000}}},
      {"AplicaFctE N", {{"Dia_D", "D"}, {"AplicaFctE", "N"}},
       [] {
         EMP.JORNADA = "P";
         EMP.N_HRS_P = 120;
       },
       {{"0020", 32, 160000}}},
  });
}

// Several spells, each walked with its own dates and state: Sunday 7 (30 May - 7 June), Sunday
// 14 and holiday 15 (13-15 June), Sunday 28 (27-28 June). "TipRestar" "V": the Sundays lose 3,
// the holidays only the 15th (the holidays' vacation days are not the Sundays'); 1 + 1 days.
TEST_F(Lq29n, VacationDaysOfSeveralSpells) {
  vars({{"Dia_F", "F"}, {"Dia_D", "D"}, {"TipRestar", "V"}});
  spells({{3, rt::date(5, 30, 2026), june(8)},
          {2, june(13), june(16)},
          {2, june(27), june(29)}});
  LQ29N();
  test::expectMovements({{"0020", 16, 80000}});
  EXPECT_EQ(GLO.W_VAC, 9);
  EXPECT_EQ(GLO.F_SAL_R, june(27));
  EXPECT_EQ(GLO.F_REG_R, june(29));
}

// The count controlled by the hours worked ("CtlDias" "T"): INT(hours x days / "DiasCtlHrs"),
// the hours of grouping CT (concept 0002) in the run, with the factors of the concept.
TEST_F(Lq29n, DaysControlledByTheHoursWorked) {
  const auto worked = [](double hours) {
    return [hours] {
      member("CT", "0002");
      liquidated("0002", hours, 0);
    };
  };
  const std::vector<V> control{
      {"Dia_D", "D"}, {"CtlDias", "T"}, {"AgrupCtlDias", "CT", "Ag"}, {"DiasCtlHrs", "192"}};
  auto with = [&](std::vector<V> more) {
    std::vector<V> all = control;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  runCases({
      // INT(96 x 4 / 192) = 2 Sundays: 16 h, 80,000.
      {"96 hours worked", control, worked(96), {{"0020", 16, 80000}}},
      // "FctCpt" 1500 raises the value by half (120,000), "FctHora" 2000 halves the hours (8).
      {"the factors", with({{"FctCpt", "1500"}, {"FctHora", "2000"}}), worked(96),
       {{"0020", 8, 120000}}},
      {"factors not above 0 are 1", with({{"FctCpt", "0"}, {"FctHora", "-5"}}), worked(96),
       {{"0020", 16, 80000}}},
      // INT(80 x 4 / 192) = 1; with the hours of the 2 holidays ("DiaFesCtl" "F", 16 h):
      // INT(96 x 4 / 192) = 2.
      {"80 hours worked", control, worked(80), {{"0020", 8, 40000}}},
      {"the holidays' hours join them", with({{"DiaFesCtl", "F"}}), worked(80),
       {{"0020", 16, 80000}}},
      {"no hours worked", control, worked(0), {}},
      {"CtlDias blank", {{"Dia_D", "D"}, {"AgrupCtlDias", "CT", "Ag"}, {"DiasCtlHrs", "192"}},
       worked(96), {{"0020", 32, 160000}}},
      {"DiasCtlHrs 0", {{"Dia_D", "D"}, {"CtlDias", "T"}, {"AgrupCtlDias", "CT", "Ag"}},
       worked(96), {{"0020", 32, 160000}}},
  });
}

// Retirement ("Rev_Retiro" "S"), a late leave ("DiasVac" "S") and the vacation exclusion.
TEST_F(Lq29n, RetirementLateLeaveAndExclusion) {
  const std::vector<V> both{{"Dia_F", "F"}, {"Dia_D", "D"}};
  auto retired = [] {
    EMP.ESTADO = "R";
    EMP.F_RETIRO = june(20);
  };
  runCases({
      // Retired on the 20th: Sundays 21 and 28 and holiday 29 come off the 6 days.
      {"retired on the 20th", {{"Dia_F", "F"}, {"Dia_D", "D"}, {"Rev_Retiro", "S"}}, retired,
       {{"0020", 24, 120000}}},
      {"retired, Rev_Retiro blank", both, retired, {{"0020", 48, 240000}}},
      // A negative total adds nothing: a vacation 20-29 takes Sundays 21, 28 and holiday 29
      // (1 + 2 days left), and a retirement on the 6th the 4 Sundays and 2 holidays after it.
      {"a negative total after the retirement",
       {{"Dia_F", "F"}, {"Dia_D", "D"}, {"Rev_Retiro", "S"}, {"TipRestar", "V"}},
       [] {
         EMP.ESTADO = "R";
         EMP.F_RETIRO = june(6);
         onVacation(3, june(20), june(30));
       },
       {}},
      // 1-15 August 2026: Sundays 2, 9; a leave on the 17th adds Sunday 16.
      {"a late leave", {{"Dia_D", "D"}, {"DiasVac", "S"}},
       [] {
         period(rt::date(8, 1, 2026), rt::date(8, 15, 2026));
         onVacation(2, rt::date(8, 17, 2026), rt::date(9, 1, 2026));
       },
       {{"0020", 24, 120000}}},
      // Away the whole period, or back after its end: nothing.
      {"on vacation the whole period", both,
       [] { onVacation(1, june(1), rt::date(7, 1, 2026)); }, {}},
      {"back after the end", both, [] { onVacation(3, rt::date(5, 20, 2026), rt::date(7, 2, 2026)); },
       {}},
      // Leaving on the 5th and back on the 20th: excluded only under "Liq:VerificaVac" "S".
      {"a return inside the period", both, [] { onVacation(2, june(5), june(20)); },
       {{"0020", 48, 240000}}},
      {"a return inside the period, VerificaVac S", both,
       [] {
         onVacation(2, june(5), june(20));
         MOD.VERIFICAVAC = "s";
       },
       {}},
  });
}

// Values reported for the concept under the handling codes ("ManejoRep", "MnjNovRep", "Npag").
TEST_F(Lq29n, ReportedValues) {
  const auto reported = [](double hours, double value) {
    return [hours, value] { novelties({{"0020", hours, value}}); };
  };
  runCases({
      // Blank: hours reported without a value are paid at the hourly salary, no day counted.
      {"blank, 4 hours", {{"Dia_D", "D"}}, reported(4, 0), {{"0020", 4, 20000}}},
      // ... less the hours of "AgrRestarRep" (1 h of 0003): 3 x 5,000.
      {"blank, 4 hours less 1", {{"Dia_D", "D"}, {"AgrRestarRep", "RR"}},
       [] {
         member("RR", "0003");
         liquidated("0003", 1, 0);
         novelties({{"0020", 4, 0}});
       },
       {{"0020", 3, 15000}}},
      {"blank, a value", {{"Dia_D", "D"}}, reported(8, 30000), {{"0020", 8, 30000}}},
      // "N": with no value the days are counted and added to the reported hours: 4 + 32 h.
      {"N, 4 hours", {{"Dia_D", "D"}, {"ManejoRep", "N"}}, reported(4, 0),
       {{"0020", 36, 160000}}},
      {"N, a value", {{"Dia_D", "D"}, {"ManejoRep", "N"}}, reported(8, 30000),
       {{"0020", 8, 30000}}},
      {"R, 4 hours", {{"Dia_D", "D"}, {"ManejoRep", "R"}}, reported(4, 0),
       {{"0020", 36, 160000}}},
      {"R, nothing reported", {{"Dia_D", "D"}, {"ManejoRep", "R"}}, {}, {}},
      {"C, 4 hours", {{"Dia_D", "D"}, {"ManejoRep", "C"}}, reported(4, 0), {}},
      // "ModRep" "V" with a leave after the period: handled as "C", the days are counted.
      {"R, ModRep V, a leave after the period", {{"Dia_D", "D"}, {"ManejoRep", "R"}, {"ModRep", "V"}},
       [] { onVacation(2, rt::date(7, 3, 2026), rt::date(7, 20, 2026)); },
       {{"0020", 32, 160000}}},
      // "Npag" "S": only what was reported goes on.
      {"Npag S, a value", {{"Dia_D", "D"}, {"Npag", "S"}}, reported(8, 30000),
       {{"0020", 8, 30000}}},
      {"Npag S, nothing reported", {{"Dia_D", "D"}, {"Npag", "S"}}, {}, {}},
  });

  // "MnjNovRep" "S": the reported value as it stands, not cut by the proportion and not added
  // to the run's Sunday-and-holiday hours.
  startOver();
  vars({{"Dia_D", "D"}, {"MnjNovRep", "S", "Ag"}, {"Proporcional", "BL"}, {"AgrupProp", "GP", "Ag"}});
  novelties({{"0020", 6, 30000}});
  GLO.HORAS_DFS = 10;
  LQ29N();
  test::expectMovements({{"0020", 6, 30000}});
  EXPECT_DOUBLE_EQ(GLO.HORAS_DFS, 10);
}

// The hourly salary: the current 5,000, or under "Promedio" "P" the value of BA over the hours
// of BH (both concept 0001, 240 hours in the run).
TEST_F(Lq29n, HourlySalary) {
  const auto average = [](double value) {
    return [value] {
      member("BA", "0001");
      member("BH", "0001");
      liquidated("0001", 240, value);
    };
  };
  const std::vector<V> promedio{
      {"Dia_D", "D"}, {"Promedio", "P"}, {"Agrup_Cpt_BA", "BA", "Ag"}, {"Agrup_Cpt_BH", "BH", "Ag"}};
  auto with = [&](std::vector<V> more) {
    std::vector<V> all = promedio;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  runCases({
      // 1,440,000 / 240 = 6,000: 32 h x 6,000.
      {"the average", promedio, average(1440000), {{"0020", 32, 192000}}},
      // 300 minimum hours above the 240: the current hourly salary.
      {"fewer base hours than HrsMin", with({{"HrsMin", "300"}}), average(1440000),
       {{"0020", 32, 160000}}},
      // 960,000 / 240 = 4,000, raised to the current 5,000 under "Ajusta_BAS" "S".
      {"a lower average", promedio, average(960000), {{"0020", 32, 128000}}},
      {"a lower average, Ajusta_BAS S", with({{"Ajusta_BAS", "S", "Ag"}}), average(960000),
       {{"0020", 32, 160000}}},
      {"Promedio blank", {{"Dia_D", "D"}, {"Agrup_Cpt_BA", "BA", "Ag"}, {"Agrup_Cpt_BH", "BH", "Ag"}},
       average(1440000), {{"0020", 32, 160000}}},
  });
}

// February: the count ends at GLO:FFINTEM (28 February: Sundays 1, 8, 15, 22) although the
// period reaches Sunday 1 March; GLO:F_FINAL is as it was afterwards.
TEST_F(Lq29n, FebruaryCountsToTheRunsEnd) {
  period(rt::date(2, 1, 2026), rt::date(3, 2, 2026));
  MOD.FFINTEM = rt::date(2, 28, 2026);
  vars({{"Dia_D", "D"}});
  LQ29N();
  test::expectMovements({{"0020", 32, 160000}});
  EXPECT_EQ(GLO.F_FINAL, rt::date(3, 2, 2026));
}

// A working day of no hours: the absence hours are not divided (a row says so), nothing is worth
// posting and no register holds a NaN.
TEST_F(Lq29n, ADayOfNoHoursLosesNothing) {
  TNM.HRS_DIA = 0;
  vars({{"Dia_D", "D"}, {"Proporcional", "A"}, {"AgrupProp", "GP", "Ag"}});
  member("GP", "0001");
  liquidated("0001", 100, 0);
  absence("AU", june(21));
  LQ29N();
  test::expectMovements({});
  EXPECT_EQ(traced("HORAS DEL DIA EN 0"), 1);
  EXPECT_EQ(traced("NO SE APLICA LA PROPORCION"), 1);
  EXPECT_TRUE(std::isfinite(GLO.W_VLR_LIQ));
  EXPECT_TRUE(std::isfinite(GLO.W_HRS_LIQ));
}

// A read that fails during the liquidation posts nothing for the concept, with one row.
TEST_F(Lq29n, NothingPostedFromAFailedRead) {
  vars({{"Dia_D", "D"}});
  test::exec("DROP TABLE INE");
  LQ29N();
  test::expectMovements({});
  EXPECT_EQ(traced(" LQ29N No Liquidado por ERROR DE LECTURA Para E1 Concepto 0020"), 1);
}

}  // namespace
}  // namespace tobra::concepts
