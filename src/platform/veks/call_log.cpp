/*
 * Keeps recorded calls in one in-memory list that grows until cleared, guarded by a mutex; the
 * on/off switch is atomic and read without it.
 */
#include "platform/veks/call_log.h"

#include <atomic>
#include <mutex>

namespace tobra::veks {

std::atomic<bool> callLogSwitch{false};

namespace {
std::mutex logMutex;
// Callers must hold logMutex for as long as they use the returned reference.
std::vector<CallRecord>& entries() {
  static std::vector<CallRecord> e;
  return e;
}
}  // namespace

void setCallLog(bool on) { callLogSwitch = on; }

std::vector<CallRecord> callLog() {
  std::lock_guard<std::mutex> lock(logMutex);
  return entries();
}

void clearCallLog() {
  std::lock_guard<std::mutex> lock(logMutex);
  entries().clear();
}

void logCall(std::string_view name, std::vector<std::string> args, std::string result) {
  // Repeated here because a direct call does not pass the check in VEKS_LOG.
  if (!callLogSwitch) return;
  std::lock_guard<std::mutex> lock(logMutex);
  entries().push_back(CallRecord{std::string(name), std::move(args), std::move(result)});
}

}  // namespace tobra::veks
