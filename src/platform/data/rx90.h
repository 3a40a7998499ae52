// Start-up and shutdown of the data library.
#pragma once

#include "platform/data/errors.h"

namespace tobra::data {

// Called by the module frame with the host's two arguments exactly as received (null included).
void RX90_INIT(ErrorClass* errorHandler, INIClass* iniManager);
void RX90_KILL();

// What the last RX90_INIT received and how often start-up and shutdown ran (read by tests and
// by the host's diagnostics).
struct Rx90State {
  int initCalls = 0;
  int killCalls = 0;
  ErrorClass* errorHandler = nullptr;
  INIClass* iniManager = nullptr;
};
const Rx90State& rx90State();

}  // namespace tobra::data
