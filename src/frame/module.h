// The module frame: what happens when the library is loaded and unloaded, the lifecycle entry
// points TOBRA:INIT and TOBRA:KILL, the module objects and the module data that lives for the
// whole process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/data/averaging_block.h"
#include "platform/data/errors.h"

namespace tobra::frame {

// ---- module objects

// The library's own error handler: it reports each failure into the error status of the thread
// the failure happened on, so a thread never writes into another thread's status.
class LocalErrorClass : public data::ErrorClass {
 public:
  void report(const data::ErrorState& e) override;
};

extern LocalErrorClass LocalErrors;
extern data::INIClass LocalINIMgr;
extern data::FuzzyClass FuzzyMatcher;
extern data::ErrorClass* GlobalErrors;  // the error handler in force
extern data::INIClass* INIMgr;          // the INI manager in force
data::ErrorStatus& LocalErrorStatus();  // the calling thread's error status

// TOBRA:INIT_CALLED, TOBRA:KILL_CALLED: set by the first call of each, never reset.
bool initCalled();
bool killCalled();

// TOBRA:INIT: the first call only; a non-null handler or INI manager replaces the module's own;
// the handler in force is attached to every table's file manager of the calling thread; then
// VEKS:INIT and RX90:INIT receive the two arguments exactly as given.
void TOBRA_INIT(data::ErrorClass* errorHandler, data::INIClass* iniManager);
// TOBRA:KILL: the first call only: VEKS:KILL, then RX90:KILL.
void TOBRA_KILL();

// The calls the frame made to its sibling libraries, in order ("VEKS:INIT", "RX90:INIT", ...).
const std::vector<std::string>& siblingCalls();

// ---- module queues

// Each module queue of the library registers how it is emptied, with an object defined right
// after the queue; unloading the library empties every queue still registered.
class ModuleQueueRegistration {
 public:
  ModuleQueueRegistration(const char* name, std::function<void()> free);
  ~ModuleQueueRegistration();
  ModuleQueueRegistration(const ModuleQueueRegistration&) = delete;
  ModuleQueueRegistration& operator=(const ModuleQueueRegistration&) = delete;
};
std::vector<std::string> moduleQueueNames();
// Empties every module queue still registered (what unloading the library does to them).
void freeModuleQueues();


// ---- load and unload

// Process attach and detach. They run when the shared library is loaded and unloaded; tests
// call them to see a fresh load.
void moduleLoad();
void moduleUnload();

}  // namespace tobra::frame
