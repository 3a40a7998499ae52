// The steps the two rest-day procedures share: the period end, the lost Sunday, the days before
// a late vacation leave and the vacation days over the spells.
#include "concepts/sundays/rest_days.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/data/globals.h"
#include "platform/data/module_values.h"
#include "platform/data/trace.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/absences.h"
#include "platform/veks/days.h"
#include "platform/veks/novelties.h"
#include "platform/veks/vacation.h"

namespace tobra::concepts {

// Both dates are saved before either is changed, because the destructor writes back these copies.
// LQ29N keeps the object local to run(), so every step it calls sees the narrowed dates.
RestDayPeriod::RestDayPeriod()
    : foundStart_(GLO.F_INICIAL), found_(GLO.F_FINAL), lastDay_(GLO.F_FINAL) {
  if (MOD.FFINTEM > 0 && rt::monthOf(MOD.FFINTEM) == 2) {
    // The earlier of the run's February end and the end as found (a retirement's).
    lastDay_ = found_ > 0 ? std::min(MOD.FFINTEM, found_) : MOD.FFINTEM;
    GLO.F_FINAL = lastDay_;
  }
  if (EMP.F_INGRESO > GLO.F_INICIAL) GLO.F_INICIAL = EMP.F_INGRESO;  // hired in the period
}

RestDayPeriod::~RestDayPeriod() {
  GLO.F_INICIAL = foundStart_;
  GLO.F_FINAL = found_;
}

ReportedValues takeReportedValues(std::string_view conceptCode) {
  ReportedValues r;
  r.count = veks::O_NOVREP(conceptCode);
  // Carried-in amounts replace the result and reported ones are then added, so this order matters:
  // 100 carried in and 50 reported give 150. Hours carried in without a positive value stay out of
  // the result but still count in r.hours, which VERREPORTADO can value.
  if (GLO.W_VLR_P > 0) {
    GLO.W_VLR_LIQ = GLO.W_VLR_P;
    GLO.W_HRS_LIQ = GLO.W_HRS_P;
  }
  if (r.count > 0) {
    GLO.W_HRS_LIQ += GLO.W_HRS;
    GLO.W_VLR_LIQ += GLO.W_VLR;
  }
  r.value = GLO.W_VLR + GLO.W_VLR_P;
  r.hours = GLO.W_HRS + GLO.W_HRS_P;
  return r;
}

bool awayForThePeriod(const std::function<bool()>& marksAway) {
  if (GLO.W_VAC != 9) return marksAway();
  // marksAway reads GLO.W_VAC, and vacationDaysOfType later tests it for 9, so the state is put
  // back after the walk. One unmarked spell is enough to return false.
  const std::uint8_t state = GLO.W_VAC;  // LOC:W_VAC
  std::int32_t unmarked = 0;
  veks::forEachSpell([&](std::size_t, const veks::GLOQVAC_Entry&) {
    if (!marksAway()) ++unmarked;
  });
  GLO.W_VAC = state;
  return unmarked == 0;
}

bool sundayLost(rt::Day from, rt::Day to) {
  return rt::eqCode(veks::O_SINDOM(EMP.EMPLEADO, from, to, VSY.CLASE_DIA, "N", " "), "S");
}

double absenceHoursAsDays(double hours, double hoursOfDay, std::string_view procedure,
                          std::string_view conceptCode) {
  // Fractions are kept: 12 hours over an 8-hour day give 1.5 days.
  if (hoursOfDay > 0) return rt::finiteOrZero(hours / hoursOfDay);
  if (hours > 0)
    data::trace(" " + std::string(procedure) + " HORAS DEL DIA EN 0: NO SE RESTAN " +
                rt::numberText(hours) + " HORAS DE AUSENCIA Concepto " + std::string(conceptCode) +
                " EMPLEADO " + rt::trim(EMP.EMPLEADO.raw()));
  return 0;
}

std::int32_t daysOfTypeBetween(rt::Day from, rt::Day to, std::string_view dayType) {
  if (rt::isBlank(dayType)) return 0;
  std::int32_t count = 0;
  // Both ends count, and a start after the end gives 0.
  for (std::int64_t d = from; d <= to; ++d)
    if (rt::eqCode(veks::O_TOMTIP(static_cast<rt::Day>(d)), dayType)) ++count;
  return count;
}

double vacationDaysOfType(rt::Day lastDay, std::string_view dayType) {
  const std::string type(dayType);
  if (GLO.W_VAC != 9) return veks::O_RSTVAC(EMP.EMPLEADO, GLO.F_INICIAL, lastDay, type);
  double days = 0;
  veks::forEachSpell([&](std::size_t, const veks::GLOQVAC_Entry&) {
    // The arguments are the same for each spell, so results differ only through state the walk
    // sets.
    days += veks::O_RSTVAC(EMP.EMPLEADO, GLO.F_INICIAL, lastDay, type);
  });
  return days;
}

}  // namespace tobra::concepts
