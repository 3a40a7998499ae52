// LQ67S: the gates the calculation runs before it computes a base. The employee's enrolment of
// the concept's entity and service (MATRICULA), this procedure's own period gate with its
// vacation test (VERCONDICIONADOR; the vacation test is the common gate's: "I" only when the
// employee leaves on vacation in the period, "E" only when on vacation the whole period, any
// other code passes) and the rate table of employees hired from a
// given date (VERANTIG_).
#include <string>

#include "concepts/socialsecurity/lq67s/lq67s_module.h"
#include "platform/data/enrolment_queue.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/text.h"
#include "platform/veks/settings.h"

namespace tobra::concepts::lq67s_detail {

void Lq67sModule::MATRICULA() {
  // 1. No enrolment at all: encont# stays as the caller set it.
  if (QESE.records() == 0) return;
  debug([&] { return " --Inicia Matricula TBC:Concepto " + conceptCode(); });
  // 2. The first enrolment whose service and entity the concept names; it stays in the buffer.
  const bool serviceList = TBC.REVVARSER.trim() == "S";
  const std::string services = code(TBC.ESSSRV.raw());
  const bool anyEntity = isCode(TBC.TPPLT.raw(), "U");
  const std::string entity = anyEntity ? std::string() : code(TBC.ESSEPR.raw());
  for (std::size_t i = 1; i <= QESE.records(); ++i) {
    MATRICULA_n = static_cast<std::int32_t>(i);
    QESE.get(i);
    // With "RevVarSer" "S" the concept's service variable may list several services.
    const bool serviceMatches = serviceList ? rt::contains(services, code(QESE.SERVICIO.raw()))
                                            : isCode(QESE.SERVICIO.raw(), services);
    if (!serviceMatches) continue;
    if (!anyEntity && !isCode(QESE.EMP_SS.raw(), entity)) continue;
    encont_n = 1;
    break;
  }
  // 3.
  debug([&] {
    return " --FIN Matricula TBC:Concepto " + conceptCode() + " encont# " +
           std::to_string(encont_n);
  });
}

void Lq67sModule::VERCONDICIONADOR() {
  debug([&] {
    return " --Inicia vercondicionador TBC:Concepto " + conceptCode() + "  LOC:CONCEPTOO " +
           LOC.CONCEPTOO.trim();
  });
  // 1. The period conditioner allows the concept: liquidated, the vacation rule not consulted.
  exit_n = 0;
  o_ConPer_n = veks::O_CONPER(TBC.N_CON_PER);
  if (o_ConPer_n != 0) return;
  // 2-3. A conditioner that refuses the period refuses the concept, unless the vacation rule is
  // forced under vacation activity; without a conditioner the vacation rule decides.
  sigueconper_n = (GLO.W_VAC > 0 && TBC.FORZVCONPER == "S") ? 1 : 0;
  if (sigueconper_n == 0 && TBC.N_CON_PER > 0) {
    exit_n = 1;
    return;
  }
  // 4-7. The vacation rule, spell by spell under several spells (the common gate walks them;
  // the test's trace rows frame the whole walk).
  gate.notLiquidated = false;
  debug([&] { return " --Inicia VERVACACIONES TBC:Concepto " + conceptCode(); });
  gate.vacationRuleDecides(TBC.RESTVAC.raw());
  debug([&] { return " FIN VERVACACIONES GLO:W_VAC " + std::to_string(GLO.W_VAC); });
  spellsPassed_n = gate.spellsPassed;
  SALIRPORVAC_n = gate.vacationTestFailed ? 1 : 0;
  if (gate.notLiquidated) exit_n = 1;
}

void Lq67sModule::VERANTIG_() {
  debug([&] { return " --Inicia VerAntig_ TBC:Concepto " + conceptCode(); });
  // 1-3. Employees hired on or after "Flimite" take the rate table "Tbl_Adic".
  TBC.TBL_ADIC = vars.asRead("Tbl_Adic");
  if (TBC.TBL_ADIC.blank()) return;
  TBC.FLIMITE = vars.whole("Flimite");
  if (TBC.FLIMITE <= 0) return;
  if (EMP.F_ANTIGUEDAD < TBC.FLIMITE) return;
  // 4-5.
  TBC.TABLASS = TBC.TBL_ADIC;
  GLO.TAB_C.Tabla = TBC.TBL_ADIC;
  data::trace("Fecha de Antiguedad posterior a: " + rt::dayText(TBC.FLIMITE) + " Tbl_Adic = " +
              TBC.TBL_ADIC.trim() + " Tbc:Concepto = " + conceptCode());
}

}  // namespace tobra::concepts::lq67s_detail
