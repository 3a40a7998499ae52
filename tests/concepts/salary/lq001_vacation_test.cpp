// LQ001, the basic salary of an employee with vacation activity in the period: the vacation gate
// before anything is computed (per state, per spell, the check against the vacation pay already
// liquidated), the refund check of an employee away the whole period, the hours each vacation
// state pays (one spell), the February days of the commercial calendar, the suspended vacation,
// the failed statements of the vacation routines, and the rounded posting of the procedure.
//
// Common setting of the runs unless a case says otherwise: monthly payroll of 30 days of 8 hours
// (240 hours a month), hourly salary 10, working-day factor 1, salary-history factor 1, the
// employee liquidated before (indicator "1"), period June 1 to 30 2026 on calendar days ("J").
// So one day is 8 hours and 80 of value; the posted value is always the hours x 10.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "concepts/salary/lq001/lq001.h"
#include "concepts/salary/lq001/lq001_module.h"
#include "frame/loc_route.h"
#include "platform/data/globals.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/novelties.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/settings.h"
#include "platform/data/tables/vacation.h"
#include "platform/runtime/ui.h"
#include "platform/veks/groupings.h"
#include "platform/veks/settings.h"
#include "platform/veks/vacation.h"
#include "restriction/restriction_values.h"
#include "support/builders.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::concepts::lq001_detail {
namespace {

using Vars = std::vector<std::pair<std::string, std::string>>;

rt::Day ymd(int y, int m, int d) { return rt::date(m, d, y); }
rt::Day june(int d) { return ymd(2026, 6, d); }
rt::Day july(int d) { return ymd(2026, 7, d); }
rt::Day feb(int d) { return ymd(2026, 2, d); }

using Movement = test::WantedMovement;
using test::exec;

// The employee's vacation situation and the run settings of one case.
struct Situation {
  std::uint8_t state = 0;    // GLO:W_VAC
  rt::Day leave = 0;         // GLO:F_SAL_R
  rt::Day back = 0;          // GLO:F_REG_R (first working day after the vacation)
  rt::Day from = june(1);    // the period
  rt::Day to = june(30);
  rt::Day monthFrom = 0;     // GLO:F_I / GLO:F_F; 0: the period's own dates
  rt::Day monthTo = 0;
  const char* calendar = "J";       // NOM:CALENDARIO
  const char* basPenV = "";         // GLO:BAS_PEN_V
  const char* kind = "";            // GLO:TIPOPERIODO
  const char* verify = "";          // GLO:VERIFICAVAC
  const char* payOnVacation = "";   // GLO:CPAGPERVAC
  const char* sys12 = "";           // VSY:S_SYS_12
  Vars vars = {};                   // concept variables of 0001, kind "No"
  double periodVariable1 = 0;       // period variable 1 of the run's calendar row
  double daysPerPeriod = 30;        // TNM:DIAS_P
};

class VacationFixture : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    test::salariedEmployee("M", 30);
    VSY.ENVIO_VACAC = "VA";
    GLO.W_SALH_ACT = 10;
    GLO.HSLFCT = 1;
    GLO.TAB_N.free();
    GLO.N_NVN = 0;
    frame::GLOQVAC.free();
    // A grouping of the vacation pay: concept 0150 at 100 %.
    exec("INSERT INTO CAD (AGRUPACION, CONCEPTO, SIGNO, PORCENT) VALUES ('VAC','0150','+',100)");
    veks::O_CARGARCAD();
  }

  void TearDown() override {
    frame::GLOQVAC.free();
    test::DbTest::TearDown();
  }

  void vars(const Vars& list) {
    exec("DELETE FROM CVR");
    for (const auto& [name, value] : list)
      exec("INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES ('0001', "
           "'No', 'No', '" + name + "', '" + value + "')");
    veks::invalidateRunCaches();
  }

  // Vacation pay of `value` under concept 0150 liquidated for E1 in another period of June,
  // paid on `paid`.
  void vacationPay(rt::Day paid, double value) {
    static thread_local ACU_Table writer;
    writer.clear();
    writer.EMPLEADO = "E1";
    writer.TIPO_NOM = "M";
    writer.CLASE_NOM = "N";
    writer.ANO = "2026";
    writer.MES = "06";
    writer.PERIODO = "02";
    writer.CONCEPTO = "0150";
    writer.F_P = data::DateTime{paid, 0};
    writer.VALOR = value;
    ASSERT_EQ(writer.add(), data::kNoError);
  }

  void periodVariable1(double value) {
    exec("DELETE FROM CPR");
    static thread_local CPR_Table writer;
    writer.clear();
    writer.TIPO_NOM = "M";
    writer.CLASE_NOM = "N";
    writer.ANO = "2026";
    writer.MES = "06";
    writer.PERIODO = "01";
    writer.VAR_PER_01 = value;
    ASSERT_EQ(writer.add(), data::kNoError);
    veks::invalidateRunCaches();
  }

  static void entry() {
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Concepto = "0001";
    GLO.TAB_C.Tipo = "1";
    GLO.TAB_C.Factor = 1;
    GLO.TAB_C.Pol_Period = "LQ001";
    GLO.W_CCOSTO = EMP.CCOSTO.raw();
  }

  // Loads a case: the period, the vacation situation, the settings, no movement, no trace.
  void prepare(const Situation& s) {
    exec("DELETE FROM MLQ");
    exec("DELETE FROM ACU");
    exec("DELETE FROM CPR");
    clearTrace();
    GLO.QMLQ.free();
    GLO.TAB_N.free();
    GLO.N_NVN = 0;
    GLO.F_INICIAL = s.from;
    GLO.F_FINAL = s.to;
    GLO.F_I = s.monthFrom != 0 ? s.monthFrom : s.from;
    GLO.F_F = s.monthTo != 0 ? s.monthTo : s.to;
    GLO.W_VAC = s.state;
    GLO.F_SAL_R = s.leave;
    GLO.F_REG_R = s.back;
    GLO.BAS_PEN_V = s.basPenV;
    GLO.W_HRS_P = 0;
    GLO.W_VLR_P = 0;
    GLO.W_T_DEV = 0;
    GLO.W_HRS = 0;
    NOM.CALENDARIO = s.calendar;
    VSY.S_SYS_12 = s.sys12;
    TNM.DIAS_P = s.daysPerPeriod;
    MOD.TIPOPERIODO = s.kind;
    MOD.VERIFICAVAC = s.verify;
    MOD.CPAGPERVAC = s.payOnVacation;
    restriction::RT.N_RCALL = 0;
    vars(s.vars);
    if (s.periodVariable1 != 0) periodVariable1(s.periodVariable1);
    entry();
  }

  static std::vector<test::PostedMovement> movements() { return test::postedMovements(); }

  int tracedCount(const std::string& part) { return test::countContaining(traceRows(), part); }

  // Hours of the basic salary carried in unchanged (a novelty of operation "2" without value):
  // valued at the hourly salary and added to what the basic salary posts.
  static void carriedIn(double hours) {
    GLO.TAB_N.clearBuffer();
    GLO.TAB_N.CONCEPTO = "0001";
    GLO.TAB_N.OPERACION = "2";
    GLO.TAB_N.HORAS = hours;
    GLO.TAB_N.add();
    GLO.N_NVN = static_cast<std::int32_t>(GLO.TAB_N.records());
  }

  // A vacation spell of the queue (no date vector: the spells count no day on it).
  static void spell(std::uint8_t state, rt::Day leave, rt::Day back) {
    frame::GLOQVAC.clearBuffer();
    frame::GLOQVAC.RECORD.F_SAL_R = leave;
    frame::GLOQVAC.RECORD.F_REG_R = back;
    frame::GLOQVAC.W_VAC = state;
    frame::GLOQVAC.add();
  }
};

