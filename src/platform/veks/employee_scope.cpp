#include "platform/veks/employee_scope.h"

#include <atomic>

#include "platform/data/employee_rows.h"
#include "platform/data/table.h"

namespace tobra::veks {

namespace {
std::atomic<std::uint64_t> keptTablesWrites{0};
void keptTableWritten() { keptTablesWrites.fetch_add(1, std::memory_order_relaxed); }
}  // namespace

// The scope is the data library's, so that its tables of employee rows follow it too.
EmployeeScope::EmployeeScope() : outer_(data::openEmployeeScope()) {}
EmployeeScope::~EmployeeScope() { data::closeEmployeeScope(outer_); }

unsigned long employeeScope() { return data::employeeScope(); }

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
