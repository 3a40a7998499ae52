// LQ67S: the tests' scoped observer of the caps step.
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

}  // namespace tobra::concepts::lq67s_detail
