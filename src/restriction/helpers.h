// Day and value arithmetic shared by the fixed restriction procedures. None takes arguments or
// returns a value: they work on the value registers (GLO:W_VLR_LIQ, GLO:W_VLR_PRO, GLO:W_VLR,
// GLO:W_HRS), the spell dates GLO:F_SAL_R / GLO:F_REG_R, the period end GLO:F_FINAL and the
// payroll type buffer TNM (TNM:HRS_DIA hours a day, TNM:DIAS_P days a period).
//
// Period hours P = TNM:HRS_DIA x TNM:DIAS_P. A payroll type without hours or days (P <= 0)
// gives hours no value: the share is 0, never a division by zero.
#pragma once

#include "platform/runtime/dates.h"

namespace tobra::restriction {

// Whether the payroll counts its months on the commercial calendar (NOM:CALENDARIO "C"): 30
// days a month, as the basic salary of the same run pays them.
bool commercialCalendar();

// The days from `from` to `to`, both counted, as the payroll pays them: calendar days, or under
// the commercial calendar the days of the 30-day month (veks::commercialStayDays), where a span
// that starts on a 31st starts on the 1st of the next month (the 31st is not a day of the
// commercial month: a return on the 31st leaves no day of the month to pay). `to` before
// `from`: 0.
double payableDays(rt::Day from, rt::Day to, bool commercial);

// The share of the concept value for GLO:W_HRS hours: when GLO:W_HRS > 0,
// GLO:W_VLR := GLO:W_HRS x GLO:W_VLR_LIQ / P and GLO:W_VLR_PRO := GLO:W_VLR rounded to whole
// units (half away from zero). Otherwise nothing changes.
void VLR_NETO();

// The value of a vacation spell's hours for an employee who leaves on vacation in the period:
// GLO:W_HRS := (GLO:F_REG_R - GLO:F_SAL_R) x TNM:HRS_DIA (the return day not counted).
// - spell longer than a period (GLO:W_HRS > P): VLR_NETO; leave after the period end:
//   GLO:W_VLR_LIQ += GLO:W_VLR_PRO, else GLO:W_VLR_LIQ := GLO:W_VLR_PRO;
// - otherwise, return after the period end: VLR_NETO and GLO:W_VLR_LIQ += GLO:W_VLR_PRO;
//   else nothing changes.
// The caller sets GLO:W_VLR_PRO first: it is added even when VLR_NETO leaves it unchanged.
void PROPORC();

// The value of the days after the period end up to the day before the return:
// GLO:W_VLR_PRO := 0; GLO:W_HRS := (GLO:F_REG_R - (GLO:F_FINAL + 1)) x TNM:HRS_DIA; VLR_NETO;
// when GLO:W_HRS > P or GLO:F_REG_R > GLO:F_FINAL: GLO:W_VLR_LIQ += GLO:W_VLR_PRO.
void TOTAL();

}  // namespace tobra::restriction
