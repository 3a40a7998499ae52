// LQ002's day rules ("Pm1Ps2" "R"): the absences, incapacities and vacation days of the
// employee on the novelty's days take hours and value off the novelty; the Sundays lost through
// absences and the Sunday surcharges of the weeks without lost hours. Employee E1 earns 10 an
// hour, 8 hours a day, 30 days a period; the run is June 2026.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/salary/lq002_fixture.h"
#include "frame/run_context.h"
#include "platform/data/module_queues.h"
#include "platform/data/paid_sundays.h"
#include "platform/data/tables/absences.h"
#include "platform/data/tables/concepts.h"
#include "support/movements.h"

namespace tobra::concepts::lq002_test {
namespace {

using Vars = std::vector<std::pair<std::string, std::string>>;

class Lq002DayRules : public Lq002Test {
 protected:
  void SetUp() override {
    Lq002Test::SetUp();
    GLO.F_I = june(1);
    GLO.F_F = june(30);
    // Absence type "A" makes the employee lose the rest day of its week.
    exec("INSERT INTO APT (AUSENCIA, DESCRIPCION, TUM_DOM) VALUES ('A', 'AUSENCIA', 'S')");
  }
  void TearDown() override {
    QDOMINGO.free();
    QDOMRECARGO.free();
    Lq002Test::TearDown();
  }
  void absence(rt::Day day, double hours) {
    exec("INSERT INTO APE (EMPLEADO, AUSENCIA, F_INI, HORAS, HRS_DIA) VALUES ('E1', 'A', '" +
         rt::formatDate(day, "@D12") + "', " + rt::numberText(hours) + ", 8)");
  }
  // The run's Sundays as the run entry loads them: from 60 days before the period to its end.
  static void loadSundays() {
    QDOMINGO.free();
    frame::RunContext ctx("");
    ctx.CARGADIASDOMINGOS();
  }
};

TEST_F(Lq002DayRules, AbsencesTakeHoursAndValueOffTheNovelty) {
  struct Case {
    const char* name;
    Vars vars;
    std::function<void()> data;
    std::vector<Novelty> novelties;
    std::vector<Movement> want;
  };
  const Vars byDay{{"TipAus", "A"}};
  const std::vector<Case> cases{
      // 8 h worth 80 on a day with 4 h of absence: 4 h worth 40 remain.
      {"absence on the day", byDay, [&] { absence(june(10), 4); },
       {{"0105", "A", 8, 80, june(10)}}, {{"0105", "A", 4, 40}}},
      // A value without hours: 80 - 80 / 8 x 4 = 40, no hours.
      {"value only", byDay, [&] { absence(june(10), 4); }, {{"0105", "A", 0, 80, june(10)}},
       {{"0105", "A", 0, 40}}},
      // A payroll type without hours a day gives a value no hourly share: it stays whole.
      {"value only, no hours a day", byDay,
       [&] {
         absence(june(10), 4);
         TNM.HRS_DIA = 0;
       },
       {{"0105", "A", 0, 80, june(10)}}, {{"0105", "A", 0, 80}}},
      // 10 h on a day of 8 h of absence: 2 h remain; with "CtrolHrsBas" the whole day absent
      // takes all 10.
      {"whole day absent", byDay, [&] { absence(june(10), 8); }, {{"0105", "A", 10, 0, june(10)}},
       {{"0105", "A", 2, 20}}},
      {"whole day takes all", {{"TipAus", "A"}, {"CtrolHrsBas", "S"}}, [&] { absence(june(10), 8); },
       {{"0105", "A", 10, 0, june(10)}}, {}},
      // "T" and "A" name the absences twice; they count once: 8 - 4 = 4 h.
      {"each kind once", {{"TipAus", "TA"}}, [&] { absence(june(10), 4); },
       {{"0105", "A", 8, 0, june(10)}}, {{"0105", "A", 4, 40}}},
      // An incapacity covers the day: one day of 8 h off 10 h.
      {"incapacity", {{"TipAus", "I"}},
       [&] { exec("INSERT INTO INE (EMPLEADO, F_INI, F_FIN) VALUES ('E1', '20260609', '20260611')"); },
       {{"0105", "A", 10, 0, june(10)}}, {{"0105", "A", 2, 20}}},
      // A vacation from 25 May to 4 June (return on 5 June): the 31st of May is a vacation day;
      // with "Ver31Vac" "S" it counts only when the vacation starts on it.
      {"vacation on the 31st", {{"TipAus", "V"}},
       [&] {
         GLO.W_VAC = 1;
         GLO.F_SAL_R = rt::date(5, 25, 2026);
         GLO.F_REG_R = june(5);
       },
       {{"0105", "A", 10, 0, rt::date(5, 31, 2026)}}, {{"0105", "A", 2, 20}}},
      {"31st not counted", {{"TipAus", "V"}, {"Ver31Vac", "S"}},
       [&] {
         GLO.W_VAC = 1;
         GLO.F_SAL_R = rt::date(5, 25, 2026);
         GLO.F_REG_R = june(5);
       },
       {{"0105", "A", 10, 0, rt::date(5, 31, 2026)}}, {{"0105", "A", 10, 100}}},
      {"31st the leave day", {{"TipAus", "V"}, {"Ver31Vac", "S"}},
       [&] {
         GLO.W_VAC = 1;
         GLO.F_SAL_R = rt::date(5, 31, 2026);
         GLO.F_REG_R = june(5);
       },
       {{"0105", "A", 10, 0, rt::date(5, 31, 2026)}}, {{"0105", "A", 2, 20}}},
      // "VerAusPrd" "S": every day of the period, only for a monthly salary type: two absences
      // of 4 h take 8 h off 10.
      {"period, monthly salary", {{"TipAus", "A"}, {"VerAusPrd", "S"}},
       [&] {
         GLO.HSLTPSALARIO = "M";
         absence(june(3), 4);
         absence(june(20), 4);
       },
       {{"0105", "A", 10, 0, june(10)}}, {{"0105", "A", 2, 20}}},
      {"period, other salary type", {{"TipAus", "A"}, {"VerAusPrd", "S"}},
       [&] {
         GLO.HSLTPSALARIO = "H";
         absence(june(3), 4);
         absence(june(20), 4);
       },
       {{"0105", "A", 10, 0, june(10)}}, {{"0105", "A", 10, 100}}},
      // "VerAusPrd" "C" with "TipAus" "G": hired on 6 June in the first liquidation, the five
      // days before count as absence: 48 - 40 = 8 h.
      {"days before hiring", {{"TipAus", "G"}, {"VerAusPrd", "C"}},
       [&] { EMP.F_ANTIGUEDAD = june(6); }, {{"0105", "A", 48, 0, june(10)}},
       {{"0105", "A", 8, 80}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    exec("DELETE FROM CVR");
    exec("DELETE FROM APE");
    exec("DELETE FROM INE");
    clearMovements();
    GLO.W_VAC = 0;
    GLO.F_SAL_R = GLO.F_REG_R = 0;
    GLO.HSLTPSALARIO = "";
    EMP.F_ANTIGUEDAD = rt::date(1, 1, 2020);
    TNM.HRS_DIA = 8;
    Vars vs = c.vars;
    vs.push_back({"LiqIndv", "N"});
    vs.push_back({"Pm1Ps2", "R"});
    vars("0105", vs);
    if (c.data) c.data();
    entry("0105", 1);
    novelties(c.novelties);
    LQ002();
    expectMovements(movements(), c.want);
  }
}

// "VerAusPrd" "C": an absence on Wednesday 10 June loses the Sunday of its week: one movement of
// its 8 hours without value under "CptDiaRestar", and the lost hours also come off the
// novelty (8 h of absence + 8 h of the Sunday off 24 h: 8 h remain). A second novelty reviewed
// after it does not post the lost Sunday again.
TEST_F(Lq002DayRules, LostSundays) {
  loadSundays();
  absence(june(10), 8);
  vars("0105", {{"LiqIndv", "N"}, {"Pm1Ps2", "R"}, {"VerAusPrd", "C"}, {"TipAus", "A"},
                {"CptDiaRestar", "0930"}});
  novelties({{"0105", "A", 24, 0, june(2)}, {"0105", "B", 24, 0, june(3)}});
  LQ002();
  expectMovements(movements(), {{"0930", "A", 8, 0}, {"0105", "A", 8, 80}, {"0105", "B", 8, 80}});
  EXPECT_EQ(GLO.TAB_C.Concepto.trim(), "0105");
}

// The Sunday surcharge of "CptDiaRdom" (its concept factor 1.75): 8 h x 10 x 1.75 = 140 for each
// week of the period without lost hours (the Sundays of 7, 14, 21 and 28 June), paid once for
// the employee however many novelties review the weeks, and never for the weeks before the
// period. A week with lost hours is not paid. The employee's marks go with the employee.
TEST_F(Lq002DayRules, SundaySurchargeOncePerWeek) {
  exec("INSERT INTO CPT (CONCEPTO, DESCRIPCION, FACTOR) VALUES ('0940', 'RECARGO DOMINICAL', 1.75)");
  loadSundays();
  vars("0105", {{"LiqIndv", "N"}, {"Pm1Ps2", "R"}, {"VerAusPrd", "C"}, {"CptDiaRdom", "0940"}});
  novelties({{"0105", "A", 8, 0, june(2)}, {"0105", "B", 8, 0, june(3)}});
  LQ002();
  const std::vector<Movement> fourWeeks{{"0940", "A", 8, 140}, {"0940", "A", 8, 140},
                                        {"0940", "A", 8, 140}, {"0940", "A", 8, 140},
                                        {"0105", "A", 8, 80},  {"0105", "B", 8, 80}};
  expectMovements(movements(), fourWeeks);
  // Another concept of the same employee reviewing the same weeks pays nothing more.
  vars("0106", {{"LiqIndv", "N"}, {"Pm1Ps2", "R"}, {"VerAusPrd", "C"}, {"CptDiaRdom", "0940"}});
  novelties({{"0106", "A", 8, 0, june(2)}});
  entry("0106", 1);
  LQ002();
  EXPECT_EQ(movements().size(), fourWeeks.size() + 1);
  // The next employee starts from clean marks: his weeks are paid again; the week of 14 June
  // has lost hours and is not.
  clearSundayMarks();
  clearMovements();
  QDOMINGO.FDOMINGO = june(14);
  ASSERT_EQ(QDOMINGO.getKey(&QDOMINGO_Entry::FDOMINGO), 0);
  QDOMINGO.HORAS = 8;
  QDOMINGO.put();
  entry("0106", 1);
  LQ002();
  expectMovements(movements(), {{"0940", "A", 8, 140},
                                {"0940", "A", 8, 140},
                                {"0940", "A", 8, 140},
                                {"0106", "A", 8, 80}});
}

}  // namespace
}  // namespace tobra::concepts::lq002_test
