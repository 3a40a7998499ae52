// LQ058, the vacation pay at the average hourly salary: the days in money of the employee's
// vacation records due in the run, valued at the salary average of a window before the period
// (per hour of the month), or at the current hourly salary plus the hourly average of a concept
// grouping, raised for an integral salary by its benefit factor.
#pragma once

namespace tobra::concepts {

void LQ058();

}  // namespace tobra::concepts
