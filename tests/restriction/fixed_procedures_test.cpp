// The fixed restriction procedures' common frame, procedure by procedure and state by state:
// each call adds one QRCALL entry with its verdict, the value it allows, its prorated part and
// the write flag; the N-times rule, the proportional and half-period returns, RTTNP's calendar
// count, a payroll type without days, and two spells through the restriction call.
//
// Period 1 to 15 March 2026, 15 days of 8 hours (P = 120 hours), value 1,500,000 (12,500 an
// hour); GLO:W_VLR_PRO comes in at 777.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/globals.h"
#include "platform/data/tables/payroll.h"
#include "platform/veks/vacation.h"
#include "restriction/fixed/fixed_procedures.h"
#include "restriction/rcall.h"
#include "restriction/restriction_values.h"
#include "restriction_fixture.h"

namespace tobra::restriction {
namespace {

using test::march;

constexpr double V = 1500000;

const std::vector<std::string> kAll = {
    "RTDNC", "RTDNN", "RTDNP", "RTDSC", "RTDSN", "RTDSP", "RTNNC", "RTNNN", "RTNNP",
    "RTNSC", "RTNSN", "RTNSP", "RTPNC", "RTPNI", "RTPNN", "RTPNP", "RTPSC", "RTPSN",
    "RTPSP", "RTTNP", "RTVNC", "RTVNN", "RTVNP", "RTVSC", "RTVSN", "RTVSP"};
// The procedures without the step that clears GLO:W_VLR_PRO: they hand on the 777 they found.
const std::set<std::string> kKeepProrated = {"RTNNC", "RTNNN", "RTNSC", "RTNSN"};

struct Want {
  int vernov;
  double value;
  double prorated;
  const char* flag;
};

// The usual verdicts: paid (the value, the flag kept) or not paid (the flag cleared), with the
// prorated part the procedure leaves.
double prorated(const std::string& c) { return kKeepProrated.count(c) ? 777 : 0; }
Want paid(const std::string& c, double value = V) { return {1, value, prorated(c), "1"}; }
Want notPaid(const std::string& c, double value = V) {
  // RTPNN never clears the write flag.
  return {0, value, prorated(c), c == "RTPNN" ? "1" : ""};
}

class FixedProcedures : public test::RestrictionTest {
 protected:
  void expectCall(const std::string& c, const Want& want) {
    SCOPED_TRACE(c);
    const QRCALL_Entry e = call(c);
    EXPECT_EQ(e.VERNOV, want.vernov);
    EXPECT_DOUBLE_EQ(e.W_VLR_LIQ, want.value);
    EXPECT_DOUBLE_EQ(e.W_VLR_PRO, want.prorated);
    EXPECT_EQ(e.STRING.raw(), want.flag);
  }

  struct Scenario {
    const char* what;
    std::uint8_t state;
    rt::Day leave, back;
    const char* sys12;
    std::map<std::string, Want> want;
  };

