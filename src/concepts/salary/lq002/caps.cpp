// LQ002, caps of hours and salaries: after a group of novelties is valued and before it is
// posted, the cap the concept variable "MNJTOPE" names: a ceiling in minimum salaries above which
// the group is not paid ("V"), a proportional salary from a rate table floored at the legal
// minimum ("L"), or a cap of hours ("S") checked against a grouping since hiring or split with
// its excess posted under another concept.
#include <algorithm>
#include <string>

#include "concepts/common/legal_minimum.h"
#include "concepts/common/salary_cap.h"
#include "concepts/common/proportional_days.h"
#include "concepts/salary/lq002/lq002_module.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/rates.h"
#include "platform/veks/bases.h"
#include "platform/veks/rates.h"

namespace tobra::concepts::lq002_detail {

using rt::numberText;

void Lq002Module::TOPE_() {
  const std::string code = rt::upper(rt::trim(TBC.MNJTOPE.raw()));
  if (code == "V") {
    CONTROLESALMINIMOS();
  } else if (code == "L") {
    PROPOR_BRIMOTE();
  } else if (code == "S" && GLO.W_VLR_LIQ > 0) {
    if (rt::upper(rt::trim(TBC.TPTOPE.raw())) == "H") {
      TOPEHRSNPAG();
    } else {
      TBC.TOPE = number("TOPE");
      TBC.CPTOTP = var("CPTOTP");
      if (TBC.TOPE > 0) SIGUETOPEHORAS();
    }
  }
}

void Lq002Module::TOPE_SALARIOS() {
  const SalaryCap cap = concepts::TOPE_SALARIOS(ConceptVariables(conceptCode_));
  TBC.SALARIOSTOPE = cap.kind;
  salaryCeiling_ = cap.cap;
  if (TBC.SALARIOSTOPE.blank()) return;
  TBC.NSALTOPE = cap.times;
  debug("Tope Minimo por SalariosTope  " + numberText(salaryCeiling_) + " " +
        numberText(TBC.NSALTOPE));
}

void Lq002Module::CONTROLESALMINIMOS() {
  TOPE_SALARIOS();
  // Above the ceiling the group is not paid at all (the value is not cut to the ceiling).
  if (salaryCeiling_ > 0 && GLO.W_VLR_LIQ > salaryCeiling_) {
    GLO.W_VLR_LIQ = 0;
    GLO.W_HRS_LIQ = 0;
  }
}

void Lq002Module::TOPEHRSNPAG() {
  // 1.
  TBC.AGRUPTOPEHRS = var("AgrupTopeHrs");
  if (TBC.AGRUPTOPEHRS.blank()) return;
  // 2-3. The grouping's hours since hiring: earlier liquidations to the month's end and this run.
  const std::string group = rt::trim(TBC.AGRUPTOPEHRS.raw());
  const Day Del = EMP.F_ANTIGUEDAD;
  const Day Al = GLO.F_F;
  const double W_HrsTopeAcu_d =
      veks::O_SALPRO(group, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM, Del, Al, 1);
  const double W_HrsTopeLQ_d = veks::O_BASELQ(group, EMP.EMPLEADO, 1, GLO.WSUMAJU);
  const double W_HrsTopeYa_d = GLO.W_HRS_LIQ;
  const double W_HrsTopeT_d = W_HrsTopeAcu_d + W_HrsTopeLQ_d;
  debug(" topehrsnpag Inicia Tope Horas para TBC:Concepto " + conceptCode_ + " Del " +
        rt::dayText(Del) + " Al " + rt::dayText(Al) + " W_HrsTopeAcu$ " +
        numberText(W_HrsTopeAcu_d) + " W_HrsTopeLQ$ " + numberText(W_HrsTopeLQ_d) +
        " W_HrsTopeYa$ " + numberText(W_HrsTopeYa_d) + " W_HrsTopeT$ " +
        numberText(W_HrsTopeT_d) + " W_HrsTopeTp$ " + numberText(W_HrsTopeT_d - W_HrsTopeYa_d));
  // 4. More hours to pay than the grouping holds: the group is not paid.
  if (GLO.W_HRS_LIQ > W_HrsTopeT_d) {
    GLO.W_HRS_LIQ = 0;
    GLO.W_VLR_LIQ = 0;
  }
}

void Lq002Module::SIGUETOPEHORAS() {
  // 1.
  if (rt::trim(TBC.CPTOTP.raw()).empty()) return;
  // 2.
  LOC.HRS_REST = 0;
  LOC.HRS_CPTO = 0;
  // 3.
  const std::string kind = rt::upper(rt::trim(TBC.TPTOPE.raw()));
  if (kind == "G") {
    // A cap over the employee's concepts: the hours of every such concept so far.
    MOD.TOPEHRS += GLO.W_HRS_LIQ;
    debug(" TBC:Concepto " + conceptCode_ + " GLO:TOPEHRS " + numberText(MOD.TOPEHRS) +
          " GLO:w_Hrs_Liq " + numberText(GLO.W_HRS_LIQ) + " TBC:TPTOPE " + TBC.TPTOPE.str() +
          " GLO:w_Vlr_Liq " + numberText(GLO.W_VLR_LIQ));
    if (TBC.TOPE >= MOD.TOPEHRS) return;
    LOC.HRS_REST = std::min(MOD.TOPEHRS - TBC.TOPE, GLO.W_HRS_LIQ);
    LOC.HRS_CPTO = std::max(GLO.W_HRS_LIQ - LOC.HRS_REST, 0.0);
  } else if (kind == "I" || kind.empty()) {
    if (TBC.TOPE >= GLO.W_HRS_LIQ) return;
    LOC.HRS_REST = GLO.W_HRS_LIQ - TBC.TOPE;
    LOC.HRS_CPTO = TBC.TOPE;
  }
  // 4. The group's value per hour; a group without hours has none, and posts nothing.
  LOC.VLRHR = GLO.W_HRS_LIQ != 0 ? rt::safeDiv(GLO.W_VLR_LIQ, GLO.W_HRS_LIQ) : 0.0;
  if (GLO.W_HRS_LIQ == 0) LOC.HRS_CPTO = LOC.HRS_REST = 0;
  const double base = LOC.VLRHR * TNM.HORS_POR_MES * Fact_d;
  // 5. The hours within the cap under the concept.
  GLO.W_HRS_LIQ = LOC.HRS_CPTO;
  GLO.W_VLR_LIQ = LOC.HRS_CPTO * LOC.VLRHR;
  GLO.MLQBASE = base;
  if (GLO.W_VLR_LIQ > 0) MVTLIQ();
  // 6. The hours above it under "CPTOTP".
  GLO.W_HRS_LIQ = LOC.HRS_REST;
  GLO.W_VLR_LIQ = LOC.HRS_REST * LOC.VLRHR;
  const std::string kept = GLO.TAB_C.Concepto.raw();
  GLO.TAB_C.Concepto = rt::left(TBC.CPTOTP.raw(), 4);
  GLO.MLQBASE = base;
  if (GLO.W_VLR_LIQ > 0) MVTLIQ();
  GLO.TAB_C.Concepto = kept;
  // 7. Both parts are posted: the caller posts nothing more for the group.
  GLO.W_VLR_LIQ = 0;
}

void Lq002Module::PROPOR_BRIMOTE() {
  // 1.
  TBC.TABLAPORC = var("TablaPorc");
  if (WFCTPAG_d <= 0) WFCTPAG_d = 1;
  if (LOC.FACTOR <= 0) LOC.FACTOR = 1;
  // 2.
  if (TBC.TABLAPORC.blank()) return;
  // 3-4. The share of the monthly salary the rate table gives for it.
  const double SalMes_d = salHAct() * TNM.HORS_POR_MES * GLO.HSLFCT;
  double wBaseT_d = SalMes_d;
  wBaseT_d = rateTableShare(TBC.TABLAPORC.raw(), wBaseT_d);
  // 5.
  SalMesProp_d = SalMes_d * wBaseT_d;
  AJUSTMIN();
  // 6-7. The proportional hourly salary; a month without hours (or a zero salary factor) gives
  // no hourly salary, and then nothing is priced rather than an infinite value.
  const double hoursOfMonth = TNM.HORS_POR_MES * GLO.HSLFCT;
  const double xw_SalH_Act_d = hoursOfMonth > 0 ? rt::safeDiv(SalMesProp_d, hoursOfMonth) : 0.0;
  GLO.W_VLR_LIQ = GLO.W_HRS_LIQ * xw_SalH_Act_d * WFCTPAG_d * LOC.FACTOR;
  debug(" wBaseT$ " + numberText(wBaseT_d) +
        " SalMes$ " + numberText(SalMes_d) + " TIM:Var_Imp_01 " + numberText(TIM.VAR_IMP_01) +
        " SalMesProp$ " + numberText(SalMesProp_d) + " xw_SalH_Act$ " +
        numberText(xw_SalH_Act_d));
}

void Lq002Module::AJUSTMIN() {
  if (!(rt::trim(TBC.AJUSTMIN.raw()) == "S")) return;
  double SalMin_d = 0;
  if (raiseToLegalMinimum(SalMesProp_d, SalMin_d))
    debug(" AJUSTE AL SalMesProp$ " + numberText(SalMesProp_d) + " CON SalMin$ " +
          numberText(SalMin_d));
}

}  // namespace tobra::concepts::lq002_detail
