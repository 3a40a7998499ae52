// The employee selector of the concepts that apply only to the employees of one datum of an
// employee grouping (the concept entry's employee grouping and datum).
#pragma once

#include <string_view>

namespace tobra::concepts {

// True when the employee's value for the current entry's employee grouping (the OGR row of the
// employee code and the grouping, key OGR:OGRLLAVE) exists and its datum equals the entry's
// datum (trailing blanks do not count). A read that fails is traced under `procedure` and counted
// as a failed read (the caller's posting guard then posts nothing); the employee is not selected.
// Inside an employee's scope (`veks::EmployeeScope`) the data library answers from the employee's
// grouping rows, read once.
bool employeeHasConceptDatum(std::string_view procedure);

}  // namespace tobra::concepts
