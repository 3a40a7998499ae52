// The flexible quota of an employee on flexible salary: the amounts of the benefit template in
// force (GLO:HSLCNMED) for the concepts of a grouping.
#pragma once

#include <string>
#include <string_view>

namespace tobra::concepts {

struct FlexibleQuota {
  double total = 0;       // the sum of EMPC:VALOR of the rows read
  bool readable = true;   // false: the statement, or a row of it, could not be read
  std::string statement;  // the statement sent, for the caller's report
};

// Sums EMPC:VALOR over the rows of EMP:EMPLEADO's template GLO:HSLCNMED whose concept is a member
// of `grouping` (CAD). Every value enters the statement as a literal. When the statement is
// refused or a row cannot be read, `readable` is false and the data library still holds the
// error: the caller reports it at once and posts nothing computed from the quota.
FlexibleQuota flexibleQuotaOf(std::string_view grouping);

}  // namespace tobra::concepts
