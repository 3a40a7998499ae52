// The shared posting step (restriction call, then the movement) and the period gate with its
// vacation test, over a fresh in-memory payroll database per test.
//
// The restriction layer has no procedure built yet, so the posting tests put a scripted one
// into its table for "RTDNN": it allows the value the case says (adding its QRCALL entry the
// way restriction procedures do), or refuses it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "concepts/common/posting_step.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/movements.h"
#include "platform/runtime/dates.h"
#include "platform/veks/settings.h"
#include "platform/veks/vacation.h"
#include "restriction/rcall.h"
#include "restriction/restriction_values.h"
#include "support/builders.h"
#include "support/db_fixture.h"

namespace tobra::concepts {
namespace {

rt::Day june(int day) { return rt::date(6, day, 2026); }

void exec(const std::string& sql) {
  std::string error;
  ASSERT_TRUE(data::connection()->exec(sql, error)) << error << " in " << sql;
}

// ---- posting step ----

int gCalls = 0;
double gAllowed = 0;  // 0: the scripted procedure refuses the value

void scriptedRestriction() {
  ++gCalls;
  restriction::QRCALL.clearBuffer();
  restriction::QRCALL.POL_RESTRIC = GLO.TAB_C.Pol_Restric;
  restriction::QRCALL.CONCEPTO = GLO.TAB_C.Concepto;
  restriction::QRCALL.W_VLR_LIQ = gAllowed;
  restriction::QRCALL.W_VAC = GLO.W_VAC;
  restriction::QRCALL.VERNOV = gAllowed > 0 ? 1 : 0;
  restriction::QRCALL.STRING = gAllowed > 0 ? "1" : "";
  restriction::QRCALL.add();
}

struct Movement {
  std::string concepto;
  double horas;
  double valor;
};

class PostingStepTest : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    test::setRunIdentity("M", "N", "2026", "06", "01");
    EMP.clear();
    EMP.EMPLEADO = "E1";
    GLO.F_INICIAL = june(1);
    GLO.F_FINAL = june(30);
    GLO.TAB_N.clearBuffer();
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Concepto = "0300";
    GLO.TAB_C.Tipo = "1";
    GLO.TAB_C.Pol_Period = "LQ011";
    gCalls = 0;
    gAllowed = 0;
    // One spell, for the cases where the employee has several: the restriction runs per spell.
    savedSpells_ = veks::spellsQueue();
    spells_.clearBuffer();
    spells_.RECORD.F_SAL_R = june(8);
    spells_.RECORD.F_REG_R = june(15);
    spells_.W_VAC = 2;
    spells_.add();
    veks::setSpellsQueue(&spells_);
  }

  void TearDown() override {
    veks::setSpellsQueue(savedSpells_);
    test::DbTest::TearDown();
  }

  // The posting context of a case: value 1000 for 8 hours, the flag left "0" by an earlier
  // posting step.
  void context(std::uint8_t vacationState, const char* restrictionCode, std::int32_t stop) {
    GLO.W_VAC = vacationState;
    GLO.TAB_C.Pol_Restric = restrictionCode;
    restriction::RT.N_RCALL = stop;
    GLO.W_VLR_LIQ = 1000;
    GLO.W_HRS_LIQ = 8;
    GLO.STRING = "0";
    gCalls = 0;
  }

  std::vector<Movement> movements() {
    std::vector<Movement> out;
    static thread_local MLQ_Table reader;
    int rc = reader.sql("SELECT * FROM MLQ ORDER BY MLQ.CNSMLQ");
    while (rc == data::kNoError && (rc = reader.next()) == data::kNoError)
      out.push_back({reader.CONCEPTO.trim(), reader.HORAS, reader.VALOR});
    return out;
  }

  veks::GLOQVAC_Queue spells_;
  const veks::GLOQVAC_Queue* savedSpells_ = nullptr;
};

