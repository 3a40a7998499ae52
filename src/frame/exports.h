// The library's exported entry points, with C linkage so a host can find them by name:
// TOBRA:INIT is TOBRA_INIT, TOBRA:KILL is TOBRA_KILL, O_LQD is O_LQD, O_GRBTABESP is
// O_GRBTABESP.
#pragma once

#include "platform/data/errors.h"

extern "C" {
__attribute__((visibility("default"))) void TOBRA_INIT(tobra::data::ErrorClass* errorHandler,
                                                       tobra::data::INIClass* iniManager);
__attribute__((visibility("default"))) void TOBRA_KILL();
// The selection: 60 characters (criterion, from, to), blank-padded by the host; a shorter text
// is read as if padded. A null selection is read as blank (all employees).
__attribute__((visibility("default"))) void O_LQD(const char* selection);
// The special-association split of the current concept's value (restriction/special_association.h),
// called by a posting step outside the library with the concept entry, the employee and the value
// registers in place. Returns TNM:HRS_DIA.
__attribute__((visibility("default"))) double O_GRBTABESP(double hrsLiq, double valorLiq,
                                                          unsigned char debug);
}
