// The periods paid in advance when the employee leaves on vacation in the period and comes back
// after it: REG_SEC counts the whole payroll periods from the day after the period to the
// return, CAMBIARFCH first rounds that span to whole calendar periods (the payroll class's or
// vacation type's "basic pending in vacation" flag), and BUSCARCPR finds the calendar period of
// a date.
#include <string>
#include <vector>

#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/settings.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/runtime/ui.h"
#include "platform/veks/read_failures.h"
#include "platform/veks/sql_literal.h"
#include "platform/veks/settings.h"
#include "platform/veks/veks.h"
#include "restriction/fixed/fixed_procedure.h"
#include "restriction/calendar.h"
#include "restriction/helpers.h"
#include "restriction/restriction_values.h"

namespace tobra::restriction::fixed_detail {

namespace {

using rt::numberText;

std::string dmy(double d) { return rt::dayText(static_cast<rt::Day>(d)); }

}  // namespace

void PeriodSearch::BUSCARCPR() {
  if (failed) return;  // the calendar could not be read: one report is enough
  searched = true;
  FILTRADO = payrollCalendarStatement(EMP.TIPO_NOM.raw(), EMP.CLASE_NOM.raw());
  const std::vector<CPR_Record>* periods = calendarRows(rt::rtrim(FILTRADO.raw()));
  if (periods == nullptr) {
    // Without the calendar the periods paid in advance are not known: the call pays nothing.
    failed = true;
    const std::string error = data::errorText() + " " + data::fileError();
    veks::traceReadFailure(" " + procedure_ + " ERROR LEYENDO CPR " + error + " " +
                           rt::rtrim(FILTRADO.raw()) + " EMPLEADO " + EMP.EMPLEADO.trim() +
                           " CONCEPTO " + GLO.TAB_C.Concepto.trim());
    // Under the web front nobody can answer a box: the trace row stands for it.
    if (!webMode()) rt::stop(error);
    return;
  }
  for (const CPR_Record& p : *periods) {
    lastFinRead_d = p.F_FIN;
    ANO = p.ANO;
    MES = p.MES;
    PERIODO = p.PERIODO;
    if (p.F_FIN >= FchBsq_d) {
      FchIniCPR_d = p.F_INI;
      FchFnlCPR_d = p.F_FIN;
      return;
    }
  }
  // No period ends on or after the date: the values of the previous search stay.
}

void FixedProcedure::REG_SEC() {
  const bool own = rule_.leave == LeaveStep::OwnPeriods;
  FchIni_d = static_cast<double>(GLO.F_FINAL) + 1;
  FchFnl_d = GLO.F_REG_R;
  P_d = 0;
  if (own && debug())
    data::trace(" Reg_Sec FchIni$ " + dmy(FchIni_d) + " FchFnl$ " + dmy(FchFnl_d) +
                " GLO:F_Final " + dmy(GLO.F_FINAL) + " GLO:F_Reg_R " + dmy(GLO.F_REG_R) +
                " GLO:Bas_Pen_V " + GLO.BAS_PEN_V.raw() + " GLO:F_Sal_R " + dmy(GLO.F_SAL_R));
  // Whole calendar periods; RTPSN's copy only for a leave after the period.
  if (GLO.BAS_PEN_V == "S" && (!own || GLO.F_SAL_R > GLO.F_FINAL)) CAMBIARFCH();
  if (own && debug())
    data::trace(" FchIni$ " + dmy(FchIni_d) + " GLO:F_Inicial " + dmy(GLO.F_INICIAL) +
                " FchFnl$ " + dmy(FchFnl_d) + " GLO:F_Final " + dmy(GLO.F_FINAL) +
                " GLO:w_Vlr_Pro " + numberText(GLO.W_VLR_PRO) + " GLO:w_Vlr_Liq " +
                numberText(GLO.W_VLR_LIQ));
  if (search_.failed) return;
  if (FchIni_d == GLO.F_INICIAL || FchFnl_d == GLO.F_FINAL) return;
  if (!periodKnown("REG_SEC")) return;
  P_d = rt::roundTo(rt::decDiv(FchFnl_d - FchIni_d, TNM.DIAS_P), 1);  // whole periods
  GLO.W_HRS = P_d * TNM.DIAS_P * TNM.HRS_DIA;
  VLR_NETO();
  GLO.W_VLR_LIQ = GLO.W_VLR_LIQ + GLO.W_VLR_PRO;
}

void FixedProcedure::CAMBIARFCH() {
  // The leave: in the first half of its period the span starts with that period, else with the
  // next one; when the leave falls in the run's period, the span starts after it.
  FchIni_d = GLO.F_SAL_R;
  search_.FchBsq_d = FchIni_d;
  BUSCARCPR();
  if (search_.FchIniCPR_d != GLO.F_INICIAL) {
    DiaPrd_d = search_.FchFnlCPR_d - search_.FchIniCPR_d + 1;
    P_d = rt::roundTo(rt::decDiv(FchIni_d - search_.FchIniCPR_d, DiaPrd_d), 1);
    FchIni_d = P_d <= 0.5 ? search_.FchIniCPR_d : search_.FchFnlCPR_d + 1;
  } else {
    FchIni_d = search_.FchFnlCPR_d + 1;
  }
  // The return: in the second half of its period the span takes that period whole, else it
  // ends the day before it.
  search_.FchBsq_d = FchFnl_d;
  BUSCARCPR();
  if (search_.FchIniCPR_d != GLO.F_FINAL) {
    DiaPrd_d = search_.FchFnlCPR_d - search_.FchIniCPR_d + 1;
    P_d = rt::roundTo(rt::decDiv(FchFnl_d - search_.FchIniCPR_d, DiaPrd_d), 1);
    FchFnl_d = P_d >= 0.5 ? search_.FchFnlCPR_d : search_.FchIniCPR_d - 1;
  }
}

}  // namespace tobra::restriction::fixed_detail
