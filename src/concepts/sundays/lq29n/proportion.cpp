// LQ29N: the end subtraction and the proportion of the concept's hours, once its value and hours
// are known (reported, carried in or counted).
//
// The end subtraction ("TipoResta") takes the hours (or the value) of a grouping of the run from
// the concept, or caps its hours at what the period leaves after the basic absences and the
// Sunday-and-holiday hours already posted ("VSY"); the hours the concept does not pay can be
// recorded at value 0 under another concept ("CptNoPag"). The proportion ("Proporcional") scales
// the hours by the hours of a grouping set against the hours of the period (or its ordinary
// hours) and values them again at the hourly salary. A divisor that is not above 0 leaves the
// proportion as it was, with a row that says so whatever the trace settings.
#include <string>

#include "concepts/sundays/lq29n/lq29n_module.h"
#include "platform/data/tables/emp.h"
#include "platform/data/trace.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/absences.h"
#include "platform/veks/bases.h"
#include "platform/veks/calendar.h"
#include "platform/veks/days.h"

namespace tobra::concepts::lq29n_detail {

namespace {

using rt::eqCode;
using rt::numberText;

}  // namespace

void Lq29nModule::RESTAR_() {
  // 1.
  paidValue_d = 0;
  paidHours_d = 0;
  TBC.TIPORESTA = vars.asRead("TipoResta", VariableKind::Grouping);
  const std::string rule = rt::code(TBC.TIPORESTA.raw());

  // 2. The hours to subtract: the basic absences ("VSY"), or the hours of a grouping of the run.
  if (rule == "VSY") {
    W_H_rst_d = veks::O_RESTBA(VSY.AGR_CP_B, EMP.EMPLEADO, 1);
  } else {
    TBC.AGRUP_RSTA = vars.asRead("Agrup_Rsta", VariableKind::Grouping);
    if (TBC.AGRUP_RSTA.blank()) return;
    W_H_rst_d = veks::O_BASELQ(TBC.AGRUP_RSTA, EMP.EMPLEADO, 1, GLO.WSUMAJU);
  }

  // 3.
  if (W_H_rst_d <= 0) return;
  unpaidHours_d = GLO.W_HRS_LIQ;
  const double hoursBefore = GLO.W_HRS_LIQ;
  const double valueBefore = GLO.W_VLR_LIQ;

  // 4.
  if (rule == "T") {
    // Nothing is paid: every hour is unpaid.
    GLO.W_VLR_LIQ = 0;
    GLO.W_HRS_LIQ = 0;
  } else if (rule == "P") {
    unpaidHours_d = W_H_rst_d;
    GLO.W_HRS_LIQ -= W_H_rst_d;
    if (GLO.W_HRS_LIQ <= 0) GLO.W_HRS_LIQ = 0;
    paidHours_d = GLO.W_HRS_LIQ;
    GLO.W_VLR_LIQ = rt::finiteOrZero(GLO.W_HRS_LIQ * w_Sal_Hr_d);
    paidValue_d = GLO.W_VLR_LIQ;
  } else if (rule == "VSY") {
    // The concept's hours are capped at the hours of the period less the basic absences and the
    // Sunday-and-holiday hours already posted in the run. Only the hours above the cap are
    // unpaid: the concept keeps the capped hours and their value (recording every hour as
    // unpaid would leave the concept at zero whenever an unpaid-hours concept is named).
    HorasNetas_d = TNM.HRS_DIA * TNM.DIAS_P - W_H_rst_d - GLO.HORAS_DFS;
    if (HorasNetas_d <= 0) HorasNetas_d = 0;
    unpaidHours_d = 0;
    if (GLO.W_HRS_LIQ > HorasNetas_d) {
      unpaidHours_d = GLO.W_HRS_LIQ - HorasNetas_d;
      GLO.W_HRS_LIQ = HorasNetas_d;
      GLO.W_VLR_LIQ = rt::finiteOrZero(HorasNetas_d * w_Sal_Hr_d);
    }
    paidHours_d = GLO.W_HRS_LIQ;
    paidValue_d = GLO.W_VLR_LIQ;
  } else {
    // The value rule: the grouping's value and hours come off the concept's.
    rstaValue_d = veks::O_BASELQ(TBC.AGRUP_RSTA, EMP.EMPLEADO, 0, GLO.WSUMAJU);
    GLO.W_VLR_LIQ -= rstaValue_d;
    if (GLO.W_VLR_LIQ <= 0) GLO.W_VLR_LIQ = 0;
    paidValue_d = GLO.W_VLR_LIQ;
    unpaidHours_d = W_H_rst_d;
    GLO.W_HRS_LIQ -= W_H_rst_d;
    if (GLO.W_HRS_LIQ <= 0) GLO.W_HRS_LIQ = 0;
    paidHours_d = GLO.W_HRS_LIQ;
  }
  debug([&] {
    return " LQ29N RESTAR_ TipoResta " + rule + " W_H_rst$ " + numberText(W_H_rst_d) +
           " HorasNetas$ " + numberText(HorasNetas_d) + " Antes " + numberText(hoursBefore) +
           " / " + numberText(valueBefore) + " Despues " + numberText(GLO.W_HRS_LIQ) + " / " +
           numberText(GLO.W_VLR_LIQ) + " No pagadas " + numberText(unpaidHours_d);
  });

  // 5. The unpaid hours at value 0 under another concept, restricted as any posting; then the
  // concept's own code, value and hours again.
  TBC.CPTNOPAG = vars.asRead("CptNoPag");
  if (TBC.CPTNOPAG.blank() || !(unpaidHours_d > 0)) return;
  LOC.CONCEPTO = GLO.TAB_C.Concepto.raw();
  GLO.W_VLR_LIQ = 0;
  GLO.W_HRS_LIQ = unpaidHours_d;
  GLO.TAB_C.Concepto = TBC.CPTNOPAG.raw();
  MVTLIQ();
  GLO.W_VLR_LIQ = paidValue_d;
  GLO.W_HRS_LIQ = paidHours_d;
  GLO.TAB_C.Concepto = LOC.CONCEPTO.raw();
}

void Lq29nModule::PROPORCIONAL() {
  // 1. Reported values keep their hours under "RepSinProp" "S".
  if (eqCode(TBC.REPSINPROP.raw(), "S") && W_REP_n >= 1) return;

  // 2.
  TBC.PROPORCIONAL = vars.asRead("Proporcional");
  TBC.TOMAR31 = vars.asRead("Tomar31");
  TBC.APLICAFCTPROP = vars.asRead("AplicaFctProp");
  const std::string rule = rt::code(TBC.PROPORCIONAL.raw());
  if (rule.empty()) return;

  // 3. The hours of the period, of the working day's share under "AplicaFctProp" "S".
  Horasperiodo_d = TNM.HRS_DIA * TNM.DIAS_P;
  if (eqCode(TBC.APLICAFCTPROP.raw(), "S")) Horasperiodo_d *= FACT_d;

  // 4. Day 31 of a 31-day month counts in the period hours when the period ends on the 30th or
  // the 31st.
  day31Extra_d = 0;
  if (eqCode(TBC.TOMAR31.raw(), "S")) {
    LOC.DIA31 = veks::O_LASTDAY(GLO.F_FINAL);
    day31End = GLO.F_FINAL;
    if (rt::dayOf(day31End) == 30)
      day31End = rt::date(rt::monthOf(GLO.F_FINAL), 31, rt::yearOf(GLO.F_FINAL));
    if (LOC.DIA31 == 31 && rt::dayOf(day31End) >= 31) {
      day31Extra_d = 1;
      Horasperiodo_d += TNM.HRS_DIA;
    }
  }

  // 5.
  const double hoursBefore = GLO.W_HRS_LIQ;
  if (rule == "S") {
    // The base hours of the hourly salary against the period hours.
    scaleHours(W_BASE_H_d, Horasperiodo_d, "Horasperiodo$");
  } else if (rule == "A" || rule == "AH" || rule == "BL" || rule == "ON" || rule == "HL") {
    W_BASEH_d = 0;
    TBC.AGRUPPROP = vars.asRead("AgrupProp", VariableKind::Grouping);
    if (TBC.AGRUPPROP.blank()) return;
    if (rule == "AH") TIPOHRSPROP_();
    W_BASEH_d = veks::O_BASELQ(TBC.AGRUPPROP, EMP.EMPLEADO, 1, GLO.WSUMAJU);
    if (rule == "A" || rule == "AH") {
      scaleHours(W_BASEH_d, Horasperiodo_d, "Horasperiodo$");
    } else if (rule == "BL") {
      // No hours of the grouping: nothing is paid.
      if (W_BASEH_d <= 0) {
        GLO.W_HRS_LIQ = 0;
        GLO.W_VLR_LIQ = 0;
      } else {
        Horasperiodo_d -= GLO.W_HRS_LIQ;
        scaleHours(W_BASEH_d, Horasperiodo_d, "Horasperiodo$");
      }
    } else if (rule == "ON") {
      // The ordinary hours: the period's less its Sundays and holidays before any loss.
      LOC.ORDPRD = Horasperiodo_d - (LOC.DOMPRD + LOC.FSTPRD) * TNM.HRS_DIA;
      scaleHours(W_BASEH_d, LOC.ORDPRD, "LOC:ORDPRD");
    } else {
      // The ordinary hours: the period's ordinary days (and day 31) of a working day each.
      NORMALES();
      LOC.ORDPRD = wTtlDia_d * TNM.HRS_DIA;
      scaleHours(W_BASEH_d, LOC.ORDPRD, "LOC:ORDPRD");
    }
  }
  debug([&] {
    return " LQ29N PROPORCIONAL " + rule + " W_BASE_H$ " + numberText(W_BASE_H_d) + " W_BASEH$ " +
           numberText(W_BASEH_d) + " Horasperiodo$ " + numberText(Horasperiodo_d) +
           " LOC:ORDPRD " + numberText(LOC.ORDPRD) + " Horas " + numberText(hoursBefore) +
           " -> " + numberText(GLO.W_HRS_LIQ) + " Valor " + numberText(GLO.W_VLR_LIQ);
  });
}

void Lq29nModule::scaleHours(double baseHours, double divisor, const char* divisorName) {
  if (!(divisor > 0)) {
    data::trace(std::string(" LQ29N ") + divisorName + " EN " + numberText(divisor) +
           ": NO SE APLICA LA PROPORCION Concepto " + conceptCode() + " EMPLEADO " + employee());
    return;
  }
  GLO.W_HRS_LIQ = rt::finiteOrZero(baseHours / divisor * GLO.W_HRS_LIQ);
  GLO.W_VLR_LIQ = rt::finiteOrZero(GLO.W_HRS_LIQ * w_Sal_Hr_d);
}

void Lq29nModule::TIPOHRSPROP_() {
  // The month's hours in place of the period's under "TipHrs" "M".
  TBC.TIPHRS = vars.asRead("TipHrs");
  if (eqCode(TBC.TIPHRS.raw(), "M")) Horasperiodo_d = TNM.HORS_POR_MES;
}

void Lq29nModule::NORMALES() {
  // The ordinary days of the period (of the system's ordinary type), day 31 included by the rule
  // above. Counted once per call.
  if (ordinaryDaysCounted_) return;
  ordinaryDaysCounted_ = true;
  wTtlDia_d += day31Extra_d;
  for (rt::Day d = GLO.F_INICIAL; d <= GLO.F_FINAL; ++d)
    if (rt::eqTrim(veks::O_TOMTIP(d), VSY.CLASE_DIA.raw())) wTtlDia_d += 1;
}

}  // namespace tobra::concepts::lq29n_detail
