/*
 * Keeps the session's call counts and host pointers, and runs the registered reset callbacks in
 * registration order at start-up and shutdown.
 */
#include "platform/veks/veks.h"

#include <vector>

namespace tobra::veks {

namespace {
VeksState state;
// Function-local, so a callback registered during static initialization finds the list built.
std::vector<void (*)()>& resets() {
  static std::vector<void (*)()> r;
  return r;
}
void resetAll() {
  for (auto f : resets()) f();
}
}  // namespace

const VeksState& veksState() { return state; }
void onVeksReset(void (*reset)()) { resets().push_back(reset); }

void VEKS_INIT(data::ErrorClass* errorHandler, data::INIClass* iniManager) {
  ++state.initCalls;
  state.errorHandler = errorHandler;
  state.iniManager = iniManager;
  resetAll();
}

void VEKS_KILL() {
  ++state.killCalls;
  resetAll();
}

}  // namespace tobra::veks
