// LQ010: the reduction of a row's value for the days of absence, incapacity and vacation, the
// income control of the days the employee was employed, and the arithmetic averages of the
// second employee cycle.
#include <string>

#include "concepts/common/arithmetic_average.h"
#include "concepts/employee/lq010/lq010_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"

namespace tobra::concepts::lq010_detail {

using rt::numberText;

void Lq010Module::RESTAUSINCVAC() {
  // 1.
  wHrsAus_d = 0;
  wDiaInc_d = 0;
  wDiaVac_d = 0;
  // 2. The window: the month, or the period that the conditioner window may widen.
  TBC.REVISAMES = vars.asRead("Revisames");
  if (rt::code(TBC.REVISAMES.raw()) == "M") {
    LOC.FINICIAL = GLO.F_I;
    LOC.FFINAL = GLO.F_F;
  } else {
    LOC.FINICIAL = GLO.F_INICIAL;
    LOC.FFINAL = GLO.F_FINAL;
    CONDICIONADOR();
  }
  // 3.
  BUSCARAUSVACINC();
  // 4.
  wTtlDia_d = 0;
  HALLARORD_DIASTTL();
  if (guard_.blocked()) return;
  // 5. Without ordinary days there is no day value: nothing is posted (one trace row).
  if (!guard_.divisible(wTtlDia_d, "wTtlDia$ (TpOrdinario " + TBC.TPORDINARIO.trim() + ")"))
    return;
  Valordia_d = rt::decDiv(GLO.W_VLR_LIQ, wTtlDia_d);
  RstDia_d = wHrsAus_d + wDiaInc_d + wDiaVac_d;
  // 6.
  dIASiNG_d = 0;
  if (rt::code(TBC.CTL_ING.raw()) == "A") VERINGRESO();
  // 7.
  GLO.W_VLR_LIQ = (wTtlDia_d - RstDia_d - dIASiNG_d) * Valordia_d;
  debug([&] { return " LQ010 RESTAUSINCVAC wTtlDia$ " + numberText(wTtlDia_d) + " RstDia$ " +
                     numberText(RstDia_d) + " dIASiNG$ " + numberText(dIASiNG_d) +
                     " Subsidio Dia " + numberText(Valordia_d) + " Subsidio total " +
                     numberText(GLO.W_VLR_LIQ); });
}

void Lq010Module::HALLARORD_DIASTTL() {
  TBC.TPORDINARIO = orWhenBlank(vars.asRead("TpOrdinario"), "P");
  const std::string how = rt::code(TBC.TPORDINARIO.raw());
  if (how == "M") {
    if (guard_.divisible(TNM.HRS_DIA, "TNM:HRS_DIA"))
      wTtlDia_d = rt::decDiv(TNM.HORS_POR_MES, TNM.HRS_DIA);
  } else if (how == "P") {
    wTtlDia_d = TNM.DIAS_P;
  }
}

void Lq010Module::CONTROLINGRESO() {
  // 1.
  if (rt::code(TBC.CTL_ING.raw()) != "S") return;
  // 2.
  VERINGRESO();
  if (ctlSwitch_n == 0) return;
  // 3.
  if (Diast_d <= 0) Diast_d = 0;
  // 4. The day value of what the period pays: its value over the period's days (TNM:DIAS_P, the
  // days the period covers on the commercial calendar, and the count the period days above start
  // from). The value here is the period's (a monthly row spread over the month is its share of
  // it, a whole row is paid in each period): over the month's hours, the day value of a
  // half-month would be that of a month, and 2011, hired on 5 March with a monthly row of
  // 300,000, would be paid 150,000 / 30 x 11 = 55,000 for the 11 days of a half-month whose 15
  // pay 150,000, where 110,000 is due. On a payroll of 30-day periods it is the same day value.
  if (!guard_.divisible(TNM.DIAS_P, "TNM:DIAS_P")) return;
  Valordia_d = rt::decDiv(GLO.W_VLR_LIQ, TNM.DIAS_P);
  GLO.W_VLR_LIQ = Valordia_d * Diast_d;
  debug([&] { return " fin controlingreso Valor Liquidado por Ctl_ING " +
                     numberText(GLO.W_VLR_LIQ) + " Dias " + numberText(Diast_d); });
}

void Lq010Module::VERINGRESO() {
  // 1.
  dIASiNG_d = 0;
  ctlSwitch_n = 0;
  const bool firstLiquidation =
      EMP.IND_P_LIQ.blank() || rt::toNumber(rt::trim(EMP.IND_P_LIQ.raw())) == 0;
  if (EMP.F_ANTIGUEDAD > GLO.F_INICIAL) {
    // 2. Entry inside the period.
    ctlSwitch_n = 1;
    diasC_d = DISCALENDARIO(GLO.F_INICIAL, EMP.F_ANTIGUEDAD);
    Diast_d -= diasC_d;
    dIASiNG_d = diasC_d;
  } else if (EMP.F_ANTIGUEDAD < GLO.F_INICIAL && firstLiquidation) {
    // 3. First liquidation: the days since entry are paid on top.
    ctlSwitch_n = 1;
    diasC_d = DISCALENDARIO(EMP.F_ANTIGUEDAD, GLO.F_INICIAL);
    Diast_d += diasC_d;
    dIASiNG_d -= diasC_d;
  }
  // 4. Retirement inside the period.
  if (EMP.F_RETIRO > 0 && EMP.F_RETIRO >= GLO.F_INICIAL && EMP.F_RETIRO <= GLO.F_FINAL) {
    ctlSwitch_n = 1;
    diasC_d = DISCALENDARIO(EMP.F_RETIRO, GLO.F_FINAL);
    Diast_d -= diasC_d + 1;
    dIASiNG_d = diasC_d + 1;
  }
  debug([&] { return " Valor Liquidado por Ctl_ING Dias " + numberText(Diast_d) + " dIASiNG$ " +
                     numberText(dIASiNG_d); });
}

double Lq010Module::DISCALENDARIO(Day from, Day to) const {
  if (rt::code(NOM.CALENDARIO.raw()) == "C")
    return (rt::yearOf(to) - rt::yearOf(from)) * 360.0 +
           (rt::monthOf(to) - rt::monthOf(from)) * 30.0 + (rt::dayOf(to) - rt::dayOf(from));
  return static_cast<double>(to - from);
}

void Lq010Module::VERPROMEDIOARIT() {
  subtractAverage(Promarit_d, TBC.CPTGRABADO.raw(), guard_);
  debug([&] { return " LQ010 Promarit$ " + numberText(Promarit_d) + " GLO:W_VLR_LIQ " +
                     numberText(GLO.W_VLR_LIQ); });
}

void Lq010Module::VERRESTOPROMARIT() {
  TBC.RFTEPROMRESTO = vars.asRead("RftePromResto");
  valueAfterAverage(Promarit_d, WVLRLIQ_d, TBC.RFTEPROMRESTO.raw());
  debug([&] { return " LQ010 RftePromResto " + TBC.RFTEPROMRESTO.trim() + " GLO:W_VLR_LIQ " +
                     numberText(GLO.W_VLR_LIQ); });
}

}  // namespace tobra::concepts::lq010_detail
