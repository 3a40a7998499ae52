// LQ074: the steps of the withholding whose rules are not built yet. Each stands in its place in
// the flow and leaves its amounts at 0 (or as the flow gave them): it posts, queues and writes
// nothing. The posting step alone already posts the withholding, through the vacation
// restriction.
#include "concepts/common/posting_step.h"
#include "concepts/withholding/lq074/lq074_module.h"
#include "platform/data/globals.h"
#include "platform/veks/movements.h"

namespace tobra::concepts::lq074_detail {

// The vacation of the month ("IndVac", "CptVac"): not built; no vacation value is found.
void Lq074Module::BUSCARVACMES() {}

// Meal tickets: not built; wVlrTicketST$ stays 0 and the ordinary pay is not changed.
void Lq074Module::TICKET() {}

// The mandatory contributions without a cap ("Ded_STp"): not built; Deduc$ stays 0.
void Lq074Module::CALCULADEDUSINTOPE() {}

// Health by grouping: not built; wDedSal$ stays 0.
void Lq074Module::DED_SALUD() {}

// Health by worker variable ("Prf:VaribSldObl"): not built; wDedSal$ stays 0.
void Lq074Module::VAR_SALUD() {}

// The research deduction: not built; wDedInvestig$ stays 0.
void Lq074Module::VARINVEST() {}

// One capped-deduction group (PRF:DED_AGR of kind TIPODED): not built; wDedTopGral$ is 0.
void Lq074Module::CALCULADEDUTOPE() { wDedTopGral_d = 0; }

// The cap of the capped deductions: not built; wDedTop$ is not cut.
void Lq074Module::VERAPLIQUETOPE() {}

// The caps in tax value units of the capped deductions: not built; wDedTop$ is not cut.
void Lq074Module::TOPEDEDUCCIONES() {}

// The caps of the voluntary-pension deductions: not built; wDedTopAPV$ is not cut.
void Lq074Module::TOPEDEDUCCIONESAPV() {}

// The worker-variable deductions (housing, prepaid health, dependants, ICETEX): not built;
// LOC:DEDVARRIABLES and wDedDep$ stay 0.
void Lq074Module::VARTRABAJADOR() {}

// The overall cap on deductions and exemptions: not built; LOC:TOTALDEDUC is not cut and
// SUPERATOPE$ stays 0.
void Lq074Module::TOPE_DEDUCC() {}

// The exempt labour income: not built; SlrExc$ stays 0.
void Lq074Module::MANTOPEMAXEXC() { SlrExc_d = 0; }

// Procedure 2 (the employee's fixed percentage): not built; the withholding stays 0.
void Lq074Module::PORPRCD2() {}

// The withholding on the legal premiums of procedure 1: not built; nothing is added.
void Lq074Module::VERPRIMAS() {}

// The withholding already posted in the month's earlier periods: not built; nothing is taken off.
void Lq074Module::BUSCARPAGOSANT() {}

// The posting: the vacation restriction, then the movement of the withholding as it stands (the
// gross-up, the procedure-1 concept and the assumed withholding are not built).
void Lq074Module::MVTLIQ() {
  if (!restrictionAllowsPosting()) return;
  if (GLO.W_VLR_LIQ <= 0) return;
  veks::O_MVTLIQ();
}

// The withholding detail row: not built; no MEFT row is written.
void Lq074Module::CREAR_MEFT() {}

// The side concepts queued by the steps ("GrabCptFin" "S"): not built; nothing is queued, so
// nothing is posted.
void Lq074Module::MVTLIQ_QGRAB() {}

}  // namespace tobra::concepts::lq074_detail
