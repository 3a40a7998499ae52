// LQ081, the contribution by rate table: the base. The hours of the period, the month-end rule
// (the month's earlier base added and its contributions subtracted), the integral-salary share,
// the projection to a full month, the cap in minimum salaries and the floor at the minimum salary.
#include <string>

#include "concepts/common/switches.h"
#include "concepts/common/integral_salary.h"
#include "concepts/socialsecurity/lq081/lq081_module.h"
#include "concepts/socialsecurity/rate_contribution.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/settings.h"

namespace tobra::concepts::lq081_detail {

using rt::numberText;
using socialsecurity::wholeNumber;

void Lq081Module::hoursOfPeriod() {
  // 6. The hours of a grouping in the current run, or the days of the period at the hours of a
  // day; whole hours.
  if (isCode(TBC.PM1PS4.raw(), "H"))
    wHrsMes_n = wholeNumber(veks::O_BASELQ(TBC.AGRUP_CPT_BH, EMP.EMPLEADO, 1, GLO.WSUMAJU));
  else
    wHrsMes_n = wholeNumber(TNM.DIAS_P * TNM.HRS_DIA);
}

void Lq081Module::monthEnd() {
  const bool hoursGrouping = isCode(TBC.PM1PS4.raw(), "H");
  // 7. The month's last period, or with "Pm1Ps3" "T" any period of the month after the first.
  VrfTop_n = (GLO.F_F == GLO.F_FINAL || (isCode(TBC.PM1PS3.raw(), "T") && GLO.PRDACT > 1)) ? 1 : 0;
  // 8. Then the hours are those of the month so far.
  if (VrfTop_n == 1) {
    FinMes_n = 1;
    if (!hoursGrouping) wHrsMes_n = wholeNumber(TNM.DIAS_P * GLO.PRDACT * TNM.HRS_DIA);
  }
  // 9. The month's earlier base and the contributions it already deducted.
  valueBeforeEarlier_d = GLO.W_VLR_LIQ;
  w_Vlr_d = 0;
  if (FinMes_n == 1) {
    // From the month's first day to the current period's start.
    if (hoursGrouping)
      wHrsMes_n = wholeNumber(wHrsMes_n + veks::O_SALPRO(TBC.AGRUP_CPT_BH, EMP.EMPLEADO,
                                                         EMP.TIPO_NOM, EMP.CLASE_NOM, GLO.F_I,
                                                         GLO.F_INICIAL, 1));
    w_Vlr_d = veks::O_SALPRO(TBC.AGRUP_CPT_BA, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM,
                             GLO.F_I, GLO.F_INICIAL, 0);
    GLO.W_VLR_LIQ -= veks::O_SALPRO(TBC.AGRUP_CPT_AC, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM,
                                    GLO.F_I, GLO.F_INICIAL, 0);
  } else {
    // Outside the month-end rule, "BuscaMes" "S" takes the whole month.
    TBC.BUSCAMES = vars.asRead("BuscaMes");
    if (isCode(TBC.BUSCAMES.raw(), "S")) {
      TBC.AGRUP_CPT_AC = vars.asRead("Agrup_Cpt_AC", VariableKind::Grouping);
      w_Vlr_d = veks::O_SALPRO(TBC.AGRUP_CPT_BA, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM,
                               GLO.F_I, GLO.F_F, 0);
      GLO.W_VLR_LIQ -= veks::O_SALPRO(TBC.AGRUP_CPT_AC, EMP.EMPLEADO, EMP.TIPO_NOM,
                                      EMP.CLASE_NOM, GLO.F_I, GLO.F_F, 0);
      debug([&] { return "Base Anterior TBC:Agrup_CPT_BA " + numberText(w_Vlr_d); });
      debug([&] { return "Pagos Anterior TBC:Agrup_CPT_AC " + numberText(GLO.W_VLR_LIQ); });
    }
  }
}

bool Lq081Module::capAndFloor() {
  // 10.
  w_Base_T_d = w_Base_V_d + w_Vlr_d;
  // 11. An integral salary contributes on its share (1 - "Vlr_1" / 100, in decimal).
  if (earnsIntegralSalary())
    w_Base_T_d *= (rt::Decimal::fromInt(1) -
                   rt::Decimal::fromInt(TBC.VLR_1) / rt::Decimal::fromInt(100)).toDouble();
  // 12.
  w_Bas_Liq_d = w_Base_T_d;
  // 13. A payroll shorter than the month projects the total base (not the base to liquidate).
  const bool projected = isCode(TBC.PM1PS1.raw(), "P") && TNM.DIAS_P < 30;
  if (projected) {
    if (!guard.divisible(wHrsMes_n, "horas del periodo wHrsMes#")) return false;
    w_Base_T_d = w_Base_T_d / wHrsMes_n * TNM.HORS_POR_MES;
  }
  // 14. The cap: minimum salaries of a system variable, or "TopeMax" in its place.
  wTopMax_d = 0;
  if (TBC.N_VAR_SYS > 0) {
    const std::int32_t salaries = veks::LEERVRBSYS(TBC.N_VAR_SYS);
    if (salaries > 0) {
      wTopMax_d = salaries * VSY.SAL_MIN_LEGA;
      if (TBC.TOPEMAX > 0) wTopMax_d = TBC.TOPEMAX;
      if (w_Base_T_d > wTopMax_d) {
        w_Base_T_d = wTopMax_d;
        w_Bas_Liq_d = wTopMax_d;
        // The projected cap back to the period's hours.
        if (projected) {
          if (!guard.divisible(TNM.HORS_POR_MES, "TNM:HORS_POR_MES")) return false;
          w_Bas_Liq_d = wTopMax_d / TNM.HORS_POR_MES * wHrsMes_n;
        }
      }
    }
  }
  // 15. The floor: the minimum salary for the total base, its share of the period's hours for
  // the base to liquidate.
  if (isCode(TBC.PM1PS2.raw(), "M")) {
    if (!guard.divisible(TNM.HORS_POR_MES, "TNM:HORS_POR_MES")) return false;
    SlrMinPrd_n = wholeNumber(VSY.SAL_MIN_LEGA / TNM.HORS_POR_MES * wHrsMes_n);
    if (VSY.SAL_MIN_LEGA > w_Base_T_d) w_Base_T_d = VSY.SAL_MIN_LEGA;
    if (SlrMinPrd_n > w_Bas_Liq_d) w_Bas_Liq_d = SlrMinPrd_n;
  }
  return true;
}

}  // namespace tobra::concepts::lq081_detail
