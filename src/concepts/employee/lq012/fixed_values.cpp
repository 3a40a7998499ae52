// LQ012: the fixed value of the association row: whole, spread over the periods of the month, or
// with the day 31 of a period ending on it.
#include <string>

#include "concepts/common/month_window.h"
#include "concepts/employee/lq012/lq012_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/associations.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"

namespace tobra::concepts::lq012_detail {

using rt::numberText;

void Lq012Module::VALORFIJO() {
  // 1.
  read(Tbc::TPVLRFIJO);
  const std::string how = TBC.code(Tbc::TPVLRFIJO);
  if (how == "M") {
    FIJOMES();
  } else if (how == "J" && rt::dayOf(GLO.F_FINAL) == 31) {
    // One day more than a whole period.
    if (!guard_.divisible(TNM.DIAS_P, "TNM:DIAS_P")) return;
    GLO.W_VLR_LIQ += rt::decDiv(ASE.VR_FIJO, TNM.DIAS_P) * (TNM.DIAS_P + 1);
  } else {
    GLO.W_VLR_LIQ += ASE.VR_FIJO;
  }
  if (guard_.blocked()) return;
  // 2.
  read(Tbc::RESTAUSINCVAC);
  const std::string reduce = TBC.code(Tbc::RESTAUSINCVAC);
  if (reduce == "S" || reduce == "P" || reduce == "T")
    RESTAUSINCVAC();
  else if (reduce == "A" || reduce == "M")
    FIJO_BASE_HORAS();
  // 3.
  read(Tbc::RFTEPROMEDIO);
  if (TBC.code(Tbc::RFTEPROMEDIO) == "S") {
    WVLRLIQ_d = GLO.W_VLR_LIQ;
    VERPROMEDIOARIT();
    VERRESTOPROMARIT();
  }
  debug([&] { return " LQ012 VALORFIJO ASE:VR_FIJO " + numberText(ASE.VR_FIJO) +
                     " GLO:W_VLR_LIQ " + numberText(GLO.W_VLR_LIQ); });
}

void Lq012Module::FIJOMES() {
  if (!guard_.divisible(TNM.DIAS_P, "TNM:DIAS_P")) return;
  // The whole periods the month holds. The month's amount is paid whole over the periods it is
  // spread over, so the count is rounded to the nearest whole number rather than cut: February
  // (28 days) holds 2 fortnights, not 1 (cut, the whole month's amount would be paid in each of
  // them).
  Npermes_d = wholePeriodsInMonth(TNM.DIAS_P);
  GLO.W_VLR_LIQ += rt::decDiv(ASE.VR_FIJO, Npermes_d);
  debug([&] { return " LQ012 FIJOMES Npermes# " + numberText(Npermes_d); });
}

}  // namespace tobra::concepts::lq012_detail
