// The posting step through the vacation restriction layer, and the period gate with its
// vacation test.
#include "concepts/common/posting_step.h"

#include <cstddef>
#include <string>

#include "platform/data/globals.h"
#include "platform/data/trace.h"
#include "platform/runtime/text.h"
#include "platform/veks/movements.h"
#include "platform/veks/settings.h"
#include "platform/veks/vacation.h"
#include "restriction/rcall.h"

namespace tobra::concepts {

bool restrictionAllowsPosting() {
  // No vacation activity, or no restriction procedure named: the value goes as computed.
  if (GLO.W_VAC == 0 || rt::isBlank(GLO.TAB_C.Pol_Restric.raw())) return true;
  GLO.STRING = "1";
  restriction::RCALL();
  return GLO.STRING == "1";
}

bool MVTLIQ() {
  if (!restrictionAllowsPosting()) return false;
  return veks::O_MVTLIQ();
}

void postUnderConcept(std::string_view conceptCode, double value) {
  const std::string own = GLO.TAB_C.Concepto.raw();
  GLO.TAB_C.Concepto = conceptCode;
  GLO.W_VLR_LIQ = value;
  GLO.W_HRS_LIQ = 0;
  veks::O_MVTLIQ();
  GLO.TAB_C.Concepto = own;
}

void clearNoveltyFundFields() {
  TBN_Entry& n = GLO.TAB_N.buffer();
  n.BASE = 0;
  n.FECHA_INICIO_DATE = 0;
  n.FECHA_INICIO_TIME = 0;
  n.FECHA_FINAL_DATE = 0;
  n.FECHA_FINAL_TIME = 0;
  n.PORC_F_SOLIDARIDAD = 0;
  n.PORC_F_SUBSISTENCIA = 0;
  n.PORCENTAJE = 0;
  n.SAL_INT = 0;
  n.TIPO_INCAPACIDAD = 0;
  n.VALOR_F_SOLIDARIDAD = 0;
  n.VALOR_F_SUBSISTENCIA = 0;
}

void PeriodGate::VERCONDICIONADOR(std::uint8_t slot, std::string_view restVac) {
  if (form_ != GateForm::ClearedOnRefusal) notLiquidated = false;
  // The period conditioner allows the concept: liquidated, whatever the vacations.
  if (veks::O_CONPER(slot) != 0) return;
  if (form_ == GateForm::ClearedOnRefusal) notLiquidated = false;
  if (form_ == GateForm::ConditionerOnly) {
    notLiquidated = true;
    return;
  }

  // Refused by the conditioner: only the vacation code can still let the concept through.
  vacationRuleDecides(restVac);
}

bool PeriodGate::admits(std::uint8_t slot, std::string_view restVac, std::uint8_t debug) {
  VERCONDICIONADOR(slot, restVac);
  if (!notLiquidated) return true;
  if (debug != 0) data::trace("No Liquidado por Condicionador " + std::to_string(slot));
  return false;
}

void PeriodGate::vacationRuleDecides(std::string_view restVac) {
  const std::string code = rt::code(restVac);
  if (code.empty() || code == "N") {
    notLiquidated = true;
    return;
  }
  vacationTestFailed = false;
  if (GLO.W_VAC == 9) {
    // Several spells: liquidated when at least one spell passes the test on its own dates and
    // state.
    spellsPassed = 0;
    LOC.W_VAC = GLO.W_VAC;
    // The state is the employee's again afterwards; the dates stay those of the last spell.
    veks::forEachSpell([&](std::size_t, const veks::GLOQVAC_Entry&) {
      vacationTestFailed = false;
      VERVACACIONES(restVac);
      if (!vacationTestFailed) ++spellsPassed;
    });
    if (spellsPassed == 0) notLiquidated = true;
  } else {
    VERVACACIONES(restVac);
    if (vacationTestFailed) notLiquidated = true;
  }
}

void PeriodGate::VERVACACIONES(std::string_view restVac) {
  const std::string code = rt::code(restVac);
  if (test_ == VacationTestForm::SingleCode) {
    if (code == "I" && GLO.W_VAC != 1) vacationTestFailed = true;
    return;
  }
  // "I": liquidated when the employee leaves on vacation in the period; "E": when the employee
  // is away the whole period. Any other code passes.
  if (code == "I" && GLO.W_VAC != 2) vacationTestFailed = true;
  if (code == "E" && GLO.W_VAC != 1) vacationTestFailed = true;
  if (test_ == VacationTestForm::WithAnyActivity && code == "S" && GLO.W_VAC < 1)
    vacationTestFailed = true;
}

}  // namespace tobra::concepts
