// LQ26A: the posting. The vacation restriction first; a payment above the cap goes under the
// other concept; the month-end reliquidation; a value of a grouping in the run that excludes the
// subsidy inhibits it (or sends it to another concept); the hours only when configured; and a
// second subsidy beside this one, in the proportion in which this one was paid. The refund
// posting of the method by minimum is here too.
#include <string>

#include "concepts/common/posting_step.h"
#include "concepts/transport/lq26a/lq26a_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/bases.h"
#include "platform/veks/movements.h"

namespace tobra::concepts::lq26a_detail {

namespace {

using rt::numberText;

}  // namespace

void Lq26aModule::MVTLIQ() {
  // 1. The vacation restriction may change the value or forbid the posting (and the
  // reliquidation with it).
  if (!restrictionAllowsPosting()) {
    debug([&] { return " LQ26A No Liquidado por Restriccion " + GLO.TAB_C.Pol_Restric.trim(); });
    guard_.mayPost();
    return;
  }

  // 2. Above the cap the subsidy is paid under the other concept; the rest of the procedure
  // (the reliquidation, the inhibition, the movement) works under that concept's code.
  if (TBC.VERSALBAS == "O" && LOC.PAGOTRO == 1 && !TBC.CPTOTRO.blank()) {
    keptValue_d = GLO.W_VLR_LIQ;
    LOC.CONCEPTO = GLO.TAB_C.Concepto.raw();
    LOC.TIPOCPT = GLO.TAB_C.Tipo.raw();
    GLO.TAB_C.Concepto = TBC.CPTOTRO.raw();
  }

  // 3-5.
  RELIQUIDA_();
  INHIBIRPAGO();
  if (!(GLO.W_VLR_LIQ > 0)) {
    guard_.mayPost();
    return;
  }

  // 6-7. By default the subsidy is posted without hours.
  if (!(TBC.GRBHORAS == "S")) GLO.W_HRS_LIQ = 0;
  if (!guard_.mayPost() || !veks::O_MVTLIQ()) return;

  // 8. The second subsidy: OtroSubsidio a day, for the days of the period in the proportion in
  // which this subsidy was paid.
  if (TBC.CPTOTROSUBSIDIO.blank() || !(TBC.OTROSUBSIDIO > 0)) return;
  if (!(TBC.VLR_SUB > 0)) {
    // Without a subsidy of the period the proportion is not known: nothing is posted for it.
    data::trace(" LQ26A OtroSubsidio " + TBC.CPTOTROSUBSIDIO.trim() +
                " NO LIQUIDADO: subsidio del periodo TBC:Vlr_Sub " + numberText(TBC.VLR_SUB) +
                " EMPLEADO " + employee() + " CONCEPTO " + conceptCode());
    return;
  }
  const double paid = GLO.W_VLR_LIQ;
  LOC.CONCEPTO = GLO.TAB_C.Concepto.raw();
  LOC.TIPOCPT = GLO.TAB_C.Tipo.raw();
  GLO.TAB_C.Concepto = TBC.CPTOTROSUBSIDIO.raw();
  GLO.W_VLR_LIQ = rt::decDiv(TBC.OTROSUBSIDIO * paid * TNM.DIAS_P, TBC.VLR_SUB);
  GLO.W_HRS_LIQ = 0;
  debug([&] { return " LQ26A OtroSubsidio " + TBC.CPTOTROSUBSIDIO.trim() + " " +
                     numberText(GLO.W_VLR_LIQ); });
  veks::O_MVTLIQ();
  GLO.TAB_C.Concepto = LOC.CONCEPTO.raw();
  GLO.TAB_C.Tipo = LOC.TIPOCPT.raw();
}

void Lq26aModule::INHIBIRPAGO() {
  if (!(GLO.W_VLR_LIQ > 0)) return;
  TBC.AGRUP_NPAG = vars.trimmed("Agrup_NPag", VariableKind::Grouping);
  if (TBC.AGRUP_NPAG.blank()) return;
  inhibitingBase_d = veks::O_BASELQ(TBC.AGRUP_NPAG, EMP.EMPLEADO, 0, GLO.WSUMAJU);
  debug([&] { return " LQ26A INHIBIRPAGO " + TBC.AGRUP_NPAG.trim() + " " +
                     numberText(inhibitingBase_d); });
  if (!(inhibitingBase_d > 0)) return;
  // Inhibited: posted under CptNPag when there is one, and nothing more in this call.
  const std::string other = vars.trimmed("CptNPag", VariableKind::Grouping);
  if (!other.empty()) {
    GLO.TAB_C.Concepto = other;
    if (guard_.mayPost()) veks::O_MVTLIQ();
  }
  GLO.W_VLR_LIQ = 0;
  GLO.W_HRS_LIQ = 0;
}

void Lq26aModule::DEVOLUCION() {
  LOC.CPTO = GLO.TAB_C.Concepto.raw();
  LOC.CPTTIPO = GLO.TAB_C.Tipo.raw();
  if (TBC.CPTO_DEV.blank()) {
    // Nothing can be refunded without a refund concept: said, and nothing paid for the concept.
    if (GLO.W_VLR_LIQ > 0)
      data::trace(" LQ26A DEVOLUCION NO LIQUIDADA SIN Cpto_dev VALOR " +
                  numberText(GLO.W_VLR_LIQ) + " EMPLEADO " + employee() + " CONCEPTO " +
                  conceptCode());
    GLO.W_VLR_LIQ = 0;
    return;
  }
  // A refund is a deduction of the refund concept. Of the posting routine it takes only the
  // hours rule (no hours unless "GrbHoras" is "S"; the hours of the method found before do not
  // belong to the money given back) and the movement itself. It skips on purpose the vacation
  // restriction (what was paid is given back whatever the vacations), the payment under the
  // other concept and the month-end reliquidation (the refund is the reliquidation of what
  // was paid), the inhibition (a refund is not a subsidy to inhibit) and the second subsidy
  // (nothing of this subsidy is paid in the period).
  GLO.TAB_C.Tipo = "2";
  GLO.TAB_C.Concepto = TBC.CPTO_DEV.raw();
  if (!(TBC.GRBHORAS == "S")) GLO.W_HRS_LIQ = 0;
  if (GLO.W_VLR_LIQ > 0 && guard_.mayPost()) {
    debug([&] { return " LQ26A DEVOLUCION " + TBC.CPTO_DEV.trim() + " " +
                       numberText(GLO.W_VLR_LIQ); });
    veks::O_MVTLIQ();
  }
  GLO.W_VLR_LIQ = 0;
  GLO.TAB_C.Concepto = LOC.CPTO.raw();
  GLO.TAB_C.Tipo = LOC.CPTTIPO.raw();
}

}  // namespace tobra::concepts::lq26a_detail
