// LQ092, the posting: the restriction gate, the association split TABLA_ESP, then the movement of
// what remains, whatever its amount.
#include <string>

#include "concepts/common/premium_association.h"
#include "concepts/premiums/lq092/lq092_module.h"
#include "platform/data/globals.h"
#include "platform/runtime/text.h"
#include "platform/veks/movements.h"

namespace tobra::concepts::lq092_detail {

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
  // 7. (No rounding in this procedure's copy.) The share under CptPago, the rest under the premium.
  CPTORIG = rt::trim(GLO.TAB_C.Concepto.raw());
  splitWithPremiumAssociation(vars, TBC.DEBUG, "LQ092");
}

}  // namespace tobra::concepts::lq092_detail
