// RTGEN call by call: its gates, the method tables of the vacation states, and its methods on
// the dates of their rules. One call is one activation; the entry it adds (or not) is what the
// restriction call sums.
//
// Payroll Q/N of the restriction fixture: 15-day periods of 8 hours (120 hours a period, 240 a
// month), period 1-15 March 2026, concept 0100 worth 1,500,000 (12,500 an hour of the period).
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/globals.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/associations.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/rates.h"
#include "platform/data/tables/vacation.h"
#include "platform/veks/read_failures.h"
#include "platform/veks/vacation.h"
#include "restriction/rcall.h"
#include "restriction/restriction_values.h"
#include "restriction/rtgen/rtgen.h"
#include "restriction/rtgen/rtgen_activation.h"
#include "restriction_fixture.h"

namespace tobra::restriction {
namespace {

using test::march;
using Vars = std::vector<std::pair<std::string, std::string>>;

rt::Day april(int day) { return rt::date(4, day, 2026); }
rt::Day may(int day) { return rt::date(5, day, 2026); }
rt::Day feb(int day) { return rt::date(2, day, 2026); }

struct Verdict {
  bool entry = false;  // RTGEN added its entry
  double value = 0;    // QRCALL:W_VLR_LIQ
  int paid = 0;        // QRCALL:VERNOV
  bool operator==(const Verdict&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Verdict& v) {
  if (!v.entry) return os << "{no entry}";
  return os << "{" << v.value << (v.paid ? " paid" : " not paid") << "}";
}
const Verdict kNoEntry{};
Verdict paid(double value) { return {true, value, 1}; }
Verdict notPaid(double value = 1500000) { return {true, value, 0}; }

class Rtgen : public test::RestrictionTest {
 protected:
  void SetUp() override {
    test::RestrictionTest::SetUp();
    GLO.TAB_C.Pol_Restric = "RTGEN";
    GLO.F_I = march(1);
    GLO.F_F = march(31);
    GLO.VAC31 = "";
    MOD.TIPOPERIODO = "";
    MOD.VERIFICAVAC = "";
    VAC.clear();
    ASE.clear();
    exec("DELETE FROM VAC");
  }
  void TearDown() override {
    veks::setSpellsQueue(nullptr);
    test::RestrictionTest::TearDown();
  }

  // One call of RTGEN for one spell; its entry, if any.
  Verdict call() {
    QRCALL.free();
    RTGEN();
    if (QRCALL.records() == 0) return kNoEntry;
    EXPECT_EQ(QRCALL.records(), 1u);
    const QRCALL_Entry& e = QRCALL.entries().back();
    EXPECT_EQ(e.POL_RESTRIC.raw(), "RTGEN");
    EXPECT_EQ(GLO.STRING.raw(), "1") << "the next spell starts with the flag set";
    return {true, e.W_VLR_LIQ, e.VERNOV};
  }
  Verdict call(std::uint8_t state, rt::Day leave, rt::Day back, const Vars& vars) {
    variables(vars);
    spell(state, leave, back);
    return call();
  }

  // The spells queue of the employee, each spell with a date vector that marks every spell's
  // vacation days (RCALL takes the first spell's), for calls with several spells.
  void spells(const std::vector<std::pair<rt::Day, rt::Day>>& ranges, std::uint8_t state) {
    spells(ranges, std::vector<std::uint8_t>(ranges.size(), state));
  }
  // The same, each spell with its own state.
  void spells(const std::vector<std::pair<rt::Day, rt::Day>>& ranges,
              const std::vector<std::uint8_t>& states) {
    std::array<veks::VECTORFECHA_Slot, veks::kVectorFechaDays> vector{};
    for (std::size_t i = 0; i < vector.size(); ++i) {
      veks::VECTORFECHA_Slot& slot = vector[i];
      slot.FECHA = march(1) + static_cast<rt::Day>(i);
      bool away = false;
      for (const auto& [leave, back] : ranges)
        away = away || (slot.FECHA >= leave && slot.FECHA < back);
      slot.VACACIONES = away ? "V" : "";
      slot.NORMAL = away ? "" : "N";
    }
    queue_.free();
    for (std::size_t n = 0; n < ranges.size(); ++n) {
      queue_.clearBuffer();
      queue_.RECORD.EMPLEADO = "E1";
      queue_.RECORD.F_SAL_R = ranges[n].first;
      queue_.RECORD.F_REG_R = ranges[n].second;
      queue_.W_VAC = states[n];
      queue_.VECTORFECHA = vector;
      queue_.add();
    }
    veks::setSpellsQueue(&queue_);
  }

  // RCALL over the spells: the value it lets the caller post (nullopt: withheld).
  std::optional<double> restrictSpells(const Vars& vars) {
    variables(vars);
    GLO.W_VAC = 9;
    GLO.W_VLR_LIQ = 1500000;
    GLO.STRING = "1";
    RCALL();
    if (GLO.STRING.raw() != "1") return std::nullopt;
    return GLO.W_VLR_LIQ;
  }

  void rateTable(const char* table, double from, double to, double times100) {
    static thread_local TIM_Table writer;
    writer.clear();
    writer.CLASE_TIMP = table;
    writer.LIMITE_INF = from;
    writer.LIMITE_SUP = to;
    writer.VAR_IMP_01 = times100;
    ASSERT_EQ(writer.add(), data::kNoError);
  }