// ---------------------------------------------------------------------------------------------
// The vacation gate, asked directly: does the situation stop the basic salary (SALIRPORVAC#)?
// When the check against the vacation pay finds pay, it also clears GLO:W_HRS and sets
// RT:N_RCALL.

class Lq001VacationGate : public VacationFixture {};

TEST_F(Lq001VacationGate, StopsOrLetsGoOn) {
  struct Case {
    const char* what;
    Situation s;
    const char* respNovRepR = "";   // read by the procedure before the gate
    const char* respNovRep = "";
    const char* antPerVac = "";
    const char* pagaCompleto = "";
    std::int32_t reported = 0;      // W_REP#
    rt::Day vacationPaid = 0;       // vacation pay of 100 paid that day; 0: none
    bool stop = false;
    bool payFound = false;
  };
  const Vars checkS{{"ValidaAgrVac", "S"}, {"AgrVac", "VAC"}};
  const Vars checkBlank{{"AgrVac", "VAC"}};
  const Situation febAway{.state = 1, .leave = feb(1) - 12, .back = ymd(2026, 3, 10),
                          .from = feb(1), .to = feb(28), .calendar = "C", .basPenV = "S",
                          .vars = {{"VacPar", "S"}}};
  auto with = [](Situation s, auto change) {
    change(s);
    return s;
  };
  const std::vector<Case> cases{
      // State 1, on vacation over the period.
      {.what = "on vacation, not paid on vacation",
       .s = {.state = 1, .leave = june(1) - 12, .back = july(10)}, .stop = true},
      {.what = "on vacation, CPagPerVac S",
       .s = {.state = 1, .leave = june(1) - 12, .back = july(10), .payOnVacation = "S"}},
      {.what = "on vacation, CPagPerVac ' s' (trimmed, upper case)",
       .s = {.state = 1, .leave = june(1) - 12, .back = july(10), .payOnVacation = " s"}},
      {.what = "on vacation, RespNovRepR S and a reported value",
       .s = {.state = 1, .leave = june(1) - 12, .back = july(10)}, .respNovRepR = "S",
       .reported = 1},
      {.what = "on vacation, RespNovRepR S and nothing reported",
       .s = {.state = 1, .leave = june(1) - 12, .back = july(10)}, .respNovRepR = "S",
       .stop = true},
      {.what = "on vacation, RespNovRepR s in lower case (exact S)",
       .s = {.state = 1, .leave = june(1) - 12, .back = july(10)}, .respNovRepR = "s",
       .reported = 1, .stop = true},
      // February 1-28 2026, commercial: 30 - 28 = 2 February days lie in the vacation.
      {.what = "on vacation, February days found", .s = febAway},
      {.what = "on vacation, February, pending basic not paid by the class",
       .s = with(febAway, [](Situation& s) { s.basPenV = ""; }), .stop = true},
      {.what = "on vacation, February on calendar days",
       .s = with(febAway, [](Situation& s) { s.calendar = "J"; }), .stop = true},
      {.what = "on vacation, period ends before February's last day",
       .s = with(febAway, [](Situation& s) { s.to = feb(27); }), .stop = true},
      {.what = "on vacation, February, REVfebrero N",
       .s = with(febAway, [](Situation& s) { s.vars.push_back({"REVfebrero", "N"}); }),
       .stop = true},

      // State 2, leaves on vacation.
      {.what = "leaves after the period end, period kind V",
       .s = {.state = 2, .leave = july(5), .back = july(25), .kind = "V"}, .stop = true},
      {.what = "leaves after the period end, period kind V, AntPerVac S",
       .s = {.state = 2, .leave = july(5), .back = july(25), .kind = "V"}, .antPerVac = "S"},
      {.what = "leaves after the period end, ordinary period",
       .s = {.state = 2, .leave = july(5), .back = july(25)}},
      {.what = "leaves in the period, period kind V",
       .s = {.state = 2, .leave = june(20), .back = july(15), .kind = "V"}},
      {.what = "leaves in the period, vacation pay in the month",
       .s = {.state = 2, .leave = june(20), .back = july(15), .vars = checkS},
       .vacationPaid = june(15), .stop = true, .payFound = true},
      {.what = "leaves in the period, ValidaAgrVac s (trimmed, upper case)",
       .s = {.state = 2, .leave = june(20), .back = july(15),
             .vars = {{"ValidaAgrVac", " s"}, {"AgrVac", "VAC"}}},
       .vacationPaid = june(15), .stop = true, .payFound = true},
      {.what = "leaves in the period, no vacation pay",
       .s = {.state = 2, .leave = june(20), .back = july(15), .vars = checkS}},
      {.what = "leaves in the period, vacation pay but no AgrVac",
       .s = {.state = 2, .leave = june(20), .back = july(15), .vars = {{"ValidaAgrVac", "S"}}},
       .vacationPaid = june(15)},
      {.what = "leaves in the period, no check asked",
       .s = {.state = 2, .leave = june(20), .back = july(15), .vars = checkBlank},
       .vacationPaid = june(15)},
      // Period June 16-30 in the month June 1-30: the check of state 2 looks over the month.
      {.what = "leaves in the second half, vacation pay earlier in the month",
       .s = {.state = 2, .leave = june(20), .back = july(15), .from = june(16),
             .monthFrom = june(1), .monthTo = june(30), .vars = checkS},
       .vacationPaid = june(10), .stop = true, .payFound = true},
      {.what = "away the whole period from its first day",
       .s = {.state = 2, .leave = june(1), .back = july(10)}, .stop = true},
      {.what = "away the whole period, RespNovRep S and a reported value",
       .s = {.state = 2, .leave = june(1), .back = july(10)}, .respNovRep = "S", .reported = 1},
      {.what = "away the whole period, RespNovRep s (upper case)",
       .s = {.state = 2, .leave = june(1), .back = july(10)}, .respNovRep = "s", .reported = 1},
      {.what = "away the whole period, RespNovRep S but nothing reported",
       .s = {.state = 2, .leave = june(1), .back = july(10)}, .respNovRep = "S", .stop = true},
      {.what = "away the whole period of February, VacPar S: 2 February days",
       .s = {.state = 2, .leave = feb(1) - 12, .back = ymd(2026, 3, 10), .from = feb(1),
             .to = feb(28), .calendar = "C", .vars = {{"VacPar", "S"}}}},
      {.what = "left before the period, back in it",
       .s = {.state = 2, .leave = june(1) - 12, .back = june(10)}},
      {.what = "left before the period, back on its last day",
       .s = {.state = 2, .leave = june(1) - 12, .back = june(30)}},

      // State 3, returns in the period.
      {.what = "returns after the period end",
       .s = {.state = 3, .leave = june(1) - 12, .back = july(5)}, .stop = true},
      {.what = "returns on the period's last day",
       .s = {.state = 3, .leave = june(1) - 12, .back = june(30), .verify = "I",
             .vars = checkBlank},
       .vacationPaid = june(15)},
      {.what = "returns before the end, VerificaVac I, no vacation pay",
       .s = {.state = 3, .leave = june(1) - 12, .back = june(29), .verify = "I",
             .vars = checkBlank}},
      {.what = "returns before the end, VerificaVac I, vacation pay in the period",
       .s = {.state = 3, .leave = june(1) - 12, .back = june(29), .verify = "I",
             .vars = checkBlank},
       .vacationPaid = june(15), .stop = true, .payFound = true},
      // Period June 16-30: the check of state 3 with "I" looks over the period only.
      {.what = "returns in the second half, VerificaVac I, pay before the period",
       .s = {.state = 3, .leave = june(1) - 12, .back = june(29), .from = june(16),
             .monthFrom = june(1), .monthTo = june(30), .verify = "I", .vars = checkBlank},
       .vacationPaid = june(10)},
      {.what = "returns before the end, VerificaVac S, PagaCompleto blank",
       .s = {.state = 3, .leave = june(1) - 12, .back = june(29), .verify = "S",
             .vars = checkBlank},
       .vacationPaid = june(15)},
      {.what = "returns before the end, VerificaVac S, PagaCompleto S",
       .s = {.state = 3, .leave = june(1) - 12, .back = june(29), .verify = "S",
             .vars = checkBlank},
       .pagaCompleto = "S", .vacationPaid = june(15), .stop = true, .payFound = true},
      {.what = "returns before the end, VerificaVac blank",
       .s = {.state = 3, .leave = june(1) - 12, .back = june(29), .vars = checkBlank},
       .vacationPaid = june(15)},
      {.what = "returns before the end, pending basic paid by the class",
       .s = {.state = 3, .leave = june(1) - 12, .back = june(29), .basPenV = "S",
             .verify = "I", .vars = checkBlank},
       .vacationPaid = june(15)},
      {.what = "ValidaAgrVac S, returns after the end, vacation pay in the month",
       .s = {.state = 3, .leave = june(1) - 12, .back = july(5), .vars = checkS},
       .vacationPaid = june(15), .stop = true, .payFound = true},
      {.what = "ValidaAgrVac S, returns after the end, no vacation pay",
       .s = {.state = 3, .leave = june(1) - 12, .back = july(5), .vars = checkS}},
      {.what = "ValidaAgrVac S, returns in the period, vacation pay",
       .s = {.state = 3, .leave = june(1) - 12, .back = june(20), .vars = checkS},
       .vacationPaid = june(15)},
      // "D" checks the range as it stands: 0..0 on the first spell, which finds nothing.
      {.what = "ValidaAgrVac D, returns after the end, vacation pay",
       .s = {.state = 3, .leave = june(1) - 12, .back = july(5),
             .vars = {{"ValidaAgrVac", "D"}, {"AgrVac", "VAC"}}},
       .vacationPaid = june(15)},

      // The states the payroll function library sets, and no vacation: no test.
      {.what = "state 0", .s = {.state = 0}},
      {.what = "state 4", .s = {.state = 4, .leave = july(5), .back = july(25)}},
      {.what = "state 5", .s = {.state = 5, .leave = june(5), .back = june(20)}},
      {.what = "state 7", .s = {.state = 7, .leave = june(5), .back = june(20)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prepare(c.s);
    if (c.vacationPaid != 0) vacationPay(c.vacationPaid, 100);
    GLO.W_HRS = 99;
    Lq001Module m;
    m.F_FINALO = c.s.to;
    m.LOC.CALENDARIO = c.s.calendar;
    m.TBC.RESPNOVREPR = c.respNovRepR;
    m.TBC.RESPNOVREP = c.respNovRep;
    m.TBC.ANTPERVAC = c.antPerVac;
    m.TBC.PAGACOMPLETO = c.pagaCompleto;
    m.W_REP_n = c.reported;
    m.VERVACACIONES();
    EXPECT_EQ(m.SALIRPORVAC_n, c.stop ? 1 : 0);
    EXPECT_DOUBLE_EQ(GLO.W_HRS, c.payFound ? 0 : 99);
    EXPECT_EQ(restriction::RT.N_RCALL, c.payFound ? 1 : 0);
    EXPECT_TRUE(movements().empty());
  }
}

// A stopped basic salary posts nothing, not even the 8 hours carried in (which a liquidated one
// adds: 8 x 10 = 80). With several spells the gate passes when one spell passes; the leave and
// return dates end as those of the last spell, and the state is 9 again. The spells carry no
// date vector, so a liquidated concept posts the carried-in hours alone.
TEST_F(Lq001VacationGate, StoppedConceptPostsNothing) {
  struct Spell {
    std::uint8_t state;
    rt::Day leave;
    rt::Day back;
  };
  // Returned on June 8: passes. Leaves after the period in a period of kind V: stops. On
  // vacation, not paid on vacation: stops.
  const Spell returned{3, june(1) - 20, june(8)};
  const Spell leavesAfter{2, july(5), july(25)};
  const Spell away{1, june(1) - 5, july(10)};
  struct Case {
    const char* what;
    Situation s;
    std::vector<Spell> spells;
    bool liquidated;
    bool payFound = false;
  };
  const std::vector<Case> cases{
      {"on vacation, not paid on vacation",
       {.state = 1, .leave = june(1) - 12, .back = july(10)}, {}, false},
      {"on vacation, CPagPerVac S (no pending basic: 0 hours of its own)",
       {.state = 1, .leave = june(1) - 12, .back = july(10), .payOnVacation = "S"}, {}, true},
      {"leaves after the period, period kind V",
       {.state = 2, .leave = july(5), .back = july(25), .kind = "V"}, {}, false},
      {"vacation pay already liquidated",
       {.state = 2, .leave = june(20), .back = july(15),
        .vars = {{"ValidaAgrVac", "S"}, {"AgrVac", "VAC"}}},
       {}, false, true},
      {"returns after the period end", {.state = 3, .leave = june(1) - 12, .back = july(5)}, {},
       false},
      {"two spells, passing then stopping", {.state = 9, .kind = "V"},
       {returned, leavesAfter}, true},
      {"two spells, stopping then passing", {.state = 9, .kind = "V"},
       {leavesAfter, returned}, true},
      {"two spells, both stopping", {.state = 9, .kind = "V"}, {leavesAfter, away}, false},
      {"several spells announced, none queued", {.state = 9}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prepare(c.s);
    if (c.payFound) vacationPay(june(15), 100);
    frame::GLOQVAC.free();
    for (const Spell& s : c.spells) spell(s.state, s.leave, s.back);
    carriedIn(8);
    LQ001();
    if (c.liquidated) test::expectMovements({{"0001", 8, 80}});
    else EXPECT_TRUE(movements().empty());
    EXPECT_EQ(restriction::RT.N_RCALL, c.payFound ? 1 : 0);
    if (c.s.state == 9) {
      EXPECT_EQ(GLO.W_VAC, 9);
      if (!c.spells.empty()) {
        EXPECT_EQ(GLO.F_SAL_R, c.spells.back().leave);
        EXPECT_EQ(GLO.F_REG_R, c.spells.back().back);
      }
    }
  }
}

// The refund check of an employee who leaves on or before the period start and returns after
// its end: with VerificaVac S (trimmed, upper case) one movement of value 0 and hours 0 is
// posted, then the basic salary stops. Nothing is added to the total earned.
TEST_F(Lq001VacationGate, RefundCheck) {
  struct Case {
    const char* what;
    Situation s;
    std::vector<Movement> want;
  };
  const std::vector<Case> cases{
      {"leaves on the first day", {.state = 2, .leave = june(1), .back = july(10), .verify = "S"},
       {{"0001", 0, 0}}},
      {"left before the period", {.state = 2, .leave = june(1) - 12, .back = july(10),
                                  .verify = "S"},
       {{"0001", 0, 0}}},
      {"VerificaVac ' s'", {.state = 2, .leave = june(1), .back = july(10), .verify = " s"},
       {{"0001", 0, 0}}},
      {"VerificaVac I", {.state = 2, .leave = june(1), .back = july(10), .verify = "I"}, {}},
      {"VerificaVac blank", {.state = 2, .leave = june(1), .back = july(10)}, {}},
      // Leaves on June 2: not away the whole period; June 1 is paid: 1 day = 8 hours, 80.
      {"leaves on the second day", {.state = 2, .leave = june(2), .back = july(10),
                                    .verify = "S"},
       {{"0001", 8, 80}}},
      // February 2026, commercial, VacPar S: the refund movement, then the 2 February days
      // (30 - 28) x 8 = 16 hours keep the liquidation: 16 hours, 160.
      {"February days keep the liquidation",
       {.state = 2, .leave = feb(1) - 12, .back = ymd(2026, 3, 10), .from = feb(1), .to = feb(28),
        .calendar = "C", .verify = "S", .vars = {{"VacPar", "S"}}},
       {{"0001", 0, 0}, {"0001", 16, 160}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prepare(c.s);
    GLO.TAB_C.Redondeo = "+";
    LQ001();
    test::expectMovements(c.want);
    EXPECT_DOUBLE_EQ(GLO.W_T_DEV, c.want.empty() ? 0 : c.want.back().valor);
  }
}

// ---------------------------------------------------------------------------------------------
// The hours the basic salary pays by vacation state (one spell), posted as hours x 10.

class Lq001VacationStates : public VacationFixture {};

TEST_F(Lq001VacationStates, PostedBasicSalary) {
  struct Case {
    const char* what;
    Situation s;
    double hours;  // 0: nothing posted
  };
  // July 2026 has 31 days; under the commercial calendar the states that fix the days of the
  // period (2, 3, 7) end it on July 1 + 30 - 1 = July 30 (the employee was liquidated before).
  auto inJuly = [](Situation s, const char* calendar) {
    s.from = july(1);
    s.to = july(31);
    s.calendar = calendar;
    return s;
  };
  const Situation onVacation{.state = 1, .leave = june(12), .back = july(20), .basPenV = "S",
                             .payOnVacation = "S"};
  const Situation leavesAfter{.state = 2, .leave = july(3), .back = july(20)};
  const Situation leftBefore{.state = 2, .leave = june(1) - 12, .back = june(10)};
  const Situation leavesIn{.state = 2, .leave = june(20), .back = july(15)};
  const Situation leavesAndReturns{.state = 2, .leave = june(20), .back = june(25)};
  const Situation returns{.state = 3, .leave = june(1) - 12, .back = june(10)};
  const Situation returnsIn{.state = 3, .leave = june(5), .back = june(20)};
  const Situation febLeave{.state = 2, .leave = feb(20), .back = ymd(2026, 3, 10),
                           .from = feb(1), .to = feb(28), .calendar = "C"};
  auto with = [](Situation s, auto change) {
    change(s);
    return s;
  };
  const std::vector<Case> cases{
      {"no vacation: 30 days", {.state = 0}, 240},
      {"no vacation, July on calendar days: 31 days", inJuly({.state = 0}, "J"), 248},
      // "Ve_vac" N: the state is ignored and the days are those of the payroll type: 30.
      {"vacation handling off, July", inJuly(with(returns, [](Situation& s) {
         s.vars = {{"Ve_vac", "N"}};
       }), "J"),
       240},
      {"state 6: no routine", {.state = 6, .leave = june(5), .back = june(20)}, 0},

      // State 1: the pending days before the leave when the class pays them.
      // June 12 - June 1 = 11 days = 88 hours.
      {"on vacation, leaves on the 12th", onVacation, 88},
      {"on vacation, leaves on the 1st", with(onVacation, [](Situation& s) { s.leave = june(1); }),
       0},
      {"on vacation, class does not pay pending basic",
       with(onVacation, [](Situation& s) { s.basPenV = ""; }), 0},
      // February 2026, commercial, VacPar S: (30 - 28) x 8 = 16 hours; 2028 is a leap year:
      // (30 - 29) x 8 = 8.
      {"on vacation over February",
       {.state = 1, .leave = feb(1) - 12, .back = ymd(2026, 3, 10), .from = feb(1),
        .to = feb(28), .calendar = "C", .basPenV = "S", .vars = {{"VacPar", "S"}}},
       16},
      {"on vacation over February of a leap year",
       {.state = 1, .leave = ymd(2028, 1, 20), .back = ymd(2028, 3, 10),
        .from = ymd(2028, 2, 1), .to = ymd(2028, 2, 29), .calendar = "C", .basPenV = "S",
        .vars = {{"VacPar", "S"}}},
       8},

      // State 2, leave after the period: the days up to the day before the leave.
      // July 3 - June 1 = 32 days = 256.
      {"leaves after the period", leavesAfter, 256},
      // The class pays the whole period before the vacation: 30 x 8 = 240.
      {"leaves after the period, pending basic", with(leavesAfter, [](Situation& s) {
         s.basPenV = "S";
       }),
       240},
      // August 3 - July 1 = 33 days = 264; commercial: July 1 to August 3 = 30 + 3 - 1 = 32
      // days = 256.
      {"leaves after July, calendar days",
       inJuly(with(leavesAfter, [](Situation& s) { s.leave = ymd(2026, 8, 3); }), "J"), 264},
      {"leaves after July, commercial",
       inJuly(with(leavesAfter, [](Situation& s) { s.leave = ymd(2026, 8, 3); }), "C"), 256},
      // State 2, leave before the period: from the return to the end, 30 - 10 + 1 = 21 days.
      {"left before the period", leftBefore, 168},
      // DsctaHrsAntes S: June 1 - May 20 = 12 days = 96 taken off: 168 - 96 = 72.
      {"left before, DsctaHrsAntes S", with(leftBefore, [](Situation& s) {
         s.vars = {{"DsctaHrsAntes", "S"}};
       }),
       72},
      // Left on April 1: June 1 - April 1 = 61 days = 488 > 168: 0, never negative.
      {"left long before, DsctaHrsAntes S", with(leftBefore, [](Situation& s) {
         s.leave = ymd(2026, 4, 1);
         s.vars = {{"DsctaHrsAntes", "S"}};
       }),
       0},
      // July, back on the 10th: calendar days 31 - 10 + 1 = 22 = 176; commercial (end July 30)
      // the 10th to the 30th = 21 days = 168.
      {"left before July, calendar days",
       inJuly(with(leftBefore, [](Situation& s) { s.back = july(10); }), "J"), 176},
      {"left before July, commercial",
       inJuly(with(leftBefore, [](Situation& s) { s.back = july(10); }), "C"), 168},
      {"left before, VerificaVac S in a vacation-kind period", with(leftBefore, [](Situation& s) {
         s.verify = "S";
         s.kind = "V";
       }),
       0},
      // State 2, leave in the period: June 20 - June 1 = 19 days = 152.
      {"leaves in the period", leavesIn, 152},
      // Back on June 25 too: the return day is worked, + (30 - 25 + 1) = 6 days = 48: 200 (with
      // the five vacation days 20-24 the month's 30); "SumdiaFPrd" S, which is not read, pays
      // the same.
      {"leaves and returns in the period", leavesAndReturns, 200},
      {"leaves and returns, SumdiaFPrd S", with(leavesAndReturns, [](Situation& s) {
         s.vars = {{"SumdiaFPrd", "S"}};
       }),
       200},
      {"leaves and returns, VerificaVac X", with(leavesAndReturns, [](Situation& s) {
         s.verify = "X";
       }),
       152},
      {"leaves and returns, vacation-kind period, PagaCompleto N",
       with(leavesAndReturns, [](Situation& s) {
         s.kind = "V";
         s.vars = {{"PagaCompleto", "N"}};
       }),
       152},
      {"leaves and returns, vacation-kind period, PagaCompleto blank",
       with(leavesAndReturns, [](Situation& s) { s.kind = "V"; }), 200},
      {"leaves in a vacation-kind period, pending basic, ForZa_bas_pen blank",
       with(leavesIn, [](Situation& s) {
         s.kind = "V";
         s.basPenV = "S";
       }),
       0},
      {"leaves in a vacation-kind period, pending basic, ForZa_bas_pen S",
       with(leavesIn, [](Situation& s) {
         s.kind = "V";
         s.basPenV = "S";
         s.vars = {{"ForZa_bas_pen", "S"}};
       }),
       152},
      {"leaves in the period, ForZa_bas_pen v", with(leavesIn, [](Situation& s) {
         s.vars = {{"ForZa_bas_pen", "v"}};
       }),
       0},
      {"leaves in the period, ForZa_bas_pen V, pending basic", with(leavesIn, [](Situation& s) {
         s.basPenV = "S";
         s.vars = {{"ForZa_bas_pen", "V"}};
       }),
       152},
      // February, commercial: February 1 to 20 = 19 days = 152; "PagaDiasFeb" P with
      // February's last day inside the vacation adds (30 - 28) x 8 = 16: 168. "S" asks for
      // the last day outside the vacation: nothing added.
      {"leaves in February, PagaDiasFeb P", with(febLeave, [](Situation& s) {
         s.vars = {{"PagaDiasFeb", "P"}};
       }),
       168},
      {"leaves in February, PagaDiasFeb S", with(febLeave, [](Situation& s) {
         s.vars = {{"PagaDiasFeb", "S"}};
       }),
       152},

      // State 3: from the return to the end, 30 - 10 + 1 = 21 days.
      {"returns on the 10th", returns, 168},
      {"returns in July, calendar days",
       inJuly(with(returns, [](Situation& s) { s.back = july(10); }), "J"), 176},
      {"returns in July, commercial",
       inJuly(with(returns, [](Situation& s) { s.back = july(10); }), "C"), 168},
      // Left on the 5th and back on the 20th; the class pays the pending basic:
      // 5 - 1 = 4 days before (32) + 30 - 20 + 1 = 11 days after (88) = 120.
      {"leaves and returns, pending basic", with(returnsIn, [](Situation& s) {
         s.basPenV = "S";
       }),
       120},
      {"leaves and returns, pending basic, LiqVacPar S, PagaCompleto S",
       with(returnsIn, [](Situation& s) {
         s.basPenV = "S";
         s.vars = {{"LiqVacPar", "S"}, {"PagaCompleto", "S"}};
       }),
       32},
      {"leaves and returns, CtrolReg S", with(returnsIn, [](Situation& s) {
         s.vars = {{"CtrolReg", "S"}};
       }),
       0},
      {"leaves and returns, CtrolReg S, VerificaVac I", with(returnsIn, [](Situation& s) {
         s.verify = "I";
         s.vars = {{"CtrolReg", "S"}};
       }),
       88},
      // July, commercial, the period variable gives 31 days: the period ends on July 31.
      // Back on the 31st: the walk pays no day; "AdiDia31" S pays one day, 8 hours, also in
      // place of the 4 pending days (July 1 to 5) paid before.
      {"returns on the 31st, AdiDia31 S",
       inJuly(with(returns, [](Situation& s) {
         s.back = july(31);
         s.vars = {{"N_Var_Per", "1"}, {"AdiDia31", "S"}};
         s.periodVariable1 = 31;
       }), "C"),
       8},
      {"returns on the 31st, AdiDia31 blank",
       inJuly(with(returns, [](Situation& s) {
         s.back = july(31);
         s.vars = {{"N_Var_Per", "1"}};
         s.periodVariable1 = 31;
       }), "C"),
       0},
      {"leaves on the 5th, returns on the 31st, pending basic, AdiDia31 S",
       inJuly(with(returns, [](Situation& s) {
         s.leave = july(5);
         s.back = july(31);
         s.basPenV = "S";
         s.vars = {{"N_Var_Per", "1"}, {"AdiDia31", "S"}};
         s.periodVariable1 = 31;
       }), "C"),
       8},
      {"leaves on the 5th, returns on the 31st, pending basic, AdiDia31 blank",
       inJuly(with(returns, [](Situation& s) {
         s.leave = july(5);
         s.back = july(31);
         s.basPenV = "S";
         s.vars = {{"N_Var_Per", "1"}};
         s.periodVariable1 = 31;
       }), "C"),
       32},

      // State 4: the period start to the day before the leave. June 1-15 = 15 days.
      {"state 4, leaves on the 16th", {.state = 4, .leave = june(16), .back = july(10)}, 120},
      {"state 4, leaves on the 1st", {.state = 4, .leave = june(1), .back = july(10)}, 0},
      // Leave July 10: June 1 to July 9 = 39 days = 312; S_SYS_12 E stops at June 30: 240.
      {"state 4, leaves after the period", {.state = 4, .leave = july(10), .back = july(30)},
       312},
      {"state 4, leaves after the period, S_SYS_12 E",
       {.state = 4, .leave = july(10), .back = july(30), .sys12 = "E"}, 240},
      // July, leave August 5: calendar days July 1 to August 4 = 35 days = 280; commercial
      // 30 + 4 - 1 + 1 = 34 days = 272; commercial capped at July 31: 31 - 1 + 1 = 31 days
      // (the 31st counts in the commercial count) = 248.
      {"state 4, July, calendar days",
       inJuly({.state = 4, .leave = ymd(2026, 8, 5), .back = ymd(2026, 8, 20)}, "J"), 280},
      {"state 4, July, commercial",
       inJuly({.state = 4, .leave = ymd(2026, 8, 5), .back = ymd(2026, 8, 20)}, "C"), 272},
      {"state 4, July, commercial, S_SYS_12 E",
       inJuly({.state = 4, .leave = ymd(2026, 8, 5), .back = ymd(2026, 8, 20), .sys12 = "E"},
              "C"),
       248},
      // February, commercial, leave on the 16th: 15 days = 120, plus February's 2 days
      // (February 28 between leave and return) = 16: 136; "REVfebrero" N: 120.
      {"state 4, February",
       {.state = 4, .leave = feb(16), .back = ymd(2026, 3, 10), .from = feb(1), .to = feb(28),
        .calendar = "C"},
       136},
      {"state 4, February, REVfebrero N",
       {.state = 4, .leave = feb(16), .back = ymd(2026, 3, 10), .from = feb(1), .to = feb(28),
        .calendar = "C", .vars = {{"REVfebrero", "N"}}},
       120},

      // State 5: the return to the period end. June 21-30 = 10 days.
      {"state 5", {.state = 5, .leave = june(5), .back = june(21)}, 80},
      {"state 5, PagaCompleto s", {.state = 5, .leave = june(5), .back = june(21),
                                   .vars = {{"PagaCompleto", "s"}}},
       0},
      // July 21-31: calendar days 11 = 88; commercial the 31st is not paid: 10 = 80.
      {"state 5, July, calendar days", inJuly({.state = 5, .leave = july(5), .back = july(21)},
                                              "J"),
       88},
      {"state 5, July, commercial", inJuly({.state = 5, .leave = july(5), .back = july(21)}, "C"),
       80},
      // February 21-28 = 8 days = 64, plus 30 - 28 = 2 February days when the period ends on
      // February's last day: 80.
      {"state 5, February, commercial",
       {.state = 5, .leave = feb(5), .back = feb(21), .from = feb(1), .to = feb(28),
        .calendar = "C"},
       80},
      {"state 5, February, commercial, manejofeb N",
       {.state = 5, .leave = feb(5), .back = feb(21), .from = feb(1), .to = feb(28),
        .calendar = "C", .vars = {{"manejofeb", "N"}}},
       64},
      {"state 5, February, calendar days",
       {.state = 5, .leave = feb(5), .back = feb(21), .from = feb(1), .to = feb(28)}, 64},
      // Period ending on the 27th: 21-27 = 7 days = 56, no February days.
      {"state 5, February, period ends on the 27th",
       {.state = 5, .leave = feb(5), .back = feb(21), .from = feb(1), .to = feb(27),
        .calendar = "C"},
       56},
      // 2028: February 21-29 = 9 days = 72, plus 30 - 29 = 1 day = 8: 80.
      {"state 5, February of a leap year",
       {.state = 5, .leave = ymd(2028, 2, 5), .back = ymd(2028, 2, 21), .from = ymd(2028, 2, 1),
        .to = ymd(2028, 2, 29), .calendar = "C"},
       80},

      // State 7: the period's 30 days less the vacation days. June 20 - June 5 = 15 days
      // taken: 15 days paid = 120.
      {"state 7", {.state = 7, .leave = june(5), .back = june(20)}, 120},
      // July 15 - May 1 = 75 days taken > 30: 0, never negative.
      {"state 7, vacation longer than the period",
       {.state = 7, .leave = ymd(2026, 5, 1), .back = july(15)}, 0},
      {"state 7, vacation-kind period", {.state = 7, .leave = june(5), .back = june(20),
                                         .kind = "V"},
       0},
      {"state 7, vacation-kind period, PagaCompleto S",
       {.state = 7, .leave = june(5), .back = june(20), .kind = "V",
        .vars = {{"PagaCompleto", "S"}}},
       120},
      {"state 7, PagSiempre S", {.state = 7, .leave = june(5), .back = june(20),
                                 .vars = {{"PagSiempre", "S"}}},
       240},
      // July, leave July 20, back August 1: calendar days 12 taken: 18 days = 144; commercial
      // 30 + 1 - 20 = 11 taken: 19 days = 152.
      {"state 7, July, calendar days",
       inJuly({.state = 7, .leave = july(20), .back = ymd(2026, 8, 1)}, "J"), 144},
      {"state 7, July, commercial",
       inJuly({.state = 7, .leave = july(20), .back = ymd(2026, 8, 1)}, "C"), 152},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prepare(c.s);
    LQ001();
    if (c.hours > 0) test::expectMovements({{"0001", c.hours, c.hours * 10}});
    else EXPECT_TRUE(movements().empty());
    EXPECT_DOUBLE_EQ(GLO.W_HRS, c.hours);
  }
}

// Hours the vacation module reported for the leave replace the calculation: each row's addition
// is cut to whole hours, 7.9 -> 7, then 7 + 8.6 = 15.6 -> 15. Rows of operation 5, of another
// dispatch, another employee or another period do not count.
TEST_F(Lq001VacationStates, VacationModuleHoursOnLeave) {
  auto novelty = [](const char* employee, const char* period, const char* envio,
                    const char* operation, double hours) {
    static thread_local NVN_Table writer;
    writer.clear();
    writer.TIPO_NOM = "M";
    writer.CLASE_NOM = "N";
    writer.ANO = "2026";
    writer.MES = "06";
    writer.PERIODO = period;
    writer.EMPLEADO = employee;
    writer.CONCEPTO = "0150";
    writer.ENVIO = envio;
    writer.OPERACION = operation;
    writer.HORAS = hours;
    ASSERT_EQ(writer.add(), data::kNoError);
  };
  prepare({.state = 2, .leave = june(20), .back = july(15)});
  novelty("E1", "01", "VA", "1", 7.9);
  novelty("E1", "01", "VA", "1", 8.6);
  novelty("E1", "01", "VA", "5", 100);
  novelty("E1", "01", "XX", "1", 50);
  novelty("E2", "01", "VA", "1", 40);
  novelty("E1", "02", "VA", "1", 30);
  LQ001();
  test::expectMovements({{"0001", 15, 150}});
}

// A vacation of the employee that overlaps the period and is marked suspended moves the start
// of the commercial walk after a return back to the leave date. Left on June 5, back on June 20:
// June 20-30 = 11 days = 88; from June 5: 26 days = 208.
TEST_F(Lq001VacationStates, SuspendedVacation) {
  struct Record {
    const char* employee;
    std::int32_t year;
    rt::Day leave;
    rt::Day back;
    const char* susp;
  };
  struct Case {
    const char* what;
    const char* calendar;
    std::vector<Record> records;
    double hours;
  };
  const std::vector<Case> cases{
      {"no vacation record", "C", {}, 88},
      {"the spell itself suspended", "C", {{"E1", 2026, june(5), june(20), "1"}}, 208},
      {"not suspended", "C", {{"E1", 2026, june(5), june(20), "0"}}, 88},
      {"suspended, back on the period's first day", "C",
       {{"E1", 2025, ymd(2026, 5, 1), june(1), "1"}}, 88},
      {"suspended, back on the period's second day", "C",
       {{"E1", 2025, ymd(2026, 5, 1), june(2), "1"}}, 208},
      {"suspended, leaves on the period's last day", "C",
       {{"E1", 2026, june(30), july(20), "1"}}, 208},
      {"suspended, leaves after the period", "C", {{"E1", 2026, july(1), july(20), "1"}}, 88},
      {"another employee's suspended vacation", "C", {{"E2", 2026, june(5), june(20), "1"}}, 88},
      {"a later record does not clear the mark", "C",
       {{"E1", 2025, june(5), june(20), "1"}, {"E1", 2026, june(5), june(20), "0"}}, 208},
      // On calendar days the return pays 30 - 20 + 1 = 11 days whatever the mark.
      {"calendar days", "J", {{"E1", 2026, june(5), june(20), "1"}}, 88},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prepare({.state = 3, .leave = june(5), .back = june(20), .calendar = c.calendar});
    exec("DELETE FROM VAC");
    std::int16_t cns = 0;
    for (const Record& r : c.records) {
      static thread_local VAC_Table writer;
      writer.clear();
      writer.EMPLEADO = r.employee;
      writer.ANO = r.year;
      writer.CNS = ++cns;
      writer.F_SAL_R = r.leave;
      writer.F_REG_R = r.back;
      writer.ESTADO = "1";
      writer.SUSP = r.susp;
      ASSERT_EQ(writer.add(), data::kNoError);
    }
    LQ001();
    test::expectMovements({{"0001", c.hours, c.hours * 10}});
  }
}

// ---------------------------------------------------------------------------------------------
// A statement of the vacation routines that fails: nothing is posted for the concept (not even
// the 8 carried-in hours), with the always-written trace row of the failed read.

class Lq001VacationFailures : public VacationFixture {
 protected:
  struct Outcome {
    std::vector<rt::ScriptedUi::Box> boxes;
    int errorRows = 0;    // rows starting " error " (the web front's report)
    bool errorRowHasStatement = false;
  };

  Outcome runFailing(const Situation& s, bool web, const std::string& statementPart) {
    prepare(s);
    carriedIn(8);
    SYF.PROCESO_WEB = web ? "Kova.exe" : "";
    rt::ScriptedUi ui;
    {
      rt::ScopedHostUi installed(ui);
      LQ001();
    }
    SYF.PROCESO_WEB = "";
    EXPECT_TRUE(movements().empty());
    EXPECT_EQ(tracedCount(" Basico No Liquidado por ERROR DE LECTURA Para E1 Concepto 0001"), 1);
    Outcome out;
    out.boxes = ui.boxes;
    for (const std::string& row : traceRows()) {
      if (row.rfind(" error ", 0) != 0) continue;
      ++out.errorRows;
      out.errorRowHasStatement = row.find(statementPart) != std::string::npos;
    }
    return out;
  }
};

// The novelties of the vacation module cannot be read: a stop box with the error text and the
// file error message, on the desktop and under the web front alike.
TEST_F(Lq001VacationFailures, VacationModuleNoveltiesUnreadable) {
  exec("DROP TABLE NVN");
  const Situation leaves{.state = 2, .leave = june(20), .back = july(15)};
  for (bool web : {false, true}) {
    SCOPED_TRACE(web ? "web front" : "desktop");
    const Outcome out = runFailing(leaves, web, "FROM NVN");
    ASSERT_EQ(out.boxes.size(), 1u);
    EXPECT_EQ(out.boxes[0].kind, rt::ScriptedUi::BoxKind::Stop);
    EXPECT_EQ(out.boxes[0].text.find("SELECT"), std::string::npos) << out.boxes[0].text;
  }
}

// The vacation records cannot be read: on the desktop a stop box with the error, the file error
// and the statement; under the web front no box but one trace row " error ..." with the
// statement.
TEST_F(Lq001VacationFailures, VacationRecordsUnreadable) {
  exec("DROP TABLE VAC");
  const Situation returns{.state = 3, .leave = june(5), .back = june(20)};
  const std::string statement = "SELECT VAC.CNSVAC FROM VAC  WHERE  VAC.EMPLEADO  = ";
  {
    SCOPED_TRACE("desktop");
    const Outcome out = runFailing(returns, false, statement);
    ASSERT_EQ(out.boxes.size(), 1u);
    EXPECT_EQ(out.boxes[0].kind, rt::ScriptedUi::BoxKind::Stop);
    EXPECT_NE(out.boxes[0].text.find(statement), std::string::npos) << out.boxes[0].text;
    EXPECT_EQ(out.errorRows, 0);
  }
  {
    SCOPED_TRACE("web front");
    const Outcome out = runFailing(returns, true, statement);
    EXPECT_TRUE(out.boxes.empty());
    EXPECT_EQ(out.errorRows, 1);
    EXPECT_TRUE(out.errorRowHasStatement);
  }
}

// ---------------------------------------------------------------------------------------------
// The procedure's rounded posting: the value is rounded by the entry's rounding code (trimmed,
// upper case, one character), counted in the total earned and posted at the period end.

class Lq001VacationRounding : public VacationFixture {};

TEST_F(Lq001VacationRounding, ByRoundingCode) {
  struct Case {
    const char* code;
    double value;
    double want;
  };
  const std::vector<Case> cases{
      {"S", 1234.56, 1235},       // units
      {"N", 1234.44, 1234},
      {"U", -1234.6, -1235},
      {"D", 1236, 1240},          // tens
      {"d", 1236, 1240},          // lower case
      {"C", 1260, 1300},          // hundreds
      {"M", 1400, 1000},          // thousands
      {"M", 1600, 2000},
      {"T", 1234.567, 1234.57},   // hundredths
      {"P", 1234.56, 1234},       // hundredths, then the whole part
      {"P", -1234.56, -1234},     // towards zero
      {"P", 1234.996, 1235},      // 1235.00 after the hundredths
      {"p", 1234.56, 1234},
      {"+", 1234.01, 1235},       // a fraction left: the next whole number
      {"+", 1000.004, 1000},      // 1000.00: no fraction left
      {"+", 1000, 1000},
      {"+", -1234.561, -1234.56}, // negative: only the hundredths
      {"", 1234.567, 1234.567},   // no code: unchanged
      {" T", 1234.567, 1234.567}, // a blank before the code matches nothing
      {"T1", 1234.567, 1234.567}, // more than one character matches nothing
      {"X", 1234.567, 1234.567},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("code '") + c.code + "' value " + std::to_string(c.value));
    prepare({});
    GLO.TAB_C.Redondeo = c.code;
    GLO.W_T_DEV = 100;
    GLO.F_FINAL = june(15);  // narrowed by a routine: the period end is put back
    GLO.W_VLR_LIQ = c.value;
    GLO.W_HRS_LIQ = 8;
    Lq001Module m;
    m.F_FINALO = june(30);
    m.O_GRABMVTO();
    EXPECT_NEAR(GLO.W_VLR_LIQ, c.want, 1e-9);
    EXPECT_NEAR(GLO.W_T_DEV, 100 + c.want, 1e-9);
    EXPECT_EQ(GLO.F_FINAL, june(30));
    test::expectMovements({{"0001", 8, c.want}});
  }
}

}  // namespace
}  // namespace tobra::concepts::lq001_detail
