/*
 * Traces a name once between resets, remembering names in a mutex-guarded set that both reset
 * hooks empty.
 */
#include "platform/veks/unavailable.h"

#include <mutex>
#include <set>
#include <string>

#include "platform/data/trace.h"
#include "platform/veks/settings.h"
#include "platform/veks/veks.h"

namespace tobra::veks {

namespace {

struct Traced {
  std::mutex mutex;
  std::set<std::string, std::less<>> names;
};
// Built on first use, so it is ready even during static initialisation.
Traced& traced() {
  static Traced t;
  return t;
}
void forgetTraced() {
  Traced& t = traced();
  std::lock_guard<std::mutex> lock(t.mutex);
  t.names.clear();
}
const bool registered = (onVeksReset(&forgetTraced), onRunCachesInvalidated(&forgetTraced), true);

}  // namespace

void notAvailable(std::string_view name) {
  (void)registered;
  Traced& t = traced();
  bool first = false;
  {
    std::lock_guard<std::mutex> lock(t.mutex);
    first = t.names.emplace(name).second;
  }
  // Written after the lock is released, so tracing never holds up other callers on the mutex.
  if (first) data::trace(" " + std::string(name) + " NO DISPONIBLE");
}

}  // namespace tobra::veks