  void vacationRecord(rt::Day leave, rt::Day back, const char* state, const char* year,
                      const char* month, const char* period, int cns = 1) {
    static thread_local VAC_Table writer;
    writer.clear();
    writer.EMPLEADO = "E1";
    writer.ANO = 2026;
    writer.CNS = static_cast<std::int16_t>(cns);
    writer.F_SAL_R = leave;
    writer.F_REG_R = back;
    writer.ESTADO = state;
    writer.INDPER = "1";
    writer.ANOP = year;
    writer.MESP = month;
    writer.PRDP = period;
    ASSERT_EQ(writer.add(), data::kNoError);
  }

  veks::GLOQVAC_Queue queue_;
};

// Payment type, retired employee by period kind, association validity.
TEST_F(Rtgen, Gates) {
  struct Case {
    const char* what;
    std::function<void()> set;
    Verdict want;
  };
  // "Rt:Pm1" N on leaving: a call that passes the gates reaches the method, which pays nothing.
  const std::vector<Case> cases = {
      {"no gate", [] {}, notPaid()},
      {"record paid by type S", [] { VAC.TIPO_PAG = "s"; }, kNoEntry},
      {"type S handled by the concept", [this] {
         VAC.TIPO_PAG = "S";
         variables({{"Rt:Pm1", "N"}, {"RT:MnjTipo_Pag", "S"}});
       }, notPaid()},
      {"retired, period of type D: whole", [] {
         EMP.ESTADO = "R";
         CPR.TIPOPERIODO = "D";
       }, paid(1500000)},
      {"retired, ordinary period: nothing", [] { EMP.ESTADO = "R"; }, kNoEntry},
      {"state r is not retired", [] { EMP.ESTADO = "r"; }, notPaid()},
      {"association inside the period goes on", [] {
         GLO.TAB_C.Pol_Period = "lq012";
         ASE.CONCEPTO = "0100";
         ASE.FECHA_INI.date = rt::date(1, 1, 2026);
         ASE.FECHA_FIN.date = rt::date(6, 30, 2026);
       }, notPaid()},
      {"association without an end goes on", [] {
         GLO.TAB_C.Pol_Period = "LQ012";
         ASE.CONCEPTO = "0100";
         ASE.FECHA_INI.date = rt::date(1, 1, 2026);
       }, notPaid()},
      {"association ended before the period", [] {
         GLO.TAB_C.Pol_Period = "LQ012";
         ASE.CONCEPTO = "0100";
         ASE.FECHA_FIN.date = feb(28);
       }, kNoEntry},
      {"association starting after the period", [] {
         GLO.TAB_C.Pol_Period = "LQ012";
         ASE.CONCEPTO = "0100";
         ASE.FECHA_INI.date = march(16);
       }, kNoEntry},
      {"association ending with the period: whole", [] {
         GLO.TAB_C.Pol_Period = "LQ012";
         ASE.CONCEPTO = "0100";
         ASE.FECHA_FIN.date = march(15);
       }, paid(1500000)},
      {"another procedure's association is not looked at", [] {
         ASE.CONCEPTO = "0100";
         ASE.FECHA_FIN.date = feb(28);
       }, notPaid()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EMP.ESTADO = "A";
    CPR.TIPOPERIODO = "";
    VAC.TIPO_PAG = "";
    ASE.clear();
    GLO.TAB_C.Pol_Period = "LQ002";
    variables({{"Rt:Pm1", "N"}, {"LiqFechas", "S"}});
    spell(2, march(10), march(25));
    c.set();
    EXPECT_EQ(call(), c.want);
  }
}

// The vacation-record search: the record with a pay period that overlaps the period decides by
// its state; "Rt:PrdMes" S ties state "2" to a return in the period.
TEST_F(Rtgen, VacationRecordStatesAndPrdMes) {
  struct Case {
    const char* what;
    const char* state;
    const char* prdMes;
    rt::Day back;
    Verdict want;
  };
  const std::vector<Case> cases = {
      {"2, PrdMes S, back in the period", "2", "S", march(12), paid(1500000)},
      {"2, PrdMes S, back after it: nothing", "2", "S", march(25), kNoEntry},
      {"2, conditioner allows the period", "2", "", march(25), paid(1500000)},
      {"3, PrdMes S: nothing", "3", "s", march(25), kNoEntry},
      {"3, PrdMes blank: the method", "3", "", march(25), paid(1500000)},
      {"4: the method", "4", "S", march(25), paid(1500000)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    exec("DELETE FROM VAC");
    vacationRecord(march(10), c.back, c.state, "2026", "03", "01");
    EXPECT_EQ(call(2, march(10), c.back, {{"Rt:BusPrdVac", "S"}, {"Rt:PrdMes", c.prdMes}}),
              c.want);
    if (!c.want.entry) EXPECT_EQ(GLO.STRING.raw(), "") << "the search clears the flag";
  }

  // A record without a pay period is ignored; of two qualifying records the later (year,
  // sequence) decides.
  exec("DELETE FROM VAC");
  vacationRecord(march(10), march(25), "3", "", "", "");
  EXPECT_EQ(call(2, march(10), march(25), {{"Rt:BusPrdVac", "S"}, {"Rt:PrdMes", "S"}}),
            paid(1500000));
  vacationRecord(march(10), march(25), "3", "2026", "03", "01", 2);
  vacationRecord(march(10), march(25), "2", "2026", "03", "01", 3);
  EXPECT_EQ(call(2, march(10), march(12), {{"Rt:BusPrdVac", "S"}, {"Rt:PrdMes", "S"}}),
            paid(1500000));
  // Without "Rt:BusPrdVac" S the records are not looked at.
  EXPECT_EQ(call(2, march(10), march(25), {{"Rt:PrdMes", "S"}}), paid(1500000));

  // State "1": the days before the leave, 1-9 March (72 h), less absences and incapacities of
  // "Rt:TiposdeDias" by "Rt:RestNov"; at 1,500,000 / 120 h = 12,500 an hour: 900,000, paid.
  exec("DELETE FROM VAC");
  vacationRecord(march(10), march(25), "1", "2026", "03", "01");
  GLO.W_HRS_LIQ = 120;
  EXPECT_EQ(call(2, march(10), march(25), {{"Rt:BusPrdVac", "S"}}), paid(900000));
  EXPECT_EQ(GLO.W_HRS_LIQ, 72);
  // Without hours there is no value per hour: 0, which the restriction call withholds.
  GLO.W_HRS_LIQ = 0;
  EXPECT_EQ(call(2, march(10), march(25), {{"Rt:BusPrdVac", "S"}}), paid(0));
}

// The method tables: every state, every code, codes in any case.
TEST_F(Rtgen, MethodTables) {
  struct Case {
    const char* what;
    std::uint8_t state;
    rt::Day leave, back;
    Vars vars;
    Verdict want;
  };
  const rt::Day before = feb(20);
  const std::vector<Case> cases = {
      {"1, Pm2 blank: not paid", 1, before, march(20), {}, notPaid()},
      {"1, Pm2 N", 1, before, march(20), {{"Rt:Pm2", "n"}}, notPaid()},
      {"1, Pm2 other: whole", 1, before, march(20), {{"Rt:Pm2", "X"}}, paid(1500000)},
      {"2, Pm1 blank: whole", 2, march(10), march(25), {}, paid(1500000)},
      {"2, C", 2, march(10), march(25), {{"Rt:Pm1", "c"}}, paid(1500000)},
      {"2, N", 2, march(10), march(25), {{"Rt:Pm1", "N"}}, notPaid()},
      // T: 16-24 March is 9 days, a started period: 120 h more.
      {"2, T", 2, march(10), march(25), {{"Rt:Pm1", "t"}}, paid(3000000)},
      // V: 25 - 15 = 10 days after the period, more than 5: three times.
      {"2, V", 2, march(10), march(25), {{"Rt:Pm1", "v"}, {"RT:N_Dias", "500"}, {"RT:N_Veces", "300"}},
       paid(4500000)},
      {"3, Pm3 blank: whole", 3, before, march(10), {}, paid(1500000)},
      {"3, N", 3, before, march(10), {{"Rt:Pm3", "N"}}, notPaid()},
      {"3, C", 3, before, march(10), {{"Rt:Pm3", "C"}}, paid(1500000)},
      {"3, E, spell began before: whole", 3, before, march(10), {{"Rt:Pm3", "e"}}, paid(1500000)},
      {"3, E, spell within the period", 3, march(2), march(10), {{"Rt:Pm3", "E"}}, notPaid()},
      // P: back on the 10th, 6 days to the 15th: 48 h x 12,500.
      {"3, P", 3, before, march(10), {{"Rt:Pm3", "p"}}, paid(600000)},
      {"4, SemCaja blank: not paid", 4, march(10), march(25), {}, notPaid()},
      {"4, S: whole", 4, march(10), march(25), {{"Rt:SemCaja", "s"}}, paid(1500000)},
      // P: 1-9 March before the leave, 72 h x 12,500.
      {"4, P", 4, march(10), march(25), {{"Rt:SemCaja", "P"}}, paid(900000)},
      // T: 10-15 March subtracted, 48 h: 1,500,000 - 600,000.
      {"4, T", 4, march(10), march(25), {{"Rt:SemCaja", "T"}}, paid(900000)},
      {"5, PV", 5, march(3), march(10), {{"Rt:Pm5", "pv"}}, notPaid()},
      {"5, other: whole", 5, march(3), march(10), {{"Rt:Pm5", "X"}}, paid(1500000)},
      // P: 10-15 March, 6 days = 48 h (the leave part only with the whole-periods flag).
      {"5, P", 5, march(3), march(10), {{"Rt:Pm5", "P"}}, paid(600000)},
      {"0: whole", 0, 0, 0, {{"Rt:Pm1", "N"}}, paid(1500000)},
      {"7: whole", 7, march(3), march(10), {{"Rt:Pm1", "N"}}, paid(1500000)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(call(c.state, c.leave, c.back, c.vars), c.want);
  }

  // State 5 "P" starts its hours from nothing, whatever the register held before the call.
  variables({{"Rt:Pm5", "P"}});
  spell(5, march(3), march(10));
  GLO.W_HRS = 16;
  EXPECT_EQ(call(), paid(600000));
}

// State 3, "P": the days from the return to the period end, less the 31st under
// "Rt:QuitaDia31R" (setting or concept variable), February completed to 30 under "C", and the
// full instalment of "RA"/"QX" for a spell that began before the period.
TEST_F(Rtgen, ProportionalOnReturn) {
  GLO.F_INICIAL = march(1);
  GLO.F_FINAL = march(31);
  // Back on the 15th: 17 days to the 31st, less the 31st: 16 days = 128 h; a month period of
  // 120 h here (15-day payroll) gives 128 x 1,500,000 / 120 = 1,600,000.
  EXPECT_EQ(call(3, feb(20), march(15), {{"Rt:Pm3", "P"}, {"Rt:QuitaDia31R", "S"}}),
            paid(1600000));
  exec("INSERT INTO VSV (CLAVE, VALOR) VALUES ('Rt:QuitaDia31R', 'S')");
  veks::invalidateRunCaches();
  EXPECT_EQ(call(3, feb(20), march(15), {{"Rt:Pm3", "P"}}), paid(1600000));
  exec("DELETE FROM VSV");
  veks::invalidateRunCaches();
  // Without it: 17 days = 136 h: 1,700,000.
  EXPECT_EQ(call(3, feb(20), march(15), {{"Rt:Pm3", "P"}}), paid(1700000));

  // Commercial calendar, period ending 28 February 2026, back on the 20th: 9 days + 2 = 11,
  // 88 h: 1,100,000.
  NOM.CALENDARIO = "C";
  GLO.F_INICIAL = feb(16);
  GLO.F_FINAL = feb(28);
  EXPECT_EQ(call(3, feb(1), feb(20), {{"Rt:Pm3", "P"}}), paid(1100000));

  // "QX", a spell that began before the period, the first of several: not paid; alone it is
  // paid whole (the full instalment).
  NOM.CALENDARIO = "";
  GLO.F_INICIAL = march(1);
  GLO.F_FINAL = march(15);
  EXPECT_EQ(call(3, feb(20), march(10), {{"Rt:Pm3", "P"}, {"Rt:Pm5", "qx"}}), paid(1500000));
  RLOC.W_VAC = 9;
  RGLO.REGQVAC = 1;
  EXPECT_EQ(call(3, feb(20), march(10), {{"Rt:Pm3", "P"}, {"Rt:Pm5", "QX"}}), notPaid());
  RLOC.W_VAC = 0;
  RGLO.REGQVAC = 0;
}

// "D" on leaving, 15-day period 1-15 March: the days after the period up to the day before the
// return, valued at 12,500 an hour, added or in place of the value.
TEST_F(Rtgen, DaysProportion) {
  struct Case {
    const char* what;
    rt::Day leave, back;
    const char* periodKind;
    const char* verify;
    const char* calendar;
    Vars vars;
    Verdict want;
  };
  const Vars d = {{"Rt:Pm1", "D"}};
  auto with = [&](Vars more) {
    more.insert(more.begin(), d.begin(), d.end());
    return more;
  };
  const std::vector<Case> cases = {
      // 16 March - 9 April, 25 days = 200 h: + 2,500,000.
      {"after the period", march(10), april(10), "", "", "", d, paid(4000000)},
      {"vacation-type period checked: nothing added", march(10), april(10), "V", "S", "", d,
       paid(1500000)},
      {"... unless Pagaprop P", march(10), april(10), "V", "S", "", with({{"Rt:Pagaprop", "p"}}),
       paid(4000000)},
      {"back within an ordinary period: whole", march(3), march(10), "", "", "", d,
       paid(1500000)},
      // Vacation-type period, back within it: 1-9 March, 72 h, in place of the value.
      {"back within a vacation-type period", march(3), march(10), "V", "", "", d,
       paid(900000)},
      {"... but LiqVacPar S", march(3), march(10), "V", "", "", with({{"LiqVacPar", "S"}}),
       paid(1500000)},
      // Commercial calendar, leave on 31 March: the count starts on 1 April; to 9 April 9 days.
      {"a count never starts on a 31st", march(31), april(10), "", "", "C", d, paid(2400000)},
      // "MS" with the leave after the month's end: from the leave, 2-9 April, 8 days = 64 h.
      {"MS, leave after the month", april(2), april(10), "", "", "", with({{"Rt:TpFecha", "MS"}}),
       paid(2300000)},
      // "MS", leave in March: from 1 April, 9 days.
      {"MS", march(10), april(10), "", "", "", with({{"Rt:TpFecha", "ms"}}), paid(2400000)},
      // "T", commercial: 16 March - 1 April less the 31st: 16 days = 128 h.
      {"QuitaDia31 T", march(10), april(2), "", "", "C", with({{"Rt:QuitaDia31", "T"}}),
       paid(3100000)},
      // "C", commercial: the 31st of the counted days removed too.
      {"QuitaDia31 C", march(10), april(2), "", "", "C", with({{"Rt:QuitaDia31", "C"}}),
       paid(3100000)},
      {"QuitaDia31 T, not commercial", march(10), april(2), "", "", "", with({{"Rt:QuitaDia31", "T"}}),
       paid(3200000)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MOD.TIPOPERIODO = c.periodKind;
    MOD.VERIFICAVAC = c.verify;
    NOM.CALENDARIO = c.calendar;
    EXPECT_EQ(call(2, c.leave, c.back, c.vars), c.want);
  }

  // "V", commercial, period 1-28 February, back 10 March: 1 February - 9 March is 37 days, plus
  // 2 February days, 39 days = 312 h: 3,900,000 in place of the value.
  MOD.TIPOPERIODO = "";
  NOM.CALENDARIO = "C";
  GLO.F_INICIAL = feb(1);
  GLO.F_FINAL = feb(28);
  EXPECT_EQ(call(2, feb(10), march(10), {{"Rt:Pm1", "D"}, {"Rt:TpFecha", "V"}}), paid(3900000));
}

// "P" and "PCPR" on leaving, 15-day periods: leave 10 March, back 10 May, 16 March - 9 May is 55
// days, 3.667 periods.
TEST_F(Rtgen, PeriodsOnLeaving) {
  struct Case {
    const char* what;
    Vars vars;
    double posted;
  };
  const std::vector<Case> cases = {
      // Blank rule, 0.5: the rest 0.667 counts as a period: 4 x 120 h = 6,000,000 added.
      {"blank rule", {{"Rt:Fraccion", "50"}}, 7500000},
      // "Superiores", 0.5: the rest is not below it and is paid as it is: 440 h.
      {"Superiores", {{"Rt:MnjFraccion", "superiores"}, {"Rt:Fraccion", "50"}}, 7000000},
      {"Superiores, 0.7", {{"Rt:MnjFraccion", "Superiores"}, {"Rt:Fraccion", "70"}}, 6000000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Vars vars = c.vars;
    vars.push_back({"Rt:Pm1", "P"});
    EXPECT_EQ(call(2, march(10), may(10), vars), paid(c.posted));
  }
  // Back within the period: whole, unless "Rt:CtrolRegPrd" S.
  EXPECT_EQ(call(2, march(3), march(10), {{"Rt:Pm1", "P"}}), paid(1500000));
  EXPECT_EQ(call(2, march(3), march(10), {{"Rt:Pm1", "P"}, {"Rt:CtrolRegPrd", "S"}}), notPaid());

  // A conditioner: the calendar periods of the payroll with that conditioner set. 1 March to
  // 15 May: four periods end before the return, less the run's own: 3 periods, 360 h.
  exec("UPDATE CPR SET CON_PER_01 = 'S'");
  veks::invalidateRunCaches();
  EXPECT_EQ(call(2, march(10), may(10), {{"Rt:Pm1", "P"}, {"N_Con_Per", "1"}}), paid(6000000));
  // With "Rt:VerFracciones" S and "Dias": 6 days of the return's period (10-15 May), more than
  // the 0.1 threshold... the return lies in the last period kept: one more period.
  EXPECT_EQ(call(2, march(10), may(10),
                 {{"Rt:Pm1", "P"}, {"N_Con_Per", "1"}, {"Rt:VerFracciones", "S"},
                  {"Rt:MnjFraccion", "Dias"}, {"Rt:Fraccion", "1000"}}),
            paid(7500000));
  //   a threshold of 6 days or less drops it.
  EXPECT_EQ(call(2, march(10), may(10),
                 {{"Rt:Pm1", "P"}, {"N_Con_Per", "1"}, {"Rt:VerFracciones", "S"},
                  {"Rt:MnjFraccion", "Dias"}, {"Rt:Fraccion", "600"}}),
            paid(6000000));
  EXPECT_EQ(CPR.F_INI, march(1)) << "the thread's CPR buffer is back on the run's period";

  // "PCPR": 16-31 March and April's two periods end before 10 May, 1-15 May holds the return
  // with 9 vacation days (more than 2): 4 periods, paid 5 times. The statement's dates are @D12.
  rtgen_detail::RtgenActivation a;
  variables({{"Rt:Pm1", "PCPR"}});
  spell(2, march(10), may(10));
  a.clear();
  a.W.VERNOV_n = 1;
  a.PERIODOS_CPR();
  EXPECT_EQ(a.W.FILTRADO.trim(),
            "SELECT * FROM CPR  WHERE  CPR.TIPO_NOM = 'Q' AND  CPR.CLASE_NOM = 'N' AND  "
            "CPR.F_INI  <= '20260510' AND  CPR.F_FIN  >= '20260316' AND  CPR.TIPOPERIODO = '' "
            "ORDER BY CPR.ANO,CPR.MES,CPR.PERIODO");
  EXPECT_EQ(a.W.NROPERIODOS_n, 4);
  EXPECT_EQ(GLO.W_VLR_LIQ, 7500000);
  //   "Rt:DiasMin" 9: the May period's 9 days are not more: 3 periods.
  EXPECT_EQ(call(2, march(10), may(10), {{"Rt:Pm1", "PCPR"}, {"Rt:DiasMin", "9"}}),
            paid(6000000));
  //   back on the first day of a period: that period has no vacation day.
  EXPECT_EQ(call(2, march(10), april(16), {{"Rt:Pm1", "PCPR"}}), paid(4500000));
}

// "PC" on leaving and on return, 15-day periods of 8 hours.
TEST_F(Rtgen, PeriodCount) {
  // Back the day after the period: no day, nothing added.
  EXPECT_EQ(call(2, march(10), march(16), {{"Rt:Pm1", "PC"}}), paid(1500000));
  // 16 March - 1 April with the 31st ("Rt:Cuenta31" S): 17 days, one period and 16 h; the
  // blank threshold 0 makes the rest a period: 240 h.
  EXPECT_EQ(call(2, march(10), april(2), {{"Rt:Pm1", "PC"}, {"Rt:Cuenta31", "S"}}),
            paid(4500000));
  //   "Superiores" with a threshold of 10 h: the rest of 16 h is kept and paid as hours, one
  //   period (120 h) and 16 h = 136 h x 12,500 = 1,700,000 (the rest is never taken for 16
  //   periods of 120 h).
  EXPECT_EQ(call(2, march(10), april(2),
                 {{"Rt:Pm1", "PC"}, {"Rt:Cuenta31", "S"}, {"Rt:MnjFraccion", "Superiores"},
                  {"Rt:Fraccion", "1000"}}),
            paid(1500000 + 1700000));
  // A vacation-type period, back on the 3rd: 2 days before it, 16 h; "Inferiores" with a
  // threshold of 20 h: the concept is cleared and not paid.
  MOD.TIPOPERIODO = "V";
  EXPECT_EQ(call(2, march(1), march(3),
                 {{"Rt:Pm1", "PC"}, {"Rt:MnjFraccion", "Inferiores"}, {"Rt:Fraccion", "2000"}}),
            notPaid(0));
  //   a threshold of 10 h: one period more (120 h).
  EXPECT_EQ(call(2, march(1), march(3),
                 {{"Rt:Pm1", "PC"}, {"Rt:MnjFraccion", "Inferiores"}, {"Rt:Fraccion", "1000"}}),
            paid(3000000));
  //   "Fraccion": its 16 h are paid as hours: 200,000.
  EXPECT_EQ(call(2, march(1), march(3), {{"Rt:Pm1", "PC"}, {"Rt:MnjFraccion", "Fraccion"}}),
            paid(1700000));
  MOD.TIPOPERIODO = "";

  // February: back on 28 February 2027 (16-27 February counted: 12 days) adds 2 days under a
  // calendar that is not "C": 14 days, below a period; under "C" none.
  GLO.F_INICIAL = rt::date(2, 1, 2027);
  GLO.F_FINAL = rt::date(2, 15, 2027);
  EXPECT_EQ(call(2, rt::date(2, 10, 2027), rt::date(2, 28, 2027),
                 {{"Rt:Pm1", "PC"}, {"Rt:MnjFraccion", "Fraccion"}}),
            paid(1500000 + 14 * 8 * 12500));
  EXPECT_EQ(call(2, rt::date(2, 10, 2027), rt::date(2, 28, 2027),
                 {{"Rt:Pm1", "PC"}, {"Rt:MnjFraccion", "Fraccion"}, {"Rt:TipCld", "C"}}),
            paid(1500000 + 12 * 8 * 12500));
  GLO.F_INICIAL = march(1);
  GLO.F_FINAL = march(15);

  // On return, back on 10 March: 6 days to the 15th, 48 h.
  struct Case {
    const char* what;
    Vars vars;
    int paid;
  };
  const std::vector<Case> cases = {
      {"threshold 40 h", {{"Rt:FraccionR", "4000"}}, 0},
      {"threshold 50 h", {{"Rt:FraccionR", "5000"}}, 1},
      {"in days, 5", {{"Rt:FraccionR", "500"}, {"Rt:FraccDias", "s"}}, 0},
      {"in days, 6", {{"Rt:FraccionR", "600"}, {"Rt:FraccDias", "S"}}, 1},
      {"Fraccion", {{"Rt:MnjFraccionR", "Fraccion"}}, 1},
      {"Superiores below", {{"Rt:MnjFraccionR", "Superiores"}, {"Rt:FraccionR", "5000"}}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Vars vars = c.vars;
    vars.push_back({"Rt:Pm3", "pc"});
    EXPECT_EQ(call(3, feb(20), march(10), vars), (Verdict{true, 1500000, c.paid}));
  }
  // "Superiores" with a whole period from the return: a 16-day period, back on its 2nd day.
  GLO.F_INICIAL = march(16);
  GLO.F_FINAL = march(31);
  EXPECT_EQ(call(3, feb(20), march(17),
                 {{"Rt:Pm3", "PC"}, {"Rt:MnjFraccionR", "Superiores"}, {"Rt:FraccionR", "99999"}}),
            paid(1500000));
}

// A payroll type without days a period: the period methods add nothing, the value counts as it
// came, and one row says so whatever the trace settings; no NaN reaches the entry.
TEST_F(Rtgen, NoDaysAPeriodLeavesTheValueAsItCame) {
  TNM.DIAS_P = 0;
  const std::vector<std::pair<const char*, Vars>> cases = {
      {"P", {{"Rt:Pm1", "P"}}},
      {"PC", {{"Rt:Pm1", "PC"}}},
  };
  for (const auto& [what, vars] : cases) {
    SCOPED_TRACE(what);
    clearTrace();
    EXPECT_EQ(call(2, march(10), may(10), vars), paid(1500000));
    EXPECT_EQ(traceRows().size(), 1u);
  }
  clearTrace();
  EXPECT_EQ(call(3, feb(20), march(10), {{"Rt:Pm3", "PC"}}), paid(1500000));
  EXPECT_EQ(traceRows().size(), 1u);
}

// Rate tables: the days looked up by "Rt:TpFecha"; table "TV" gives 100 % for 1 to 10 days and
// 200 % above; "TR" on return 50 % for 1 to 15 days.
TEST_F(Rtgen, RateTables) {
  rateTable("TV", 0, 10, 100);
  rateTable("TV", 10, 99, 200);
  rateTable("TR", 0, 15, 50);
  rateTable("TA", 0, 99, 100);  // the leave table of the pay-period check
  struct Case {
    const char* what;
    rt::Day end;  // the period end
    rt::Day back;
    const char* dateKind;
    const char* vac31;
    Verdict want;
  };
  const std::vector<Case> cases = {
      // "MS", month ending 31 March, back 10 April: 10 days, 100 %.
      {"MS", march(15), april(10), "MS", "", paid(3000000)},
      {"MS, back on the month's end", march(15), march(31), "MS", "", paid(1500000)},
      // "F", period ending 15 March, back 20 March: 16-19 March, 4 days.
      {"F", march(15), march(20), "F", "", paid(3000000)},
      {"CP within the month", march(15), march(20), "CP", "", paid(1500000)},
      {"CP", march(31), april(5), "CP", "", paid(3000000)},
      // Blank: 20 - 15 = 5 days; with "VAC:DIA31" 1, 30 March to 3 April is 4 days less the 31st.
      {"blank", march(15), march(20), "", "", paid(3000000)},
      // 11 days: 200 %.
      {"blank, 11 days", march(15), march(26), "", "", paid(4500000)},
      {"31st removed", march(30), april(3), "", "1", paid(3000000)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GLO.F_FINAL = c.end;
    GLO.VAC31 = c.vac31;
    EXPECT_EQ(call(2, march(10), c.back,
                   {{"Rt:Pm1", "tabla"}, {"Rt:TablaIAvac", "TV"}, {"Rt:TpFecha", c.dateKind}}),
              c.want);
  }
  GLO.F_FINAL = march(15);
  GLO.VAC31 = "";
  // No row for the days: not paid.
  EXPECT_EQ(call(2, march(10), april(30), {{"Rt:Pm1", "TABLA"}, {"Rt:TablaIAvac", "TR"}}),
            notPaid());

  // On return, back on 10 March: 6 days, 50 %; state 5 "TA" the same; a blank table pays whole.
  const Vars back = {{"Rt:Pm3", "TABLA"}, {"Rt:Pm5", "ta"}, {"Rt:TablaIRvac", "TR"}};
  EXPECT_EQ(call(3, feb(20), march(10), back), paid(2250000));
  EXPECT_EQ(call(5, march(3), march(10), back), paid(2250000));
  EXPECT_EQ(call(3, feb(20), march(10), {{"Rt:Pm3", "TABLA"}}), paid(1500000));

  // "Liq:VerificaVac" "i": the spell's record paid in the second half of February; its period
  // ended 28 February, 11 days before the return, no more than 15: the leave table paid them
  // (a multiplier of 1), so the return is not paid again. Paid in the current period: no check.
  exec("INSERT INTO VSV (CLAVE, VALOR) VALUES ('Liq:VerificaVac', 'i')");
  veks::invalidateRunCaches();
  vacationRecord(feb(20), march(10), "2", "2026", "02", "02");
  const Vars verify = {{"Rt:Pm3", "TABLA"}, {"Rt:TablaIRvac", "TR"}, {"Rt:TablaIAvac", "TA"}};
  EXPECT_EQ(call(3, feb(20), march(10), verify), notPaid());
  EXPECT_EQ(CPR.F_INI, march(1)) << "the thread's CPR buffer stays on the run's period";
  exec("DELETE FROM VAC");
  vacationRecord(feb(20), march(10), "2", "2026", "03", "01");
  EXPECT_EQ(call(3, feb(20), march(10), verify), paid(2250000));
}

// Several spells: the methods on leaving pay for the last spell (whose days after the period
// they count), those on return for the first. Spells 2-4 March (back on the 5th) and 10 March
// - 1 April (back on the 2nd).
TEST_F(Rtgen, TwoSpells) {
  const std::vector<std::pair<rt::Day, rt::Day>> ranges = {{march(2), march(5)},
                                                           {march(10), april(2)}};
  rateTable("TV", 0, 99, 100);
  struct Case {
    const char* what;
    Vars vars;
    std::optional<double> posted;
  };
  const std::vector<Case> cases = {
      // 16 March - 1 April, 17 vector days: one period and 2 days, the rest a period: + 240 h.
      {"P", {{"Rt:Pm1", "P"}}, 4500000},
      // The same 17 days: one period and 16 h; "Fraccion" pays them as hours: + 136 h. The first
      // spell, back within the period, is not paid on its own.
      {"PC", {{"Rt:Pm1", "PC"}, {"Rt:MnjFraccion", "Fraccion"}}, 1500000 + 1700000},
      // Only the first spell runs N_VECES: 5 - 15 < 0 days after the period: once.
      {"V", {{"Rt:Pm1", "V"}, {"RT:N_Dias", "100"}, {"RT:N_Veces", "300"}}, 1500000},
      // The last spell's 17 days, 100 %: + 1,500,000; with "MS" 2 April - 31 March = 2 days.
      {"TABLA", {{"Rt:Pm1", "TABLA"}, {"Rt:TablaIAvac", "TV"}}, 3000000},
      {"TABLA, MS", {{"Rt:Pm1", "TABLA"}, {"Rt:TablaIAvac", "TV"}, {"Rt:TpFecha", "MS"}},
       3000000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    spells(ranges, 2);
    EXPECT_EQ(restrictSpells(c.vars), c.posted);
  }

  // On return: spells 20 February - 3 March and 5 - 8 March, back in the period; every spell
  // counts and clears its working days to the 15th, only the first pays: 4-15 March less the
  // 5-7 March of the second spell are 9 days, 100 %.
  spells({{feb(20), march(3)}, {march(5), march(8)}}, 3);
  EXPECT_EQ(restrictSpells({{"Rt:Pm3", "TABLA"}, {"Rt:TablaIRvac", "TV"}}), 3000000);
}

// Two spells of different states in one period pay the concept's value once: the first spell's
// entry carries the value, a later one only what its method changes in it (before the mend each
// total below carried the value once more). Back on 5 March from 20 February (state 3), or a
// spell of 3-5 March wholly inside the period (state 5); then away from 10 March, back on the
// 25th (state 2).
TEST_F(Rtgen, SpellsOfDifferentStatesPayTheValueOnce) {
  const std::vector<std::pair<rt::Day, rt::Day>> back5 = {{feb(20), march(5)},
                                                          {march(10), march(25)}};
  const std::vector<std::pair<rt::Day, rt::Day>> inside = {{march(3), march(6)},
                                                           {march(10), march(25)}};
  const auto retiredInPeriodD = [] {
    EMP.ESTADO = "R";
    CPR.TIPOPERIODO = "D";
  };
  const auto associationEndingWithThePeriod = [] {
    GLO.TAB_C.Pol_Period = "LQ012";
    ASE.CONCEPTO = "0100";
    ASE.FECHA_FIN.date = march(15);
  };
  struct Case {
    const char* what;
    const std::vector<std::pair<rt::Day, rt::Day>>& ranges;
    std::vector<std::uint8_t> states;
    Vars vars;
    std::function<void()> set;
    double posted;
  };
  const std::vector<Case> cases = {
      // Paid whole on return ("C", the first spell) and on leaving ("C"): once.
      {"C on return, C on leaving", back5, {3, 2}, {{"Rt:Pm3", "C"}, {"Rt:Pm1", "C"}}, {},
       1500000},
      // "T": 16-24 March is one started period, + 120 h: 1,500,000 + 1,500,000.
      {"C on return, T on leaving", back5, {3, 2}, {{"Rt:Pm3", "C"}, {"Rt:Pm1", "T"}}, {},
       3000000},
      // "P", the last spell: the 9 vacation days 16-24 March are 0.6 of a period, a fraction
      // above "Rt:Fraccion" 0 that counts as a period: + 120 h.
      {"C on return, P on leaving", back5, {3, 2}, {{"Rt:Pm3", "C"}, {"Rt:Pm1", "P"}}, {},
       3000000},
      // "P": 5-15 March, 88 h x 12,500 = 1,100,000; "C" leaves it as it is.
      {"P on return, C on leaving", back5, {3, 2}, {{"Rt:Pm3", "P"}, {"Rt:Pm1", "C"}}, {},
       1100000},
      // "D" nets the concept's own value for the later spell and carries that part alone: the
      // 9 days 16-24 March, 72 h x 12,500 = 900,000, added to 1,100,000 (as before the mend).
      {"P on return, D on leaving", back5, {3, 2}, {{"Rt:Pm3", "P"}, {"Rt:Pm1", "D"}}, {},
       2000000},
      // State 5 with "Rt:Pm5" blank pays whole, and so does "C" on leaving: once.
      {"state 5 whole, C on leaving", inside, {5, 2}, {{"Rt:Pm1", "C"}}, {}, 1500000},
      // A retired employee in a period of type "D" keeps the value, once for both spells.
      {"retired, period of type D", inside, {5, 2}, {}, retiredInPeriodD, 1500000},
      // An association concept whose association ends with the period keeps the value without
      // the vacation search, once for both spells.
      {"association ending with the period", inside, {5, 2}, {{"LiqFechas", "S"}},
       associationEndingWithThePeriod, 1500000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EMP.ESTADO = "A";
    CPR.TIPOPERIODO = "";
    ASE.clear();
    GLO.TAB_C.Pol_Period = "LQ002";
    if (c.set) c.set();
    spells(c.ranges, c.states);
    EXPECT_EQ(restrictSpells(c.vars), c.posted);
  }
  EMP.ESTADO = "A";
  CPR.TIPOPERIODO = "";
  ASE.clear();
  GLO.TAB_C.Pol_Period = "LQ002";
}

// The statements of the vacation searches, as sent.
TEST_F(Rtgen, VacationStatements) {
  rtgen_detail::RtgenActivation a;
  a.clear();
  a.RT.BUSPRDVAC = "S";
  spell(2, march(10), march(25));
  a.BUSPRDVAC();
  EXPECT_EQ(a.W.FILTRADO.trim(),
            "SELECT * FROM VAC  WHERE  VAC.EMPLEADO = 'E1' ORDER BY VAC.ANO,VAC.CNS");
  a.clear();
  a.W.VERNOV_n = 1;
  spell(3, feb(20), march(10));
  a.REVISAPERIODOVAC();
  EXPECT_EQ(a.W.FILTRADO.trim(),
            "SELECT * FROM VAC  WHERE  VAC.EMPLEADO = 'E1' AND  VAC.F_SAL_R  = '20260220' AND  "
            "VAC.F_REG_R  = '20260310' AND  VAC.INDPER   = '1' AND  VAC.ESTADO   >= '2' ORDER BY "
            "VAC.ANO,VAC.CNS");
}

// Trace lines only with the layer's switch on; the per-day lines only at 2.
TEST_F(Rtgen, TraceOnlyWithTheSwitch) {
  auto rowsAt = [&](std::uint8_t level) {
    spells({{march(2), march(5)}, {march(10), april(2)}}, 2);
    VECTORFECHA.FECHAS = queue_.entries()[1].VECTORFECHA;
    RLOC.W_VAC = 9;
    RGLO.REGQVAC = 2;
    restriction::RT.DEBUG = level;
    clearTrace();
    EXPECT_EQ(call(2, march(10), april(2), {{"Rt:Pm1", "P"}}), paid(4500000));
    restriction::RT.DEBUG = 0;
    RLOC.W_VAC = 0;
    RGLO.REGQVAC = 0;
    return traceRows();
  };
  EXPECT_TRUE(rowsAt(0).empty());
  int perDay = 0;
  for (const std::string& row : rowsAt(1)) perDay += row.find("CUENTA Y BLANQUEA") != std::string::npos;
  EXPECT_EQ(perDay, 0);
  const std::vector<std::string> rows = rowsAt(2);
  for (const std::string& row : rows) perDay += row.find("CUENTA Y BLANQUEA") != std::string::npos;
  EXPECT_EQ(perDay, 17);  // 16 March - 1 April
}

}  // namespace
}  // namespace tobra::restriction
