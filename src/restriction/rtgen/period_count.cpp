// RTGEN's period count ("PC"): on leaving, the vacation days after the period turned into payroll
// periods with a fraction rule for the last one and paid in advance; on return, whether the days
// from the return to the period end are enough for the concept to be paid in this period. With
// the two February rules that make February count as 30 days.
#include <string>

#include "platform/data/globals.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/calendar.h"
#include "platform/veks/settings.h"
#include "platform/veks/vacation.h"
#include "restriction/restriction_values.h"
#include "restriction/rtgen/rtgen_activation.h"

namespace tobra::restriction::rtgen_detail {

namespace {

using rt::code;
using rt::numberText;

// The days a February ending on `date` lacks to make 30 (2, or 1 in a leap year), when `date`
// is the last day of February; else 0.
std::int32_t februaryDays(rt::Day date) {
  if (rt::monthOf(date) != 2) return 0;
  const std::int32_t last = veks::O_LASTDAY(date);
  return rt::dayOf(date) == last ? 30 - last : 0;
}

}  // namespace

void RtgenActivation::PERIODOS_C() {
  // 1-3.
  GLO.W_VLR_PRO = 0;
  trace(" Inicia Periodos_C Rt:CtrolRegPrd " + RT.CTROLREGPRD.raw() + " GLO:F_Reg_R " +
        dmy(GLO.F_REG_R) + " GLO:F_Final " + dmy(GLO.F_FINAL));
  // Of several spells the last one pays: an earlier one is not paid whatever its dates, so the
  // value is never paid once per spell.
  if (RLOC.W_VAC == 9 && RGLO.REGQVAC < static_cast<std::int32_t>(spellCount())) {
    W.VERNOV_n = 0;
    return;
  }
  if (code(RT.CTROLREGPRD.raw()) == "S" && GLO.F_REG_R <= GLO.F_FINAL) {
    W.VERNOV_n = 1;
    return;
  }
  if (code(MOD.TIPOPERIODO.raw()) != "V" && GLO.F_REG_R <= GLO.F_FINAL) return;

  // 4-5.
  RT.MNJFRACCION = var("Rt:MnjFraccion");
  RT.FRACCION = rt::decDiv(rt::toNumber(var("Rt:Fraccion")), 100);
  RT.TIPCLD = var("Rt:TipCld");
  if (RT.TIPCLD.blank()) RT.TIPCLD = NOM.CALENDARIO.raw();
  RT.CUENTA31 = var("Rt:Cuenta31");
  W.FchIni_d = static_cast<double>(GLO.F_FINAL) + 1;

  // 6. One spell: the days from the day after the period to the day before the return.
  if (RLOC.W_VAC != 9) {
    W.P_d = GLO.F_REG_R - W.FchIni_d;
    SIGUE_PERIODOS_PC();
    return;
  }

  // 7. Several spells: the last one pays for the vacation days of the vector after the period.
  W.DiasVac_d = takeVectorDays(static_cast<double>(GLO.F_FINAL) + 1, GLO.F_REG_R, true, false);
  trace(" Por loc:w_vac = 9 , DiasVac$ " + numberText(W.DiasVac_d));
  W.P_d = W.DiasVac_d;
  SIGUE_PERIDOS_PC();
}

void RtgenActivation::SIGUE_PERIODOS_PC() {
  trace(" Rt:Cuenta31 " + RT.CUENTA31.raw() + " Rt:MnjFraccion " + RT.MNJFRACCION.raw() +
        " GLO:F_Reg_R " + dmy(GLO.F_REG_R) + " FchIni$ " + dmy(W.FchIni_d));
  const std::string rule = code(RT.MNJFRACCION.raw());

  // A vacation-type period with the return inside it: the hours of the period before the
  // return, a whole period or nothing by the rule, or the hours themselves.
  if (code(MOD.TIPOPERIODO.raw()) == "V" && GLO.F_REG_R <= GLO.F_FINAL) {
    W.FchIni_d = GLO.F_INICIAL;
    W.PrdDec_d = (static_cast<double>(GLO.F_REG_R) - GLO.F_INICIAL) * TNM.HRS_DIA;
    bool wholePeriods = false;  // the rest was replaced by 1 (a period) or 0 (nothing)
    if (rule == "INFERIORES") {
      if (RT.FRACCION >= W.PrdDec_d) {
        W.PrdDec_d = 0;
        GLO.W_HRS = 0;
        GLO.W_VLR_LIQ = 0;
        W.VERNOV_n = 0;
        return;
      }
      W.PrdDec_d = 1;
      wholePeriods = true;
    } else if (rule == "F") {
      W.PrdDec_d = 0;
      wholePeriods = true;
    }
    // The hours before the return are paid as hours; only a rest the rule turned into a period
    // or nothing counts in periods (as below).
    GLO.W_HRS = wholePeriods ? W.PrdDec_d * TNM.DIAS_P * TNM.HRS_DIA : W.PrdDec_d;
    VALOR_NETO();
    GLO.W_VLR_LIQ = GLO.W_VLR_LIQ + GLO.W_VLR_PRO;
    trace(" PrdDec$ " + numberText(W.PrdDec_d) + " GLO:w_Hrs " + numberText(GLO.W_HRS) +
          " PrdEnt$ " + numberText(W.PrdEnt_d) + " TNM:Dias_P " + numberText(TNM.DIAS_P) +
          " TNM:Hrs_Dia " + numberText(TNM.HRS_DIA) + " GLO:w_Vlr_Liq " +
          numberText(GLO.W_VLR_LIQ) + " GLO:w_Vlr_Pro " + numberText(GLO.W_VLR_PRO));
    return;
  }

  // The days again without the 31sts, unless "Rt:Cuenta31" counts them.
  if (code(RT.CUENTA31.raw()) != "S") {
    W.P_d = 0;
    for (W.FFINALC_d = W.FchIni_d; W.FFINALC_d < GLO.F_REG_R; W.FFINALC_d += 1) {
      if (rt::dayOf(static_cast<rt::Day>(W.FFINALC_d)) > 30) continue;
      W.P_d += 1;
      dayTrace(" P$ " + numberText(W.P_d) + " FFINALC$ " + dmy(W.FFINALC_d) + " GLO:F_Reg_R " +
               dmy(GLO.F_REG_R) + " FchIni$ " + dmy(W.FchIni_d) + " sumdiafebrero# " +
               std::to_string(W.SUMDIAFEBRERO_n));
    }
  }
  MANEJOFEBRERO();
  if (code(RT.TIPCLD.raw()) != "C") W.P_d = W.P_d + W.SUMDIAFEBRERO_n;
  SIGUE_PERIDOS_PC();
}

void RtgenActivation::SIGUE_PERIDOS_PC() {
  if (!periodDaysKnown("SIGUE_PERIDOS_PC")) return;  // the value as it came
  // Whole periods and the hours of the last, incomplete one, from whole days.
  const double days = W.P_d;
  W.P_d = rt::decDiv(days, TNM.DIAS_P);
  W.PrdEnt_d = rt::truncWhole(W.P_d);
  W.PrdDec_d = (days - W.PrdEnt_d * TNM.DIAS_P) * TNM.HRS_DIA;

  // The fraction rule: the rest is kept in hours, or becomes a whole period or nothing.
  const std::string rule = code(RT.MNJFRACCION.raw());
  bool kept = true;
  if (rule == "FRACCION") {
    // the hours of the rest are paid
  } else if (rule == "SUPERIORES") {
    if (RT.FRACCION > W.PrdDec_d) W.PrdDec_d = 0;
  } else {
    W.PrdDec_d = RT.FRACCION >= W.PrdDec_d ? 0 : 1;
    kept = false;
  }
  // A rest kept by the rule is already in hours: it is added as hours. Adding it to the whole
  // periods and multiplying the sum by the hours of a period, as is done when the rule turned it
  // into a period (1) or nothing (0), would pay each hour of the rest as a whole period (16 h
  // of rest in 8-hour, 15-day periods would pay 1,920 hours).
  GLO.W_HRS = kept ? W.PrdEnt_d * TNM.DIAS_P * TNM.HRS_DIA + W.PrdDec_d
                   : (W.PrdEnt_d + W.PrdDec_d) * TNM.DIAS_P * TNM.HRS_DIA;
  VALOR_NETO();
  GLO.W_VLR_LIQ = GLO.W_VLR_LIQ + GLO.W_VLR_PRO;
  trace(" Rt:TipCld " + RT.TIPCLD.raw() + " GLO:F_Reg_R " + dmy(GLO.F_REG_R) + " FchIni$ " +
        dmy(W.FchIni_d) + " sumdiafebrero# " + std::to_string(W.SUMDIAFEBRERO_n) + " PrdDec$ " +
        numberText(W.PrdDec_d) + " P$ " + numberText(W.P_d) + " PrdEnt$ " +
        numberText(W.PrdEnt_d) + " GLO:F_Final " + dmy(GLO.F_FINAL) + " TNM:Dias_P " +
        numberText(TNM.DIAS_P) + " TNM:Hrs_Dia " + numberText(TNM.HRS_DIA) +
        " Rt:MnjFraccion " + RT.MNJFRACCION.raw() + " Rt:Fraccion " + numberText(RT.FRACCION) +
        " GLO:w_Hrs " + numberText(GLO.W_HRS) + " GLO:w_Vlr_Liq " + numberText(GLO.W_VLR_LIQ) +
        " GLO:w_Vlr_Pro " + numberText(GLO.W_VLR_PRO));
}

void RtgenActivation::PERIODOSR() {
  // 1-3.
  GLO.W_VLR_PRO = 0;
  if (GLO.F_INICIAL >= GLO.F_REG_R) return;
  std::uint8_t allows = 1;
  if (code(RT.CTROLREGCON.raw()) == "S" && GLO.F_REG_R <= GLO.F_FINAL) {
    allows = veks::O_CONPER(W.CONDICIONADOR);
    if (allows == 0) {
      W.VERNOV_n = 0;
      trace(" PeriodosR Rt:CtrolRegCon " + RT.CTROLREGCON.raw() + " LOC:CONDICIONADOR " +
            std::to_string(W.CONDICIONADOR) + " o_ConPer " + std::to_string(allows));
      return;
    }
  }

  // 4-6. The days from the return to the period end.
  RT.MNJFRACCION = var("Rt:MnjFraccionR");
  RT.FRACCION = rt::decDiv(rt::toNumber(var("Rt:FraccionR")), 100);
  RT.TIPCLD = var("Rt:TipCld");
  if (RT.TIPCLD.blank()) RT.TIPCLD = NOM.CALENDARIO.raw();
  RT.FRACCDIAS = var("Rt:FraccDias");
  W.FchIni_d = GLO.F_REG_R;
  W.P_d = static_cast<double>(GLO.F_FINAL) - GLO.F_REG_R + 1;
  MANEJOFEBREROR();
  if (code(RT.TIPCLD.raw()) == "C") W.P_d = W.P_d + W.SUMDIAFEBRERO_n;

  // 7. Whole periods and the rest, in hours or (with "Rt:FraccDias" "S") in days.
  if (!periodDaysKnown("PERIODOSR")) return;  // the value counts as received
  const double days = W.P_d;
  W.P_d = rt::decDiv(days, TNM.DIAS_P);
  W.PrdEnt_d = rt::truncWhole(W.P_d);
  W.PrdDec_d = days - W.PrdEnt_d * TNM.DIAS_P;
  if (code(RT.FRACCDIAS.raw()) != "S") W.PrdDec_d = W.PrdDec_d * TNM.HRS_DIA;

  // 8. Paid in this period or not; the value is not changed.
  const std::string rule = code(RT.MNJFRACCION.raw());
  if (rule == "FRACCION") {
    // the verdict stays
  } else if (rule == "SUPERIORES") {
    if (W.PrdEnt_d > 0)
      W.VERNOV_n = 1;
    else
      W.VERNOV_n = RT.FRACCION > W.PrdDec_d ? 0 : 1;
  } else {
    W.VERNOV_n = RT.FRACCION >= W.PrdDec_d ? 1 : 0;
  }
  trace(" PeriodosR Rt:CtrolRegCon " + RT.CTROLREGCON.raw() + " LOC:CONDICIONADOR " +
        std::to_string(W.CONDICIONADOR) + " o_ConPer " + std::to_string(allows) + " P$ " +
        numberText(W.P_d) + " PrdEnt$ " + numberText(W.PrdEnt_d) + " PrdDec$ " +
        numberText(W.PrdDec_d) + " Rt:TipCld " + RT.TIPCLD.raw() + " sumdiafebrero# " +
        std::to_string(W.SUMDIAFEBRERO_n) + " Rt:MnjFraccionR " + RT.MNJFRACCION.raw() +
        " Rt:FraccDias " + RT.FRACCDIAS.raw() + " VerNov# " + std::to_string(W.VERNOV_n) +
        " GLO:w_Vlr_Liq " + numberText(GLO.W_VLR_LIQ));
}

void RtgenActivation::MANEJOFEBRERO() {
  W.SUMDIAFEBRERO_n = 0;
  if (code(RT.TIPCLD.raw()) != "C") W.SUMDIAFEBRERO_n = februaryDays(GLO.F_REG_R);
  trace(" DayF$ " + std::to_string(veks::O_LASTDAY(GLO.F_REG_R)) + " GLO:F_Reg_R " +
        dmy(GLO.F_REG_R) + " sumdiafebrero# " + std::to_string(W.SUMDIAFEBRERO_n));
}

void RtgenActivation::MANEJOFEBREROR() {
  W.SUMDIAFEBRERO_n = 0;
  if (code(RT.TIPCLD.raw()) == "C") W.SUMDIAFEBRERO_n = februaryDays(GLO.F_FINAL);
  trace(" DayF$ " + std::to_string(veks::O_LASTDAY(GLO.F_FINAL)) + " GLO:F_Final " +
        dmy(GLO.F_FINAL) + " sumdiafebrero# " + std::to_string(W.SUMDIAFEBRERO_n));
}

}  // namespace tobra::restriction::rtgen_detail
