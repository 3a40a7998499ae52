#include "frame/module.h"

#include <cstddef>
#include <cstring>
#include <mutex>

#include "platform/data/rx90.h"
#include "platform/data/table.h"
#include "platform/veks/veks.h"
#include "restriction/restriction_values.h"

namespace tobra::frame {

// ---- module data

LocalErrorClass LocalErrors;
data::INIClass LocalINIMgr;
data::FuzzyClass FuzzyMatcher;
data::ErrorClass* GlobalErrors = nullptr;
data::INIClass* INIMgr = nullptr;

namespace {
bool INIT_CALLED = false;
bool KILL_CALLED = false;
std::vector<std::string> calls;

struct ModuleQueue {
  const ModuleQueueRegistration* owner;
  std::string name;
  std::function<void()> free;
};
// Never destroyed: registrations of other files may end after this file's data at process exit.
std::vector<ModuleQueue>& moduleQueues() {
  static auto* q = new std::vector<ModuleQueue>();
  return *q;
}
}  // namespace

data::ErrorStatus& LocalErrorStatus() {
  // Constructed when a thread first reaches the library, destroyed when the thread leaves it.
  thread_local data::ErrorStatus status;
  return status;
}

void LocalErrorClass::report(const data::ErrorState& e) { LocalErrorStatus().record(e); }

bool initCalled() { return INIT_CALLED; }
bool killCalled() { return KILL_CALLED; }
const std::vector<std::string>& siblingCalls() { return calls; }

ModuleQueueRegistration::ModuleQueueRegistration(const char* name, std::function<void()> free) {
  moduleQueues().push_back({this, name, std::move(free)});
}

ModuleQueueRegistration::~ModuleQueueRegistration() {
  auto& q = moduleQueues();
  for (auto it = q.begin(); it != q.end(); ++it)
    if (it->owner == this) {
      q.erase(it);
      break;
    }
}

std::vector<std::string> moduleQueueNames() {
  std::vector<std::string> r;
  for (const auto& q : moduleQueues()) r.push_back(q.name);
  return r;
}

// ---- lifecycle

void TOBRA_INIT(data::ErrorClass* errorHandler, data::INIClass* iniManager) {
  if (INIT_CALLED) return;
  INIT_CALLED = true;
  if (errorHandler != nullptr) GlobalErrors = errorHandler;
  if (iniManager != nullptr) INIMgr = iniManager;
  // The file managers are per-thread instances: the handler goes to the calling thread's.
  for (const auto& t : data::tables()) t.instance().attachErrorHandler(GlobalErrors);
  calls.push_back("VEKS:INIT");
  veks::VEKS_INIT(errorHandler, iniManager);
  calls.push_back("RX90:INIT");
  data::RX90_INIT(errorHandler, iniManager);
}

void TOBRA_KILL() {
  if (KILL_CALLED) return;
  KILL_CALLED = true;
  calls.push_back("VEKS:KILL");
  veks::VEKS_KILL();
  calls.push_back("RX90:KILL");
  data::RX90_KILL();
}

void moduleLoad() {
  INIT_CALLED = false;
  KILL_CALLED = false;
  calls.clear();
  clearPrsBlock(LOCGRPPRS);
  GlobalErrors = nullptr;
  INIMgr = nullptr;
  // The binding of the module objects.
  LocalErrors.init(&LocalErrorStatus());
  LocalINIMgr.init("TOBRA.INI");
  INIMgr = &LocalINIMgr;
  if (GlobalErrors == nullptr) GlobalErrors = &LocalErrors;
  FuzzyMatcher.init();
  FuzzyMatcher.setOption(1, 1);
  FuzzyMatcher.setOption(2, 0);
}

void moduleUnload() {
  FuzzyMatcher.kill();
  LocalINIMgr.kill();
  INIMgr = nullptr;
  GlobalErrors = nullptr;
  LocalErrors.init(nullptr);
  freeModuleQueues();
}

void freeModuleQueues() {
  for (auto& q : moduleQueues()) q.free();
  restriction::freeRestrictionQueues();
}

namespace {
// Constructed when the library is loaded, destroyed when it is unloaded.
struct DllInitializer {
  DllInitializer() { moduleLoad(); }
  ~DllInitializer() { moduleUnload(); }
};
DllInitializer DLLINITIALIZER;
}  // namespace

}  // namespace tobra::frame