  void runScenario(const Scenario& s) {
    SCOPED_TRACE(s.what);
    VSY.S_SYS_12 = s.sys12;
    for (const std::string& c : kAll) {
      ASSERT_TRUE(s.want.count(c)) << c;
      spell(s.state, s.leave, s.back);
      expectCall(c, s.want.at(c));
    }
  }
};

// States 0, 5 and 7 select no rule: every procedure counts the value unchanged, but for those
// that pay nothing while away and nothing on leaving (RTNNC, RTNNN, RTNNP, RTVNN): away 3-5
// March (back on the 6th), 3 days of 15, they pay the 12 days worked, 1,500,000 x 12 / 15 =
// 1,200,000. (This test pinned the whole 1,500,000 for them before.)
TEST_F(FixedProcedures, StatesWithoutARuleCountTheValueUnchanged) {
  const std::set<std::string> cut = {"RTNNC", "RTNNN", "RTNNP", "RTVNN"};
  for (std::uint8_t state : {0, 5, 7}) {
    Scenario s{"state", state, state ? march(3) : 0, state ? march(6) : 0, "", {}};
    for (const std::string& c : kAll)
      s.want[c] = state && cut.count(c) ? Want{1, 1200000, 1200000, "1"} : paid(c);
    SCOPED_TRACE(static_cast<int>(state));
    runScenario(s);
  }
}

// State 1, away the whole period (20 February to 20 March): the procedures with N in second
// place, and RTPSN, RTTNP and RTPNN, do not pay; RTPNI counts although its letter is N.
TEST_F(FixedProcedures, AwayTheWholePeriod) {
  Scenario s{"state 1", 1, rt::date(2, 20, 2026), march(20), "E", {}};
  const std::set<std::string> notPaidCodes = {"RTDNC", "RTDNN", "RTDNP", "RTNNC", "RTNNN",
                                              "RTNNP", "RTPNC", "RTPNP", "RTPSN", "RTTNP",
                                              "RTVNC", "RTVNN", "RTVNP", "RTPNN"};
  for (const std::string& c : kAll) s.want[c] = notPaidCodes.count(c) ? notPaid(c) : paid(c);
  runScenario(s);
}

// State 4 (leaves on 10 March, back on 25 March, a spell of an earlier payment): the away test
// lets it count whole only when VSY:S_SYS_12 is "E" exactly; otherwise the procedures with the
// away test pay the days worked before the leave, 1-9 March, 9 of 15: 1,500,000 x 9 / 15 =
// 900,000 (this test pinned nothing paid for them before); RTPNN, by its own rules, nothing;
// RTTNP only with "PagaSemaCaja" "S".
TEST_F(FixedProcedures, StateFourByTheSystemVariable) {
  const std::set<std::string> awayTest = {"RTDNC", "RTDNN", "RTDNP", "RTNNC", "RTNNN", "RTNNP",
                                          "RTPNC", "RTPNP", "RTVNC", "RTVNN", "RTVNP"};
  for (const char* sys12 : {"E", "e", ""}) {
    const bool e = std::string(sys12) == "E";
    Scenario s{"state 4", 4, march(10), march(25), sys12, {}};
    for (const std::string& c : kAll)
      s.want[c] = c == "RTTNP" || (!e && c == "RTPNN")  ? notPaid(c)
                  : !e && awayTest.count(c)             ? Want{1, 900000, 900000, "1"}
                                                        : paid(c);
    SCOPED_TRACE(sys12);
    runScenario(s);
  }

  VSY.S_SYS_12 = "";
  struct Case {
    const char* variable;
    int vernov;
  };
  for (const Case& c : {Case{"S", 1}, Case{"s", 0}, Case{"", 0}}) {
    SCOPED_TRACE(c.variable);
    variables({{"PagaSemaCaja", c.variable}});
    spell(4, march(10), march(25));
    expectCall("RTTNP", c.vernov ? paid("RTTNP") : notPaid("RTTNP"));
  }
}

// RTVNN and RTPNN under whole calendar periods in state 4: not paid when the employee left in
// the first half of the period (share rounded to units): 9 / 15 = 0.6 rounds to 1, paid;
// 4 / 15 = 0.27 rounds to 0, not paid.
TEST_F(FixedProcedures, StateFourLeaveShareUnderWholePeriods) {
  VSY.S_SYS_12 = "E";
  GLO.BAS_PEN_V = "S";
  for (const char* c : {"RTVNN", "RTPNN"}) {
    spell(4, march(10), march(25));
    expectCall(c, paid(c));
    spell(4, march(5), march(25));
    expectCall(c, notPaid(c));
  }
}

// State 3, back on 11 March (away since 20 February): whole, not paid, the proportional value of
// 15 - 11 + 1 = 5 days (40 hours x 12,500 = 500,000), and the half-period rule:
// (11 - 1) / 15 = 0.67, half or more away, not paid. RTNSC marks its paid return with 2, RTDNP
// and RTTNP hand on no prorated part. RTPNN without "Rt:PerComp": half or more away, not paid.
TEST_F(FixedProcedures, ReturnInThePeriod) {
  Scenario s{"state 3", 3, rt::date(2, 20, 2026), march(11), "", {}};
  for (const char* c : {"RTDNC", "RTDSC", "RTNNC", "RTVSC"}) s.want[c] = paid(c);
  s.want["RTNSC"] = {2, V, 777, "1"};
  for (const char* c : {"RTDNN", "RTDSN", "RTNNN", "RTNSN", "RTVNC", "RTVSN"})
    s.want[c] = notPaid(c);
  for (const char* c : {"RTDSP", "RTNNP", "RTNSP", "RTVNP", "RTVSP"})
    s.want[c] = {1, 500000, 500000, "1"};
  s.want["RTDNP"] = {1, 500000, 0, "1"};
  s.want["RTTNP"] = {1, 500000, 0, "1"};
  for (const char* c : {"RTPNC", "RTPNI", "RTPNP", "RTPSC", "RTPSN", "RTPSP", "RTVNN", "RTPNN"})
    s.want[c] = notPaid(c);
  runScenario(s);
}

// Back on 8 March: (8 - 1) / 15 = 0.47, less than half: the half-period procedures pay the
// value whole, those that pay by periods with the hours of a whole period (RTVNN without them).
TEST_F(FixedProcedures, HalfPeriodRuleBackInTheFirstHalf) {
  for (const char* c : {"RTPNC", "RTPNI", "RTPNP", "RTPSC", "RTPSN", "RTPSP", "RTVNN", "RTPNN"}) {
    spell(3, rt::date(2, 20, 2026), march(8));
    expectCall(c, paid(c));
    EXPECT_EQ(GLO.W_HRS, std::string(c) == "RTVNN" || std::string(c) == "RTPNN" ? 0 : 120) << c;
  }
  // A 30-day period: back on day 15 (14 / 30 = 0.467) counts, on day 16 (15 / 30 = 0.5) not.
  TNM.DIAS_P = 30;
  GLO.F_FINAL = march(30);
  spell(3, rt::date(2, 20, 2026), march(15));
  expectCall("RTPNC", paid("RTPNC"));
  spell(3, rt::date(2, 20, 2026), march(16));
  expectCall("RTPNC", notPaid("RTPNC"));
}

// The proportional return in the period 16 to 31 March on calendar days: back on its last day,
// one day (8 h x 12,500 = 100,000); back on its first day, its 16 days (128 h x 12,500 =
// 1,600,000), more than the value received. On a commercial payroll (NOM:CALENDARIO "C") the
// half-month has 15 days, 16-30 March: back on the 16th, the value itself, 120 h, 1,500,000
// (this test pinned 1,600,000 there before); back on the 31st, no day of the 30-day month is
// left: nothing is paid.
TEST_F(FixedProcedures, ProportionalReturnOnTheLastAndFirstDay) {
  GLO.F_INICIAL = march(16);
  GLO.F_FINAL = march(31);
  spell(3, rt::date(2, 20, 2026), march(31));
  expectCall("RTNNP", {1, 100000, 100000, "1"});
  spell(3, rt::date(2, 20, 2026), march(16));
  expectCall("RTNSP", {1, 1600000, 1600000, "1"});
  EXPECT_EQ(GLO.W_HRS, 128);

  NOM.CALENDARIO = "C";
  for (const char* c : {"RTDNP", "RTDSP", "RTNNP", "RTNSP", "RTVNP", "RTVSP"}) {
    SCOPED_TRACE(c);
    spell(3, rt::date(2, 20, 2026), march(16));
    expectCall(c, {1, V, std::string(c) == "RTDNP" ? 0 : V, "1"});
    EXPECT_EQ(GLO.W_HRS, 120);
    spell(3, rt::date(2, 20, 2026), march(31));
    expectCall(c, {1, 0, 0, "1"});
  }
  NOM.CALENDARIO = "";
}

// State 2, leaves on 10 March and is back on 25 March:
// - D: the spell's 15 days (120 hours, not more than a period) end after the period: the value
//   of 120 hours is added, 3,000,000;
// - P: from 16 to 25 March, 9 / 15 = 0.6, rounds to one period paid in advance: 3,000,000;
// - T: the days after the period up to the day before the return, 16 to 24 March, 9 days,
//   72 h x 12,500 = 900,000 added: 2,400,000;
// - V without "RT:N_Dias" and "RT:N_Veces": 10 days after the period are more than 0, paid
//   0 times in all: 1,500,000 x (0 - 1) = -1,500,000 added, nothing left;
// - RTPNI without a loan: the value is kept;
// - N on leaving and not paid while away (RTNNC, RTNNN, RTNNP, RTVNN): the 6 days away inside
//   the period, 10-15 March, are not paid: 9 of 15 days, 900,000 (this test pinned the whole
//   1,500,000 before); counted while away (RTNSC, RTNSN, RTNSP): the value.
TEST_F(FixedProcedures, LeavingInThePeriod) {
  Scenario s{"state 2", 2, march(10), march(25), "", {}};
  for (const char* c : {"RTDNC", "RTDNN", "RTDNP", "RTDSC", "RTDSN", "RTDSP"})
    s.want[c] = {1, 3000000, 1500000, "1"};
  for (const char* c : {"RTNSC", "RTNSN", "RTNSP", "RTPNI"}) s.want[c] = paid(c);
  for (const char* c : {"RTNNC", "RTNNN", "RTNNP", "RTVNN"}) s.want[c] = {1, 900000, 900000, "1"};
  for (const char* c : {"RTPNC", "RTPNP", "RTPSC", "RTPSN", "RTPSP", "RTPNN"})
    s.want[c] = {1, 3000000, 1500000, "1"};
  s.want["RTTNP"] = {1, 2400000, 900000, "1"};
  for (const char* c : {"RTVNC", "RTVNP", "RTVSC", "RTVSN", "RTVSP"}) s.want[c] = {1, 0, -V, "1"};
  runScenario(s);
}

// The N-times rule with "RT:N_Dias" and "RT:N_Veces" as whole numbers.
TEST_F(FixedProcedures, NTimesRule) {
  struct Case {
    const char* what;
    const char* days;
    const char* times;
    rt::Day back;
    double value;
    double prorated;
  };
  const std::vector<Case> cases = {
      // 26 - 15 = 11 days after the period, more than 10: paid 3 times, 1,500,000 x 2 added.
      {"11 days, 3 times", "10", "3", march(26), 4500000, 3000000},
      {"10 days: not beyond", "10", "3", march(25), V, 0},
      {"once in all", "10", "1", march(26), V, 0},
      {"times not configured", "10", "", march(26), 0, -V},
      {"back within the period", "0", "3", march(15), V, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    variables({{"RT:N_Dias", c.days}, {"RT:N_Veces", c.times}});
    for (const char* p : {"RTVSC", "RTVNC", "RTVSP"}) {
      spell(2, march(10), c.back);
      expectCall(p, {1, c.value, c.prorated, "1"});
    }
    // RTVNN has no N-times rule; it pays the days worked, 1-9 March (900,000), or with the
    // return on the 15th also that day (10 of 15 days, 1,000,000).
    spell(2, march(10), c.back);
    const double worked = c.back == march(15) ? 1000000 : 900000;
    expectCall("RTVNN", {1, worked, worked, "1"});
  }
}

// RTTNP's return in the period 16 to 31 March, back on 20 March: 31 - 20 + 1 = 12 days
// (96 h x 12,500 = 1,200,000); on 30-day months under "C" day 31 counts as day 30:
// 30 - 20 + 1 = 11 days (88 h = 1,100,000). "RT:TipCld" blank takes NOM:CALENDARIO.
TEST_F(FixedProcedures, TotalOnLeavingReturnCountedOnThirtyDayMonths) {
  GLO.F_INICIAL = march(16);
  GLO.F_FINAL = march(31);
  struct Case {
    const char* what;
    const char* tipCld;
    const char* calendar;
    double value;
  };
  const std::vector<Case> cases = {
      {"variable C", "C", "", 1100000},
      {"variable c", "c", "", 1100000},
      {"calendar C", "", "C", 1100000},
      {"variable N beats calendar C", "N", "C", 1200000},
      {"calendar days", "", "", 1200000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    variables({{"RT:TipCld", c.tipCld}});
    NOM.CALENDARIO = c.calendar;
    spell(3, rt::date(2, 20, 2026), march(20));
    expectCall("RTTNP", {1, c.value, 0, "1"});
  }
  // Back on 28 February with the period ending on 15 March: 15 - 28 + 30 + 1 = 18 days under
  // "C" (18 x 8 x 12,500 = 1,800,000), 16 calendar days otherwise (1,600,000).
  GLO.F_INICIAL = march(1);
  GLO.F_FINAL = march(15);
  variables({{"RT:TipCld", "C"}});
  spell(3, rt::date(2, 1, 2026), rt::date(2, 28, 2026));
  expectCall("RTTNP", {1, 1800000, 0, "1"});
  variables({});
  NOM.CALENDARIO = "";
  spell(3, rt::date(2, 1, 2026), rt::date(2, 28, 2026));
  expectCall("RTTNP", {1, 1600000, 0, "1"});

  // "RT:Debug" is RTTNP's own trace switch, and the layer's for the rest of the call.
  clearTrace();
  variables({{"RT:Debug", "1"}});
  spell(2, march(10), march(25));
  call("RTTNP");
  EXPECT_EQ(RT.DEBUG, 1);
  EXPECT_EQ(traceRows().front(), " GLO:W_VAC 2");
}

// A payroll type without days a period: nothing is computed from it; the value counts as it
// came, nothing is added, and a row says so whatever the trace settings.
TEST_F(FixedProcedures, PayrollTypeWithoutDaysLeavesTheValueAsItCame) {
  TNM.DIAS_P = 0;
  struct Case {
    const char* code;
    std::uint8_t state;
    rt::Day leave, back;
  };
  const std::vector<Case> cases = {
      {"RTNNP", 3, rt::date(2, 20, 2026), march(11)},  // proportional return
      {"RTPNC", 3, rt::date(2, 20, 2026), march(11)},  // half-period rule
      {"RTTNP", 3, rt::date(2, 20, 2026), march(11)},  // calendar return
      {"RTDNC", 2, march(10), march(25)},              // PROPORC
      {"RTPSC", 2, march(10), march(25)},              // REG_SEC
      {"RTTNP", 2, march(10), march(25)},              // TOTAL
      {"RTPNN", 2, march(10), march(25)},              // REG_SECPNN
      {"RTPNN", 3, rt::date(2, 20, 2026), march(11)},  // RTPNN's return
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " state " + std::to_string(c.state));
    clearTrace();
    spell(c.state, c.leave, c.back);
    const QRCALL_Entry e = call(c.code);
    EXPECT_EQ(e.VERNOV, 1);
    EXPECT_EQ(e.W_VLR_LIQ, V);
    EXPECT_EQ(e.STRING.raw(), "1");
    const std::vector<std::string> rows = traceRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NE(rows[0].find(" TIPO DE NOMINA Q SIN DIAS U HORAS POR PERIODO (TNM:DIAS_P 0 "
                           "TNM:HRS_DIA 8): VALOR SIN RESTRINGIR CONCEPTO 0100 EMPLEADO E1"),
              std::string::npos)
        << rows[0];
  }
}

// Two spells with RTDNN through the restriction call. Leaving first (paid, 3,000,000), then a
// return in the period that clears the flag: the first spell's entry still counts. Reversed,
// the return clears the flag first and the leaving spell's entry, added without it, does not.
TEST_F(FixedProcedures, TwoSpellsWithRtdnnInBothOrders) {
  struct SpellRow {
    std::uint8_t state;
    rt::Day leave, back;
  };
  const SpellRow leaving{2, march(10), march(25)};
  const SpellRow returning{3, rt::date(2, 20, 2026), march(5)};
  struct Case {
    const char* what;
    std::vector<SpellRow> spells;
    const char* flag;
    double value;
  };
  const std::vector<Case> cases = {
      {"leaving, then returning", {leaving, returning}, "1", 3000000},
      {"returning, then leaving", {returning, leaving}, "", 3000000},
  };
  veks::GLOQVAC_Queue spells;
  const veks::GLOQVAC_Queue* saved = veks::spellsQueue();
  veks::setSpellsQueue(&spells);
  GLO.TAB_C.Pol_Restric = "RTDNN";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    spells.free();
    for (const SpellRow& r : c.spells) {
      spells.clearBuffer();
      spells.RECORD.F_SAL_R = r.leave;
      spells.RECORD.F_REG_R = r.back;
      spells.W_VAC = r.state;
      spells.add();
    }
    spell(9, march(10), march(5));
    RCALL();
    EXPECT_EQ(GLO.STRING.raw(), c.flag);
    EXPECT_EQ(GLO.W_VLR_LIQ, c.value);
  }
  veks::setSpellsQueue(saved);
}

// Several spells through the restriction call pay the concept's value once. Each spell's rule
// works on the value the previous spell left; the first spell's entry carries that value and a
// later one only what its own rule changes in it, so that the value is not added up once per
// spell (which paid it twice).
class FixedTwoSpells : public FixedProcedures {
 protected:
  struct SpellRow {
    std::uint8_t state;
    rt::Day leave, back;
  };

