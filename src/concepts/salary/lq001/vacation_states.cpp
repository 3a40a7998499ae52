// LQ001, vacation states of the base hours: the hours the period pays to an employee with one
// vacation spell in it. On vacation over the period (state 1) the pending days before the leave
// when the payroll class pays them; a late leave (7) the period less the vacation days; the
// library's states 4 (the days before the leave) and 5 (the days from the return). Also the
// February rules these states use under the commercial calendar (30 minus February's last day).
//
// Leaving (2) and returning (3) are in vacation_leave_return.cpp; with several spells each state
// counts its days on the date vector (date_vector.cpp).
#include <string>

#include "concepts/salary/lq001/lq001_module.h"
#include "platform/data/globals.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/calendar.h"
#include "platform/veks/vacation.h"
#include "restriction/restriction_values.h"

namespace tobra::concepts::lq001_detail {

using rt::dayText;
using rt::eqCode;
using rt::numberText;

void Lq001Module::VEGLO_W_VAC() {
  leaveAfter_n = 0;
  switch (GLO.W_VAC) {
    case 1:
      ENVACACIONES();
      // The hours an earlier returning spell counted are given back.
      if (LOC.HRSREST > 0 && !(LOC.HRSREST > GLO.W_HRS)) {
        GLO.W_HRS -= LOC.HRSREST;
        LOC.HRSREST = 0;
      }
      // Pending February hours of an employee on vacation.
      if (rt::trim(TBC.VACPAR.raw()) == "S" &&
          (GLO.BAS_PEN_V == "S" || eqCode(MOD.CPAGPERVAC.raw(), "S"))) {
        REVFEBRERO_PORVAC();
        GLO.W_HRS += SUMHORAS_d;
      }
      break;
    case 4:
      SALE4();
      break;
    case 5:
      PAGARCOLASALIDA();
      break;
    case 7:
      VACAATRASADAS();
      break;
    case 2:
      SALIDA();
      break;
    case 3:
      REGRESO();
      break;
    default:  // no other state pays hours
      break;
  }
  debug([&] {
    return std::string(" VEGLO_W_VAC GLO:W_VAC " + std::to_string(GLO.W_VAC) + " GLO:F_SAL_R " +
                       dayText(GLO.F_SAL_R) + " GLO:F_REG_R " + dayText(GLO.F_REG_R) +
                       " GLO:w_hrs " + numberText(GLO.W_HRS));
  });
}

void Lq001Module::ENVACACIONES() {
  if (GLO.BAS_PEN_V != "S") return;
  if (!(GLO.F_SAL_R > GLO.F_INICIAL) || GLO.F_SAL_R > GLO.F_FINAL) return;
  if (walking()) {
    countOnVector(GLO.F_INICIAL, GLO.F_SAL_R);
    return;
  }
  addHoursBeforeLeave();
}

void Lq001Module::VACAATRASADAS() {
  DIAS_T_P_d = TNM.DIAS_P;
  VAR_SYS();
  TBC.PAGSIEMPRE = var("PagSiempre");
  if (!eqCode(TBC.PAGACOMPLETO.raw(), "S") && MOD.TIPOPERIODO == "V") return;
  if (!eqCode(TBC.PAGSIEMPRE.raw(), "S") && walking()) {
    countOnVector(GLO.F_INICIAL, GLO.F_FINAL);
    VEFC_INI_d = GLO.F_SAL_R;
    VEFC_FIN_d = GLO.F_REG_R;
    CONTAR_VFECDISFRUTADOS();
    GLO.W_HRS -= DDisfrutados_d;
    if (GLO.W_HRS <= 0) GLO.W_HRS = 0;
  } else if (!eqCode(TBC.PAGSIEMPRE.raw(), "S")) {
    DDisfrutados_d =
        commercial() ? commercialCount(GLO.F_SAL_R, GLO.F_REG_R, false) : GLO.F_REG_R - GLO.F_SAL_R;
    GLO.W_HRS += (DIAS_T_P_d - DDisfrutados_d) * HRSDIA_d;
    if (GLO.W_HRS <= 0) GLO.W_HRS = 0;
  } else if (walking()) {
    countOnVector(GLO.F_INICIAL, GLO.F_FINAL);
  } else {
    GLO.W_HRS += HRSDIA_d * DIAS_T_P_d;
  }
}

void Lq001Module::SALE4() {
  if (!(GLO.F_SAL_R > GLO.F_INICIAL)) return;
  Day last = GLO.F_SAL_R - 1;
  if (VSY.S_SYS_12 == "E" && GLO.F_FINAL < last) last = GLO.F_FINAL;
  if (walking()) {
    countOnVector(GLO.F_INICIAL, last);
  } else if (commercial()) {
    DIAS_T_P_d = commercialCount(GLO.F_INICIAL, last, true);
    GLO.W_HRS += DIAS_T_P_d * HRSDIA_d;
    REVFEBRERO_PORVAC();
    GLO.W_HRS += SUMHORAS_d;
  } else {
    GLO.W_HRS += (last - GLO.F_INICIAL + 1) * HRSDIA_d;
  }
}

// The spell being paid: the one being walked, or the employee's only spell.
const VAC_Record* Lq001Module::currentSpell() const {
  const veks::GLOQVAC_Queue* spells = veks::spellsQueue();
  if (spells == nullptr || spells->records() == 0) return nullptr;
  std::size_t index = 0;
  if (walking() && GLOQVAC_n >= 1) index = static_cast<std::size_t>(GLOQVAC_n - 1);
  if (index >= spells->records()) return nullptr;
  return &spells->entries()[index].RECORD;
}

void Lq001Module::PAGARCOLASALIDA() {
  if (eqCode(TBC.PAGACOMPLETO.raw(), "S")) return;
  // A spell wholly inside the period whose vacation an earlier period paid: the days before its
  // leave went with that payment only when it was in advance (that period's next period reached
  // the leave). Paid two periods or more ahead, the days before the leave are still owed and
  // are paid here with the days after the return, as a spell that leaves in the period is paid.
  const VAC_Record* spell = currentSpell();
  const bool owedBefore = spell != nullptr && veks::paidWithoutTheDaysBefore(*spell);
  if (walking()) {
    double owedHours = 0;  // the days before the leave paid here, apart from the return's
    if (rt::trim(MOD.TIPOPERIODO.raw()) != "V") {
      if (owedBefore) {
        const double before = GLO.W_HRS;
        countOnVector(GLO.F_INICIAL, GLO.F_SAL_R);
        owedHours = GLO.W_HRS - before;
      } else {
        // The days of the period before this spell's leave were paid with it by the earlier
        // period: they are taken off the vector unpaid, so that a later spell that pays the
        // days before its own leave does not pay them a second time.
        for (veks::VECTORFECHA_Slot& e : restriction::VECTORFECHA.FECHAS)
          if (e.FECHA >= GLO.F_INICIAL && e.FECHA < GLO.F_SAL_R && e.VACACIONES != "V" &&
              e.NORMAL == "N")
            e.FECHA = 0;
      }
      Day from = GLO.F_REG_R;
      if (GLO.F_REG_R < LOC.F_REG_R_O) from = LOC.F_REG_R_O;
      countOnVector(from, GLO.F_FINAL);
    } else {
      countOnVector(GLO.F_SAL_R, F_REG_R_O - 1);
    }
    // The days owed before the leave do not stop a later leaving spell: they are no return.
    if (GLO.W_HRS - owedHours > 0) LOC.W_VACX = 5;
  } else if (commercial()) {
    double before = 0;
    if (owedBefore && GLO.F_SAL_R > GLO.F_INICIAL)
      before = commercialCount(GLO.F_INICIAL, GLO.F_SAL_R, false);
    DIAS_T_P_d = before + daysUpTo30(GLO.F_REG_R, GLO.F_FINAL);
    GLO.W_HRS += DIAS_T_P_d * HRSDIA_d;
    MANEJOFEB();
    GLO.W_HRS += DIASFEB_n * HRSDIA_d;
  } else {
    if (owedBefore && GLO.F_SAL_R > GLO.F_INICIAL)
      GLO.W_HRS += (GLO.F_SAL_R - GLO.F_INICIAL) * HRSDIA_d;
    GLO.W_HRS += (GLO.F_FINAL - GLO.F_REG_R + 1) * HRSDIA_d;
  }
}

void Lq001Module::MANEJOFEB() {
  DIASFEB_n = 0;
  if (LOC.W_VAC == 9 && GLOQVAC_n > 1) return;
  if (rt::monthOf(GLO.F_INICIAL) != 2) return;
  TBC.MANEJOFEB = var("manejofeb");
  if (eqCode(TBC.MANEJOFEB.raw(), "N") || !commercial()) return;
  std::int32_t lastDay = 0;
  const Day february = februaryEnd(GLO.F_INICIAL, &lastDay);
  if (february == GLO.F_FINAL) DIASFEB_n = 30 - lastDay;
  debug([&] {
    return std::string(" MANEJOFEB DayF$ " + std::to_string(lastDay) + " FechaFeb$ " +
                       dayText(february) + " DIASFEB# " + std::to_string(DIASFEB_n));
  });
}

void Lq001Module::REVFEBRERO_PORVAC() {
  SUMHORAS_d = 0;
  DIASFEB_n = 0;
  if (rt::monthOf(GLO.F_INICIAL) != 2) return;
  TBC.REVFEBRERO = var("REVfebrero");
  if (eqCode(TBC.REVFEBRERO.raw(), "N") || !commercial()) return;
  std::int32_t lastDay = 0;
  const Day february = februaryEnd(GLO.F_INICIAL, &lastDay);
  if (GLO.F_SAL_R > february || GLO.F_REG_R < february) return;
  if (february < GLO.F_INICIAL || february > GLO.F_FINAL) return;
  SUMHORAS_d = (30 - lastDay) * TNM.HRS_DIA;
  debug([&] {
    return std::string(" REVFEBRERO_PORVAC FechaFeb$ " + dayText(february) + " SUMHORAS$ " +
                       numberText(SUMHORAS_d));
  });
}

}  // namespace tobra::concepts::lq001_detail
