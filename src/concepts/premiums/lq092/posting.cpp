// LQ092, the posting: the restriction gate, the association split TABLA_ESP, then the movement of
// what remains, whatever its amount.
#include <string>

#include "concepts/premiums/lq092/lq092_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/associations.h"
#include "platform/data/tables/emp.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/movements.h"
#include "restriction/special_association.h"

namespace tobra::concepts::lq092_detail {

using rt::numberText;

void Lq092Module::MVTLIQ() {
  // Nothing is posted from a calculation that met a failed read or a refused statement.
  if (!guard.mayPost()) return;
  // 1.
  if (!restrictionAllowsPosting()) return;
  // 2.
  TABLA_ESP();
  if (!guard.mayPost()) return;
  // 3.
  veks::O_MVTLIQ();
}

void Lq092Module::TABLA_ESP() {
  // 1.
  TBC.LIQUIDATABESP = vars.asRead("LiquidaTabEsp");
  if (rt::trim(TBC.LIQUIDATABESP.raw()) != "S") return;
  // 2.-3.
  TBC.ASOCIACIONESP = vars.asRead("AsociacionEsp");
  TBC.CPTASOCESP = vars.asRead("CptAsocEsp");
  TBC.CPTPAGO = vars.asRead("CptPago");
  debug([&] {
    return " AsociacionEsp " + TBC.ASOCIACIONESP.trim() + " CptAsocEsp " + TBC.CPTASOCESP.trim() +
           " CptPago " + TBC.CPTPAGO.trim();
  });
  if (rt::isBlank(TBC.ASOCIACIONESP.raw()) || rt::isBlank(TBC.CPTASOCESP.raw()) ||
      rt::isBlank(TBC.CPTPAGO.raw()))
    return;
  // 4.-5.
  if (!restriction::findSpecialAssociation(EMP.EMPLEADO.raw(), TBC.ASOCIACIONESP.raw(),
                                           TBC.CPTASOCESP.raw(), "LQ092")) {
    debug([&] {
      return " No Ubicada Asociacion " + GLO.TAB_C.Asociacion.trim() + " Concepto " +
             rt::trim(GLO.TAB_C.Concepto.raw()) + " Empleado " + EMP.EMPLEADO.trim();
    });
    return;
  }
  // 6.
  if (!(ASE.PORCENT > 0)) return;
  // 7. (No rounding in this procedure's copy.) 8.-12. The share under CptPago, with the full
  // hours, the rest under the premium. The share never exceeds the value: a percentage above 100
  // counts as 100.
  CPTORIG = rt::trim(GLO.TAB_C.Concepto.raw());
  const double percent = ASE.PORCENT > 100 ? 100.0 : ASE.PORCENT;
  const double share = restriction::postAssociationShare(percent, TBC.CPTPAGO.raw());
  debug([&] {
    return " Porcentaje " + numberText(percent) + " Valor Asociacion " + numberText(share) +
           " Valor restante " + numberText(GLO.W_VLR_LIQ);
  });
}

}  // namespace tobra::concepts::lq092_detail
