// The working registers and posting context before each concept.
#include <string_view>

#include "frame/run_context.h"
#include "platform/data/tables/agreements.h"
#include "platform/data/tables/emp.h"
#include "platform/runtime/ui.h"

namespace tobra::frame {

RunContext::RunContext(std::string_view selection) { LOC.SELECCION = selection; }

void RunContext::resetForConcept(std::size_t entry, std::string_view costCentre) {
  // Taken as views of the entry's own texts: no temporary copy per concept and employee.
  GLO.DSCCPT.update(rt::rtrimView(GLO.TAB_C.Descripcion.raw()));
  GLO.REGCPT = GLO.N_CPT > 0 ? static_cast<std::int32_t>(entry * 1000 / static_cast<std::size_t>(GLO.N_CPT)) : 0;
  GLO.HRAFNL = rt::clockTime();
  GLO.HRATTL = rt::elapsed(GLO.HRAINI, GLO.HRAFNL);
  // The restriction layer overwrites the vacation dates while it walks several spells.
  GLO.F_SAL_R = LOC.F_SAL_R;
  GLO.F_REG_R = LOC.F_REG_R;
  rt::hostUi().refresh();
  if (GLO.IND_CONVENIO == 0) GLO.CONVENIO.clear();
  LOC.CONCEPTO.update(rt::rtrimView(GLO.TAB_C.Concepto.raw()));
  LOC.POLPERIODO.update(rt::rtrimView(GLO.TAB_C.Pol_Period.raw()));
  resetPostingContext(costCentre);
  GLO.CLASE_ANTG.update(LOC.CLASE_ANTG.raw());
  GLO.W_VLR_LIQ = 0;
  GLO.W_VLR_ASO = 0;
  GLO.W_HRS_LIQ = 0;
  GLO.TAB_C.ValorEntrada = 0;
  MOD.SINN_CON_PER = 1;
  // An agreement cycle pays every concept on the agreement's seniority (EMPV, the row the
  // cycle walks), not the employee master's: the proration from the hiring date, the seniority
  // tiers and anniversaries count from it.
  if (LOC.LIQCONV == 1) EMP.F_ANTIGUEDAD = EMPV.F_ANTIGUEDAD;
}

void RunContext::resetPostingContext(std::string_view costCentre) {
  GLO.W_CCOSTO.update(costCentre);
  GLO.W_NVP_EST.clear();
  GLO.TBW.N_Prestamo.clear();
  GLO.TBW.Cuota_P.clear();  // the associated concept keeps what the previous concept left
  GLO.MLQBASE = 0;
  GLO.MLQPRO_BASE = 0;
  GLO.MLQSALPRO = 0;
  GLO.ANTICIPO = {};
}

}  // namespace tobra::frame
