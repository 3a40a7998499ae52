// LQ034: spells that continue one another with the same payment key (state, money, payment mode,
// premium) are merged into one, so a vacation recorded in several consecutive records is paid as
// one spell; the merged list replaces QVAC in leave-date order.
#include <string>

#include "concepts/vacations/lq034/lq034_module.h"

namespace tobra::concepts::lq034_detail {

std::string Lq034Module::mergeKey(const QVAC_Entry& e) const {
  return e.ESTADO.trim() + e.IND_DINERO.trim() + std::to_string(e.PAGVAC) +
         std::to_string(e.WPPRIMAV);
}

void Lq034Module::BUSCAR_CONTINUIDAD() {
  // 1.
  unified_n = 0;
  LQVAC.free();
  QVAC.sort(&QVAC_Entry::ESTADO, &QVAC_Entry::IND_DINERO, &QVAC_Entry::PAGVAC,
            &QVAC_Entry::WPPRIMAV, &QVAC_Entry::F_SAL_R);
  LOC.ROMPIMIENTO.clear();
  // 2.
  for (std::size_t i = 1; i <= QVAC.records(); ++i) {
    QVAC.get(i);
    LOC.ROMPIMIENTOVAC = mergeKey(QVAC.buffer());
    if (LOC.ROMPIMIENTOVAC != LOC.ROMPIMIENTO) {
      GRABA_LQVAC();
    } else if (QVAC.F_SAL_R == LQVAC.F_REG_R) {
      // The spell goes on the last one appended or extended: found by its leave date (and its
      // key, so a spell of another key leaving the same day is never the one extended).
      if (LQVAC.getKey(&QVAC_Entry::F_SAL_R, &QVAC_Entry::ESTADO, &QVAC_Entry::IND_DINERO,
                       &QVAC_Entry::PAGVAC, &QVAC_Entry::WPPRIMAV) == 0) {
        LQVAC.F_REG_R = QVAC.F_REG_R;
        // The merged spell stands for the entitlement's days of both.
        LQVAC.entitlementDays += QVAC.entitlementDays;
        if (QVAC.IND_DINERO.raw() == "1") {
          LQVAC.DIAS_DIN += QVAC.DIAS_DIN;
          if (LQVAC.IND_DINERO.blank()) LQVAC.IND_DINERO = "1";
        }
        LQVAC.put();
      }
    } else {
      GRABA_LQVAC();
    }
  }
  // 3.
  if (QVAC.records() != LQVAC.records()) unified_n = 1;
  debug([&] {
    return " LQ034 BUSCAR_CONTINUIDAD periodos " + std::to_string(QVAC.records()) +
           " unificados " + std::to_string(LQVAC.records());
  });
  // 4.
  QVAC.free();
  for (const QVAC_Entry& e : LQVAC.entries()) {
    QVAC.buffer() = e;
    QVAC.add();
  }
}

void Lq034Module::GRABA_LQVAC() {
  LQVAC.clearBuffer();
  LQVAC.buffer() = QVAC.buffer();
  LQVAC.addSorted(&QVAC_Entry::F_SAL_R);
  LOC.ROMPIMIENTO = mergeKey(QVAC.buffer());
}

}  // namespace tobra::concepts::lq034_detail
