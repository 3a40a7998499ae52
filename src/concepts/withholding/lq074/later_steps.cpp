// LQ074: the steps of the base whose rules are not built yet. Each stands in its place in the
// flow and leaves its amounts at 0 (or as the flow gave them): it posts, queues and writes
// nothing. When they are built, each works its amounts out from zero (a gross-up runs the flow
// again), posts its side concepts through postSideConcept (side_concepts.cpp: at once, queued
// or held through a gross-up) and leaves its detail values in LOC, which LIMPIAR_MEFT clears
// before every round and CREAR_MEFT writes to the detail row (detail_row.cpp).
#include "concepts/withholding/lq074/lq074_module.h"

namespace tobra::concepts::lq074_detail {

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

}  // namespace tobra::concepts::lq074_detail
