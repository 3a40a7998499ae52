// LQ67S: the step that a later part of the procedure builds, in the form it has until then. It
// keeps its place in the flow and its contract:
//
//   BUSCARVACMES        the month's vacations (VVac$, w_Dias$ and the day counts): none yet.
//
// And the tests' scoped observer of the caps step.
#include <utility>

#include "concepts/socialsecurity/lq67s/lq67s_module.h"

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

void notifyCapsStepObserver(const Lq67sModule& m) {
  if (capsStepObserver()) capsStepObserver()(m);
}

void Lq67sModule::BUSCARVACMES() {}

}  // namespace tobra::concepts::lq67s_detail