  void SetUp() override {
    FixedProcedures::SetUp();
    saved_ = veks::spellsQueue();
    veks::setSpellsQueue(&spells_);
    // The N-times procedures pay twice when the return is more than 5 days after the period.
    variables({{"RT:N_Dias", "5"}, {"RT:N_Veces", "2"}});
  }
  void TearDown() override {
    veks::setSpellsQueue(saved_);
    FixedProcedures::TearDown();
  }

  // The employee's spells (the first one's date vector, from 15 February, marks the vacation
  // days of both), then RCALL as the posting step calls it: the value posted, or -1 when the
  // concept is withheld.
  double restrict(const std::string& code, const std::vector<SpellRow>& rows) {
    std::array<veks::VECTORFECHA_Slot, veks::kVectorFechaDays> vector{};
    for (std::size_t i = 0; i < vector.size(); ++i) {
      veks::VECTORFECHA_Slot& slot = vector[i];
      slot.FECHA = rt::date(2, 15, 2026) + static_cast<rt::Day>(i);
      bool away = false;
      for (const SpellRow& r : rows) away = away || (slot.FECHA >= r.leave && slot.FECHA < r.back);
      slot.VACACIONES = away ? "V" : "";
      slot.NORMAL = away ? "" : "N";
    }
    spells_.free();
    for (const SpellRow& r : rows) {
      spells_.clearBuffer();
      spells_.RECORD.EMPLEADO = "E1";
      spells_.RECORD.F_SAL_R = r.leave;
      spells_.RECORD.F_REG_R = r.back;
      spells_.W_VAC = r.state;
      spells_.VECTORFECHA = vector;
      spells_.add();
    }
    GLO.TAB_C.Pol_Restric = code;
    spell(9, rows.front().leave, rows.back().back);
    RCALL();
    return GLO.STRING.raw() == "1" ? GLO.W_VLR_LIQ : -1;
  }

