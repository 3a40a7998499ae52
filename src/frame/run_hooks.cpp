/*
 * Holds the single hooks pointer, null until setRunHooks swaps it, without owning it.
 */
#include "frame/run_hooks.h"

namespace tobra::frame {

namespace {
RunHooks* installed = nullptr;
}

RunHooks* runHooks() { return installed; }

RunHooks* setRunHooks(RunHooks* hooks) {
  RunHooks* previous = installed;
  installed = hooks;
  return previous;
}

}  // namespace tobra::frame
