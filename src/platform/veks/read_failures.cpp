#include "platform/veks/read_failures.h"

#include <atomic>

#include "platform/data/trace.h"

namespace tobra::veks {

namespace {
std::atomic<std::uint64_t> failures{0};
}

void traceReadFailure(const std::string& line) {
  failures.fetch_add(1, std::memory_order_relaxed);
  data::trace(line);
}

std::uint64_t readFailures() { return failures.load(std::memory_order_relaxed); }

}  // namespace tobra::veks
