// A scope of the data library's own for one employee, as the run opens one per employee: the
// rows kept for him live while it is open and are let go when it closes.
#pragma once

#include "platform/data/employee_rows.h"

namespace tobra::test {

class EmployeeScope {
 public:
  EmployeeScope() : outer_(data::openEmployeeScope()) {}
  ~EmployeeScope() { data::closeEmployeeScope(outer_); }
  EmployeeScope(const EmployeeScope&) = delete;
  EmployeeScope& operator=(const EmployeeScope&) = delete;

 private:
  unsigned long outer_;
};

}  // namespace tobra::test
