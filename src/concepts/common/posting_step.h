// The posting step and the period gate shared by the value, factor and novelty concepts.
//
// Posting step: before the computed value of the current concept (GLO:TAB_C) is written as a
// liquidation movement, the vacation restriction layer may change or forbid it when the
// employee has vacation activity in the period and the concept names a restriction procedure.
//
// Period gate: decides, before the calculation, whether the concept is liquidated in this
// period at all: the period conditioner of the concept's slot first, then the concept's
// vacation restriction code ("RestVac") against the employee's vacation state, spell by spell
// when the employee has several spells.
#pragma once

#include <cstdint>
#include <string_view>

namespace tobra::concepts {

// Gives the vacation restriction layer its chance at the value about to be posted. When
// GLO:W_VAC is not 0 and the entry's restriction policy code is not blank: GLO:STRING := "1",
// RCALL, and the answer is whether GLO:STRING is still "1" (trailing blanks ignored); RCALL may
// have replaced GLO:W_VLR_LIQ (and the hours) by the restricted value. Otherwise nothing is
// touched and the answer is true. For procedures with a posting controller of their own.
bool restrictionAllowsPosting();

// The posting step: writes the current concept's movement from the posting context
// (veks::O_MVTLIQ) when restrictionAllowsPosting() lets it. Neither rounds nor tests the value
// itself; the caller has already decided there is something to post. True when the movement
// was written (a caller that counts what it posted counts only then).
bool MVTLIQ();

// Writes one movement of `value`, without hours, under the concept `conceptCode` instead of the
// current entry's own (the excess over the minimum salary under "CptoRMin"), straight through
// the movement writer; the entry's concept code is put back afterwards, GLO:W_VLR_LIQ and
// GLO:W_HRS_LIQ stay as written.
void postUnderConcept(std::string_view conceptCode, double value);

// Clears the fields of the novelty buffer (GLO:TAB_N) that carry a contribution's base, dates,
// fund percentages and values, the integral-salary and incapacity marks to the movement writer,
// so that they do not reach the movements of the concepts that follow.
void clearNoveltyFundFields();

// How a procedure's gate treats the period conditioner and the vacation code.
enum class GateForm : std::uint8_t {
  Common,            // conditioner, then the vacation code; the verdict is cleared first
  ClearedOnRefusal,  // the same, but the verdict is cleared only once the conditioner refused
                     // the period (the procedure clears it itself when it starts)
  ConditionerOnly,   // the conditioner alone decides; the vacation code is not looked at
};

// How the vacation code is tested against a vacation state.
enum class VacationTestForm : std::uint8_t {
  Common,      // "I": the employee leaves on vacation in the period (state 2);
               // "E": the employee is on vacation the whole period (state 1)
  SingleCode,  // only "I", against state 1; every other code, "E" included, passes
  WithAnyActivity,  // "I" and "E" as Common, and "S": any vacation activity (state 1 or more)
};

// The gate's working values, owned by the calling procedure for the duration of its call.
class PeriodGate {
 public:
  explicit PeriodGate(GateForm form = GateForm::Common,
                      VacationTestForm test = VacationTestForm::Common)
      : form_(form), test_(test) {}

  // Decides whether the concept is liquidated: `slot` is the concept's period-conditioner slot
  // (TBC:N_CON_PER), `restVac` its vacation restriction code as read (TBC:RESTVAC; only the
  // trimmed, upper-case text counts). Leaves the verdict in notLiquidated. When GLO:W_VAC is 9
  // the spells of the run's queue are tested one by one (their dates and state loaded into
  // GLO:F_SAL_R, GLO:F_REG_R and GLO:W_VAC); GLO:W_VAC is put back afterwards, while the two
  // dates keep the last spell's.
  void VERCONDICIONADOR(std::uint8_t slot, std::string_view restVac);

  // The vacation rule once the conditioner has refused the period: a blank or "N" `restVac`
  // refuses the concept; any other code is tested against the vacation state (spell by spell
  // under several spells, as above). Sets notLiquidated when the concept is refused, never clears
  // it. For a procedure whose own gate decides first whether the rule is consulted at all.
  void vacationRuleDecides(std::string_view restVac);

  // The vacation test of `restVac` against GLO:W_VAC in this gate's form: sets
  // vacationTestFailed when the test fails, never clears it.
  void VERVACACIONES(std::string_view restVac);

  // VERCONDICIONADOR, and for a refused period, with `debug` set, the trace row "No Liquidado
  // por Condicionador " and the slot. True when the concept is liquidated in this period.
  bool admits(std::uint8_t slot, std::string_view restVac, std::uint8_t debug);

  GateForm form() const { return form_; }
  VacationTestForm vacationTestForm() const { return test_; }

  bool notLiquidated = false;       // true: the concept is not liquidated in this period
  bool vacationTestFailed = false;  // set by VERVACACIONES
  std::int32_t spellsPassed = 0;    // spells whose vacation test passed, while they are walked
  struct {
    std::uint8_t W_VAC = 0;  // the employee's vacation state while the spells are walked
  } LOC;

 private:
  GateForm form_;
  VacationTestForm test_;
};

}  // namespace tobra::concepts
