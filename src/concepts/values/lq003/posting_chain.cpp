// LQ003, the proportional posting chain: the controlled value made proportional to the days the
// employee belonged to the period (or priced by the rate-table rule), the base of a final
// settlement for an employee being settled, the movement itself, and the side posting of the
// group's hours valued at the hourly salary.
#include <string>

#include "concepts/common/legal_minimum.h"
#include "concepts/common/proportional_days.h"
#include "concepts/values/lq003/lq003_module.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/walk_tables.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/calendar.h"
#include "platform/veks/salary.h"
#include "platform/veks/sql_literal.h"

namespace tobra::concepts::lq003_detail {

using rt::eqCode;
using rt::numberText;
using veks::FNSQLFMT;

void Lq003Module::O_MVTLIQ_() {
  if (prorate_) PROPORCIONAL();
  BUSCAR_BASE();
  writeMovement();
}

void Lq003Module::PROPORCIONAL() {
  // 1-2.
  if (EMP.ESTADO == "R") return;
  const std::string P = rt::code(TBC.PROPORCIONAL.raw());
  if (P == "L") {
    PROPOR_BRIMOTE();
    return;
  }
  if (P != "S" && !(eqCode(TBC.PROPDTRV.raw(), "S") && MOD.INDDTRV != 0)) return;

  // 3-4. The count starts at the hiring date unless the absences of the period already take the
  // days before it off.
  TBC.VERAUSPRD = var("VerAusPrd");
  quitarIngreso_n = 1;
  if (eqCode(TBC.PM1PS1.raw(), "R") && P == "S" && eqCode(TBC.VERAUSPRD.raw(), "C"))
    quitarIngreso_n = 0;
  LOC.F_INI = GLO.F_INICIAL;
  if (quitarIngreso_n == 1 && LOC.F_INI < EMP.F_ANTIGUEDAD) LOC.F_INI = EMP.F_ANTIGUEDAD;

  // 5-6. The days of the stay as the basic salary counts them: on the commercial calendar
  // ("TipCld" "C") the 30-day month, the 31st no day of it, and a stay to February's last day
  // completed to the 30th unless "PagaDiasFeb" says "N" (completesFebruary: blank follows the
  // calendar; a hire on 10 February has 21 days, with "N" 19); on calendar days the days
  // themselves, never completed. A stay over the whole period is the whole period (a full July
  // on calendar days is not 31/30 of the value, a 16-28 February fortnight not 13/15 of it, a
  // full February not 28/30 of it with "N" either, as the hours-based concepts count it), and no
  // stay counts more than the period.
  double counted = GLO.F_FINAL - LOC.F_INI + 1;
  if (commercialCalendar())
    counted = completesFebruary() ? veks::commercialStayDays(LOC.F_INI, GLO.F_FINAL)
                                  : commercialDaysOfStay(LOC.F_INI, GLO.F_FINAL);

  // 7-8. A payroll type without days a period divides by one day; its record stays as it is.
  const double daysOfPeriod = TNM.DIAS_P > 0 ? TNM.DIAS_P : 1.0;
  LOC.DIASLAB =
      static_cast<std::int32_t>(periodShareDays(LOC.F_INI, GLO.F_FINAL, counted, daysOfPeriod));
  // An allowance by days already counts the employee's days of the period (from his hiring,
  // February as the calendar and "PagaDiasFeb" read it, less the days it does not pay): its
  // share of the value is not proportioned a second time. The rest of the value is, as it
  // always was: an amount carried in by an entry of operation "2", the value of an entry the
  // allowance passed over (no value of its own), an associated or earlier value the controls
  // added. So are the hours, which the allowance does not touch.
  const double allowanceOwn = GLO.W_VLR_LIQ * allowanceShare_;
  LOC.VALORPROP = allowanceOwn + (GLO.W_VLR_LIQ - allowanceOwn) / daysOfPeriod * LOC.DIASLAB;
  LOC.HORASPROP = GLO.W_HRS_LIQ / daysOfPeriod * LOC.DIASLAB;

  // 9-10.
  TBC.CTRFCAMBIO = var("CtrFCambio");
  if (P == "S") CONTROLF_CAMBIO();
  GLO.W_VLR_LIQ = LOC.VALORPROP;
  GLO.W_HRS_LIQ = LOC.HORASPROP;
  debug([&] {
    return " LQ003 PROPORCIONAL LOC:F_INI " + rt::dayText(LOC.F_INI) + " LOC:DIASLAB " +
           std::to_string(LOC.DIASLAB) + " GLO:W_VLR_LIQ " + numberText(GLO.W_VLR_LIQ) +
           " GLO:W_HRS_LIQ " + numberText(GLO.W_HRS_LIQ);
  });

  // 11-12. The movement carries the employee's organisation and, proportioned, his cost centre.
  takeEmployeeOrganisation(P == "S");
}

void Lq003Module::CONTROLF_CAMBIO() {
  if (!(TBC.CTRFCAMBIO == "S")) return;
  veks::O_CHGSAL(GLO.F_INICIAL - 1, GLO.F_FINAL);
  const SalaryChangeSplit split =
      splitAtSalaryChange(GLO.W_F_CAMBIO, LOC.F_INI, LOC.DIASLAB, TNM.HRS_DIA, GLO.W_SALH_ANT,
                          GLO.W_SALH_ACT);
  if (!split.applies) return;
  debug([&] {
    return " en ControlF_cambio w_DA$ " + numberText(split.daysBefore) + " w_DD$ " +
           numberText(split.daysFrom) + " w_valor_antes$ " + numberText(split.valueBefore) +
           " w_valor_despues$ " + numberText(split.valueFrom);
  });
  LOC.VALORPROP = split.value();
  LOC.HORASPROP = split.hours();
}

void Lq003Module::PROPOR_BRIMOTE() {
  // 1.
  TBC.AJUSTMIN = var("AjustMin");
  TBC.TABLAPORC = var("TablaPorc");
  if (TBC.TABLAPORC.blank()) return;
  // 2-4. The monthly salary and the share of it the rate table gives.
  const double hoursOfMonth = TNM.HORS_POR_MES * GLO.HSLFCT;
  const double SalMes_d = GLO.W_SALH_ACT * hoursOfMonth;
  const double wBaseT_d = rateTableShare(TBC.TABLAPORC.raw(), SalMes_d);
  SalMesProp_d = SalMes_d * wBaseT_d;
  AJUSTMIN();
  // 5. The proportional hourly salary on the group's hours; a month without hours leaves the
  // value as it was.
  if (!guard_.canDivide(hoursOfMonth, "TNM:HORS_POR_MES x GLO:HSLFCT")) return;
  const double xw_SalH_Act_d = SalMesProp_d / hoursOfMonth;
  GLO.W_VLR_LIQ = GLO.W_HRS_LIQ * xw_SalH_Act_d;
  debug([&] {
    return " LQ003 PROPOR_BRIMOTE SalMes$ " + numberText(SalMes_d) + " wBaseT$ " +
           numberText(wBaseT_d) + " SalMesProp$ " + numberText(SalMesProp_d) +
           " xw_SalH_Act$ " + numberText(xw_SalH_Act_d);
  });
}

void Lq003Module::AJUSTMIN() {
  if (!(rt::trim(TBC.AJUSTMIN.raw()) == "S")) return;
  double SalMin_d = 0;
  if (raiseToLegalMinimum(SalMesProp_d, SalMin_d))
    debug([&] {
      return " AJUSTE AL SalMesProp$ " + numberText(SalMesProp_d) + " CON SalMin$ " +
             numberText(SalMin_d);
    });
}

void Lq003Module::BUSCAR_BASE() {
  if (eqCode(TBC.BUSQBASE.raw(), "S") && MOD.INDRET == 1) BUSCAR_LQD();
}

void Lq003Module::BUSCAR_LQD() {
  GLO.MLQBASE = 0;
  GLO.MLQPRO_BASE = 0;
  const std::string statement = " SELECT * FROM LQD  WHERE  LQD.EMPLEADO = " +
                                FNSQLFMT(EMP.EMPLEADO.raw()) + " AND " +
                                " LQD.CONCEPTO = " + FNSQLFMT(GLO.TAB_C.Concepto.raw()) +
                                " AND " + " LQD.CNS_LQE  = " +
                                FNSQLFMT(static_cast<long long>(MOD.CNSLQE));
  debug([&] { return " LQ003 BUSCAR_LQD " + statement; });
  static thread_local LQD_Table reader;
  int rc = reader.sql(statement);
  if (rc != 0) {
    guard_.statementRefused("LQD", statement);
    return;
  }
  while ((rc = reader.next()) == 0) {
    if (reader.F_RETIRO == EMP.F_RETIRO) {
      GLO.MLQBASE = reader.BASE;
      GLO.MLQPRO_BASE = reader.POR_BASE;
      break;
    }
  }
}

void Lq003Module::VALORICEBAS() {
  // 1-3.
  if (GLO.W_HRS_LIQ <= 0) return;
  TBC.VALORICEBAS = var("ValoriceBAS");
  const std::string valorice = rt::code(TBC.VALORICEBAS.raw());
  if (valorice.empty() || valorice == "N") return;
  TBC.CPTBAS = var("CptBAS");
  if (TBC.CPTBAS.blank()) return;
  // 4-6. The hours were proportioned for the group's own posting: the side posting takes them as
  // they are, without the days proportion a second time.
  LOC.CONCEPTO = GLO.TAB_C.Concepto.raw();
  GLO.W_VLR_LIQ = GLO.W_HRS_LIQ * GLO.W_SALH_ACT;
  GLO.TAB_C.Concepto = TBC.CPTBAS.raw();
  if (GLO.W_VLR_LIQ > 0) {
    prorate_ = false;
    O_MVTLIQ_();
    prorate_ = true;
  }
  GLO.TAB_C.Concepto = LOC.CONCEPTO.raw();
}

}  // namespace tobra::concepts::lq003_detail
