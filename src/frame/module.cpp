#include "frame/module.h"

#include <cstddef>
#include <cstring>
#include <mutex>

#include "platform/data/rx90.h"
#include "platform/data/table.h"
#include "platform/veks/veks.h"
#include "restriction/restriction_values.h"

namespace tobra::frame {

// The block's layout is fixed byte by byte.
static_assert(offsetof(PRS_Block, CPTPAG) == 0);
static_assert(offsetof(PRS_Block, TIPO_SAL) == 4);
static_assert(offsetof(PRS_Block, AGRUP_CPT_BA) == 5);
static_assert(offsetof(PRS_Block, F_FIN) == 9);
static_assert(offsetof(PRS_Block, DIASLRPRM) == 13);
static_assert(offsetof(PRS_Block, AGRUP_CPT_BH) == 17);
static_assert(offsetof(PRS_Block, TIPCLD) == 21);
static_assert(offsetof(PRS_Block, DIASCHGSAL) == 22);
static_assert(offsetof(PRS_Block, DIASMENOS) == 26);
static_assert(offsetof(PRS_Block, TIPDMENOS) == 30);
static_assert(offsetof(PRS_Block, VAR_TOPSUB) == 31);
static_assert(offsetof(PRS_Block, VLRSUB) == 32);
static_assert(offsetof(PRS_Block, AGRUP_CPT_BSV) == 40);
static_assert(offsetof(PRS_Block, DIASBSV) == 44);
static_assert(offsetof(PRS_Block, FACTOR_BSV) == 48);
static_assert(offsetof(PRS_Block, TIPPROY) == 56);
static_assert(offsetof(PRS_Block, DIASPRY) == 57);
static_assert(offsetof(PRS_Block, AGRUP_CPT_PRY) == 61);
static_assert(offsetof(PRS_Block, POR_EXCESO) == 65);
static_assert(offsetof(PRS_Block, VLR_EXCESO) == 73);
static_assert(offsetof(PRS_Block, CLASESAL) == 81);
static_assert(offsetof(PRS_Block, EXT_AGRUP) == 82);
static_assert(offsetof(PRS_Block, EXT_APLIC) == 86);
static_assert(offsetof(PRS_Block, EXTF_FIN) == 87);
static_assert(offsetof(PRS_Block, EXT_DIAS) == 91);
static_assert(offsetof(PRS_Block, EXT_FTE) == 95);
static_assert(offsetof(PRS_Block, EXT_DIV) == 96);
static_assert(offsetof(PRS_Block, DIASAUSE) == 104);
static_assert(offsetof(PRS_Block, DEBUG) == 112);
static_assert(offsetof(PRS_Block, TIPO_PROM) == 113);
static_assert(offsetof(PRS_Block, FECHABSV) == 117);
static_assert(offsetof(PRS_Block, FECHAIBSV) == 121);
static_assert(offsetof(PRS_Block, TIPPOREXC) == 125);
static_assert(offsetof(PRS_Block, FECHASALARIO) == 129);

// ---- module data

LocalErrorClass LocalErrors;
data::INIClass LocalINIMgr;
data::FuzzyClass FuzzyMatcher;
data::ErrorClass* GlobalErrors = nullptr;
data::INIClass* INIMgr = nullptr;
PRS_Block LOCGRPPRS;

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

void clearPrsBlock(PRS_Block& b) {
  std::memset(&b, 0, sizeof b);
  setPrsText(b.CPTPAG, 4, "");
  setPrsText(b.TIPO_SAL, 1, "");
  setPrsText(b.AGRUP_CPT_BA, 4, "");
  setPrsText(b.AGRUP_CPT_BH, 4, "");
  setPrsText(b.TIPCLD, 1, "");
  setPrsText(b.TIPDMENOS, 1, "");
  setPrsText(b.AGRUP_CPT_BSV, 4, "");
  setPrsText(b.TIPPROY, 1, "");
  setPrsText(b.AGRUP_CPT_PRY, 4, "");
  setPrsText(b.CLASESAL, 1, "");
  setPrsText(b.EXT_AGRUP, 4, "");
  setPrsText(b.EXT_APLIC, 1, "");
  setPrsText(b.EXT_FTE, 1, "");
  setPrsText(b.TIPO_PROM, 4, "");
  setPrsText(b.TIPPOREXC, 4, "");
}

void setPrsText(char* field, std::size_t width, std::string_view value) {
  std::size_t n = value.size() < width ? value.size() : width;
  std::memcpy(field, value.data(), n);
  std::memset(field + n, ' ', width - n);
}

std::string prsText(const char* field, std::size_t width) { return std::string(field, width); }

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
