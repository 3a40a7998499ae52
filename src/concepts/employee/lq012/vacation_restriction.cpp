// LQ012: the vacation restriction of the concept and of its association row, the month review,
// the conditioner window of the absence search and the search itself.
#include <string>

#include "concepts/common/absence_search.h"
#include "concepts/common/month_window.h"
#include "concepts/employee/lq012/lq012_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/associations.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/settings.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/absences.h"
#include "platform/veks/bases.h"
#include "platform/veks/settings.h"
#include "platform/veks/sql_literal.h"
#include "platform/veks/vacation.h"

namespace tobra::concepts::lq012_detail {

using rt::numberText;
using veks::FNSQLFMT;

// Leaves its verdict in exit_n: 1 means the value is not to be liquidated, 0 that it may be.
// CONDICIONADOR reads it right after the call.
void Lq012Module::RESTRICCIOVAC() {
  // 1.
  exit_n = 0;
  // Runs after exit_n is cleared because it can raise exit_n itself, and before the RestVac test
  // because it sets DEVOL_n. With a blank or "N" RestVac, only DEVOL_n = 1 lets the method go on.
  REVISAMES();
  const std::string restVac = TBC.code(Tbc::RESTVAC);
  if ((restVac.empty() || restVac == "N") && DEVOL_n == 0) exit_n = 1;
  if (exit_n == 1) {
    debug([&] { return " No Liquidado por Condicionador " +
                       std::to_string(static_cast<int>(TBC.number(Tbc::N_CON_PER))) +
                       " o ASE:COND_PER " + std::to_string(ASE.COND_PER); });
    return;
  }
  // The vacation test, spell by spell under several spells (one passing spell suffices).
  vacMark_n = 0;
  if (GLO.W_VAC == 9) {
    spellsPassed_n = 0;
    // VERVACACIONES raises vacMark_n but never clears it, so it is reset for each spell; otherwise
    // one failing spell would fail all those after it. If no spell is visited, the count stays 0
    // and exit_n becomes 1.
    veks::forEachSpell([&](std::size_t, const veks::GLOQVAC_Entry&) {
      vacMark_n = 0;
      VERVACACIONES();
      if (vacMark_n == 0) ++spellsPassed_n;
    });
    if (spellsPassed_n == 0) exit_n = 1;
  } else {
    VERVACACIONES();
    if (vacMark_n == 1) exit_n = 1;
  }
  if (exit_n == 1)
    debug([&] { return " No Liquidado por Condicionador " +
                       std::to_string(static_cast<int>(TBC.number(Tbc::N_CON_PER))) +
                       " o ASE:COND_PER " + std::to_string(ASE.COND_PER); });
}

// Callers must zero vacMark_n first. A code that matches no branch leaves the mark alone and so
// passes.
void Lq012Module::VERVACACIONES() {
  const std::string code = TBC.code(Tbc::RESTVAC);
  bool fails = false;
  // The return date separates the last three codes. With GLO.W_VAC 2, GLO.F_F on day 30 and
  // GLO.F_FINAL on day 15, a return on day 20 fails "IR" and "IV" but passes "IP"; a return on day
  // 10 fails all three.
  if (code.empty() || code == "N")
    fails = DEVOL_n == 0;
  else if (code == "I")
    fails = GLO.W_VAC != 2;
  else if (code == "E")
    fails = GLO.W_VAC != 1;
  else if (code == "IR")
    fails = GLO.W_VAC != 2 || GLO.F_REG_R <= GLO.F_F || MOD.TIPOPERIODO.trim() == "V";
  else if (code == "IV")
    fails = GLO.W_VAC != 2 || GLO.F_REG_R <= GLO.F_F;
  else if (code == "IP")
    fails = GLO.W_VAC != 2 || (GLO.F_REG_R <= GLO.F_F && GLO.F_REG_R <= GLO.F_FINAL);
  if (fails) vacMark_n = 1;
}

// Under "M" it leaves LOC.FINICIAL and LOC.FFINAL on the month review's window, so a caller must
// not expect its own window back. Any other code only clears DEVOL_n.
void Lq012Module::REVISAMES() {
  DEVOL_n = 0;
  if (TBC.code(Tbc::REVISAMES) != "M") return;
  // What the grouping paid from the first day of the month to the period start.
  Wvlrpagado_d += veks::O_SALPRO(rt::trim(TBC.text(Tbc::AGRUPPAGO)), EMP.EMPLEADO, EMP.TIPO_NOM,
                                 EMP.CLASE_NOM, GLO.F_I, GLO.F_INICIAL, 0);
  if (Wvlrpagado_d <= 0) exit_n = 1;
  // Days missed in the month.
  LOC.FINICIAL = GLO.F_I;
  LOC.FFINAL = GLO.F_F;
  whrsAus_d = 0;
  wDiaInc_d = 0;
  wDiaVac_d = 0;
  // BUSCARAUSVACINC writes this count only when the entry falls inside the window, so an old value
  // would otherwise enter the sum below.
  wDiaing_n = 0;
  BUSCARAUSVACINC();
  RstDia_d = whrsAus_d + wDiaInc_d + wDiaVac_d + wDiaing_n;
  if (RstDia_d <= 0)
    exit_n = 1;
  else
    DEVOL_n = 1;
  debug([&] { return " LQ012 REVISAMES Pagado " + numberText(Wvlrpagado_d) + " RstDia$ " +
                     numberText(RstDia_d); });
}

// May move the search window that RESTAUSINCVAC has just set; each early return leaves those dates
// as they are.
void Lq012Module::CONDICIONADOR() {
  // 1. The conditioner in force: the concept's before the row's.
  condSwitch_n = 0;
  const auto slot = static_cast<std::uint8_t>(TBC.number(Tbc::N_CON_PER));
  if (ASE.COND_PER > 0) {
    condSwitch_n = 1;
    LOC.CONDPER = static_cast<std::uint8_t>(ASE.COND_PER);
  }
  // Tested second so that it overrides: ASE.COND_PER 3 with N_CON_PER 5 gives 5.
  if (slot != 0) {
    condSwitch_n = 1;
    LOC.CONDPER = slot;
  }
  if (condSwitch_n == 0) return;
  // 2.
  read(Tbc::VERIFICACONPER);
  const std::string verify = TBC.code(Tbc::VERIFICACONPER);
  const bool allowed = veks::O_CONPER(LOC.CONDPER) != 0;
  // "E" goes on to the window step only when the conditioner does not allow the period, "N" goes
  // on regardless, and any other code must first pass RESTRICCIOVAC if not allowed.
  if (verify == "E") {
    if (allowed) return;
  } else if (verify != "N" && !allowed) {
    RESTRICCIOVAC();
    if (exit_n == 1) return;
  }
  // 3. "TipodeDiasInc" is read before "BusIncPrdAnt".
  read(Tbc::TIPODEDIASINC);
  read(Tbc::BUSINCPRDANT);
  if (TBC.code(Tbc::BUSINCPRDANT) != "S") return;
  if (TBC.code(Tbc::TIPODEDIASINC) == "M")
    MES_();
  else
    PERIODO();
}

void Lq012Module::MES_() {
  const DayWindow month = concepts::MES_();
  LOC.FINICIAL = month.from;
  LOC.FFINAL = month.to;
}

// Only the window's start is passed to the shared step; LOC.FFINAL stays as the caller set it.
void Lq012Module::PERIODO() {
  std::string statement;
  const bool found = concepts::PERIODO(LOC.FINICIAL, statement);
  LOC.FILTRADO = statement;
  if (!found) failedStatement("");
}

// The caller sets the window and zeroes the absence, incapacity and before-entry counts first;
// only the vacation count is cleared here.
void Lq012Module::BUSCARAUSVACINC() {
  // The counts of the search.
  read(Tbc::TIPOSDEDIAS);
  read(Tbc::TIPODIASREST);
  read(Tbc::SINVERIFICAVAC);
  read(Tbc::TOPEINC);
  if (TBC.blank(Tbc::TIPOSDEDIAS)) TBC.set(Tbc::TIPOSDEDIAS, VSY.CLASE_DIA.raw());
  // A first liquidation searches from the seniority date.
  const bool firstLiquidation =
      EMP.IND_P_LIQ.blank() || rt::toNumber(rt::trim(EMP.IND_P_LIQ.raw())) == 0;
  if (firstLiquidation && EMP.F_ANTIGUEDAD < GLO.F_INICIAL) LOC.FINICIAL = EMP.F_ANTIGUEDAD;
  // The days of the window before the employee's entry.
  if (entryInside(LOC.FINICIAL, LOC.FFINAL)) {
    // With a window from day 1 to 30 and entry on day 11, this gives 10 days. The search then
    // starts on day 11, so those days are not counted twice in RstDia_d.
    wDiaing_n = EMP.F_ANTIGUEDAD - LOC.FINICIAL;
    LOC.FINICIAL = EMP.F_ANTIGUEDAD;
  }
  wDiaVac_d = 0;
  const std::string kinds = TBC.code(Tbc::TIPODIASREST);
  const bool absences = kinds == "A" || kinds == "AI" || kinds == "T" || kinds == "AV";
  const bool incapacities = kinds == "I" || kinds == "AI" || kinds == "T" || kinds == "IV";
  const bool vacations = kinds == "V" || kinds == "T" || kinds == "AV" || kinds == "IV";
  AbsenceCounts counts{whrsAus_d, wDiaInc_d, wDiaVac_d};
  std::string lastClass = LOC.PTIPDIA.raw();
  // Even when this returns false, the counts are still copied back below.
  if (!countByDayClass(TBC.text(Tbc::TIPOSDEDIAS), absences, incapacities, vacations,
                       LOC.FINICIAL, LOC.FFINAL, counts, lastClass))
    guard_.divisible(TNM.HRS_DIA, "TNM:HRS_DIA");
  LOC.PTIPDIA = lastClass;
  whrsAus_d = counts.absenceDays;
  wDiaInc_d = counts.incapacityDays;
  wDiaVac_d = counts.vacationDays;
  // The first topeInc days of incapacity are not subtracted.
  const double topeInc = TBC.number(Tbc::TOPEINC);
  if (topeInc > 0) {
    // With a limit of 2, 5 days become 3 and 1 day becomes 0; a negative count would cancel other
    // missed days in RstDia_d.
    wDiaInc_d -= topeInc;
    if (wDiaInc_d <= 0) wDiaInc_d = 0;
  }
  debug([&] { return " LQ012 BUSCARAUSVACINC Ausencias " + numberText(whrsAus_d) +
                     " Incapacidades " + numberText(wDiaInc_d) + " Vacaciones " +
                     numberText(wDiaVac_d) + " Dias antes de ingreso " + std::to_string(wDiaing_n); });
}

// A blank CTROLING is stored as "S", so the control is on by default. Entry on the first day is
// not inside, as no days precede it; entry on the last day is.
bool Lq012Module::entryInside(Day from, Day to) {
  read(Tbc::CTROLING);
  if (TBC.blank(Tbc::CTROLING)) TBC.set(Tbc::CTROLING, "S");
  return TBC.code(Tbc::CTROLING) == "S" && EMP.F_ANTIGUEDAD > from && EMP.F_ANTIGUEDAD <= to;
}

}  // namespace tobra::concepts::lq012_detail
