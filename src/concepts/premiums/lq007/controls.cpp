// LQ007, the payment controls: the vacation control, the payment already made in the month, the
// period gate, the premium with vacations and the end date of the anniversary search.
#include <string>

#include "concepts/premiums/lq007/lq007_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/bases.h"
#include "platform/veks/vacation.h"

namespace tobra::concepts::lq007_detail {

using rt::numberText;

void Lq007Module::CTROLVAC() {
  // 1.
  SEGUIR_n = 0;
  // 2. Under several spells each spell's state is tested; only the state is loaded (the spells'
  // dates are not this control's business), and the state is put back afterwards.
  if (GLO.W_VAC == 9) {
    const std::uint8_t kept = GLO.W_VAC;  // LOC:W_VAC
    if (const veks::GLOQVAC_Queue* spells = veks::spellsQueue()) {
      for (std::size_t i = 0; i < spells->records(); ++i) {
        GLO.W_VAC = spells->entries()[i].W_VAC;
        CTROLVACACIONES();
      }
    }
    GLO.W_VAC = kept;
  } else {
    CTROLVACACIONES();
  }
  // 4.
  debug([&] {
    return " FINAL CTROLVAC GLO:W_VAC " + std::to_string(GLO.W_VAC) + " SEGUIR# " +
           std::to_string(SEGUIR_n);
  });
}

void Lq007Module::CTROLVACACIONES() {
  // 3. One spell leaving in the period is enough; the flag is never reset here.
  if (GLO.W_VAC == 2) SEGUIR_n = 1;
}

void Lq007Module::CTROLPAG() {
  // 1.
  SEGUIR_n = 1;
  if (rt::trim(TBC.CTROLPAG.raw()) != "S" || rt::isBlank(TBC.AGRUPPAG.raw())) return;
  // 2.
  const double paid = veks::O_SALPRO(TBC.AGRUPPAG.raw(), EMP.EMPLEADO.raw(), EMP.TIPO_NOM.raw(),
                                     EMP.CLASE_NOM.raw(), GLO.F_I, GLO.F_F, 0);
  debug([&] { return " Valor pago actual " + numberText(paid); });
  // 3.
  if (paid > 0) SEGUIR_n = 0;
}

bool Lq007Module::VERCONDICIONADOR() {
  // The common period gate: the conditioner, then "RestVac" ("I" leaving in the period, "E" on
  // vacation the whole period, any other code passes; blank or "N" refuses), spell by spell.
  return gate.admits(TBC.N_CON_PER, TBC.RESTVAC.raw(), TBC.DEBUG);
}

bool Lq007Module::VERPAGAPRIMA() const {
  // 2.
  return rt::trim(GLO.IND_DINERO.raw()) == "1" || GLO.W_VAC == 2;
}

void Lq007Module::VERIFICAPAGOPRIMA() {
  // 1.
  wPagVac_n = 0;
  // 3.
  if (GLO.W_VAC == 9) {
    veks::forEachSpell([&](std::size_t, const veks::GLOQVAC_Entry&) {
      if (VERPAGAPRIMA()) wPagVac_n = 1;
    });
  } else if (VERPAGAPRIMA()) {
    wPagVac_n = 1;
  }
  // 4.
  debug([&] { return " Paga A Vacaciones " + std::to_string(wPagVac_n); });
}

void Lq007Module::VER_VAC() {
  // "PagaVac" is read and traced; the end date is the period's end whatever it says (the
  // vacation-dependent end date it once selected is not reached by any path).
  debug([&] { return " PagaVac " + rt::trim(TBC.PAGAVAC.raw()); });
  F_Fin = GLO.F_FINAL;
}

}  // namespace tobra::concepts::lq007_detail
