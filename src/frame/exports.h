// The library's exported entry points, with C linkage so a host can find them by name:
// TOBRA:INIT is TOBRA_INIT, TOBRA:KILL is TOBRA_KILL, O_LQD is O_LQD.
#pragma once

#include "platform/data/errors.h"

extern "C" {
__attribute__((visibility("default"))) void TOBRA_INIT(tobra::data::ErrorClass* errorHandler,
                                                       tobra::data::INIClass* iniManager);
__attribute__((visibility("default"))) void TOBRA_KILL();
// The selection: 60 characters (criterion, from, to), blank-padded by the host; a shorter text
// is read as if padded. A null selection is read as blank (all employees).
__attribute__((visibility("default"))) void O_LQD(const char* selection);
}
