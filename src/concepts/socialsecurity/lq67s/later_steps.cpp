// LQ67S: the steps that follow the month's base, in the form they have until they are built.
// Each keeps its place in the flow and its contract:
//
//   BUSCARVACMES       the month's vacations (VVac$, w_Dias$ and the day counts): none yet.
//   DISTRIBUYE_QMES    the split of the base by month (QMES); may do the whole calculation
//                      itself and clear CONTINUAREVTAB#. Until it is built it changes nothing.
//   REVISA_TOPE        the caps and rates: turns the base into the month's contribution, added
//                      to GLO:W_VLR_LIQ by the rate table; clears Contabla# when the table has
//                      no row for the base. Until it is built it changes nothing.
//   REVISA_DEV         the refund check of a negative value. Until it is built it changes
//                      nothing.
//   CREAR_MEFT         the contribution detail row: none yet.
//   MVTLIQ             the posting: the vacation restriction's gate (not while a refund is being
//                      posted), then the movement writer; the next-month vacation follow-up comes
//                      with the caps step.
//   VERIFIQUEAMA       the refund of last month's over-deduction: the settlement buffer's amount
//                      is cleared; the refund comes with the caps step.
//
// The three steps of the hand-off each say once per run that they compute nothing, so the trace
// shows that no contribution was worked out. Once the caps step computes the contribution, the
// dispatch row of LQ67S (frame/dispatch.cpp) is to say that the procedure calculates, so that the
// report stops listing its concepts as not liquidated.
#include <utility>

#include "concepts/common/posting_step.h"
#include "concepts/socialsecurity/lq67s/lq67s_module.h"
#include "platform/data/globals.h"
#include "platform/veks/movements.h"
#include "platform/veks/unavailable.h"

namespace tobra::concepts::lq67s_detail {

namespace {

ScopedCapsStepObserver::Observer& capsStepObserver() {
  static ScopedCapsStepObserver::Observer observer;
  return observer;
}

}  // namespace

ScopedCapsStepObserver::ScopedCapsStepObserver(Observer observe) {
  capsStepObserver() = std::move(observe);
}

ScopedCapsStepObserver::~ScopedCapsStepObserver() { capsStepObserver() = nullptr; }

void Lq67sModule::BUSCARVACMES() {}

void Lq67sModule::DISTRIBUYE_QMES() { veks::notAvailable("LQ67S DISTRIBUYE_QMES"); }

void Lq67sModule::REVISA_TOPE() {
  if (capsStepObserver()) capsStepObserver()(*this);
  veks::notAvailable("LQ67S REVISA_TOPE");
}

void Lq67sModule::REVISA_DEV() { veks::notAvailable("LQ67S REVISA_DEV"); }

void Lq67sModule::CREAR_MEFT() {}

void Lq67sModule::MVTLIQ() {
  // A refund is never restricted.
  if (devol_n == 0 && !restrictionAllowsPosting()) return;
  veks::O_MVTLIQ();
}

void Lq67sModule::VERIFIQUEAMA() { GLO.QGCIG.VALOR = 0; }

}  // namespace tobra::concepts::lq67s_detail
