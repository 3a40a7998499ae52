#include "frame/exports.h"

#include <cstring>

#include "frame/module.h"
#include "frame/run.h"

extern "C" {

void TOBRA_INIT(tobra::data::ErrorClass* errorHandler, tobra::data::INIClass* iniManager) {
  tobra::frame::TOBRA_INIT(errorHandler, iniManager);
}

void TOBRA_KILL() { tobra::frame::TOBRA_KILL(); }

void O_LQD(const char* selection) {
  std::string_view sel;
  if (selection != nullptr) sel = std::string_view(selection, strnlen(selection, 60));
  tobra::frame::O_LQD(sel);
}
}
