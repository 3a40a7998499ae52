// LQ26A: the month-end reliquidation of a payroll of several periods a month. The subsidy due
// for the month so far, from the hours of the month, less what the month's earlier periods
// paid: the difference is paid now, or the excess refunded under the refund concept; a salary
// base above the cap refunds everything paid in the month. Also the rounding of base hours to
// whole days, which the method by time uses too.
#include <cmath>
#include <string>

#include "concepts/transport/lq26a/lq26a_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/bases.h"
#include "platform/veks/calendar.h"
#include "platform/veks/novelties.h"

namespace tobra::concepts::lq26a_detail {

using rt::numberText;

void Lq26aModule::RELIQUIDA_() {
  // 1. The mode.
  const std::string mode = rt::code(TBC.RELIQUIDA.raw());
  if (!(mode == "F" || (mode == "V" && w_finmes_n == 1))) return;
  divisorFailed_ = false;
  const auto earlier = [&](std::string_view grouping, std::int32_t what) {
    return veks::O_SALPRO(grouping, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM, GLO.F_I, GLO.F_F,
                          what);
  };
  const auto settlements = [&](std::string_view grouping) {
    HORASLQD_d = 0;
    VALORLQD_d = 0;
    lqeFrom_ = GLO.F_I;
    lqeTo_ = GLO.F_F;
    LOC.AGRUPACION_LQE = grouping;
    BUSCAR_LQE();
  };
  // 2. What the month's earlier liquidations paid, less the final settlements.
  VlrPAg_d = earlier(TBC.AGRUP_REL.raw(), 0);
  if (VERLQE_n == 1) {
    settlements(TBC.AGRUP_REL.raw());
    VlrPAg_d -= VALORLQD_d;
    if (!(VlrPAg_d > 0)) VlrPAg_d = 0;
  }
  // 3.
  T_VlrPAg_d = VlrPAg_d + GLO.W_VLR_LIQ;
  w_Vlr_estep_d = GLO.W_VLR_LIQ;
  if (mode == "V" && !(T_VlrPAg_d > 0)) return;
  // 4-5. The hours of the month, in the unit the method by time counts in (timeDayHours): a
  // part-timer's own hours made full-time, as the method's base hours are, unless "ProporFact"
  // is "S" (his own hours, against his own month at step 15). Held as his own against the
  // full-time month they paid a half-timer who worked all his hours half the month's subsidy:
  // nothing in the second half-month after a first half paid in full.
  const bool ownHours = TBC.PROPORFACT == "S";
  if (!ownHours && !divisorOk(Fact_d, "RELIQUIDA_", "Fact$")) return;
  const auto inTimeUnit = [&](double hours) { return ownHours ? hours : hours / Fact_d; };
  LOC.HORAS_T = 0;
  W_LIQ_H_d = inTimeUnit(veks::O_BASELQ(TBC.AGRUP_CPT_BH, EMP.EMPLEADO, 1, GLO.WSUMAJU));
  w_Acu_H_d = inTimeUnit(earlier(TBC.AGRUP_CPT_BH.raw(), 1));
  if (rt::code(TBC.BASE_MES.raw()) == "SN") {
    TBC.AGRUPLICENCIAS = vars.asRead("AgrupLicencias", VariableKind::Grouping);
    if (!TBC.AGRUPLICENCIAS.blank()) {
      W_LIQ_H_d += inTimeUnit(veks::O_BASENV(TBC.AGRUPLICENCIAS, EMP.EMPLEADO, 1));
      LOC.W_BASEREDO = W_LIQ_H_d;
      REDONDEOBASE();
      W_LIQ_H_d = LOC.W_BASEREDO;
      w_Acu_H_d += inTimeUnit(earlier(TBC.AGRUPLICENCIAS.raw(), 1));
    }
  }
  // 6. A worked day 31 is not a day of the month: one day of hours in that unit.
  if (TBC.CTROLDIA31 == "S" && day31Worked()) w_Acu_H_d -= timeDayHours();
  // 7.
  if (VERLQE_n == 1) {
    settlements(TBC.AGRUP_CPT_BH.raw());
    w_Acu_H_d -= inTimeUnit(HORASLQD_d);
    if (!(w_Acu_H_d > 0)) w_Acu_H_d = 0;
  }
  // The hours of the days the method by days took off are the employee's own; the method by
  // time's absence hours are already in its unit.
  const double absenceHours = absenceHoursOwn_ ? inTimeUnit(wHorasAusencia_d) : wHorasAusencia_d;
  // 8. The salary base brought to a full month.
  const double total = W_LIQ_H_d + w_Acu_H_d;
  debug([&] {
    return " LQ26A RELIQUIDA_ " + mode + " VlrPAg$ " + numberText(VlrPAg_d) + " W_LIQ_H$ " +
           numberText(W_LIQ_H_d) + " w_Acu_H$ " + numberText(w_Acu_H_d);
  });
  if (!(total > 0)) return;
  if (total > TNMHORS_POR_MES) LOC.BASE_MES = twoDecimals(LOC.BASE_MES / total * TNMHORS_POR_MES);
  // 9-10. The hours of the earlier half-month capped.
  TBC.TOPEHORASRL = vars.code("TopeHorasRL");
  if (TNM.DIAS_P == 15) {
    TNMHORS_POR_PRD_d = TNM.DIAS_P * TNM.HRS_DIA;
    if (rt::dayOf(GLO.F_FINAL) == 31) TNMHORS_POR_PRD_d += 8;
    if (TBC.TOPEHORASRL == "S" && w_Acu_H_d > TNMHORS_POR_PRD_d) w_Acu_H_d = TNMHORS_POR_PRD_d;
  }
  // 11-13.
  LOC.HORAS_T = W_LIQ_H_d + w_Acu_H_d - absenceHours;
  if (TBC.TOPEHORASRL == "25") LOC.HORAS_T = TNMHORS_POR_MES - RstDia_d * TNM.HRS_DIA;
  if (TBC.TOPEHORASRL == "S" && LOC.HORAS_T > TNMHORS_POR_MES) LOC.HORAS_T = TNMHORS_POR_MES;
  // 14.
  LOC.W_BASEREDO = LOC.HORAS_T;
  REDONDEOBASE();
  LOC.HORAS_T = LOC.W_BASEREDO;
  w_Base_H_d = LOC.HORAS_T;
  CONTROTBCTIEMPO();
  LOC.HORAS_T = w_Base_H_d;
  // 15. The subsidy due for the month so far.
  if (TBC.PROPORFACT == "S") {
    if (!divisorOk(TNMHORS_POR_MES * Fact_d, "RELIQUIDA_", "TNMHORS_POR_MES x Fact$")) return;
    Valor_apagar_d = LOC.SUBSIDIO_TRANSP * LOC.HORAS_T / (TNMHORS_POR_MES * Fact_d);
  } else {
    if (!divisorOk(TNMHORS_POR_MES, "RELIQUIDA_", "TNMHORS_POR_MES")) return;
    Valor_apagar_d = LOC.SUBSIDIO_TRANSP * LOC.HORAS_T / TNMHORS_POR_MES;
    LOC.VLRTOPE = twoDecimals(LOC.VLRTOPE * Fact_d);
  }
  // 16. Rounded to the peso unless the concept's rounding code says otherwise.
  const std::string rounding = rt::code(GLO.TAB_C.Redondeo.raw());
  if (rounding.empty() || rounding == "S" || rounding == "N" || rounding == "U") {
    Valor_apagar_d = rt::roundTo(Valor_apagar_d, 1);
    w_Vlr_estep_d = rt::roundTo(w_Vlr_estep_d, 1);
  }
  debug([&] {
    return " LQ26A RELIQUIDA_ LOC:HORAS_T " + numberText(LOC.HORAS_T) + " Valor_apagar$ " +
           numberText(Valor_apagar_d) + " w_Vlr_estep$ " + numberText(w_Vlr_estep_d);
  });
  // 17-19.
  if (!(LOC.HORAS_T > 0)) return;
  VERBASE_TOPE();
  if (baseCapStop_) return;
  CONTROLAVALORPAGADO();
  // 20-21. More paid than is due: the excess is refunded.
  Valor_Aliq_d = Valor_apagar_d - VlrPAg_d;
  if (Valor_Aliq_d < 0) {
    GLO.W_VLR_LIQ = -Valor_Aliq_d;
    DEVOLUCION();
    return;
  }
  // 22-23.
  if (w_Vlr_estep_d > 0) {
    if (TBC.RESPPRIMLIQ.raw() == "S") {
      GLO.W_VLR_LIQ = w_Vlr_estep_d;
      data::trace(" Ojo por  RespPrimliq " + TBC.RESPPRIMLIQ.trim() + " w_Vlr_estep$ " +
                  numberText(w_Vlr_estep_d) + " GLO:W_VLR_LIQ " + numberText(GLO.W_VLR_LIQ));
    } else {
      GLO.W_VLR_LIQ = Valor_Aliq_d;
    }
  } else if (mode == "F") {
    GLO.W_VLR_LIQ = Valor_Aliq_d;
  }
}

void Lq26aModule::VERBASE_TOPE() {
  baseCapStop_ = false;
  TBC.CTLBASE_TOPE = vars.code("CtlBase_tope");
  if (TBC.CTLBASE_TOPE == "N") return;
  if (!(LOC.BASE_MES > 0) || !(LOC.VLRTOPE > 0)) return;
  if (TBC.VERSALBAS == "M" && TBC.CTLBASE_TOPE.blank()) TBC.CTLBASE_TOPE = "M";
  const double base = twoDecimals(LOC.BASE_MES);
  const double cap = twoDecimals(LOC.VLRTOPE);
  const bool over = TBC.CTLBASE_TOPE == "M" ? base < cap : base > cap;
  debug([&] { return " LQ26A VERBASE_TOPE LOC:BASE_MES " + numberText(base) + " LOC:VLRTOPE " +
                     numberText(cap) + (over ? " fuera del tope" : ""); });
  if (!over) return;
  // Everything paid in the month is refunded, and nothing is paid now.
  GLO.W_VLR_LIQ = 0;
  if (VlrPAg_d > 0) {
    GLO.W_VLR_LIQ = VlrPAg_d;
    DEVOLUCION();
  }
  baseCapStop_ = true;
}

void Lq26aModule::CONTROLAVALORPAGADO() {
  if (!(rt::trim(EMP.IND_P_LIQ.raw()) == "1" && EMP.F_ANTIGUEDAD < GLO.F_I)) return;
  TBC.CTLVLRPAGADO = vars.code("CtlVlrPagado");
  if (!(TBC.CTLVLRPAGADO == "S")) return;
  // 2. The previous month.
  int month = rt::monthOf(GLO.F_I) - 1;
  int year = rt::yearOf(GLO.F_I);
  if (month == 0) {
    month = 12;
    year -= 1;
  }
  FiniCtling_d = rt::date(month, 1, year);
  int last = veks::O_LASTDAY(static_cast<Day>(FiniCtling_d));
  if (rt::code(TBC.TIPCLD.raw()) == "C" && last == 31) last = 30;
  FfinCtling_d = rt::date(month, last, year);
  // 3-4. What counts as paid is at most the subsidy of one period.
  if (!divisorOk(TNM.HORS_POR_MES, "CONTROLAVALORPAGADO", "TNM:HORS_POR_MES")) {
    divisorFailed_ = false;  // what was paid stays as read
    return;
  }
  Valor_Prd_d = TNM.HRS_DIA * TNM.DIAS_P * LOC.SUBSIDIO_TRANSP / TNM.HORS_POR_MES;
  if (FiniCtling_d <= EMP.F_ANTIGUEDAD && EMP.F_ANTIGUEDAD <= FfinCtling_d &&
      VlrPAg_d > Valor_Prd_d)
    VlrPAg_d = Valor_Prd_d;
}

void Lq26aModule::REDONDEOBASE() {
  TBC.REDONDEOBASE = vars.code("RedondeoBase");
  // Whole days in the unit the hours are counted in (timeDayHours): a part-timer's own days
  // under "ProporFact" "S", as written; full-time days otherwise, where the method by time and
  // the reliquidation count full-time hours. Days of his own hours there ("S"), or full-time
  // days turned back into his own hours ("D"), rounded a half-timer's hours to his half.
  const double day = timeDayHours();
  if (!(day > 0)) return;  // without hours of a day there are no days to round to
  if (TBC.REDONDEOBASE == "S") {
    LOC.W_BASEREDO = rt::roundTo(LOC.W_BASEREDO / day, 1) * day;
  } else if (TBC.REDONDEOBASE == "D") {
    const double P = LOC.W_BASEREDO / day;
    double whole = rt::truncWhole(P);
    double R = std::fmod(LOC.W_BASEREDO, day);
    if (R * 100 <= 2) R = 0;  // a remainder of a few hundredths of an hour is no day
    if (R > 0) whole += 1;
    LOC.W_BASEREDO = day * whole;
  }
}

}  // namespace tobra::concepts::lq26a_detail
