// LQ012: the posting through the vacation restriction, possibly under another concept code and
// entry type.
#include <string>

#include "concepts/common/posting_step.h"
#include "concepts/employee/lq012/lq012_module.h"
#include "platform/data/globals.h"
#include "platform/data/module_values.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/movements.h"

namespace tobra::concepts::lq012_detail {

using rt::numberText;

bool Lq012Module::carriedInToAdd() const {
  return TBC.code(Tbc::NNVPENCOMP) == "S" && GLO.W_VLR_P > 0 && !carriedInPosted_;
}

void Lq012Module::addCarriedIn() {
  // Once per call: a cap posts its part through this step before the final posting, and the
  // value carried in belongs to one of them only.
  GLO.W_VLR_LIQ += GLO.W_VLR_P;
  GLO.W_HRS_LIQ += GLO.W_HRS_P;
  carriedInPosted_ = true;
}

void Lq012Module::MVTLIQ() {
  // 1. The restriction layer reads the day value of the absence reduction.
  LOC.CPTOORG = GLO.TAB_C.Concepto.raw();
  LOC.TIPOORG = GLO.TAB_C.Tipo.raw();
  MOD.MDLVLRDIA = WVALORDIA_d;
  // 2.
  if (GLO.W_VAC != 0 && !GLO.TAB_C.Pol_Restric.blank()) {
    const bool allowed = restrictionAllowsPosting();
    debug([&] { return " 1. Liquidacion Despues de Restriccion " + numberText(GLO.W_VLR_LIQ); });
    // The carried-in value is posted whatever the restriction says.
    if (carriedInToAdd()) {
      if (!allowed) {
        GLO.W_VLR_LIQ = 0;
        GLO.W_HRS_LIQ = 0;
        GLO.STRING = "1";
      }
      addCarriedIn();
    }
    debug([&] { return " 2. Liquidacion Despues de Restriccion " + numberText(GLO.W_VLR_LIQ); });
    if (!rt::eqTrim(GLO.STRING.raw(), "1")) return;
  } else if (carriedInToAdd()) {
    // The procedure left the carried-in value to this step; without a restriction to pass it
    // through it is added here, or it would never be posted.
    addCarriedIn();
  }
  // 3. Under another concept and entry type.
  if (!TBC.blank(Tbc::OTROCPT)) GLO.TAB_C.Concepto = rt::trim(TBC.text(Tbc::OTROCPT));
  if (!TBC.blank(Tbc::TIPOCPT)) GLO.TAB_C.Tipo = TBC.text(Tbc::TIPOCPT);
  debug([&] { return " LQ012 Concepto " + GLO.TAB_C.Concepto.trim() + " Tipo " +
                     GLO.TAB_C.Tipo.raw() + " GLO:W_VLR_LIQ " + numberText(GLO.W_VLR_LIQ); });
  // 4.
  veks::O_MVTLIQ();
  GLO.TAB_C.Concepto = LOC.CPTOORG.raw();
  GLO.TAB_C.Tipo = LOC.TIPOORG.raw();
}

}  // namespace tobra::concepts::lq012_detail
