#include "platform/veks/employee_scope.h"

#include <atomic>

#include "platform/data/table.h"

namespace tobra::veks {

namespace {
thread_local unsigned long current = 0;
thread_local unsigned long opened = 0;

std::atomic<std::uint64_t> keptTablesWrites{0};
void keptTableWritten() { keptTablesWrites.fetch_add(1, std::memory_order_relaxed); }
}  // namespace

EmployeeScope::EmployeeScope() : outer_(current) { current = ++opened; }
EmployeeScope::~EmployeeScope() { current = outer_; }

unsigned long employeeScope() { return current; }

KeptStamp keptStamp() {
  KeptStamp s;
  s.scope = employeeScope();
  if (s.scope == 0) return s;
  s.database = data::databaseGeneration();
  s.writes = keptTablesWrites.load(std::memory_order_relaxed);
  return s;
}

bool keepRowsOf(std::string_view table) {
  // One watch of the undone transactions serves every table.
  static const bool undone = (data::watchRollbacks(&keptTableWritten), true);
  (void)undone;
  data::watchWrites(table, &keptTableWritten);
  return true;
}

}  // namespace tobra::veks
