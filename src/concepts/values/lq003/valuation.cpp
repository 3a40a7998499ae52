// LQ003, valuation: one novelty entry turned into hours and value and added to the group being
// gathered, with the concept's payment factor and, when asked, the hours without a value priced
// at the hourly salary.
#include <string>

#include "concepts/values/lq003/lq003_module.h"
#include "platform/data/tables/emp.h"
#include "platform/runtime/numbers.h"

namespace tobra::concepts::lq003_detail {

using rt::eqCode;
using rt::numberText;

void Lq003Module::VALORIZE() {
  TBN_Entry& n = GLO.TAB_N.buffer();
  // 1. An entry of another posting context adds nothing to this group.
  if (!(n.N_PRESTAMO == GLO.TBW.N_Prestamo) || !(n.CUOTA_P == GLO.TBW.Cuota_P) ||
      !(n.CCOSTO == GLO.W_CCOSTO))
    return;
  // 2.
  if (n.HORAS == 0 && n.VALOR == 0) return;

  // 3-5. The factor in percent: two implied decimals, 0 or less meaning 100 %.
  TBC.APLFACTORPAG = var("AplFactorPag");
  TBC.FACTORPAG = vars_.hundredths("FactorPag");
  if (!rt::isFiniteNumber(TBC.FACTORPAG)) TBC.FACTORPAG = 0;
  if (TBC.FACTORPAG > 0 && TBC.APLFACTORPAG.blank()) TBC.APLFACTORPAG = "V";
  if (TBC.FACTORPAG <= 0) TBC.FACTORPAG = 100;

  // 6. Hours reported without a value, priced at the hourly salary (written into the entry).
  double hours = n.HORAS;
  if (eqCode(TBC.VALORICE.raw(), "S") && n.VALOR <= 0)
    n.VALOR = rt::finiteOrZero(n.HORAS * GLO.W_SALH_ACT);

  // 7-8.
  double value = n.VALOR;
  TBC.PM1PS1 = var("Pm1Ps1");
  const std::string apply = rt::code(TBC.APLFACTORPAG.raw());
  const double factor = TBC.FACTORPAG / 100;
  if (apply == "A") {
    hours *= factor;
    value *= factor;
  } else if (apply == "V") {
    value *= factor;
  } else if (apply == "H") {
    hours *= factor;
  }

  // 9. The absence time: only the first entry of the call that meets some is reduced by it.
  if (TBC.PM1PS1.raw() == "R" && !(EMP.ESTADO == "R") && austotales_d == 0) {
    BUSCARAUSPRD(hours, value);
    austotales_d += wHrsAusT_d;
  }

  // 11 before 10. The allowance by days takes the place of this entry's own value only, so the
  // allowances of the entries of one group add up.
  value = AUXILIO(value);

  // 10.
  W_HRS_d += hours;
  W_VLR_d += value;
  debug([&] {
    return " LQ003 VALORIZE TBN:Horas " + numberText(n.HORAS) + " TBN:Valor " +
           numberText(n.VALOR) + " FactorPag " + numberText(TBC.FACTORPAG) + " AplFactorPag " +
           TBC.APLFACTORPAG.trim() + " W_HRS$ " + numberText(W_HRS_d) + " W_VLR$ " +
           numberText(W_VLR_d);
  });
}

}  // namespace tobra::concepts::lq003_detail
