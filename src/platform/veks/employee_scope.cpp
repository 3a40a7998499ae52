#include "platform/veks/employee_scope.h"

namespace tobra::veks {

namespace {
thread_local unsigned long current = 0;
thread_local unsigned long opened = 0;
}  // namespace

EmployeeScope::EmployeeScope() : outer_(current) { current = ++opened; }
EmployeeScope::~EmployeeScope() { current = outer_; }

unsigned long employeeScope() { return current; }

}  // namespace tobra::veks
