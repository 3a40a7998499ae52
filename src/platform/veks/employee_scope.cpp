#include "platform/veks/employee_scope.h"

#include "platform/data/employee_rows.h"

namespace tobra::veks {

// The scope is the data library's, so that its tables of employee rows follow it too.
EmployeeScope::EmployeeScope() : outer_(data::openEmployeeScope()) {}
EmployeeScope::~EmployeeScope() { data::closeEmployeeScope(outer_); }

unsigned long employeeScope() { return data::employeeScope(); }

}  // namespace tobra::veks
