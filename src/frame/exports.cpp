/*
 * Forwards each C entry point to its namesake in the C++ namespaces; only the selection is
 * converted on the way.
 */
#include "frame/exports.h"

#include <cstring>

#include "frame/module.h"
#include "frame/run.h"
#include "restriction/special_association.h"

extern "C" {

void TOBRA_INIT(tobra::data::ErrorClass* errorHandler, tobra::data::INIClass* iniManager) {
  tobra::frame::TOBRA_INIT(errorHandler, iniManager);
}

void TOBRA_KILL() { tobra::frame::TOBRA_KILL(); }

void O_LQD(const char* selection) {
  std::string_view sel;
  // Reads at most 60 characters, so a full buffer needs no terminating zero; the view borrows the
  // host's memory.
  if (selection != nullptr) sel = std::string_view(selection, strnlen(selection, 60));
  tobra::frame::O_LQD(sel);
}

double O_GRBTABESP(double hrsLiq, double valorLiq, unsigned char debug) {
  return tobra::restriction::O_GRBTABESP(hrsLiq, valorLiq, debug);
}
}
