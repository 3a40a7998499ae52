// LQ030: the counted hours made proportional to what the employee really worked, by the rule
// code of "Proporcional": the hours of a concept grouping liquidated in the same run set against
// the hours of a full period, of a week or of another grouping; or (code "L") the value taken
// from the monthly salary scaled by a rate table.
//
// Every division is guarded: a divisor that is not above 0 leaves the hours and value as they
// were, with a trace row (a proportion of nothing is not a reason to pay nothing, nor to post a
// value that is not a number).
#include <string>

#include "concepts/sundays/lq030/lq030_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/rates.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/days.h"
#include "platform/veks/rates.h"
#include "platform/veks/settings.h"
#include "platform/veks/workdays.h"

namespace tobra::concepts::lq030_detail {

namespace {

using rt::numberText;

}  // namespace

void Lq030Module::PROPORCIONAL() {
  // 1.
  if (TBC.PROPORCIONAL.blank()) return;
  Horasperiodo_d = TNM.HRS_DIA * TNM.DIAS_P;
  const std::string code = rt::upper(rt::trim(TBC.PROPORCIONAL.raw()));
  double& H = GLO.W_HRS_LIQ;
  double& V = GLO.W_VLR_LIQ;
  const double hoursBefore = H;
  const double valueBefore = V;

  // The hours of AgrupProp liquidated in the run; false when the grouping is blank.
  auto baseHours = [&] {
    W_BASEH_d = 0;
    TBC.AGRUPPROP = vars.asRead("AgrupProp", VariableKind::Grouping);
    if (TBC.AGRUPPROP.blank()) return false;
    W_BASEH_d = veks::O_BASELQ(TBC.AGRUPPROP, EMP.EMPLEADO, 1, GLO.WSUMAJU);
    return true;
  };
  // H := H x (numerator / divisor), valued at the hourly salary; nothing when the divisor is
  // not above 0.
  auto scale = [&](double numerator, double divisor, const char* what) {
    if (!(divisor > 0)) {
      data::trace(" LQ030 PROPORCIONAL " + code + " " + what + " " + numberText(divisor) +
                  " NO SE PROPORCIONA Concepto " + conceptCode() + " EMPLEADO " + employee());
      return false;
    }
    H = H * (numerator / divisor);
    V = H * w_Sal_Hr_d;
    return true;
  };

  // 2.
  if (code == "S") {
    scale(W_BASE_H_d, Horasperiodo_d, "Horasperiodo$");
  } else if (code == "A" || code == "AH") {
    W_BASEH_d = 0;
    TBC.AGRUPPROP = vars.asRead("AgrupProp", VariableKind::Grouping);
    if (TBC.AGRUPPROP.blank()) return;
    TIPOHRSPROP_();
    W_BASEH_d = veks::O_BASELQ(TBC.AGRUPPROP, EMP.EMPLEADO, 1, GLO.WSUMAJU);
    scale(W_BASEH_d, Horasperiodo_d, "Horasperiodo$");
  } else if (code == "BL") {
    if (!baseHours()) return;
    if (W_BASEH_d <= 0) {
      H = 0;
      V = 0;
    } else {
      Horasperiodo_d = Horasperiodo_d - H;
      scale(W_BASEH_d, Horasperiodo_d, "Horasperiodo$");
    }
  } else if (code == "BD") {
    if (!baseHours()) return;
    if (W_BASEH_d < 0) W_BASEH_d = 0;
    V = (H + W_BASEH_d) * w_Sal_Hr_d;
  } else if (code == "HS") {
    TBC.HRSDOMSEM = vars.number("HrsDomSem", VariableKind::Grouping);
    TBC.HRSHABSEM = vars.number("HrsHabSem", VariableKind::Grouping);
    if (TBC.HRSDOMSEM <= 0 || TBC.HRSHABSEM <= 0) return;
    if (!baseHours()) return;
    if (LOC.DOMPER <= 0) {
      H = W_BASEH_d * TBC.HRSDOMSEM / TBC.HRSHABSEM;
      V = H * w_Sal_Hr_d;
    }
  } else if (code == "HL") {
    const double whole = rt::truncWhole(H);
    if (!baseHours()) return;
    if (LOC.FI_NOR <= 0) LOC.FI_NOR = GLO.F_INICIAL;
    if (LOC.FF_NOR <= 0) LOC.FF_NOR = GLO.F_FINAL;
    NORMALES();
    LOC.ORDPRD = wTtlDia_d * TNM.HRS_DIA;
    const double before = H;
    if (scale(W_BASEH_d, LOC.ORDPRD, "LOC:ORDPRD")) {
      if (H > before) H = before;
      V = H * w_Sal_Hr_d;
      if (H > whole) H = whole;  // the value stays the one of the hours before this cap
    }
  } else if (code == "DP") {
    if (!baseHours()) return;
    LOC.FI_NOR = GLO.F_INICIAL;
    LOC.FF_NOR = GLO.F_FINAL;
    DIAS_TOTALES();
    // The period's worked hours of the day classes of DiasLabP.
    scale(W_BASEH_d, hoursWorked_d, "HorasLaboradas$");
  } else if (code == "DPA") {
    if (!baseHours()) return;
    TBC.AGRUPLAB = vars.asRead("AgrupLab", VariableKind::Grouping);
    if (TBC.AGRUPLAB.blank()) return;
    LOC.ORDPRD = veks::O_BASELQ(TBC.AGRUPLAB, EMP.EMPLEADO, 1, GLO.WSUMAJU);
    if (LOC.ORDPRD <= 0) return;
    scale(W_BASEH_d, LOC.ORDPRD, "LOC:ORDPRD");
  } else if (code == "L") {
    PROPOR_BRIMOTE();
  }
  debug([&] {
    return " LQ030 PROPORCIONAL " + code + " Horasperiodo$ " + numberText(Horasperiodo_d) +
           " W_BASE_H$ " + numberText(W_BASE_H_d) + " W_BASEH$ " + numberText(W_BASEH_d) +
           " ANTES " + numberText(hoursBefore) + " " + numberText(valueBefore) + " DESPUES " +
           numberText(H) + " " + numberText(V);
  });
}

void Lq030Module::TIPOHRSPROP_() {
  TBC.TIPHRS = vars.asRead("TipHrs");
  if (rt::eqCode(TBC.TIPHRS.raw(), "M")) Horasperiodo_d = TNM.HORS_POR_MES;
}

void Lq030Module::NORMALES() {
  for (Day d = LOC.FI_NOR; d <= LOC.FF_NOR; ++d)
    if (rt::eqTrim(veks::O_TOMTIP(d), VSY.CLASE_DIA.raw())) wTtlDia_d += 1;
}

void Lq030Module::DIAS_TOTALES() {
  wTtlDia_d = 0;
  TBC.DIASLABP = orWhenBlank(vars.asRead("DiasLabP"), "NDV");
  LOC.DIASLAB = rt::trim(TBC.DIASLABP.raw());
  const double hours =
      veks::O_DIASLBNET(GLO.F_INICIAL, GLO.F_FINAL, LOC.DIASLAB, TBC.DEBUG) * LOC.HRSDIA;
  hoursWorked_d = rt::roundTo(hours, 0.01);
}

void Lq030Module::PROPOR_BRIMOTE() {
  // 1.
  TBC.TABLAPORC = vars.asRead("TablaPorc");
  TBC.AJUSTMIN = vars.asRead("AjustMin");
  if (TBC.TABLAPORC.blank()) return;
  // 2-3. The monthly salary and the rate table's percentage for it.
  SalMes_d = GLO.W_SALH_ACT * TNM.HORS_POR_MES * GLO.HSLFCT;
  w_TImp_n = veks::O_TABIMP(TBC.TABLAPORC, SalMes_d);
  wBaseT_d = w_TImp_n > 0 ? TIM.VAR_IMP_01 / 100 : 0;
  // 4. The proportional monthly salary, at least the minimum when the concept says so.
  SalMesProp_d = SalMes_d * wBaseT_d;
  AJUSTMIN();
  // 5. The value of the hours at the proportional hourly salary.
  const double monthHours = TNM.HORS_POR_MES * GLO.HSLFCT;
  if (!(monthHours > 0)) {
    data::trace(" LQ030 PROPOR_BRIMOTE HORAS DEL MES " + numberText(monthHours) +
                " NO SE PROPORCIONA Concepto " + conceptCode() + " EMPLEADO " + employee());
    return;
  }
  xw_SalH_Act_d = SalMesProp_d / monthHours;
  GLO.W_VLR_LIQ = GLO.W_HRS_LIQ * xw_SalH_Act_d;
}

void Lq030Module::AJUSTMIN() {
  if (rt::trim(TBC.AJUSTMIN.raw()) != "S") return;
  SalMin_d = rt::toNumber(veks::LEERESSO_P(GLO.ANO, "SALARIOS", 1, 0));
  if (SalMin_d > 0 && SalMin_d > SalMesProp_d) SalMesProp_d = SalMin_d;
}

}  // namespace tobra::concepts::lq030_detail