  veks::GLOQVAC_Queue spells_;
  const veks::GLOQVAC_Queue* saved_ = nullptr;
};

// Back on 5 March from a spell that began on 20 February (state 3), then away again from 10 to
// 24 March, back on the 25th (state 2). P = 120 hours, 1,500,000 = 12,500 an hour.
// The return, by the third letter (or the half-period rule):
//   C, and the half-period rule (4 days of 15 away = 0.27): 1,500,000 counts;
//   P: 5-15 March, 11 days, 88 h x 12,500 = 1,100,000 replaces it (RTTNP likewise);
//   N: not paid; the flag is cleared and the leaving spell's entry does not count: withheld.
// The leave, on the value the return left:
//   D: the spell's 15 days, 120 h, not more than a period, back after it: + the value itself;
//   P: 16-25 March, 9 days / 15 = 0.6, one period: + 120 h, the value again;
//   T: 16-24 March, 72 h: + 72 / 120 of the value (1,100,000 x 0.6 = 660,000 for RTTNP);
//   V: back 10 days after the period, more than 5: paid twice, + the value;
//   RTPNN: its last spell counts the 9 vacation days after the period, 72 h > 60: + a period;
//   N, and RTPNI without a loan: nothing.
// Before the mend every total below carried the value once more (RTDNC 4,500,000, RTNSC
// 3,000,000, RTTNP 1,100,000 + 1,760,000 ...).
// N on leaving and not paid while away: the second spell's 6 days away, 10-15 March, are taken
// off at the period's daily value (1,500,000 / 15 x 6 = 600,000): RTNNC and RTVNN 900,000,
// RTNNP the 5 days worked of 5-9 March, 500,000 (this test pinned 1,500,000 and 1,100,000).
TEST_F(FixedTwoSpells, ReturnThenLeaveInOnePeriodPaysTheValueOnce) {
  const std::vector<SpellRow> rows = {{3, rt::date(2, 20, 2026), march(5)},
                                      {2, march(10), march(25)}};
  const std::map<std::string, double> want = {
      {"RTDNC", 3000000}, {"RTDNN", -1},      {"RTDNP", 2200000}, {"RTDSC", 3000000},
      {"RTDSN", -1},      {"RTDSP", 2200000}, {"RTNNC", 900000}, {"RTNNN", -1},
      {"RTNNP", 500000}, {"RTNSC", 1500000}, {"RTNSN", -1},      {"RTNSP", 1100000},
      {"RTPNC", 3000000}, {"RTPNI", 1500000}, {"RTPNN", 3000000}, {"RTPNP", 3000000},
      {"RTPSC", 3000000}, {"RTPSN", 3000000}, {"RTPSP", 3000000}, {"RTTNP", 1760000},
      {"RTVNC", -1},      {"RTVNN", 900000}, {"RTVNP", 2200000}, {"RTVSC", 3000000},
      {"RTVSN", -1},      {"RTVSP", 2200000}};
  for (const std::string& c : kAll) {
    SCOPED_TRACE(c);
    ASSERT_TRUE(want.count(c));
    EXPECT_DOUBLE_EQ(restrict(c, rows), want.at(c));
  }
}

// Two spells whose states select no rule (a spell wholly inside the period, state 5, and a late
// one, state 7): every procedure counts the value unchanged for each, and posts it once; those
// that pay nothing while away nor on leaving pay the days worked: 3-5 and 9-10 March away, 5
// days of 15, 1,500,000 x 10 / 15 = 1,000,000 (this test pinned 1,500,000 for them).
TEST_F(FixedTwoSpells, SpellsWithoutARulePostTheValueOnce) {
  const std::vector<SpellRow> rows = {{5, march(3), march(6)}, {7, march(9), march(11)}};
  const std::set<std::string> cut = {"RTNNC", "RTNNN", "RTNNP", "RTVNN"};
  for (const std::string& c : kAll) {
    SCOPED_TRACE(c);
    EXPECT_DOUBLE_EQ(restrict(c, rows), cut.count(c) ? 1000000 : V);
  }
}

// A concept a procedure posts in two parts of one period (600,000 before a salary change and
// 900,000 after it, one posting step each) is restricted part by part: every fixed rule is a
// share of the value it is handed, so the parts make what the whole value would (no part pays
// the whole). Away from 10 March, back on the 25th (state 2), one spell:
//   RTDSC: the spell's 15 days are a period: each part doubles, 1,200,000 + 1,800,000;
//   RTPSC: 16-25 March, 0.6 of a period, one period: the same 3,000,000;
//   RTTNP: 16-24 March, 72 h of 120: 960,000 + 1,440,000 = 2,400,000 (1,500,000 x 1.6);
//   RTNSC: unchanged, 1,500,000.
TEST_F(FixedProcedures, PartsOfOneConceptAreRestrictedPartByPart) {
  const std::vector<std::pair<std::string, double>> cases = {
      {"RTDSC", 3000000}, {"RTPSC", 3000000}, {"RTTNP", 2400000}, {"RTNSC", 1500000}};
  for (const auto& [c, whole] : cases) {
    SCOPED_TRACE(c);
    GLO.TAB_C.Pol_Restric = c;
    double posted = 0;
    for (const double part : {600000.0, 900000.0}) {
      spell(2, march(10), march(25), part);
      RCALL();
      EXPECT_EQ(GLO.STRING.raw(), "1");
      posted += GLO.W_VLR_LIQ;
    }
    EXPECT_DOUBLE_EQ(posted, whole);
  }
}

}  // namespace
}  // namespace tobra::restriction
