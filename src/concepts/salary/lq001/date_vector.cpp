// LQ001, several vacation spells in the period: the date vector of the spells (90 days, each a
// day the basic salary may pay or a vacation day) is prepared once, then every spell's state
// routine counts the days it pays on it, one day of hours per date, consuming the dates it
// counts so that a later spell does not pay them again.
#include <string>

#include "concepts/salary/lq001/lq001_module.h"
#include "platform/data/globals.h"
#include "platform/data/module_values.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/calendar.h"
#include "platform/veks/days.h"
#include "platform/veks/vacation.h"
#include "restriction/restriction_values.h"

namespace tobra::concepts::lq001_detail {

using rt::eqCode;
using rt::numberText;

void Lq001Module::LOAD_VECTOR() {
  auto& vector = restriction::VECTORFECHA.FECHAS;
  for (std::size_t i = 0; i < vector.size(); ++i) {
    vector[i] = veks::VECTORFECHA_Slot{};
    FECHASBORRADAS[i] = 0;
  }
  februaryCompleted_ = false;
  const veks::GLOQVAC_Queue* spells = veks::spellsQueue();
  if (spells == nullptr || spells->records() == 0) return;
  // Dates that belong to no vacation day of a spell and that the spell does not pay: a returning
  // spell's dates before its return, an on-vacation spell's before its return in an ordinary
  // period, a leaving spell's after the period in a period of a kind. Kept by position.
  const bool periodKind = !MOD.TIPOPERIODO.blank();
  const std::size_t count = spells->records();
  for (std::size_t s = 0; s < count; ++s) {
    const veks::GLOQVAC_Entry& spell = spells->entries()[s];
    for (std::size_t i = 0; i < spell.VECTORFECHA.size(); ++i) {
      const veks::VECTORFECHA_Slot& slot = spell.VECTORFECHA[i];
      if (slot.FECHA <= 0 || slot.FECHA < spell.RECORD.F_SAL_R || !slot.VACACIONES.blank())
        continue;
      const bool erase = (spell.W_VAC == 3 && slot.FECHA < spell.RECORD.F_REG_R) ||
                         (spell.W_VAC == 1 && !periodKind && slot.FECHA < spell.RECORD.F_REG_R) ||
                         (spell.W_VAC == 2 && periodKind && slot.FECHA > spell.RECORD.F_SAL_R &&
                          slot.FECHA > GLO.F_FINAL);
      if (erase) FECHASBORRADAS[i] = slot.FECHA;
    }
  }
  const veks::GLOQVAC_Entry& first = spells->entries()[0];
  for (std::size_t i = 0; i < vector.size(); ++i) {
    if (first.VECTORFECHA[i].FECHA != FECHASBORRADAS[i]) vector[i] = first.VECTORFECHA[i];
    if (TBC.DEBUG == 2)
      data::trace(" VECTORFECHA " + std::to_string(i + 1) + " " +
                  rt::formatDate(vector[i].FECHA, "@D6") + " NORMAL " + vector[i].NORMAL.str() +
                  " VACACIONES " + vector[i].VACACIONES.str());
  }
}

void Lq001Module::countOnVector(double from, double to) {
  VEFC_INI_d = from;
  VEFC_FIN_d = to;
  CONTAR_VFEC();
}

double Lq001Module::commercialDays(Day d) const {
  if (!commercialDates_) return 1;
  const std::int32_t day = rt::dayOf(d);
  if (day == 31) return 0;
  if (rt::monthOf(d) == 2 && day == rt::lastDayOfMonth(2, rt::yearOf(d))) return 31 - day;
  return 1;
}

void Lq001Module::CONTAR_VFEC() {
  debug([&] {
    return std::string(" CONTAR_VFEC del " + rt::formatDate(static_cast<Day>(VEFC_INI_d), "@D6") +
                       " al " + rt::formatDate(static_cast<Day>(VEFC_FIN_d), "@D6") +
                       " GLO:w_hrs " + numberText(GLO.W_HRS));
  });
  auto& vector = restriction::VECTORFECHA.FECHAS;
  for (std::size_t i = 0; i < vector.size(); ++i) {
    veks::VECTORFECHA_Slot& e = vector[i];
    const Day d = e.FECHA;
    if (d < 1) continue;
    if (e.VACACIONES == "V" || e.NORMAL != "N") continue;
    if (GLO.W_VAC == 2 && d > GLO.F_FINAL) {
      // A leaving spell does not pay the holidays and Sundays after the period end.
      const std::string type = veks::O_TOMTIP(d);
      if ((TBC.PM2PS1.raw() == "D" && rt::eqTrim(type, TBC.PM2PS1.raw())) ||
          (TBC.PM1PS1.raw() == "F" && rt::eqTrim(type, TBC.PM1PS1.raw()))) {
        e.FECHA = 0;
        continue;
      }
    }
    if (d < VEFC_INI_d || d > VEFC_FIN_d) continue;
    switch (GLO.W_VAC) {
      case 3:
        // A payroll class whose pending-basic flag is neither "S" nor "N" (blank: the pending
        // days are not paid with the vacation) pays the days back at work inside the period as
        // "N" does, as a single returning spell pays them whatever the flag: left unpaid here, a
        // return followed by a leave in the same period lost the days between the two.
        if (!(d < LOCO_F_REG_R_d) && GLO.BAS_PEN_V == "S") {
          GLO.W_HRS += HRSDIA_d;
          if (LOCO_F_REG_R_d < F_REG_RO) LOC.HRSREST += HRSDIA_d;
        } else if (GLO.BAS_PEN_V != "S" && !(d < LOCO_F_REG_R_d) && !(d > GLO.F_FINAL)) {
          if (d == GLO.F_FINAL) COMPLETOMES_n = 1;
          GLO.W_HRS += HRSDIA_d;
          if (LOCO_F_REG_R_d < F_REG_RO) LOC.HRSREST += HRSDIA_d;
          LOC.FEBVAC = d;
          MNJFEBVAC();
          if (DIASFEBVAC_n > 0) {
            LOC.HRSREST += HRSDIA_d;
            GLO.W_HRS += HRSDIA_d;
          }
        }
        break;
      case 1:
        if (GLO.BAS_PEN_V != "N")
          GLO.W_HRS += HRSDIA_d;
        else if (d < GLO.F_INICIAL)
          continue;  // left for a later spell
        break;
      default:
        if (d > GLO.F_FINAL || COMPLETOMES_n != 1) {
          const double days = commercialDays(d);
          if (days > 1) februaryCompleted_ = true;
          GLO.W_HRS += HRSDIA_d * days;
        }
        break;
    }
    e.FECHA = 0;
  }
  debug([&] {
    return std::string(" FIN CONTAR_VFEC GLO:w_hrs " + numberText(GLO.W_HRS) + " LOC:HRSREST " +
                       numberText(LOC.HRSREST));
  });
}

void Lq001Module::CONTAR_VFECDISFRUTADOS() {
  for (veks::VECTORFECHA_Slot& e : restriction::VECTORFECHA.FECHAS) {
    if (e.FECHA > 0 && e.VACACIONES == "V" && !(e.FECHA < VEFC_INI_d) && !(e.FECHA > VEFC_FIN_d)) {
      DDisfrutados_d += HRSDIA_d;
      e.FECHA = 0;
    }
  }
}

void Lq001Module::MNJFEBVAC() {
  DIASFEBVAC_n = 0;
  if (rt::monthOf(GLO.F_INICIAL) != 2) return;
  TBC.MNJFEBVAC = var("MnjFebVac");
  if (!eqCode(TBC.MNJFEBVAC.raw(), "S") || !commercial()) return;
  std::int32_t lastDay = 0;
  const Day february = februaryEnd(GLO.F_INICIAL, &lastDay);
  if (february == LOC.FEBVAC) DIASFEBVAC_n = 30 - lastDay;
}

}  // namespace tobra::concepts::lq001_detail
