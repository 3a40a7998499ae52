#include "restriction/helpers.h"

#include "platform/data/globals.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/calendar.h"

namespace tobra::restriction {

namespace {

// Hours of a whole period of the payroll type.
double periodHours() { return TNM.HRS_DIA * TNM.DIAS_P; }

// Days between two day numbers, in double so that no pair of dates can overflow.
double daysBetween(rt::Day from, rt::Day to) {
  return static_cast<double>(to) - static_cast<double>(from);
}

}  // namespace

bool commercialCalendar() { return rt::eqCode(NOM.CALENDARIO.raw(), "C"); }

double payableDays(rt::Day from, rt::Day to, bool commercial) {
  if (from <= 0 || to < from) return 0;
  if (!commercial) return daysBetween(from, to) + 1;
  if (rt::dayOf(from) == 31) ++from;
  if (to < from) return 0;
  return veks::commercialStayDays(from, to);
}

void VLR_NETO() {
  if (!(GLO.W_HRS > 0)) return;
  const double P = periodHours();
  // A period without hours gives the hours no value; a share that is not a finite number (a
  // value register already out of range) is never handed on as money either.
  double share = P > 0 ? rt::safeDiv(GLO.W_HRS * GLO.W_VLR_LIQ, P) : 0;
  if (!rt::isFiniteNumber(share)) share = 0;
  GLO.W_VLR = share;
  GLO.W_VLR_PRO = rt::roundTo(share, 1);
}

void PROPORC() {
  GLO.W_HRS = daysBetween(GLO.F_SAL_R, GLO.F_REG_R) * TNM.HRS_DIA;
  const double P = periodHours();
  if (GLO.W_HRS > P) {
    VLR_NETO();
    if (GLO.F_SAL_R > GLO.F_FINAL)
      GLO.W_VLR_LIQ = GLO.W_VLR_LIQ + GLO.W_VLR_PRO;
    else
      GLO.W_VLR_LIQ = GLO.W_VLR_PRO;
  } else if (GLO.F_REG_R > GLO.F_FINAL) {
    VLR_NETO();
    GLO.W_VLR_LIQ = GLO.W_VLR_LIQ + GLO.W_VLR_PRO;
  }
}

void TOTAL() {
  GLO.W_VLR_PRO = 0;
  // The days from the day after the period end up to the day before the return.
  GLO.W_HRS = (daysBetween(GLO.F_FINAL, GLO.F_REG_R) - 1) * TNM.HRS_DIA;
  VLR_NETO();
  if (GLO.W_HRS > periodHours() || GLO.F_REG_R > GLO.F_FINAL)
    GLO.W_VLR_LIQ = GLO.W_VLR_LIQ + GLO.W_VLR_PRO;
}

}  // namespace tobra::restriction
