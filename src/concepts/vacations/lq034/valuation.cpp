// LQ034: the value of a spell's hours. Built so far: the valuation of a concept without
// averages, at the employee's current hourly salary (raised by the integral-salary factor under
// "Fact_Pres", and by the surcharge of a spell valued as another type of employee); a concept
// whose variables ask for an average or for the previous month's base is not paid yet
// (onlyBuiltPartsAsked).
#include <string>

#include "concepts/common/integral_salary.h"
#include "concepts/vacations/lq034/lq034_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/settings.h"
#include "platform/runtime/numbers.h"

namespace tobra::concepts::lq034_detail {

void Lq034Module::SALARIO_() {
  // 2. The first leave date of the vacation being paid.
  if (LOC.F_SALINI <= 0) LOC.F_SALINI = QVAC.FSALR_I;
  // The window of the average does not change a valuation without averages.
  wVlrAgn_d = 0;
  w_Sal_Hr_d = 0;
  if (pagvac_n == 1) {
    // Time: the hourly salary plus the average before the leave (none without groupings),
    // plus the surcharge of another type of employee.
    if (wOtrTip_n == 1) wVlrAgn_d = GLO.W_SALH_ACT * 1.5 / 12;
    LOC.W_SALH_ACT = GLO.W_SALH_ACT;
    TBC.FACT_PRES = vars.asRead("Fact_Pres");
    if (earnsIntegralSalary() && TBC.FACT_PRES.raw() == "S") {
      const double percentage = EMP.FACT_PREST > 0 ? EMP.FACT_PREST : VSY.PORC_SAL_INT;
      if (percentage > 0) LOC.W_SALH_ACT = LOC.W_SALH_ACT * (percentage / 100 + 1);
    }
    wsalh_d = LOC.W_SALH_ACT + w_Sal_Hr_d + wVlrAgn_d;
  } else {
    // Money (and time of an additional period): the current hourly salary plus the average of
    // the window before the period (none without a grouping).
    wsalh_d = GLO.W_SALH_ACT;
  }
  GLO.W_VLR_LIQ += GLO.W_HRS_LIQ * wsalh_d;
  GLO.MLQSALPRO = wsalh_d * TNM.HORS_POR_MES * Fact_d;
  LOC.W_VLR = GLO.W_HRS_LIQ * wsalh_d;
  debug([&] {
    return " LQ034 SALARIO_ wsalh$ " + rt::numberText(wsalh_d) + " wVlrAgn$ " +
           rt::numberText(wVlrAgn_d) + " GLO:W_HRS_LIQ " + rt::numberText(GLO.W_HRS_LIQ) +
           " LOC:W_VLR " + rt::numberText(LOC.W_VLR) + " GLO:MLQSALPRO " +
           rt::numberText(GLO.MLQSALPRO);
  });
}

}  // namespace tobra::concepts::lq034_detail
