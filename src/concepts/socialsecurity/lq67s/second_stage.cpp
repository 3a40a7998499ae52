// LQ67S: the steps that the contribution's second stage fills, in the form they have until it is
// built. Each keeps its place in the flow and its contract:
//
//   CONTINUA_2_LIQ     completes the month's base (days, projections, caps, the month
//                      distribution) and adds the month's contribution to GLO:W_VLR_LIQ by the
//                      rate table, turning a negative value into a refund. Until it is built it
//                      records what the calculation hands it and adds nothing, and says once per
//                      run that the contribution is not computed.
//   BUSCARVACMES       the month's vacations (VVac$, w_Dias$ and the day counts): none yet.
//   VERIFICAVACMESSGT  the next month's vacation days: nothing yet.
//   CREAR_MEFT         the contribution detail row: none yet.
//   MVTLIQ             the posting: the vacation restriction's gate (not while a refund is being
//                      posted), then the movement writer; the next-month vacation follow-up comes
//                      with the second stage.
//   VERIFIQUEAMA       the refund of last month's over-deduction: the settlement buffer's amount
//                      is cleared; the refund comes with the second stage.
//
// The second stage works on the module's whole state (Lq67sModule: its TBC group, locals, work
// values and queues), not on the record CONTINUA_2_LIQ keeps, which is for the tests of the
// calculation. Once it computes the contribution, the dispatch row of LQ67S (frame/dispatch.cpp)
// is to say that the procedure calculates, so that the report stops listing its concepts as not
// liquidated.
#include <string>

#include "concepts/common/posting_step.h"
#include "concepts/socialsecurity/lq67s/lq67s_module.h"
#include "platform/data/globals.h"
#include "platform/veks/movements.h"
#include "platform/veks/unavailable.h"

namespace tobra::concepts::lq67s_detail {

void Lq67sModule::CONTINUA_2_LIQ() {
  SecondStageHandOver h;
  h.W_VLR_LIQ = GLO.W_VLR_LIQ;
  h.w_Base_T = w_Base_T_d;
  h.w_Base_V = w_Base_V_d;
  h.w_Vlr = w_Vlr_d;
  h.w_Base_STope = w_Base_STope_d;
  h.w_Base_NSal = w_Base_NSal_d;
  h.NEGATIVO = NEGATIVO_n;
  h.APLICAFACTOR = APLICAFACTOR_n;
  h.Fact = Fact_d;
  h.ValorSubsAnt = ValorSubsAnt_d;
  h.VVac = VVac_d;
  h.BASESAL = LOC.BASESAL;
  h.VLR_AUSER = LOC.VLR_AUSER;
  h.rateTable = GLO.TAB_C.Tabla.trim();
  handedToSecondStage = h;
  veks::notAvailable("LQ67S CONTINUA_2_LIQ");
}

void Lq67sModule::BUSCARVACMES() {}

void Lq67sModule::VERIFICAVACMESSGT() {}

void Lq67sModule::CREAR_MEFT() {}

void Lq67sModule::MVTLIQ() {
  // A refund is never restricted.
  if (devol_n == 0 && !restrictionAllowsPosting()) return;
  veks::O_MVTLIQ();
}

void Lq67sModule::VERIFIQUEAMA() { GLO.QGCIG.VALOR = 0; }

}  // namespace tobra::concepts::lq67s_detail
