// LQ092, the caps and thresholds: the salary cap TOPE_SALARIAL, the choice TOPE between the
// threshold in minimum salaries TOPEVALOR and the floor by days TOPEDIAS, the value cap and the
// final percentage PORC.
#include <string>

#include "concepts/common/switches.h"
#include "concepts/premiums/lq092/lq092_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/factor.h"

namespace tobra::concepts::lq092_detail {

using rt::numberText;

void Lq092Module::TOPE_SALARIAL() {
  // 1.
  if (TBC.TOPESALARIAL <= 0) return;
  // 2.
  Fact_d = veks::O_FACTOR(EMP.JORNADA.raw());
  factSet = true;
  SALARIOMES = GLO.W_SALH_ACT * TNM.HORS_POR_MES * Fact_d;
  // 3.
  if (SALARIOMES > TBC.TOPESALARIAL) {
    salaryCapPasses = false;
    debug([&] {
      return " FIN TOPE_SALARIAL LOC:SALARIOMES " + numberText(SALARIOMES) +
             " TBC:TopeSalarial " + numberText(TBC.TOPESALARIAL);
    });
  }
}

void Lq092Module::TOPE() {
  TBC.TPTOPE = vars.asRead("Tptope");
  const std::string kind = switchCode(TBC.TPTOPE.raw());
  if (kind == "M" || kind == "MY") {
    w_vlr_d = GLO.W_SALH_ACT * TNM.HORS_POR_MES;
    TOPEVALOR();
  } else if (kind == "P" || kind == "PR") {
    TOPEVALOR();
  } else {
    TOPEDIAS();
  }
}

void Lq092Module::TOPEDIAS() {
  // 1.
  TBC.TOPEPRIMA = vars.number("TopePrima");
  if (TBC.TOPEPRIMA <= 0) return;
  // 2. A payroll type without hours a day has no default: no floor.
  TBC.DIASTOPE = vars.number("DiasTope");
  if (TBC.DIASTOPE <= 0) {
    if (!(TNM.HRS_DIA > 0)) {
      data::trace(" LQ092 TNM:HRS_DIA en cero: sin DiasTope, no se aplica TopePrima" + who());
      return;
    }
    TBC.DIASTOPE = TNM.HORS_POR_MES / TNM.HRS_DIA;
  }
  if (!(TBC.DIASTOPE > 0)) return;
  // 3.-4.
  tope_d = PROMMES * TBC.DIASTOPE;
  if (tope_d <= TBC.TOPEPRIMA) PROMMES = TBC.TOPEPRIMA / TBC.DIASTOPE;
  debug([&] {
    return " TOPEDIAS tope$ " + numberText(tope_d) + " TopePrima " + numberText(TBC.TOPEPRIMA) +
           " LOC:PROMMES " + numberText(PROMMES);
  });
}

void Lq092Module::TOPEVALOR() {
  // 1.
  VlrTop_d = 0;
  TBC.SALARIOSTOPE = vars.asRead("SalariosTope");
  const std::string salaries = rt::upper(rt::trim(TBC.SALARIOSTOPE.raw()));
  if (salaries.empty()) return;
  // 2.
  TBC.NSALTOPE = positiveOr(vars.number("NSalTope"), 2.0);
  // 3.
  if (salaries == "CONVENCIONAL")
    VlrTop_d = VSY.SAL_MIN_CONV * TBC.NSALTOPE;
  else if (salaries == "LEGAL")
    VlrTop_d = VSY.SAL_MIN_LEGA * TBC.NSALTOPE;
  else if (salaries == "SALFIJO")
    VlrTop_d = TBC.NSALTOPE;
  else
    VlrTop_d = VSY.SAL_MIN_EMPR * TBC.NSALTOPE;
  // 4.
  const std::string kind = switchCode(TBC.TPTOPE.raw());
  if (kind == "M" && VlrTop_d > w_vlr_d) PROMMES = 0;
  if ((kind == "MY" || kind == "PR") && VlrTop_d < w_vlr_d) PROMMES = 0;
  debug([&] {
    return " TOPEVALOR VlrTop$ " + numberText(VlrTop_d) + " w_vlr$ " + numberText(w_vlr_d) +
           " LOC:PROMMES " + numberText(PROMMES);
  });
}

void Lq092Module::valueCap() {
  // With no threshold configured ("SalariosTope" blank) the cap does not apply: a threshold of 0
  // would take the whole premium away.
  if (switchCode(TBC.TPTOPE.raw()) != "P" || rt::isBlank(TBC.SALARIOSTOPE.raw())) return;
  if (VlrTop_d <= GLO.W_VLR_LIQ) GLO.W_VLR_LIQ = VlrTop_d;
}

void Lq092Module::PORC() {
  TBC.PORCAPLIC = vars.number("PorcAplic");
  if (TBC.PORCAPLIC > 0 && GLO.W_VLR_LIQ > 0) GLO.W_VLR_LIQ = GLO.W_VLR_LIQ * TBC.PORCAPLIC / 100;
}

}  // namespace tobra::concepts::lq092_detail
