// The payroll function library: settings, concept variables, legal values, bases, day counts,
// vacation state and the movement writer. This header holds its start-up and shutdown.
#pragma once

#include "platform/data/errors.h"

namespace tobra::veks {

// Called by the module frame, before the data library's, with the host's two arguments exactly
// as received (null included). Start-up forgets every cache of an earlier session.
void VEKS_INIT(data::ErrorClass* errorHandler, data::INIClass* iniManager);
void VEKS_KILL();

struct VeksState {
  int initCalls = 0;
  int killCalls = 0;
  data::ErrorClass* errorHandler = nullptr;
  data::INIClass* iniManager = nullptr;
};
const VeksState& veksState();

// Callbacks that parts of the library register to empty their caches at start-up and shutdown.
void onVeksReset(void (*reset)());

}  // namespace tobra::veks
