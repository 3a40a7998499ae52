// LQ67S: the steps that a later part of the procedure builds, in the form they have until then.
// Each keeps its place in the flow and its contract:
//
//   CREA_IBC            the estimated base of the month year$/month$ (BaseMes$, VVac$) and the
//                       vacation months (QVAC1): BaseMes$ stays 0, so the split by month does
//                       not run.
//   VERIFICATOPEPORVAC  the next-month vacation follow-up of the posting: nothing yet.
//   VERIFIQUEAMA        the refund of last month's over-deduction: the settlement buffer's amount
//                       is cleared; the refund itself comes later.
//
// And the tests' scoped seams: the observer of the caps step and the estimate of a month's base.
#include <utility>

#include "concepts/socialsecurity/lq67s/lq67s_module.h"
#include "platform/data/globals.h"

namespace tobra::concepts::lq67s_detail {

namespace {

ScopedCapsStepObserver::Observer& capsStepObserver() {
  static ScopedCapsStepObserver::Observer observer;
  return observer;
}

ScopedMonthBaseEstimate::Estimate& monthBaseEstimate() {
  static ScopedMonthBaseEstimate::Estimate estimate;
  return estimate;
}

}  // namespace

ScopedCapsStepObserver::ScopedCapsStepObserver(Observer observe) {
  capsStepObserver() = std::move(observe);
}

ScopedCapsStepObserver::~ScopedCapsStepObserver() { capsStepObserver() = nullptr; }

void notifyCapsStepObserver(const Lq67sModule& m) {
  if (capsStepObserver()) capsStepObserver()(m);
}

ScopedMonthBaseEstimate::ScopedMonthBaseEstimate(Estimate estimate) {
  monthBaseEstimate() = std::move(estimate);
}

ScopedMonthBaseEstimate::~ScopedMonthBaseEstimate() { monthBaseEstimate() = nullptr; }

void Lq67sModule::CREA_IBC() {
  BaseMes_d = 0;
  if (monthBaseEstimate()) monthBaseEstimate()(*this);
}

void Lq67sModule::VERIFICATOPEPORVAC() {}

void Lq67sModule::VERIFIQUEAMA() { GLO.QGCIG.VALOR = 0; }

}  // namespace tobra::concepts::lq67s_detail
