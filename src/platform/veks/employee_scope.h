// What the library reads of one employee is read once while the run works on that employee.
//
// The run's walk opens a scope for each employee it takes from its queue; inside it, the reads
// that depend only on the employee and on data the run does not write (the salary history) are
// kept and answered from memory until the scope closes. Outside a scope (a procedure called on
// its own, a test) every call reads the database. A failed read is never kept.
#pragma once

namespace tobra::veks {

class EmployeeScope {
 public:
  EmployeeScope();
  ~EmployeeScope();
  EmployeeScope(const EmployeeScope&) = delete;
  EmployeeScope& operator=(const EmployeeScope&) = delete;

 private:
  unsigned long outer_;
};

// The calling thread's open scope: 0 outside any, else a number no other scope had.
unsigned long employeeScope();

}  // namespace tobra::veks
