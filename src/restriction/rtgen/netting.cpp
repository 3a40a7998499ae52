// RTGEN's value netting and the smaller methods built on it: totals, N times, fractions, days
// of the return month, days before a later leave, the full-instalment check on return and what
// was paid in advance.
#include <cmath>
#include <string>

#include "platform/data/globals.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/calendar.h"
#include "platform/veks/bases.h"
#include "platform/veks/settings.h"
#include "restriction/helpers.h"
#include "restriction/restriction_values.h"
#include "restriction/rtgen/rtgen_activation.h"

namespace tobra::restriction::rtgen_detail {

namespace {

using rt::numberText;

// The always-written row of a division that has nothing to divide by: the value is left as it
// came.
void traceNoDivisor(std::string_view routine, std::string_view divisor) {
  data::trace(" RTGEN " + std::string(routine) + " SIN " + std::string(divisor) +
              " (TIPO DE NOMINA " + TNM.TIPO_NOM.trim() + "): VALOR SIN RESTRINGIR CONCEPTO " +
              GLO.TAB_C.Concepto.trim() + " EMPLEADO " + EMP.EMPLEADO.trim());
}

// The return falls after the period's first day and within the period.
bool returnsInPeriod() { return GLO.F_REG_R > GLO.F_INICIAL && GLO.F_REG_R <= GLO.F_FINAL; }

// The window of the state-4 methods: back after the period's first day, left within the period.
bool leavesInPeriod() {
  // A leave on the first or the last day of the period counts, while the return must be later than
  // the first day.
  return GLO.F_REG_R > GLO.F_INICIAL && GLO.F_SAL_R >= GLO.F_INICIAL &&
         GLO.F_SAL_R <= GLO.F_FINAL;
}

}  // namespace

// run() calls this before anything else and takes the received value from GLO.W_VLR_LIQ only
// afterwards, because the reset puts received back to 0.
void RtgenActivation::clear() {
  RT = RTGEN_Variables{};
  W = RTGEN_WorkValues{};
  readFailed = false;
  received = 0;
  ownPartOnly = false;
}

// The qualifier is needed: inside this class a plain RT is the activation's own set of variables,
// which has been reset by clear().
bool RtgenActivation::debug() const { return restriction::RT.DEBUG != 0; }

void RtgenActivation::trace(const std::string& line) const {
  if (debug()) data::trace(line);
}

// Zero, negative, infinite and NaN days a period all give false. Callers then return before
// dividing, so GLO.W_VLR_LIQ stays as it came.
bool RtgenActivation::periodDaysKnown(std::string_view routine) const {
  if (std::isfinite(TNM.DIAS_P) && TNM.DIAS_P > 0) return true;
  traceNoDivisor(routine, "TNM:DIAS_P");
  return false;
}

void RtgenActivation::readFraction() {
  RT.MNJFRACCION = var("Rt:MnjFraccion");
  // The setting is held in hundredths, so 50 becomes a threshold of 0.5 of a period.
  RT.FRACCION = rt::decDiv(rt::toNumber(var("Rt:Fraccion")), 100);
}

// Callers put the hours in GLO.W_HRS first. The share of GLO.W_VLR_LIQ for those hours goes to
// GLO.W_VLR_PRO, and the caller decides whether to add it, subtract it or put it in place of the
// value. False means there was no usable divisor and GLO.W_VLR_PRO was not set.
bool RtgenActivation::VALOR_NETO() {
  RT.NETOMES = var("Rt:NetoMes");
  trace(" Rt:NetoMes " + RT.NETOMES.raw() + " " + numberText(GLO.W_HRS) + " " +
        numberText(GLO.W_VLR_LIQ) + " CUOTACOMPLETA$ " + numberText(W.CUOTACOMPLETA_d));
  if (W.CUOTACOMPLETA_d == 1) {
    GLO.W_VLR_PRO = GLO.W_VLR_LIQ;  // the full instalment
    return true;
  }
  // Zero, negative or NaN hours count as success and leave GLO.W_VLR_PRO untouched. It must
  // therefore be zeroed beforehand, as run() does before method(), or an older amount would be
  // used.
  if (!(GLO.W_HRS > 0)) return true;
  const std::string code = rt::code(RT.NETOMES.raw());
  const double periodHours = TNM.HRS_DIA * TNM.DIAS_P;
  // The divisor sets what the value stands for. With 8-hour days and 15-day periods, 40 h of
  // 1,200,000 give 400,000 over the period's 120 h, but 200,000 over a month of 240 h. Code "V"
  // takes the month only when the concept has a period conditioner.
  double divisor = periodHours;
  if (code == "S") divisor = TNM.HORS_POR_MES;
  if (code == "V") divisor = W.CONDICIONADOR != 0 ? TNM.HORS_POR_MES : periodHours;
  if (!std::isfinite(divisor) || !(divisor > 0)) {
    traceNoDivisor("VALOR_NETO", code == "S" || (code == "V" && W.CONDICIONADOR != 0)
                                     ? "TNM:HORS_POR_MES"
                                     : "TNM:HRS_DIA x TNM:DIAS_P");
    return false;
  }
  GLO.W_VLR = rt::safeDiv(GLO.W_HRS * GLO.W_VLR_LIQ, divisor);
  GLO.W_VLR_PRO = rt::roundTo(GLO.W_VLR, 1);
  trace(" Valor_Neto GLO:w_Hrs " + numberText(GLO.W_HRS) + " " + numberText(GLO.W_VLR_LIQ) +
        " TNM:Dias_P " + numberText(TNM.DIAS_P) + " TNM:Hrs_Dia " + numberText(TNM.HRS_DIA) +
        " GLO:w_Vlr " + numberText(GLO.W_VLR) + " TNM:HORS_POR_MES " +
        numberText(TNM.HORS_POR_MES) + " Rt:NetoMes " + RT.NETOMES.raw() + " GLO:w_Vlr_Pro " +
        numberText(GLO.W_VLR_PRO));
  return true;
}

// Adds the value once more for each payroll period the vacation reaches after the current one, a
// started period included.
void RtgenActivation::T_TOTAL() {
  GLO.W_VLR_PRO = 0;
  if (GLO.F_REG_R <= GLO.F_FINAL) return;
  // Days inside the current period are not counted, so the count starts the day after it unless
  // the leave is later still.
  W.FchIni_d = GLO.F_SAL_R <= GLO.F_FINAL ? static_cast<double>(GLO.F_FINAL) + 1 : GLO.F_SAL_R;
  if (!periodDaysKnown("T_TOTAL")) return;
  const double days = GLO.F_REG_R - W.FchIni_d;
  W.P_d = rt::decDiv(days, TNM.DIAS_P);
  W.PrdEnt_d = rt::truncWhole(W.P_d);
  // The rest comes from the whole days, not from the decimal quotient, so exact multiples leave no
  // rest. With 15-day periods, 30 days stay 2 periods, while 20 days give 1 and a rest of 5, which
  // becomes 2 periods or 240 h at 8 h a day.
  W.PrdDec_d = std::fmod(days, TNM.DIAS_P);
  if (W.PrdDec_d > 0) W.PrdEnt_d += 1;  // a started period counts whole
  GLO.W_HRS = W.PrdEnt_d * TNM.DIAS_P * TNM.HRS_DIA;
  // The result can be ignored: on failure GLO.W_VLR_PRO is still the 0 set at the top and the sum
  // changes nothing.
  VALOR_NETO();
  GLO.W_VLR_LIQ = GLO.W_VLR_LIQ + GLO.W_VLR_PRO;
  trace(" Total GLO:w_Vlr_Liq " + numberText(GLO.W_VLR_LIQ));
}

// stateTwo() loads RT.N_DIAS and RT.N_VECES, both divided by 100, before this call, and skips it
// for a later spell so that the multiple is not paid again.
void RtgenActivation::N_VECES() {
  if (GLO.F_REG_R <= GLO.F_FINAL) return;
  W.D_V_d = static_cast<double>(GLO.F_REG_R) - GLO.F_FINAL;
  // The comparison is strict: a return exactly RT.N_DIAS days after the period end adds nothing.
  if (W.D_V_d > RT.N_DIAS) {
    // One time is already in the value, hence the minus 1: 3 times 100,000 adds 200,000 and ends
    // at 300,000.
    GLO.W_VLR_PRO = rt::roundTo((RT.N_VECES - 1) * GLO.W_VLR_LIQ, 1);
    GLO.W_VLR_LIQ = GLO.W_VLR_LIQ + GLO.W_VLR_PRO;
  }
  trace(" D_V$ " + numberText(W.D_V_d) + " Rt:N_Dias " + numberText(RT.N_DIAS) +
        " Rt:N_Veces " + numberText(RT.N_VECES) + " GLO:w_Vlr_Pro " +
        numberText(GLO.W_VLR_PRO));
}

void RtgenActivation::DIASMESSGTES() {
  GLO.W_VLR_PRO = 0;
  if (GLO.F_REG_R <= GLO.F_FINAL) return;
  std::int32_t last = veks::O_LASTDAY(GLO.F_REG_R);
  // Months count at most 30 days. A return on 10 March gives 21 days, the return day included, and
  // a return on the 31st gives 0.
  if (last == 31) last = 30;
  W.fmessgte_d = rt::date(rt::monthOf(GLO.F_REG_R), last, rt::yearOf(GLO.F_REG_R));
  GLO.W_HRS = (W.fmessgte_d - GLO.F_REG_R + 1) * TNM.HRS_DIA;
  if (!std::isfinite(GLO.W_HRS_LIQ) || GLO.W_HRS_LIQ == 0) {
    traceNoDivisor("DIASMESSGTES", "HORAS LIQUIDADAS (GLO:W_HRS_LIQ)");
    return;
  }
  // Despite its name this is a rate per hour: 800,000 over 80 h gives 10,000. It must be taken
  // before the value and the hours grow below.
  W.Vlrdia_d = rt::safeDiv(GLO.W_VLR_LIQ, GLO.W_HRS_LIQ);
  GLO.W_VLR = GLO.W_HRS * W.Vlrdia_d;
  GLO.W_VLR_PRO = rt::roundTo(GLO.W_VLR, 1);
  GLO.W_VLR_LIQ = GLO.W_VLR_LIQ + GLO.W_VLR_PRO;
  GLO.W_HRS_LIQ = GLO.W_HRS_LIQ + GLO.W_HRS;
  trace(" fmessgte$ " + dmy(W.fmessgte_d) + " Vlrdia$ " + numberText(W.Vlrdia_d) +
        " GLO:w_Hrs_Liq " + numberText(GLO.W_HRS_LIQ));
}

void RtgenActivation::DIASHABILESSGTES() {
  GLO.W_VLR_PRO = 0;
  // Both the leave and the return must fall after the period; otherwise nothing is added.
  if (GLO.F_SAL_R <= GLO.F_FINAL || GLO.F_REG_R <= GLO.F_FINAL) return;
  // Days here: those between the period end and the later leave.
  GLO.W_HRS = static_cast<double>(GLO.F_SAL_R) - GLO.F_FINAL - 1;
  if (GLO.W_HRS <= 0) GLO.W_HRS = 0;
  GLO.W_VLR = GLO.W_HRS * MOD.MDLVLRDIA;
  GLO.W_VLR_PRO = rt::roundTo(GLO.W_VLR, 1);
  GLO.W_VLR_LIQ = GLO.W_VLR_LIQ + GLO.W_VLR_PRO;
  trace(" DiasHabiles " + numberText(GLO.W_HRS) + " GLO:MdlVlrDia " + numberText(MOD.MDLVLRDIA));
}

// Only decides whether the concept is paid: the value is not changed, and close() blanks
// GLO.STRING when W.VERNOV_n is 0.
void RtgenActivation::FRACCIONR() {
  GLO.W_VLR_PRO = 0;
  if (!returnsInPeriod()) return;
  readFraction();
  if (!periodDaysKnown("FRACCIONR")) return;
  W.FchIni_d = GLO.F_REG_R;
  // In a 15-day period from the 1st, a return on the 9th gives 8 / 15 = 0.533, which is over a
  // threshold of 0.5 and leaves the concept unpaid.
  W.P_d = rt::decDiv(W.FchIni_d - GLO.F_INICIAL, TNM.DIAS_P);  // the part spent away
  W.PrdEnt_d = rt::truncWhole(W.P_d);
  W.PrdDec_d = W.P_d - W.PrdEnt_d;
  const std::string handling = rt::trim(RT.MNJFRACCION.raw());
  if (!rt::eqCode(handling, "Fraccion") && !rt::eqCode(handling, "Superiores") &&
      W.PrdDec_d > RT.FRACCION)
    W.VERNOV_n = 0;
  trace(" GLO:w_Vlr_Liq Regreso " + numberText(GLO.W_VLR_LIQ));
}

void RtgenActivation::VERREGRESOCOMPLETO() {
  // With code "QX" and several spells, the first spell is not paid when the full instalment
  // applies.
  if (rt::eqCode(RT.PM5.raw(), "QX") && RLOC.W_VAC == 9 && RGLO.REGQVAC == 1 &&
      W.CUOTACOMPLETA_d == 1) {
    W.VERNOV_n = 0;
    return;
  }
  // The share replaces the value here instead of being added; without a divisor the received value
  // stays.
  if (VALOR_NETO()) GLO.W_VLR_LIQ = GLO.W_VLR_PRO;
}

void RtgenActivation::T_TOTALCJ() {
  GLO.W_VLR_PRO = 0;
  if (!leavesInPeriod()) return;
  W.FchIni_d = GLO.F_SAL_R;
  // The days from the leave to the period end; on a commercial payroll those of the 30-day
  // month the basic salary leaves unpaid (a leave on 16 February takes 15, not 13).
  GLO.W_HRS = payableDays(GLO.F_SAL_R, GLO.F_FINAL, commercialCalendar()) * TNM.HRS_DIA;
  VALOR_NETO();
  GLO.W_VLR_LIQ = GLO.W_VLR_LIQ - GLO.W_VLR_PRO;
  // The deduction can bring the value down to 0 but not below it.
  if (GLO.W_VLR_LIQ <= 0) GLO.W_VLR_LIQ = 0;
  trace(" GLO:w_Vlr_Liq Caja  - GLO:w_Vlr_Pro " + numberText(GLO.W_VLR_LIQ) + " " +
        numberText(GLO.W_VLR_PRO));
}

void RtgenActivation::FRACCIONCJ() {
  GLO.W_VLR_PRO = 0;
  if (!leavesInPeriod()) return;
  readFraction();
  if (!periodDaysKnown("FRACCIONCJ")) return;
  W.FchIni_d = GLO.F_SAL_R;
  // The leave day counts as a day away, hence the plus 1: a leave on the 9th of a period ending on
  // the 15th gives 7 / 15 = 0.467.
  W.P_d = rt::decDiv(GLO.F_FINAL - W.FchIni_d + 1, TNM.DIAS_P);
  W.PrdEnt_d = rt::truncWhole(W.P_d);
  W.PrdDec_d = W.P_d - W.PrdEnt_d;
  trace(" Rt:MnjFraccion PrdDec$  PrdEnt$ " + RT.MNJFRACCION.raw() + " " +
        numberText(W.PrdDec_d) + " " + numberText(W.PrdEnt_d));
  const std::string handling = rt::trim(RT.MNJFRACCION.raw());
  if (rt::eqCode(handling, "Fraccion") || rt::eqCode(handling, "Superiores")) {
    // paid whole
  } else if (rt::eqCode(handling, "Enteras")) {
    // Whole periods only: the days that make whole periods exactly are not paid.
    if (!(W.PrdDec_d > 0)) W.VERNOV_n = 0;
  } else if (W.PrdDec_d > RT.FRACCION) {
    W.VERNOV_n = 0;
  }
  trace(" GLO:w_Vlr_Liq Caja  GLO:w_Vlr_Pro " + numberText(GLO.W_VLR_LIQ) + " " +
        numberText(GLO.W_VLR_PRO));
}

void RtgenActivation::RESTARPAGANT() {
  RT.AGRPAGANT = var("Rt:AgrPagAnt");
  // With no group set there is nothing to deduct and the value stays whole.
  if (RT.AGRPAGANT.blank()) return;
  GLO.W_VLR_PRO = veks::O_BASEMLQF(rt::trim(RT.AGRPAGANT.raw()), EMP.EMPLEADO, EMP.TIPO_NOM,
                                   EMP.CLASE_NOM, GLO.F_INICIAL, GLO.F_FINAL, 0,
                                   restriction::RT.DEBUG, GLO.TBW);
  GLO.W_VLR_LIQ = GLO.W_VLR_LIQ - GLO.W_VLR_PRO;
  trace(" Rt:AgrPagAnt " + RT.AGRPAGANT.raw() + " GLO:w_Vlr_Liq " + numberText(GLO.W_VLR_LIQ) +
        " GLO:w_Vlr_Pro " + numberText(GLO.W_VLR_PRO) + " Tbw:N_Prestamo " +
        GLO.TBW.N_Prestamo.trim());
}

}  // namespace tobra::restriction::rtgen_detail
