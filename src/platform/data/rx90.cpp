#include "platform/data/rx90.h"

#include "platform/data/globals.h"

namespace tobra::data {

namespace {
Rx90State state;
}

const Rx90State& rx90State() { return state; }

void RX90_INIT(ErrorClass* errorHandler, INIClass* iniManager) {
  ++state.initCalls;
  state.errorHandler = errorHandler;
  state.iniManager = iniManager;
}

void RX90_KILL() {
  ++state.killCalls;
  // The shared queues are freed at shutdown; the database connections close with their threads.
  GLO.TAB_C.free();
  SYF.QEMP.free();
}

}  // namespace tobra::data
