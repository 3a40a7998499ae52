// The module frame: what happens when the library is loaded and unloaded, the lifecycle entry
// points TOBRA:INIT and TOBRA:KILL, the module objects and the module data that lives for the
// whole process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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

// The parameter block of the salary-average function: 133 bytes in this exact order, no padding,
// texts blank-padded, integers little-endian (the payroll function library reads it by offset).
// Its fields are unaligned: read and write them by value, never through a reference or pointer.
#pragma pack(push, 1)
struct PRS_Block {
  char CPTPAG[4];
  char TIPO_SAL[1];
  char AGRUP_CPT_BA[4];
  std::int32_t F_FIN;
  std::int32_t DIASLRPRM;
  char AGRUP_CPT_BH[4];
  char TIPCLD[1];
  std::int32_t DIASCHGSAL;
  std::int32_t DIASMENOS;
  char TIPDMENOS[1];
  std::uint8_t VAR_TOPSUB;
  double VLRSUB;
  char AGRUP_CPT_BSV[4];
  std::int32_t DIASBSV;
  double FACTOR_BSV;
  char TIPPROY[1];
  std::int32_t DIASPRY;
  char AGRUP_CPT_PRY[4];
  double POR_EXCESO;
  double VLR_EXCESO;
  char CLASESAL[1];
  char EXT_AGRUP[4];
  char EXT_APLIC[1];
  std::int32_t EXTF_FIN;
  std::int32_t EXT_DIAS;
  char EXT_FTE[1];
  double EXT_DIV;
  double DIASAUSE;
  std::uint8_t DEBUG;
  char TIPO_PROM[4];
  std::int32_t FECHABSV;
  std::int32_t FECHAIBSV;
  char TIPPOREXC[4];
  std::int32_t FECHASALARIO;
};
#pragma pack(pop)
static_assert(sizeof(PRS_Block) == 133, "the salary-average parameter block is 133 bytes");

// Texts blank, numbers 0.
void clearPrsBlock(PRS_Block& b);
// Writes a text into a fixed field of the block, blank-padded or cut (ASCII codes only).
void setPrsText(char* field, std::size_t width, std::string_view value);
std::string prsText(const char* field, std::size_t width);

extern PRS_Block LOCGRPPRS;

// ---- load and unload

// Process attach and detach. They run when the shared library is loaded and unloaded; tests
// call them to see a fresh load.
void moduleLoad();
void moduleUnload();

}  // namespace tobra::frame
