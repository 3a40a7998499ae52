// LQ021, the contribution by method base: the monthly base of the rate-table lookup, by the method
// of "Pm1Ps1":
//   "P" the previous period's average value per hour, for 30 days of the payroll's hours;
//   "M" the period's base projected to the month's hours;
//   "N" the period's base with "Vlr_1" earlier periods, per day of the month;
//   "C" the period's base per hour, for the month's hours;
//   "F" as "N" with the other periods of the month;
// any other letter leaves it at 0.
#include <string>

#include "concepts/socialsecurity/lq021/lq021_module.h"
#include "concepts/socialsecurity/rate_contribution.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/bases.h"
#include "platform/veks/periods.h"

namespace tobra::concepts::lq021_detail {

using socialsecurity::wholeNumber;

bool Lq021Module::monthlyBase() {
  w_Base_M_d = 0;
  if (method("P")) return previousPeriodAverage();
  if (method("M")) return monthlyProjection();
  if (method("N")) return earlierPeriods(TBC.VLR_1);
  if (method("C")) {
    hourlyValue();
    return true;
  }
  if (method("F")) return periodsOfTheMonth();
  return true;
}

bool Lq021Module::previousPeriodAverage() {
  // Inactive without the grouping of the previous period's value.
  if (TBC.AGRUP_CPT_AC.blank()) return true;
  // The period's base becomes the current run's hours, and GLO:DIV their whole days.
  w_Base_V_d = veks::O_BASELQ(TBC.AGRUP_CPT_BH, EMP.EMPLEADO, 1, GLO.WSUMAJU);
  if (!guard.divisible(TNM.HRS_DIA, "TNM:HRS_DIA")) return false;
  GLO.DIV = wholeNumber(w_Base_V_d / TNM.HRS_DIA);
  // The previous period's value and hours.
  veks::O_PERANT();
  previousPositioned_ = true;
  w_VlrAnt_d = veks::O_SALPRO(TBC.AGRUP_CPT_AC, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM,
                              GLO.F_I, GLO.F_F, 0);
  w_HrsAnt_d = veks::O_SALPRO(TBC.AGRUP_CPT_AH, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM,
                              GLO.F_I, GLO.F_F, 1);
  // Its value per hour (the current hourly salary without hours), for 30 days.
  const double perHour = w_HrsAnt_d > 0 ? w_VlrAnt_d / w_HrsAnt_d : GLO.W_SALH_ACT;
  w_Base_M_d = perHour * 30 * TNM.HRS_DIA;
  return true;
}

bool Lq021Module::monthlyProjection() {
  if (!guard.divisible(TNM.DIAS_P * TNM.HRS_DIA, "TNM:DIAS_P x TNM:HRS_DIA")) return false;
  w_Base_M_d = w_Base_V_d / (TNM.DIAS_P * TNM.HRS_DIA) * TNM.HORS_POR_MES;
  if (!TBC.AGRUP_CPT_AC.blank()) {
    const double added = veks::O_BASELQ(TBC.AGRUP_CPT_AC, EMP.EMPLEADO, 0, GLO.WSUMAJU);
    w_Base_M_d += added;
    w_Base_V_d += added;
  }
  return true;
}

bool Lq021Module::earlierPeriods(double n) {
  // The n periods before the current one, their dates in whole days.
  w_Vlr_d = 0;
  if (n > 0 || method("F")) {
    const rt::Day from = wholeNumber(GLO.F_INICIAL - TNM.DIAS_P * n);
    const rt::Day to = wholeNumber(GLO.F_FINAL - TNM.DIAS_P);
    w_Vlr_d = veks::O_SALPRO(TBC.AGRUP_CPT_BA, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM, from, to,
                             0);
  }
  w_Dias_d = (1 + n) * TNM.DIAS_P;
  w_Base_V_d += w_Vlr_d;
  if (!guard.divisible(TNM.HRS_DIA, "TNM:HRS_DIA") || !guard.divisible(w_Dias_d, "dias cubiertos"))
    return false;
  w_Base_M_d = TNM.HORS_POR_MES / TNM.HRS_DIA * w_Base_V_d / w_Dias_d;
  return true;
}

void Lq021Module::hourlyValue() {
  w_Hrs_d = veks::O_BASELQ(TBC.AGRUP_CPT_BH, EMP.EMPLEADO, 1, GLO.WSUMAJU);
  if (w_Hrs_d > 0) w_Base_M_d = w_Base_V_d / w_Hrs_d * TNM.HORS_POR_MES;
}

bool Lq021Module::periodsOfTheMonth() {
  // The month's periods less the current one: a half-monthly payroll of 8-hour days and 240
  // hours a month has 240 / (8 x 15) = 2, so one earlier period.
  if (!guard.divisible(TNM.HRS_DIA * TNM.DIAS_P, "TNM:HRS_DIA x TNM:DIAS_P")) return false;
  const double n = rt::roundTo(TNM.HORS_POR_MES / (TNM.HRS_DIA * TNM.DIAS_P), 1) - 1;
  return earlierPeriods(n);
}

}  // namespace tobra::concepts::lq021_detail
