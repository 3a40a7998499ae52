// LQ001, posting chain: how the basic salary of one stretch of the period becomes movements.
// The value is first cut by the benefit factor (integral salary), then split into the
// minimum-salary part and the excess (posted under their own concepts), then prorated by the
// days of the stretch or by a rate table; what is still to be posted whole is written through
// the movement writer with the period end put back into GLO:F_FINAL. The basic salary posts
// without the restriction layer.
#include <string>

#include "concepts/common/legal_minimum.h"
#include "concepts/common/posting_step.h"
#include "concepts/common/proportional_days.h"
#include "concepts/salary/lq001/lq001_module.h"
#include "platform/data/globals.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/rates.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/calendar.h"
#include "platform/veks/movements.h"
#include "platform/veks/rates.h"
#include "platform/veks/settings.h"

namespace tobra::concepts::lq001_detail {

using rt::eqCode;
using rt::numberText;

namespace {

// A switch that counts only as an exact upper-case "S" (blanks around it ignored).
bool exactYes(const std::string& value) { return rt::trim(value) == "S"; }

using rt::finiteOrZero;

}  // namespace

void Lq001Module::O_MVTLIQ_() {
  if (!mayPost()) return;
  FACTOR_PREST();
  PAGARSMIN();
  PROPORCIONAL();
  if (!postWhole_) return;  // PAGARSMIN has posted both parts itself
  restoreFinal();
  veks::O_MVTLIQ();
}

void Lq001Module::FACTOR_PREST() {
  if (!exactYes(TBC.DESCFACT_PREST.raw())) return;
  debug([&] {
    return std::string(" FACTOR_PREST DescFact_Prest " + TBC.DESCFACT_PREST.str() +
                       " GLO:w_vlr_liq " + numberText(GLO.W_VLR_LIQ) + " GLO:w_hrs_liq " +
                       numberText(GLO.W_HRS_LIQ));
  });
  // The employee's own benefit percentage when there is one, else the integral-salary one.
  Fact_Prest_d = VSY.PORC_SAL_INT;
  if (EMP.FACT_PREST > 0) Fact_Prest_d = EMP.FACT_PREST;
  GLO.W_VLR_LIQ = finiteOrZero((1 - Fact_Prest_d / 100) * GLO.W_VLR_LIQ);
  debug([&] {
    return std::string(" FIN FACTOR_PREST DescFact_Prest " + TBC.DESCFACT_PREST.str() +
                       " GLO:w_vlr_liq " + numberText(GLO.W_VLR_LIQ) + " GLO:w_hrs_liq " +
                       numberText(GLO.W_HRS_LIQ) + " 1 - (Fact_Prest$/100) " +
                       numberText(1 - Fact_Prest_d / 100));
  });
}

void Lq001Module::PAGARSMIN() {
  postWhole_ = true;
  if (!eqCode(TBC.PAGARSMIN.raw(), "S") || VSY.SAL_MIN_LEGA <= 0 || TBC.CPTORMIN.blank()) return;
  // A payroll type without hours per month has no hourly minimum: the value is posted whole.
  if (TNM.HORS_POR_MES <= 0) return;
  // The minimum for the hours of the stretch, and the value, both in whole units: the two
  // parts are then whole and add up exactly to the value (multiplied before dividing, so
  // whole hours give an exact minimum).
  LOC.MINIMO = rt::roundTo(rt::decDiv(VSY.SAL_MIN_LEGA * GLO.W_HRS_LIQ, TNM.HORS_POR_MES), 1);
  GLO.W_VLR_LIQ = rt::roundTo(GLO.W_VLR_LIQ, 1);
  debug([&] {
    return std::string(" tbc:PagarSMin " + TBC.PAGARSMIN.str() + " VSY:SAL_MIN_LEGA " +
                       numberText(VSY.SAL_MIN_LEGA) + " tbc:CptoRMin " + TBC.CPTORMIN.str() +
                       " LOC:MINIMO " + numberText(LOC.MINIMO) + " GLO:w_hrs_liq " +
                       numberText(GLO.W_HRS_LIQ) + " GLO:w_vlr_liq " + numberText(GLO.W_VLR_LIQ));
  });
  if (LOC.MINIMO >= GLO.W_VLR_LIQ) return;  // nothing above the minimum: posted whole
  postWhole_ = false;
  LOC.RETOSAL = GLO.W_VLR_LIQ - LOC.MINIMO;
  GLO.W_VLR_LIQ = LOC.MINIMO;
  restoreFinal();
  // Without hours there is no minimum part: only the excess is written (no zero movement),
  // so the value is never lost.
  if (LOC.MINIMO > 0) veks::O_MVTLIQ();
  postUnderConcept(TBC.CPTORMIN.raw(), LOC.RETOSAL);
  debug([&] {
    return std::string(" tbc:PagarSMin " + TBC.PAGARSMIN.str() + " LOC:MINIMO " +
                       numberText(LOC.MINIMO) + " LOC:RETOSAL " + numberText(LOC.RETOSAL) +
                       " GLO:w_hrs_liq " + numberText(GLO.W_HRS_LIQ) + " GLO:w_vlr_liq " +
                       numberText(GLO.W_VLR_LIQ));
  });
}

void Lq001Module::PROPORCIONAL() {
  debug([&] {
    return std::string(" PropDTRV " + TBC.PROPDTRV.str() + " GLO:INDDTRV " +
                       std::to_string(MOD.INDDTRV) + " GLO:w_vlr_liq " +
                       numberText(GLO.W_VLR_LIQ) + " GLO:w_hrs_liq " + numberText(GLO.W_HRS_LIQ));
  });
  if (eqCode(TBC.PROPDTRV.raw(), "S"))
    PROPOR_DTRV();
  else if (eqCode(TBC.PROPDTRV.raw(), "L"))
    PROPOR_BRIMOTE();
}

void Lq001Module::PROPOR_DTRV() {
  if (MOD.INDDTRV == 0) return;
  // A payroll type without days per period prorates over 1 day; the payroll-type buffer is
  // left as the run loaded it, so later concepts see the run's own value.
  const double daysOfPeriod = TNM.DIAS_P > 0 ? TNM.DIAS_P : 1.0;
  // The days of the stretch on the payroll's calendar (on the 30-day month the 31st is not a
  // day, a stretch to February's end completes the month); a stretch over the whole period is
  // the whole period, and none counts more than the period.
  const double counted = commercial() ? veks::commercialStayDays(GLO.F_INICIAL, GLO.F_FINAL)
                                      : GLO.F_FINAL - GLO.F_INICIAL + 1;
  LOC.DIASLAB = static_cast<std::int32_t>(
      periodShareDays(GLO.F_INICIAL, GLO.F_FINAL, counted, daysOfPeriod));
  LOC.VALORPROP = finiteOrZero(GLO.W_VLR_LIQ / daysOfPeriod * LOC.DIASLAB);
  LOC.HORASPROP = finiteOrZero(GLO.W_HRS_LIQ / daysOfPeriod * LOC.DIASLAB);
  GLO.W_VLR_LIQ = LOC.VALORPROP;
  GLO.W_HRS_LIQ = LOC.HORASPROP;
}

void Lq001Module::PROPOR_BRIMOTE() {
  TBC.TABLAPORC = var("TablaPorc");
  TBC.AJUSTMIN = var("AjustMin");
  if (TBC.TABLAPORC.blank()) return;
  SalMes_d = finiteOrZero(GLO.W_SALH_ACT * TNM.HORS_POR_MES * GLO.HSLFCT);
  w_TImp_n = veks::O_TABIMP(rt::trim(TBC.TABLAPORC.raw()), SalMes_d);
  wBaseT_d = w_TImp_n > 0 ? finiteOrZero(TIM.VAR_IMP_01 / 100) : 0.0;
  SalMesProp_d = SalMes_d * wBaseT_d;
  AJUSTMIN();
  // The proportional hourly salary; a month without hours (or a zero salary factor) gives no
  // hourly basis, and then nothing is priced rather than an infinite value.
  const double hoursOfMonth = TNM.HORS_POR_MES * GLO.HSLFCT;
  xw_SalH_Act_d = hoursOfMonth > 0 ? rt::safeDiv(SalMesProp_d, hoursOfMonth) : 0.0;
  GLO.W_VLR_LIQ = finiteOrZero(GLO.W_HRS_LIQ * xw_SalH_Act_d);
  debug([&] {
    return std::string(" w_TImp# " + std::to_string(w_TImp_n) + " wBaseT$ " + numberText(wBaseT_d) +
                       " SalMes$ " + numberText(SalMes_d) + " TIM:Var_Imp_01 " +
                       numberText(TIM.VAR_IMP_01) + " SalMesProp$ " + numberText(SalMesProp_d) +
                       " xw_SalH_Act$ " + numberText(xw_SalH_Act_d));
  });
}

void Lq001Module::AJUSTMIN() {
  if (!exactYes(TBC.AJUSTMIN.raw())) return;
  if (raiseToLegalMinimum(SalMesProp_d, SalMin_d)) {
    debug([&] {
      return std::string(" AJUSTE AL SalMesProp$ " + numberText(SalMesProp_d) + " CON SalMin$ " +
                         numberText(SalMin_d));
    });
  }
}

}  // namespace tobra::concepts::lq001_detail
