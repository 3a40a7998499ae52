// The current employee's vacation rows read through the VAC buffer, answered from the rows the
// library keeps for him while the run works on him.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/veks/vacation.h"

namespace tobra::concepts {

// One walk of VAC rows through the thread's VAC buffer: send() then next() until it is not 0,
// as VAC.sql() and VAC.next(). A statement that selects every row of EMP:EMPLEADO in the order
// VAC.ANO, VAC.CNS (`everyRowInYearOrder`) is answered, within the employee's scope, from the
// rows the library keeps for him (veks::keptVacations): each next() puts the following row in
// the buffer, and the last leaves the buffer, the row last read and the error state as the end
// of the statement's rows does (the rows VAC was reading are ended then). Any other statement,
// or outside a scope, goes to the database. The body of a walk must not use VAC for anything
// else while it walks.
class EmployeeVacations {
 public:
  int send(std::string_view statement, bool everyRowInYearOrder);
  int next();

 private:
  const std::vector<veks::KeptVacation>* kept_ = nullptr;
  std::size_t at_ = 0;
};

}  // namespace tobra::concepts
