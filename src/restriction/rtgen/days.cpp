// RTGEN's days proportion on leaving (state 2, "D"): the vacation days after the period (or, in
// a vacation-type period, those of the period before the return) turned into hours, valued, and
// added to the concept value or put in its place; with February under the commercial calendar,
// the period conditioner and the loan instalments.
#include <algorithm>
#include <string>

#include "platform/data/globals.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/associations.h"
#include "platform/data/tables/loans.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/calendar.h"
#include "platform/veks/settings.h"
#include "restriction/loans.h"
#include "restriction/restriction_values.h"
#include "restriction/rtgen/rtgen_activation.h"

namespace tobra::restriction::rtgen_detail {

namespace {

using rt::code;
using rt::numberText;

// The dates from `from` to `to`, both included, whose day of the month is 31.
std::int32_t days31(double from, double to) {
  std::int32_t n = 0;
  for (double d = from; d <= to; d += 1)
    if (rt::dayOf(static_cast<rt::Day>(d)) > 30) ++n;
  return n;
}

bool associationByDates() {
  return code(GLO.TAB_C.Pol_Period.raw()) == "LQ012";
}

}  // namespace

void RtgenActivation::DIAS_PROPOR() {
  // 1.
  GLO.W_VLR_PRO = 0;
  W.DIASREST_n = 0;
  W.Enprd_n = 0;
  const std::string periodKind = code(MOD.TIPOPERIODO.raw());
  const std::string verify = code(MOD.VERIFICAVAC.raw());
  trace(" EN DIas_Propor GLO:F_Reg_R " + dmy(GLO.F_REG_R) + " GLO:F_Sal_R " + dmy(GLO.F_SAL_R) +
        " GLO:F_Final " + dmy(GLO.F_FINAL) + " GLO:VERIFICAVAC " + MOD.VERIFICAVAC.raw() +
        " GLO:TIPOPERIODO " + MOD.TIPOPERIODO.raw() + " Rt:LiqVacPar " + RT.LIQVACPAR.raw());

  // 2-3. Back after the period: the days after it are paid in advance (or nothing is added in
  // a vacation-type period checked by "Liq:VerificaVac"). Back within it: only a vacation-type
  // period pays its days, in place of the value.
  if (GLO.F_REG_R > GLO.F_FINAL) {
    if (periodKind == "V" && verify == "S") W.Enprd_n = 2;
    RT.PAGAPROP = var("Rt:Pagaprop");
    if (code(RT.PAGAPROP.raw()) == "P") W.Enprd_n = 0;
  } else {
    if (periodKind != "V") return;
    if (verify != "S" && code(RT.LIQVACPAR.raw()) == "S") return;
    W.Enprd_n = 1;
  }

  // 4. The first day counted.
  RT.TPFECHA = var("Rt:TpFecha");
  trace("   Rt:TpFecha " + RT.TPFECHA.raw() + " Cnm:Bas_Pen_V " + CNM.BAS_PEN_V.raw() +
        " Rt:PagSlrNPen " + RT.PAGSLRNPEN.raw() + " Enprd# " + std::to_string(W.Enprd_n) +
        " Rt:Pagaprop " + RT.PAGAPROP.raw());
  const std::string dateKind = code(RT.TPFECHA.raw());
  const bool vc = dateKind == "VC" || dateKind == "V1";
  if (dateKind == "MS") {
    // The days after the month's end; a leave after it counts from the leave itself.
    W.FchIni_d = GLO.F_F >= GLO.F_SAL_R ? static_cast<double>(GLO.F_F) + 1 : GLO.F_SAL_R;
  } else if (dateKind == "V" || dateKind == "M" || vc) {
    W.FchIni_d = dateKind == "M" ? GLO.F_I : GLO.F_INICIAL;
    W.FchFin_d = static_cast<double>(GLO.F_REG_R) - 1;
    W.Enprd_n = 1;
    if (vc && W.CONDICIONADOR != 0) {
      W.MESSIG_n = rt::monthOf(GLO.F_F) == 12 ? 1 : rt::monthOf(GLO.F_F) + 1;
      W.ANOSIG_n = rt::yearOf(GLO.F_F) + (W.MESSIG_n == 1 ? 1 : 0);
      W.F_INIMESS_d = rt::date(W.MESSIG_n, 1, W.ANOSIG_n);
      if (GLO.F_F < GLO.F_REG_R) {
        W.DIASSIG_n = static_cast<std::int32_t>(GLO.F_REG_R - W.F_INIMESS_d);
        if (W.DIASSIG_n <= 15) W.FchFin_d = GLO.F_F;
      } else if (W.CONDICIONADOR == 1) {
        W.FchFin_d = GLO.F_F;
      }
    }
  } else {
    W.FchIni_d = GLO.F_SAL_R;
    if (code(CNM.BAS_PEN_V.raw()) != "S" && code(RT.PAGSLRNPEN.raw()) == "S" &&
        GLO.F_SAL_R > static_cast<double>(GLO.F_FINAL) + 1)
      W.FchIni_d = static_cast<double>(GLO.F_FINAL) + 1;
    if (GLO.F_SAL_R <= GLO.F_FINAL) W.FchIni_d = static_cast<double>(GLO.F_FINAL) + 1;
    if (W.Enprd_n == 1) W.FchIni_d = GLO.F_INICIAL;
  }

  // 5. Day 31.
  if (RT.QUITADIA31.blank()) RT.QUITADIA31 = var("Rt:QuitaDia31");
  const std::string day31 = code(RT.QUITADIA31.raw());
  const bool commercial = code(NOM.CALENDARIO.raw()) == "C";
  if (day31.empty() || day31 == "S") {
    // Under the commercial calendar a count never starts on a 31st.
    if (rt::dayOf(static_cast<rt::Day>(W.FchIni_d)) > 30 && commercial) W.FchIni_d += 1;
  } else if (day31 == "T") {
    if (commercial) {
      W.GLOF_REG_R = GLO.F_REG_R;
      if (dateKind == "VC" && W.CONDICIONADOR != 0 && W.FchFin_d == GLO.F_F)
        W.GLOF_REG_R = static_cast<rt::Day>(W.FchFin_d);
      W.DIASREST_n = days31(W.FchIni_d, static_cast<double>(W.GLOF_REG_R) - 1);
    }
  } else if (day31 == "C") {
    // The 31sts of the vacation days counted (from the later of the first day and the leave to
    // the day before the return) are removed.
    if (commercial)
      W.DIASREST_n = days31(std::max<double>(W.FchIni_d, GLO.F_SAL_R),
                            static_cast<double>(GLO.F_REG_R) - 1);
  }
  trace(" DESPUES DE Rt:QuitaDia31 FchIni$ " + dmy(W.FchIni_d) + " FchFin$ " + dmy(W.FchFin_d) +
        " Rt:QuitaDia31 " + RT.QUITADIA31.raw() + " DIASREST# " + std::to_string(W.DIASREST_n));

  // 6. February.
  W.sumdia_n = 0;
  FEBRERO();

  // 7. Hours.
  if (RLOC.W_VAC == 9) {
    GLO.W_HRS = 0;
    for (veks::VECTORFECHA_Slot& slot : VECTORFECHA.FECHAS) {
      if (slot.FECHA <= 0 || slot.FECHA < W.FchIni_d || slot.FECHA > GLO.F_REG_R - 1) continue;
      GLO.W_HRS = GLO.W_HRS + TNM.HRS_DIA;
      slot.FECHA = 0;  // a later spell does not count it again
    }
  } else {
    W.F_REG_RO = GLO.F_REG_R;
    if (vc && W.CONDICIONADOR != 0 && W.FchFin_d == GLO.F_F)
      GLO.F_REG_R = static_cast<rt::Day>(W.FchFin_d) + 1;
    trace(" Pol_Period  LiqFechas " + GLO.TAB_C.Pol_Period.raw() + " " + W.LIQFECHAS.raw() +
          " ASE:Fecha_Fin " + dmy(ASE.FECHA_FIN.date) + " GLO:F_Reg_R " + dmy(GLO.F_REG_R));
    // An association that ends before the return pays the days up to its end (one without an
    // end date has none).
    if (associationByDates() && rt::trim(W.LIQFECHAS.raw()) == "S" && !ASE.CONCEPTO.blank() &&
        ASE.FECHA_FIN.date != 0 && ASE.FECHA_FIN.date < GLO.F_REG_R)
      GLO.F_REG_R = ASE.FECHA_FIN.date + 1;
    trace(" DESPUES Pol_Period  LiqFechas " + GLO.TAB_C.Pol_Period.raw() + " " +
          W.LIQFECHAS.raw() + " GLO:F_Reg_R " + dmy(GLO.F_REG_R) + " FchIni$ " +
          dmy(W.FchIni_d));
    GLO.W_HRS = (GLO.F_REG_R - W.FchIni_d) * TNM.HRS_DIA;
    GLO.F_REG_R = W.F_REG_RO;
  }

  // 8. February days and the 31sts.
  GLO.W_HRS = W.sumdia_n * TNM.HRS_DIA + GLO.W_HRS;
  trace(" DESPUES DE FEBRERO GLO:w_Hrs " + numberText(GLO.W_HRS));
  if (W.DIASREST_n != 0) {
    GLO.W_HRS = GLO.W_HRS - W.DIASREST_n * TNM.HRS_DIA;
    trace(" DIas_Propor NUEVAS HORAS GLO:w_Hrs  DESPUES DE DESCONTAR DIAS 31 " +
          numberText(GLO.W_HRS));
  }

  // 9-13.
  CONDICIONADOR_();
  PRESTAMO_();
  if (readFailed) return;
  if (RLOC.W_VAC == 9) GLO.W_VLR_LIQ = RCAL.W_VLR_LIQ;  // every spell nets the concept's value
  const bool netted = VALOR_NETO();
  // Only the first of several spells carries the concept value itself.
  if (RLOC.W_VAC == 9 && RGLO.REGQVAC > 1) {
    GLO.W_VLR_LIQ = 0;
    ownPartOnly = true;  // the entry holds this spell's netted days alone
  }
  if (!netted) return;  // nothing to divide by: the value as it came
  if (W.Enprd_n == 2) GLO.W_VLR_PRO = 0;
  if (W.Enprd_n == 1)
    GLO.W_VLR_LIQ = GLO.W_VLR_PRO;
  else
    GLO.W_VLR_LIQ = GLO.W_VLR_LIQ + GLO.W_VLR_PRO;
  trace(" Enprd# " + std::to_string(W.Enprd_n) + " GLO:w_Hrs " + numberText(GLO.W_HRS) +
        " GLO:w_Vlr_Pro " + numberText(GLO.W_VLR_PRO) + " GLO:w_Vlr_Liq " +
        numberText(GLO.W_VLR_LIQ));
}

void RtgenActivation::FEBRERO() {
  W.sumdia_n = 0;
  W.Mes_n = rt::monthOf(GLO.F_FINAL);
  trace("-- Rutina Febrero glo:f_final " + dmy(GLO.F_FINAL) + " Mes# " + std::to_string(W.Mes_n) +
        " Nom:Calendario " + NOM.CALENDARIO.raw());
  if (W.Mes_n != 2 || code(NOM.CALENDARIO.raw()) != "C") return;
  W.DayF_d = veks::O_LASTDAY(GLO.F_FINAL);
  W.FechaFeb_d = rt::date(2, static_cast<int>(W.DayF_d), rt::yearOf(GLO.F_FINAL));
  if (W.FchIni_d <= W.FechaFeb_d && W.FechaFeb_d < GLO.F_REG_R)
    W.sumdia_n = 30 - static_cast<std::int32_t>(W.DayF_d);
}

void RtgenActivation::CONDICIONADOR_() {
  if (W.CONDICIONADOR != 0 && W.Enprd_n != 1 && veks::O_CONPER(W.CONDICIONADOR) == 0)
    W.Enprd_n = 1;  // not liquidated in this period by itself: the netted value replaces it
  trace(" LOC:CONDICIONADOR " + std::to_string(W.CONDICIONADOR) + " Enprd# " +
        std::to_string(W.Enprd_n));
}

void RtgenActivation::PRESTAMO_() {
  trace("-- PRESTAMO_ TBC:Mod_Prest " + GLO.TAB_C.Mod_Prest.raw());
  if (code(GLO.TAB_C.Mod_Prest.raw()) != "S") return;
  RT.REVMSP = var("Rt:RevMSP");
  trace("   Rt:RevMSP " + RT.REVMSP.raw() + " Tbw:N_Prestamo " + GLO.TBW.N_Prestamo.trim());
  if (code(RT.REVMSP.raw()) != "S" || GLO.TBW.N_Prestamo.blank()) return;
  switch (readLoan(W.loan, "RTGEN")) {
    case LoanRead::Found:
      break;
    case LoanRead::NotFound:
      return;  // a loan that is not there changes nothing
    case LoanRead::Failed:
      readFailed = true;
      return;
  }
  trace("   MSP:Amortizacion " + std::to_string(W.loan.AMORTIZACION));
  // A loan amortised every 30 days nets the value over the month's hours.
  if (W.loan.AMORTIZACION == 30) W.CONDICIONADOR = 1;
}

}  // namespace tobra::restriction::rtgen_detail
