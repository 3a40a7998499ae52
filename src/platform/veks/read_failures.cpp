/*
 * Counts failed reads and traces each one; both traceReadError forms end in traceReadFailure, so
 * one failure adds exactly one.
 */
#include "platform/veks/read_failures.h"

#include <atomic>

#include "platform/data/errors.h"
#include "platform/data/trace.h"

namespace tobra::veks {

namespace {
// One count for all threads, so a before-and-after comparison also sees failures of other threads;
// atomic adds lose none of them.
std::atomic<std::uint64_t> failures{0};
}

void traceReadFailure(const std::string& line) {
  failures.fetch_add(1, std::memory_order_relaxed);
  data::trace(line);
}

void traceReadError(std::string_view operation, std::string_view table) {
  traceReadError(operation, table, data::errorCode());
}

void traceReadError(std::string_view operation, std::string_view table, int code) {
  traceReadFailure(" " + std::string(operation) + " ERROR LEYENDO " + std::string(table) + " " +
                   std::to_string(code) + " " + data::errorText() + " " + data::fileError());
}

std::uint64_t readFailures() { return failures.load(std::memory_order_relaxed); }

}  // namespace tobra::veks
