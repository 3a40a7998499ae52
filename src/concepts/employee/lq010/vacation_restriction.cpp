// LQ010: the vacation restriction of the concept and of its rows, the month review, the
// conditioner window of the absence search and the search itself.
#include <string>

#include "concepts/common/absence_search.h"
#include "concepts/common/month_window.h"
#include "concepts/employee/lq010/lq010_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/settings.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/absences.h"
#include "platform/veks/bases.h"
#include "platform/veks/settings.h"
#include "platform/veks/sql_literal.h"
#include "platform/veks/vacation.h"

namespace tobra::concepts::lq010_detail {

using rt::numberText;
using veks::FNSQLFMT;

// PLANTILABENEF calls this when O_CONPER does not allow the row's conditioner, and stops with the
// value at 0 if notLiquidated comes back true. The tests run in order and the first rejection
// decides: month review, then a blank or "N" RestVac, then the vacation gate.
void Lq010Module::RESTRICCIOVAC() {
  // 1.
  notLiquidated = false;
  // REVISAMES can set the flag but never clears it, so the reset has to come first.
  REVISAMES();
  std::string reason;
  if (notLiquidated) {
    reason = "No Liquidado por revisames ";
  } else if (rt::code(TBC.RESTVAC.raw()).empty() || rt::code(TBC.RESTVAC.raw()) == "N") {
    // 2.
    notLiquidated = true;
    reason = "No Liquidado por TBC:RestVac ";
  } else {
    // 3. The vacation test, spell by spell under several spells (one passing spell suffices).
    gate.notLiquidated = false;
    gate.vacationRuleDecides(TBC.RESTVAC.raw());
    notLiquidated = gate.notLiquidated;
    reason = "No Liquidado por VACACIONES ";
  }
  // 4.
  if (notLiquidated)
    debug([&] { return reason + std::to_string(TBC.N_CON_PER) + " o EMPC:COND_PER " +
                       std::to_string(EMPC.COND_PER); });
}

// Under "M" the month passes only with both an earlier payment above zero and at least some missed
// time; lacking either sets notLiquidated.
void Lq010Module::REVISAMES() {
  // 1.
  TBC.REVISAMES = vars.asRead("Revisames");
  if (rt::code(TBC.REVISAMES.raw()) != "M") return;
  // 2. What the grouping paid from the first day of the month to the period start.
  TBC.AGRUPPAGO = vars.asRead("AgrupPago");
  mesTotal_d += veks::O_SALPRO(TBC.AGRUPPAGO.trim(), EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM,
                               GLO.F_I, GLO.F_INICIAL, 0);
  if (mesTotal_d <= 0) notLiquidated = true;
  // 3. Days missed in the month.
  LOC.FINICIAL = GLO.F_I;
  // BUSCARAUSVACINC takes its span from these two fields, so they must hold the month before the
  // call, and they keep it afterwards.
  LOC.FFINAL = GLO.F_F;
  // The search hands the absence and incapacity counters on as starting counts and clears only the
  // vacation one itself.
  wHrsAus_d = 0;
  wDiaInc_d = 0;
  wDiaVac_d = 0;
  BUSCARAUSVACINC();
  // All three are in days, wHrsAus_d included: 2 absent, 0 incapacity and 3 vacation days give 5,
  // which passes.
  RstDia_d = wHrsAus_d + wDiaInc_d + wDiaVac_d;
  if (RstDia_d <= 0) notLiquidated = true;
  debug([&] { return " LQ010 REVISAMES Pagado " + numberText(mesTotal_d) + " RstDia$ " +
                     numberText(RstDia_d); });
}

// Each early return leaves the search window as the caller set it.
void Lq010Module::CONDICIONADOR() {
  // 1. The conditioner in force: the concept's before the row's.
  condSwitch_n = 0;
  if (EMPC.COND_PER > 0) {
    condSwitch_n = 1;
    LOC.CONDPER = static_cast<std::uint8_t>(EMPC.COND_PER);
  }
  // Runs second so that it overwrites the row's: COND_PER 3 with N_CON_PER 5 leaves 5 in
  // LOC.CONDPER.
  if (TBC.N_CON_PER != 0) {
    condSwitch_n = 1;
    LOC.CONDPER = TBC.N_CON_PER;
  }
  if (condSwitch_n == 0) return;
  // 2.
  TBC.VERIFICACONPER = vars.asRead("VerificaConper");
  const std::string verify = rt::code(TBC.VERIFICACONPER.raw());
  const bool allowed = veks::O_CONPER(LOC.CONDPER) != 0;
  // "E" inverts the test and goes on only when the conditioner is not allowed; "N" ignores the
  // result; any other code, blank included, requires it to be allowed.
  if (verify == "E") {
    if (allowed) return;
  } else if (verify != "N") {
    if (!allowed) return;
  }
  // 3.
  TBC.BUSINCPRDANT = vars.asRead("BusIncPrdAnt");
  if (rt::upper(TBC.BUSINCPRDANT.raw()) != "S") return;
  // 4.
  TBC.TIPODEDIASINC = vars.asRead("TipodeDiasInc");
  if (rt::code(TBC.TIPODEDIASINC.raw()) == "M")
    MES_();
  else
    PERIODO();
}

void Lq010Module::MES_() {
  const DayWindow month = concepts::MES_();
  LOC.FINICIAL = month.from;
  LOC.FFINAL = month.to;
}

void Lq010Module::PERIODO() {
  std::string statement;
  // Only the start of the window is passed here, so LOC.FFINAL stays as it was, whereas MES_
  // replaces both ends.
  const bool found = concepts::PERIODO(LOC.FINICIAL, statement);
  LOC.FILTRADO = statement;
  if (!found) failedStatement("CPR");
}

void Lq010Module::BUSCARAUSVACINC() {
  // 1.
  TBC.TIPOSDEDIAS = vars.asRead("TiposdeDias");
  TBC.TIPODIASREST = vars.asRead("TipoDiasRest");
  if (TBC.TIPOSDEDIAS.blank()) TBC.TIPOSDEDIAS = VSY.CLASE_DIA.raw();
  // 2.
  wDiaVac_d = 0;
  // "AI" counts absences and incapacities and "T" all three kinds; an unlisted or blank code
  // selects none.
  const std::string kinds = rt::code(TBC.TIPODIASREST.raw());
  const bool absences = kinds == "A" || kinds == "AI" || kinds == "T";
  const bool incapacities = kinds == "I" || kinds == "AI" || kinds == "T";
  const bool vacations = kinds == "V" || kinds == "T";
  // 3. Class by class.
  AbsenceCounts counts{wHrsAus_d, wDiaInc_d, wDiaVac_d};
  std::string lastClass = LOC.PTIPDIA.raw();
  // On failure the divisor check is called for its effect on the guard; its result is not used and
  // the counts are still copied back below.
  if (!countByDayClass(TBC.TIPOSDEDIAS.trim(), absences, incapacities, vacations, LOC.FINICIAL,
                       LOC.FFINAL, counts, lastClass))
    guard_.divisible(TNM.HRS_DIA, "TNM:HRS_DIA");
  LOC.PTIPDIA = lastClass;
  wHrsAus_d = counts.absenceDays;
  wDiaInc_d = counts.incapacityDays;
  wDiaVac_d = counts.vacationDays;
  // 4.
  debug([&] { return " LQ010 BUSCARAUSVACINC Ausencias " + numberText(wHrsAus_d) +
                     " Incapacidades " + numberText(wDiaInc_d) + " Vacaciones " +
                     numberText(wDiaVac_d); });
}

}  // namespace tobra::concepts::lq010_detail
