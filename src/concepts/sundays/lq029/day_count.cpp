// LQ029: the days of the concept's day type in the period, what the employee lost of them, and
// their valuation.
//
// Three paths count the days: the holiday path ("Pm2Ps2" "F": holidays less absence and
// incapacity on holidays), the accumulated-hours path ("Pm2Ps4" "T": the days in proportion to
// the hours of a grouping against the hours the period expects) and the ordinary path (the days
// of the type less absence and incapacity on them and one Sunday lost to an unjustified absence).
// The days left are paid as hours of a working day at the hourly salary of the concept's
// groupings; hours reported for the concept greater than the hours lost are paid net instead.
// With no day left a zero-value row of one day's hours can be posted under another concept.
#include <string>

#include "concepts/sundays/lq029/lq029_module.h"
#include "concepts/sundays/rest_days.h"
#include "platform/data/tables/emp.h"
#include "platform/data/trace.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/absences.h"
#include "platform/veks/bases.h"
#include "platform/veks/calendar.h"
#include "platform/veks/days.h"
#include "platform/veks/factor.h"

namespace tobra::concepts::lq029_detail {

namespace {

using rt::eqCode;
using rt::numberText;

}  // namespace

void Lq029Module::DOMIC() {
  // 7.
  CALC_HORAS();
  TBC.PM2PS2 = vars.asRead("Pm2Ps2");
  TBC.PM2PS4 = vars.asRead("Pm2Ps4");

  // The holiday path.
  if (eqCode(TBC.PM2PS2.raw(), "F")) {
    holidays_d = veks::O_DIA_FD("F");
    VER_VAC();
    debug([&] { return " LQ029 DOMIC FESTIVOS " + numberText(holidays_d); });
    if (holidays_d <= 0) return;
    RESTARFST();
    if (holidays_d <= 0) return;
    CALC_HR();
    return;
  }

  // The other day types.
  dayType = TBC.PM2PS2.raw();
  DIAS_D_d = veks::O_DIA_FD(dayType);
  VER_VAC();
  debug([&] {
    return " LQ029 DOMIC TIPO " + dayType.trim() + " DIAS_D$ " + numberText(DIAS_D_d) +
           " TBC:Pm2Ps4 " + TBC.PM2PS4.trim();
  });
  if (DIAS_D_d <= 0) return;
  if (eqCode(TBC.PM2PS4.raw(), "T")) {
    copy_d = DIAS_D_d;
    RESTARAUS();
    GLO.W_HRS_LIQ -= (DIAS_D_d - copy_d) * HRSDIA;
    DIAS_D_d -= wDiaInc_d;
  } else {
    RESTARDOM();
  }
  debug([&] {
    return " LQ029 DIAS_D$ " + numberText(DIAS_D_d) + " wDiaAus$ " + numberText(wDiaAus_d) +
           " wDiaInc$ " + numberText(wDiaInc_d);
  });
  if (DIAS_D_d > 0) {
    CALC_HR();
    return;
  }
  postUnderCampo1();
}

void Lq029Module::postUnderCampo1() {
  // No day left: one day's hours at value 0 under another concept, when the concept names one
  // and no incapacity took the days. The value left at 0 posts nothing more for the concept.
  TBC.CAMPO_1 = vars.asRead("Campo_1");
  if (TBC.CAMPO_1.blank() || wDiaInc_d > 0) return;
  if (!eqCode(TBC.PM2PS4.raw(), "S") && !eqCode(TBC.PM2PS4.raw(), "T")) return;
  GLO.W_VLR_LIQ = 0;
  GLO.W_HRS_LIQ = HRSDIA;
  const std::string own = GLO.TAB_C.Concepto.raw();
  GLO.TAB_C.Concepto = TBC.CAMPO_1.raw();
  MVTLIQ();
  GLO.TAB_C.Concepto = own;
  debug([&] {
    return " LQ029 SIN DIAS: " + numberText(HRSDIA) + " HORAS EN VALOR 0 AL CONCEPTO " +
           TBC.CAMPO_1.trim();
  });
}

void Lq029Module::CALC_HORAS() {
  // 8. The hours of one working day and the base hours of the salary.
  FACT_d = veks::O_FACTOR(EMP.JORNADA);
  HRSDIA = rt::finiteOrZero(TNM.HRS_DIA * FACT_d);
  W_BASE_H_d = 0;
  TBC.AGRUP_CPT_BA = vars.asRead("Agrup_Cpt_BA", VariableKind::Grouping);
  if (!TBC.AGRUP_CPT_BA.blank())
    W_BASE_H_d = veks::O_BASELQ(TBC.AGRUP_CPT_BA, EMP.EMPLEADO, 1, GLO.WSUMAJU);
  if (W_BASE_H_d > 0) {
    // The minimum only says whether the base hours are worth a trace row.
    TBC.HRSMIN = vars.number("HrsMin");
    if (TBC.HRSMIN > 0 && W_BASE_H_d < TBC.HRSMIN)
      debug([&] {
        return " LQ029 W_BASE_H$ " + numberText(W_BASE_H_d) + " MENOR QUE TBC:HrsMin " +
               numberText(TBC.HRSMIN);
      });
  }
  debug([&] {
    return " LQ029 HRSDIA " + numberText(HRSDIA) + " W_BASE_H$ " + numberText(W_BASE_H_d);
  });
}

void Lq029Module::SALARIO() {
  // 9. The value of one grouping over the hours of the other; the current hourly salary as a
  // floor under "Pm2Ps1" "B".
  w_Sal_Hr_d = 0;
  TBC.AGRUP_CPT_AC = vars.asRead("Agrup_Cpt_AC", VariableKind::Grouping);
  w_Vlr_d = veks::O_BASELQ(TBC.AGRUP_CPT_AC, EMP.EMPLEADO, 0, GLO.WSUMAJU);
  if (W_BASE_H_d > 0) w_Sal_Hr_d = rt::finiteOrZero(w_Vlr_d / W_BASE_H_d);
  TBC.PM2PS1 = vars.asRead("Pm2Ps1");
  if (eqCode(TBC.PM2PS1.raw(), "B") && GLO.W_SALH_ACT >= w_Sal_Hr_d) w_Sal_Hr_d = GLO.W_SALH_ACT;
  debug([&] {
    return " LQ029 SALARIO w_Vlr$ " + numberText(w_Vlr_d) + " W_BASE_H$ " +
           numberText(W_BASE_H_d) + " w_Sal_Hr$ " + numberText(w_Sal_Hr_d);
  });
}

void Lq029Module::RESTARDOM() {
  // 10. Absence hours on days of type "D" as days, incapacity days of that type, and one Sunday
  // lost to an unjustified absence on an ordinary day.
  lossesOn("D", DIAS_D_d);
  if (sundayLost(GLO.F_INICIAL, LOC.F_FINT)) {
    DIAS_D_d -= 1;
    wDiaAus_d += 1;
  }
}

void Lq029Module::RESTARFST() {
  // 11. The same on the holidays, with day code "F"; no Sunday is lost here.
  lossesOn("F", holidays_d);
  debug([&] {
    return " LQ029 RESTARFST FESTIVOS " + numberText(holidays_d) + " wDiaAus$ " +
           numberText(wDiaAus_d) + " wDiaInc$ " + numberText(wDiaInc_d);
  });
}

void Lq029Module::lossesOn(const char* dayCode, double& count) {
  const double absenceHours =
      veks::O_RSTAUS(EMP.EMPLEADO, GLO.F_INICIAL, LOC.F_FINT, dayCode, " ", " ");
  wDiaAus_d = absenceHoursAsDays(absenceHours, HRSDIA, "LQ029", conceptCode());
  count -= wDiaAus_d;
  wDiaInc_d = veks::O_RSTINC(EMP.EMPLEADO, GLO.F_INICIAL, LOC.F_FINT, dayCode);
  count -= wDiaInc_d;
}

void Lq029Module::RESTARAUS() {
  // 12. The days in proportion to the accumulated hours against the hours the period expects.
  TBC.AGRUP_CPT_AH = vars.asRead("Agrup_Cpt_AH", VariableKind::Grouping);
  if (TBC.AGRUP_CPT_AH.blank()) {
    data::trace("Falta agrupacion Base Acumulada Horas");
    return;
  }
  accumulatedHours_d = veks::O_BASELQ(TBC.AGRUP_CPT_AH, EMP.EMPLEADO, 1, GLO.WSUMAJU);
  wDiaInc_d = veks::O_RSTINC(EMP.EMPLEADO, GLO.F_INICIAL, LOC.F_FINT, dayType);
  if (accumulatedHours_d <= 0 || wDiaInc_d <= 0) return;
  const double typed = veks::O_DIA_FD(TBC.PM2PS2);
  expectedHours_d = (TNM.DIAS_P - copy_d - typed) * HRSDIA;
  if (!(expectedHours_d > 0)) {
    // Nothing to set the accumulated hours against: no day is taken from them.
    data::trace(" LQ029 HORAS ESPERADAS DEL PERIODO EN 0: NO SE RESTAN DIAS POR HORAS ACUMULADAS "
           "Concepto " + conceptCode() + " EMPLEADO " + employee());
    return;
  }
  copy_d = (expectedHours_d - accumulatedHours_d) / expectedHours_d * copy_d;
  copy_d += wDiaInc_d;
  if (GLO.W_HRS > 0) GLO.W_HRS = 0;
  debug([&] {
    return " LQ029 RESTARAUS Acumuladas " + numberText(accumulatedHours_d) + " Esperadas " +
           numberText(expectedHours_d) + " Copia " + numberText(copy_d) + " wDiaInc$ " +
           numberText(wDiaInc_d);
  });
}

void Lq029Module::VER_VAC() {
  // 13. The days of the type between the period end and a vacation leave after it.
  if (!eqCode(TBC.DIASVAC.raw(), "S") || GLO.W_VAC != 2) return;
  unpaidFrom = LOC.F_FINT + 1;
  unpaidTo = GLO.F_SAL_R - 1;
  unpaidDays_n = 0;
  SUMARNOPAG();
  if (eqCode(TBC.PM2PS2.raw(), "F")) {
    holidays_d += unpaidDays_n;
  } else {
    DIAS_D_d += unpaidDays_n;
  }
  debug([&] {
    return " LQ029 VER_VAC " + rt::dayText(unpaidFrom) + " " + rt::dayText(unpaidTo) +
           " DIAS " + std::to_string(unpaidDays_n);
  });
}

void Lq029Module::SUMARNOPAG() {
  unpaidDays_n = daysOfTypeBetween(unpaidFrom, unpaidTo, TBC.PM2PS2.raw());
}

void Lq029Module::CALC_HR() {
  // 14. Vacation days and day 31 reduce only reported hours; the counted days are paid when no
  // reported hours are left over.
  wDiaVac_d = vacationDaysOfType(LOC.F_FINT, dayType.raw());
  SALARIO();
  RESTA31();
  const double lostHours = (wDiaVac_d + wDiaInc_d + wDiaAus_d + day31_d) * TNM.HRS_DIA * FACT_d;
  H_d = GLO.W_HRS + GLO.W_HRS_P - lostHours;
  if (H_d > 0) {
    GLO.W_VLR_LIQ += H_d * w_Sal_Hr_d;
    GLO.W_HRS_LIQ -= lostHours;
  } else {
    const double days = eqCode(TBC.PM2PS2.raw(), "F") ? holidays_d : DIAS_D_d;
    GLO.W_VLR_LIQ += days * HRSDIA * w_Sal_Hr_d;
    GLO.W_HRS_LIQ += days * HRSDIA;
  }
  debug([&] {
    return " LQ029 CALC_HR wDiaVac$ " + numberText(wDiaVac_d) + " Dia31 " + numberText(day31_d) +
           " Horas perdidas " + numberText(lostHours) + " H$ " + numberText(H_d) +
           " GLO:W_VLR_LIQ " + numberText(GLO.W_VLR_LIQ) + " GLO:W_HRS_LIQ " +
           numberText(GLO.W_HRS_LIQ);
  });
}

void Lq029Module::RESTA31() {
  // 15. Day 31 of a 31-day month, when it is of the type.
  day31_d = 0;
  TBC.RESTA31 = vars.asRead("Resta31", VariableKind::Grouping);
  if (!eqCode(TBC.RESTA31.raw(), "S") || veks::O_LASTDAY(GLO.F_FINAL) != 31) return;
  const Day day31 = rt::date(rt::monthOf(GLO.F_FINAL), 31, rt::yearOf(GLO.F_FINAL));
  if (!TBC.PM2PS2.blank() && eqCode(veks::O_TOMTIP(day31), TBC.PM2PS2.raw())) day31_d = 1;
}

}  // namespace tobra::concepts::lq029_detail
