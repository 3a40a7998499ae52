// LQ67C, the contribution by cost centre: the procedure's body, the gates of the calculation and
// the posting.
//
// Reported values are posted once, without a split. Otherwise, for an employee enrolled in the
// concept's service and a period the gate allows, each cost centre that the novelties of the base
// grouping's concepts carry is liquidated and posted on its own (cost_centres.cpp); without any,
// the standard contribution's procedure liquidates the whole concept.
#include "concepts/socialsecurity/lq67c/lq67c.h"

#include <string>

#include "concepts/common/procedure_call.h"
#include "concepts/common/reported_values.h"
#include "concepts/common/switches.h"
#include "concepts/socialsecurity/lq67c/lq67c_module.h"
#include "platform/data/enrolment_queue.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/factor.h"
#include "platform/veks/movements.h"
#include "platform/veks/novelties.h"
#include "platform/veks/settings.h"

namespace tobra::concepts {

namespace lq67c_detail {

using rt::numberText;

void Lq67cModule::debug(const std::function<std::string()>& line) const {
  if (TBC.DEBUG != 0) data::trace(line());
}

std::string Lq67cModule::conceptCode() const { return rt::trim(GLO.TAB_C.Concepto.raw()); }

void Lq67cModule::run() {
  // 1. The queues of the call start empty (a fresh instance).
  GLO.W_VLR_LIQ = 0;
  // 2. Reported values, added to a value carried in, are posted once and replace the calculation.
  W_REP_n = veks::O_NOVREP(conceptCode());
  startFromCarriedAndReported(W_REP_n);
  if (W_REP_n > 0) {
    GENMLQ();
    return;
  }
  // 3.
  LIQUIDAR();
}

void Lq67cModule::LIQUIDAR() {
  // 1. Not paid.
  TBC.DEBUG = vars.byte("Debug");
  TBC.NPAG = vars.asRead("Npag");
  if (TBC.NPAG.raw() == "S") {
    debug([&] { return " Concepto no Liquidado  por " + TBC.NPAG.trim(); });
    return;
  }
  // 2. The enrolment's service is required.
  TBC.ESSEPR = vars.asRead("EssEpr");
  TBC.ESSSRV = vars.asRead("EssSrv", VariableKind::Plain, 1);
  if (TBC.ESSSRV.blank()) return;
  // 3. The employee is enrolled in it.
  TBC.TPPLT = vars.asRead("TpPlt");
  if (!MATRICULA()) {
    debug([] { return std::string("No liquidado por falta de Matricula"); });
    return;
  }
  // 4-5. The period gate.
  TBC.N_CON_PER = vars.byte("N_Con_Per");
  TBC.FORZVCONPER = vars.asRead("ForzVConPer");
  TBC.RESTVAC = vars.asRead("RestVac");
  debug([&] {
    return " N_Con_Per " + std::to_string(TBC.N_CON_PER) + " RestVac " + TBC.RESTVAC.trim() +
           " ForzVConPer " + TBC.FORZVCONPER.trim() + " GLO:w_Vac " + std::to_string(GLO.W_VAC);
  });
  if (!VERCONDICIONADOR()) {
    debug([&] { return "No Liquidado por Condicionador " + std::to_string(TBC.N_CON_PER); });
    return;
  }
  // 6.
  payFactor_d = veks::O_FACTOR(EMP.JORNADA);
  debug([&] { return " Factor " + numberText(payFactor_d); });
  TBC.AGRUP_CPT_BA = vars.asRead("Agrup_Cpt_BA", VariableKind::Grouping);
  // 7-8. The members of the base grouping and the cost centres their novelties carry.
  loadGroupingMembers();
  if (guard.blocked()) return;
  for (const auto& member : QCADL) VERCCONVN(member.first);
  // 9. Without a cost centre the standard contribution liquidates and posts the concept.
  if (QCCOSTO.empty()) {
    if (!callProcedure("LQ67S"))
      data::trace(" LQ67C Sin procedimiento LQ67S para el concepto " + conceptCode() +
                  ": no liquidado EMP:EMPLEADO " + EMP.EMPLEADO.trim());
    return;
  }
  // 10. The employee's movements of the period.
  CARGARMLQ();
  if (guard.blocked()) return;
  // 11. One contribution per cost centre. A value carried in starts the first centre's value
  // (with its hours); every other centre starts at 0.
  const double carriedValue = GLO.W_VLR_P > 0 ? GLO.W_VLR_P : 0;
  const double carriedHours = GLO.W_VLR_P > 0 ? GLO.W_HRS_P : 0;
  bool first = true;
  for (const std::string& centre : QCCOSTO) {
    GLO.W_VLR_LIQ = first ? carriedValue : 0;
    GLO.W_HRS_LIQ = first ? carriedHours : 0;
    first = false;
    GLO.W_CCOSTO = centre;
    LIQUIDECCO(centre);
    GENMLQ();
  }
}

bool Lq67cModule::MATRICULA() {
  // The first enrolment of the service (of the entity too, unless "TpPlt" is "U"), left in the
  // queue's buffer.
  enrolmentFound = false;
  const std::string service = switchCode(TBC.ESSSRV.raw());
  const std::string entity = switchCode(TBC.ESSEPR.raw());
  const bool anyEntity = switchCode(TBC.TPPLT.raw()) == "U";
  for (std::size_t i = 1; i <= QESE.records(); ++i) {
    if (QESE.get(i) != 0) break;
    if (switchCode(QESE.SERVICIO.raw()) != service) continue;
    if (!anyEntity && switchCode(QESE.EMP_SS.raw()) != entity) continue;
    enrolmentFound = true;
    return true;
  }
  return false;
}

bool Lq67cModule::VERCONDICIONADOR() {
  // 1. The conditioner allows the period.
  if (veks::O_CONPER(TBC.N_CON_PER) != 0) return true;
  // 2. Refused, but the vacation rule is consulted only for an employee with vacation activity
  // and "ForzVConPer" "S".
  if (GLO.W_VAC == 0 || switchCode(TBC.FORZVCONPER.raw()) != "S") return true;
  // 3-5. The vacation rule decides, spell by spell under several spells.
  gate.notLiquidated = false;
  gate.vacationRuleDecides(TBC.RESTVAC.raw());
  return !gate.notLiquidated;
}

void Lq67cModule::GENMLQ() {
  if (GLO.W_VLR_LIQ > 0) MVTLIQ();
}

void Lq67cModule::MVTLIQ() {
  if (!guard.mayPost()) return;
  if (!restrictionAllowsPosting()) return;
  debug([] { return "Valor Liquidado " + numberText(GLO.W_VLR_LIQ); });
  veks::O_MVTLIQ();
}

}  // namespace lq67c_detail

void LQ67C() {
  lq67c_detail::Lq67cModule procedure;
  procedure.run();
}

}  // namespace tobra::concepts
