// LQ67S: the projections of an incomplete month, the hire-date controls and two day counts of the
// contribution base.
//
//   PROYECTA_HEON         type "B": the base without vacations brought to the hours of a month
//   PROYECTA_BASICO_FALT  type "BF": the salary of the month's days not yet paid is added
//                         (FACTOR_PREST takes an integral salary's share of it)
//   CONTROL_ING           no month projection for a hire of the month ("ControlIng")
//   CTLINGRESO            a hire of the previous month's last payroll period: the part of the
//                         base that belongs to the previous month is taken out ("CtlIngreso")
//   TOMAHRSBASEMLQ        the days of the base from the hours of a grouping ("Agrup_Cpt_BH")
//   MANEJOFEBRERO         the days that complete February to 30 under the commercial calendar
#include <string>

#include "concepts/socialsecurity/lq67s/lq67s_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/settings.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/calendar.h"
#include "platform/veks/rates.h"

namespace tobra::concepts::lq67s_detail {

namespace {

using rt::numberText;

// A switch that is on unless blank or "N" (trimmed, upper case).
bool switchedOn(std::string_view value) {
  const std::string c = code(value);
  return !c.empty() && c != "N";
}

bool commercialCalendar() { return NOM.CALENDARIO == "C"; }

}  // namespace

void Lq67sModule::PROYECTA_HEON() {
  debug([] { return std::string(" A-.Ini Proyecion "); });
  // 1. Only a period that starts the month.
  if (GLO.F_I < GLO.F_INICIAL) return;
  // 2-4. The base without the vacations, to the hours of the month.
  w_base_proy_d = w_Base_T_d - VVac_d;
  const double hours = wDiaMes_d * TNM.HRS_DIA;
  if (!usableDivisor(hours, "wDiaMes$ x TNM:HRS_DIA", "PROYECTA_HEON")) return;
  w_base_proy_d = w_base_proy_d / hours * TNM.HORS_POR_MES;
  w_Base_T_d = w_base_proy_d;
  debug([&] { return " Base Proyectada w_Base_T$ " + numberText(w_Base_T_d); });
}

void Lq67sModule::PROYECTA_BASICO_FALT() {
  // 1. A hire still to be liquidated for the first time is not projected in the second
  // fortnight.
  if ((EMP.IND_P_LIQ.blank() || EMP.IND_P_LIQ == "0") && GLO.F_I < GLO.F_INICIAL) {
    debug([] { return std::string(" No proyecta por Ingreso en la sgda quincena "); });
    return;
  }
  // 2-4. The days of the month to be paid: 30, from the hiring, or to the contract's end (under
  // the commercial calendar in 30-day months, as the month is paid).
  DIASMESCOM_d = rt::truncWhole(wDiaMes_d / 30) * 30;
  diasProy_d = 30;
  if (EMP.F_ANTIGUEDAD > GLO.F_I) diasProy_d = stayDays(EMP.F_ANTIGUEDAD, GLO.F_F);
  if (EMP.F_VCMT_CONTR >= GLO.F_I && EMP.F_VCMT_CONTR <= GLO.F_F) {
    diasProy_d = stayDays(GLO.F_I, EMP.F_VCMT_CONTR);
    VENCIMIN_n = 1;
  }
  // 5-6. Less the days the base already stands for (beyond whole months when above 30).
  if (wDiaMes_d > 30) diasProy_d -= wDiaMes_d - DIASMESCOM_d;
  else diasProy_d -= wDiaMes_d;
  if (diasProy_d <= 0) return;
  // 7-8. Their salary.
  w_base_proy_d = diasProy_d * TNM.HRS_DIA * GLO.W_SALH_ACT * Fact_d;
  LOC.BASEREV = w_base_proy_d;
  if (wDiaMes_d > 30) LOC.SALPROYSIG = w_base_proy_d;
  else LOC.SALPROY = w_base_proy_d;
  // 9.
  FACTOR_PREST();
  // 10. Added to the total base and its days; the base to liquidate is not changed.
  w_base_proy_d = LOC.BASEREV;
  w_Base_T_d += w_base_proy_d;
  wDiaMes_d += diasProy_d;
  debug([&] {
    return " Proyeccion BF diasProy$ " + numberText(diasProy_d) + " w_base_proy$ " +
           numberText(w_base_proy_d) + " VENCIMIN# " + std::to_string(VENCIMIN_n);
  });
}

void Lq67sModule::FACTOR_PREST() {
  if (earnsIntegralSalary() && LOC.BASEREV > 0 && TBC.VLR_1 > 0) LOC.BASEREV *= integralFactor();
}

void Lq67sModule::CONTROL_ING() {
  CTOLIN_n = 0;
  TBC.CONTROLING = vars.asRead("ControlIng");
  if (switchedOn(TBC.CONTROLING.raw()) && EMP.F_ANTIGUEDAD >= GLO.F_I &&
      EMP.F_ANTIGUEDAD <= GLO.F_F)
    CTOLIN_n = 1;
}

void Lq67sModule::CTLINGRESO() {
  // 1-2. The last payroll period of the previous month. Its last day under the commercial
  // calendar is the previous month's 30th (February's last day): the library moves a date by
  // whole 30-day-month days, so it is one day back from the month's first.
  FfinCtling_d = GLO.F_I - 1;
  if (commercialCalendar()) FfinCtling_d = veks::O_FCHCOMERCIAL(GLO.F_I, 1, "-");
  FiniCtling_d = FfinCtling_d - static_cast<Day>(TNM.DIAS_P) + 1;
  // 3-4. Only a hire of that period, and only when asked.
  if (!(EMP.F_ANTIGUEDAD >= FiniCtling_d && EMP.F_ANTIGUEDAD <= FfinCtling_d)) return;
  TBC.CTLINGRESO = vars.asRead("CtlIngreso");
  if (!switchedOn(TBC.CTLINGRESO.raw())) return;
  // 5. The days from the hiring to the end of the previous month, and to the end of this period.
  // On the commercial calendar they are counted as stays of the 30-day month (a 31st counts as
  // the 30th, February's last day completes the month), as every other commercial day count of
  // this procedure: the plain formula of year x 360 + month x 30 + days would count a hire on a
  // 31st as one day more and a stay ending on February's last day as two days less, and split
  // the base between the two months in the wrong shares.
  DiasIngAnt_d = stayDays(EMP.F_ANTIGUEDAD, FfinCtling_d);
  DiasTotales_d = stayDays(EMP.F_ANTIGUEDAD, GLO.F_FINAL);
  debug([&] {
    return " Control de Ingreso DiasTotales$ " + numberText(DiasTotales_d) + " DiasIngAnt$ " +
           numberText(DiasIngAnt_d);
  });
  // 6-7. The previous month's days taken out of the total base.
  if (DiasTotales_d <= 0 || DiasIngAnt_d >= DiasTotales_d) return;
  wbaseant_d = w_Base_T_d * DiasIngAnt_d / DiasTotales_d;
  w_Base_T_d = (DiasTotales_d - DiasIngAnt_d) * w_Base_T_d / DiasTotales_d;
  // 8-10. When the previous month's part, in minimum salaries, has no row of the rate table
  // (below its first bracket), the base to liquidate is the reduced total base too.
  TBC.VERIBASEFND = vars.asRead("VeriBaseFnd");
  if (!switchedOn(TBC.VERIBASEFND.raw())) return;
  basetabla_d = wbaseant_d;
  if (VSY.SAL_MIN_LEGA > 0) basetabla_d /= VSY.SAL_MIN_LEGA;
  w_TImp_n = veks::O_TABIMP(GLO.TAB_C.Tabla.trim(), basetabla_d);
  if (w_TImp_n > 0) return;
  w_Bas_Liq_d = w_Base_T_d;
}

void Lq67sModule::TOMAHRSBASEMLQ() {
  // 1.
  w_Dias_d = 0;
  TBC.AGRUP_CPT_BH = vars.asRead("Agrup_Cpt_BH", VariableKind::Grouping);
  if (TBC.AGRUP_CPT_BH.blank()) return;
  // 2-3. This run's hours in days; the rounding of order 0 leaves them as they are.
  baseHours_d = currentPart(TBC.AGRUP_CPT_BH, 1);
  if (baseHours_d > 0 && usableDivisor(TNM.HRS_DIA, "TNM:HRS_DIA", "TOMAHRSBASEMLQ"))
    w_Dias_d = rt::roundTo(baseHours_d / TNM.HRS_DIA, 0);
  // 4. The earlier hours of the month: a period that does not start the month unless
  // "NoBaseAnt" says otherwise, one that does only with "BuscaMes" "S".
  baseHoursAnt_d = 0;
  const bool earlier = GLO.F_I < GLO.F_INICIAL ? TBC.NOBASEANT.blank() : TBC.BUSCAMES == "S";
  if (earlier) baseHoursAnt_d = earlierPart(TBC.AGRUP_CPT_BH, 1, GLO.F_F);
  // 5. In days, to the hundredth.
  if (baseHoursAnt_d > 0 && usableDivisor(TNM.HRS_DIA, "TNM:HRS_DIA", "TOMAHRSBASEMLQ"))
    w_Dias_d += rt::roundTo(baseHoursAnt_d / TNM.HRS_DIA, 0.01);
  // 6. Days of the employee's working time.
  if (usableDivisor(Fact_d, "Fact$", "TOMAHRSBASEMLQ")) w_Dias_d /= Fact_d;
  debug([&] { return "Dias de Base Por Tipo HA " + numberText(w_Dias_d); });
}

void Lq67sModule::MANEJOFEBRERO() {
  sumdia_n = 0;
  Mes_n = rt::monthOf(GLO.F_FINAL);
  if (GLO.F_FINAL == GLO.F_F && Mes_n == 2 && isCode(NOM.CALENDARIO.raw(), "C")) {
    DayF_d = veks::O_LASTDAY(GLO.F_FINAL);
    sumdia_n = static_cast<std::int32_t>(30 - DayF_d);
  }
}

}  // namespace tobra::concepts::lq67s_detail