TEST_F(PostingStepTest, RestrictionDecidesWhatIsPosted) {
  restriction::ScopedRestrictionProcedure scoped("RTDNN", scriptedRestriction);
  ASSERT_TRUE(scoped.registered());
  struct Case {
    const char* what;
    std::uint8_t wVac;
    const char* code;
    std::int32_t stop;  // RT:N_RCALL
    double allowed;     // what the scripted procedure allows (0 refuses)
    int calls;          // restriction procedure calls
    bool posted;
    double value;       // GLO:W_VLR_LIQ after the step (and the value posted)
    const char* flag;   // GLO:STRING after the step
  };
  const std::vector<Case> cases = {
      // No vacation activity: no restriction call, 1000 posted as computed, flag untouched.
      {"no vacations, code set", 0, "RTDNN", 0, 400, 0, true, 1000, "0"},
      // No restriction procedure named (blanks only): no restriction call either.
      {"vacations, blank code", 2, "   ", 0, 400, 0, true, 1000, "0"},
      // The procedure allows 400 of the 1000: 400 is posted.
      {"restricted value", 2, "RTDNN", 0, 400, 1, true, 400, "1"},
      // Several spells: the procedure runs once for the one spell queued.
      {"restricted value, several spells", 9, "RTDNN", 0, 400, 1, true, 400, "1"},
      // The procedure refuses: the flag is emptied and nothing is posted; the value stays.
      {"refused", 1, "RTDNN", 0, 0, 1, false, 1000, ""},
      // Vacation already paid for the employee: the flag is emptied at once.
      {"stop switch", 2, "RTDNN", 1, 400, 0, false, 1000, ""},
      // A code that names no restriction procedure withholds the value.
      {"unknown code", 2, "RTXYZ", 0, 400, 0, false, 1000, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gAllowed = c.allowed;

    // The first half alone: the answer, and no movement written.
    context(c.wVac, c.code, c.stop);
    EXPECT_EQ(restrictionAllowsPosting(), c.posted);
    EXPECT_EQ(gCalls, c.calls);
    EXPECT_DOUBLE_EQ(GLO.W_VLR_LIQ, c.value);
    EXPECT_EQ(GLO.STRING.raw(), c.flag);
    EXPECT_TRUE(movements().empty());

    // The whole step.
    context(c.wVac, c.code, c.stop);
    MVTLIQ();
    EXPECT_EQ(gCalls, c.calls);
    EXPECT_EQ(GLO.STRING.raw(), c.flag);
    const std::vector<Movement> got = movements();
    ASSERT_EQ(got.size(), c.posted ? 1u : 0u);
    if (c.posted) {
      EXPECT_EQ(got[0].concepto, "0300");
      EXPECT_DOUBLE_EQ(got[0].horas, 8);
      EXPECT_DOUBLE_EQ(got[0].valor, c.value);
    }
    exec("DELETE FROM MLQ");
  }
}

// ---- period gate ----

class PeriodGateTest : public test::DbTest {
 protected:
  static constexpr std::uint8_t kAllows = 1;   // conditioner "S" in the period's calendar row
  static constexpr std::uint8_t kRefuses = 2;  // conditioner "N"

  void SetUp() override {
    test::DbTest::SetUp();
    test::setRunIdentity("M", "N", "2026", "06", "01");
    exec("INSERT INTO CPR (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, CON_PER_01, CON_PER_02)"
         " VALUES ('M', 'N', '2026', '06', '01', 'S', 'N')");
    veks::invalidateRunCaches();
    savedSpells_ = veks::spellsQueue();
    spells_.free();
    veks::setSpellsQueue(&spells_);
    // The employee's own dates, as the vacation set-up leaves them.
    GLO.F_SAL_R = june(1);
    GLO.F_REG_R = june(28);
  }

  void TearDown() override {
    veks::setSpellsQueue(savedSpells_);
    test::DbTest::TearDown();
  }

  // Queues one spell per state; spell i (from 0) leaves on 3 + 7i June and is back a week later.
  void queueSpells(const std::vector<std::uint8_t>& states) {
    spells_.free();
    for (std::size_t i = 0; i < states.size(); ++i) {
      spells_.clearBuffer();
      spells_.RECORD.F_SAL_R = june(3 + 7 * static_cast<int>(i));
      spells_.RECORD.F_REG_R = june(10 + 7 * static_cast<int>(i));
      spells_.W_VAC = states[i];
      spells_.add();
    }
  }

  veks::GLOQVAC_Queue spells_;
  const veks::GLOQVAC_Queue* savedSpells_ = nullptr;
};

TEST_F(PeriodGateTest, ConditionerThenVacationCode) {
  using G = GateForm;
  using V = VacationTestForm;
  struct Case {
    const char* what;
    G form;
    V test;
    bool before;  // the verdict as the procedure left it before the call
    std::uint8_t slot;
    const char* restVac;
    std::uint8_t wVac;
    bool notLiquidated;
  };
  const std::vector<Case> cases = {
      // The conditioner allows: liquidated, even with "N"; a verdict left at true is cleared.
      {"allowed, N", G::Common, V::Common, true, kAllows, "N", 0, false},
      {"slot 0 always allows", G::Common, V::Common, false, 0, "", 0, false},
      // Refused with no vacation code, or "N" in any case: not liquidated.
      {"refused, blank", G::Common, V::Common, false, kRefuses, "", 2, true},
      {"refused, n", G::Common, V::Common, false, kRefuses, " n", 1, true},
      // "E": liquidated only when away the whole period (state 1).
      {"E, state 1", G::Common, V::Common, true, kRefuses, "E", 1, false},
      {"E, state 0", G::Common, V::Common, false, kRefuses, "E", 0, true},
      {"E, state 2", G::Common, V::Common, false, kRefuses, "E", 2, true},
      // "I": liquidated only when leaving on vacation in the period (state 2).
      {"I, state 2", G::Common, V::Common, false, kRefuses, "i ", 2, false},
      {"I, state 1", G::Common, V::Common, false, kRefuses, "I", 1, true},
      // Any other code passes the vacation test.
      {"other code", G::Common, V::Common, false, kRefuses, "X", 0, false},
      // Single-code test: "E" passes whatever the state; "I" only with state 1.
      {"single, E state 0", G::Common, V::SingleCode, false, kRefuses, "E", 0, false},
      {"single, E state 2", G::Common, V::SingleCode, false, kRefuses, "e", 2, false},
      {"single, I state 1", G::Common, V::SingleCode, false, kRefuses, "I", 1, false},
      {"single, I state 2", G::Common, V::SingleCode, false, kRefuses, "I", 2, true},
      {"single, blank", G::Common, V::SingleCode, false, kRefuses, "", 1, true},
      // Verdict cleared only after a refusal: an allowed period leaves it as it was.
      {"cleared on refusal, allowed", G::ClearedOnRefusal, V::SingleCode, true, kAllows, "", 0,
       true},
      {"cleared on refusal, allowed, clear", G::ClearedOnRefusal, V::SingleCode, false, kAllows,
       "", 0, false},
      {"cleared on refusal, refused, I state 1", G::ClearedOnRefusal, V::SingleCode, true,
       kRefuses, "I", 1, false},
      // Conditioner only: a refusal is final, whatever the vacation code.
      {"conditioner only, allowed", G::ConditionerOnly, V::Common, true, kAllows, "", 0, false},
      {"conditioner only, other code", G::ConditionerOnly, V::Common, false, kRefuses, "X", 0,
       true},
      {"conditioner only, E state 1", G::ConditionerOnly, V::Common, false, kRefuses, "E", 1,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GLO.W_VAC = c.wVac;
    PeriodGate gate(c.form, c.test);
    gate.notLiquidated = c.before;
    gate.VERCONDICIONADOR(c.slot, c.restVac);
    EXPECT_EQ(gate.notLiquidated, c.notLiquidated);
    EXPECT_EQ(GLO.W_VAC, c.wVac);
    EXPECT_EQ(GLO.F_SAL_R, june(1));
    EXPECT_EQ(GLO.F_REG_R, june(28));
  }
}

// "I" (leaves on vacation in the period) with the state the payroll function library gives the
// employee's one vacation record, June 2026 (1-30 June, 30 days a period): every spell that
// leaves in the period passes, the one taken and finished inside it included; a spell that left
// before the period, or was paid before it, does not.
TEST_F(PeriodGateTest, LeavingInThePeriodAsTheVacationRecordsGiveIt) {
  struct Case {
    const char* what;
    rt::Day leave, back;
    const char* state;  // VAC:ESTADO
    bool notLiquidated;
  };
  const std::vector<Case> cases = {
      {"inside the period", june(9), june(24), "1", false},
      {"leaving in it, back after it", june(20), june(40), "1", false},
      {"leaving after it, within the next period", june(35), june(45), "1", false},
      {"away the whole period, paid before", june(1) - 5, june(40), "2", true},
      {"back in it, paid before", june(1) - 10, june(10), "2", true},
  };
  EMP.clear();
  EMP.EMPLEADO = "E1";
  TNM.clear();
  TNM.DIAS_P = 30;
  GLO.F_INICIAL = june(1);
  GLO.F_FINAL = june(30);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    exec("DELETE FROM VAC");
    exec("INSERT INTO VAC (EMPLEADO, ANO, CNS, F_SAL_R, F_REG_R, ESTADO) VALUES ('E1', 2025, 1, '" +
         rt::formatDate(c.leave, "@D12") + "', '" + rt::formatDate(c.back, "@D12") + "', '" +
         c.state + "')");
    veks::O_VACACI(spells_);
    PeriodGate gate(GateForm::Common, VacationTestForm::Common);
    gate.VERCONDICIONADOR(kRefuses, "I");
    EXPECT_EQ(gate.notLiquidated, c.notLiquidated) << "state " << int(GLO.W_VAC);
  }
}

TEST_F(PeriodGateTest, SeveralSpellsEachTestedOnItsOwnState) {
  using V = VacationTestForm;
  struct Case {
    const char* what;
    V test;
    std::uint8_t slot;
    const char* restVac;
    std::vector<std::uint8_t> states;
    bool notLiquidated;
    std::int32_t passed;
  };
  const std::vector<Case> cases = {
      // "I" wants state 2: of 7, 2, 5 only the second spell passes.
      {"three spells, one passes", V::Common, kRefuses, "I", {7, 2, 5}, false, 1},
      {"three spells, none passes", V::Common, kRefuses, "I", {7, 5, 3}, true, 0},
      {"E, one of two", V::Common, kRefuses, "E", {1, 7}, false, 1},
      {"other code, every spell", V::Common, kRefuses, "X", {7, 7}, false, 2},
      {"no spell queued", V::Common, kRefuses, "I", {}, true, 0},
      // Single-code: "I" wants state 1.
      {"single, I state 1 among two", V::SingleCode, kRefuses, "I", {2, 1}, false, 1},
      {"single, I no state 1", V::SingleCode, kRefuses, "I", {2, 2}, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    queueSpells(c.states);
    GLO.W_VAC = 9;
    GLO.F_SAL_R = june(1);
    GLO.F_REG_R = june(28);
    PeriodGate gate(GateForm::Common, c.test);
    gate.VERCONDICIONADOR(c.slot, c.restVac);
    EXPECT_EQ(gate.notLiquidated, c.notLiquidated);
    EXPECT_EQ(gate.spellsPassed, c.passed);
    EXPECT_EQ(gate.LOC.W_VAC, 9);
    // The state is restored; the dates are the last spell's (n spells: 3 + 7(n-1) and
    // 10 + 7(n-1) June), or the employee's own when there is none.
    EXPECT_EQ(GLO.W_VAC, 9);
    const int last = static_cast<int>(c.states.size()) - 1;
    EXPECT_EQ(GLO.F_SAL_R, c.states.empty() ? june(1) : june(3 + 7 * last));
    EXPECT_EQ(GLO.F_REG_R, c.states.empty() ? june(28) : june(10 + 7 * last));
  }
}

TEST_F(PeriodGateTest, SpellsAreNotWalkedWhenTheConditionerDecides) {
  queueSpells({7, 7, 7});
  struct Case {
    const char* what;
    GateForm form;
    std::uint8_t slot;
    bool notLiquidated;
  };
  const std::vector<Case> cases = {
      {"allowed", GateForm::Common, kAllows, false},
      {"conditioner only, refused", GateForm::ConditionerOnly, kRefuses, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GLO.W_VAC = 9;
    PeriodGate gate(c.form);
    gate.VERCONDICIONADOR(c.slot, "I");
    EXPECT_EQ(gate.notLiquidated, c.notLiquidated);
    EXPECT_EQ(gate.spellsPassed, 0);
    EXPECT_EQ(GLO.W_VAC, 9);
    EXPECT_EQ(GLO.F_SAL_R, june(1));  // no spell's dates loaded
    EXPECT_EQ(GLO.F_REG_R, june(28));
  }
}

// The vacation test on its own (a procedure's own vacation control calls it): it sets the
// failure mark, never clears it.
TEST_F(PeriodGateTest, VacationTestOnlySetsTheFailureMark) {
  using V = VacationTestForm;
  struct Case {
    const char* what;
    V test;
    bool before;
    const char* restVac;
    std::uint8_t wVac;
    bool failed;
  };
  const std::vector<Case> cases = {
      {"I passes, earlier failure kept", V::Common, true, "I", 2, true},
      {"E fails", V::Common, false, "E", 0, true},
      {"E passes", V::Common, false, " e", 1, false},
      {"single, E never fails", V::SingleCode, false, "E", 0, false},
      {"single, I fails on state 2", V::SingleCode, false, "I", 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GLO.W_VAC = c.wVac;
    PeriodGate gate(GateForm::Common, c.test);
    gate.vacationTestFailed = c.before;
    gate.VERVACACIONES(c.restVac);
    EXPECT_EQ(gate.vacationTestFailed, c.failed);
  }
}

}  // namespace
}  // namespace tobra::concepts
