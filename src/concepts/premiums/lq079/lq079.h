// LQ079, the union-agreement bonus: the days to pay of the employee's union relation at a daily
// salary (basic, an average of earlier liquidations or the better of both, with the daily transport
// subsidy, an excess percentage and a grouping's amount as the variables say), in proportion to
// the days counted in the reference window against the days of the semester or year, times the
// working day's pay factor; optionally less the premium already paid.
#pragma once

namespace tobra::concepts {

void LQ079();

}  // namespace tobra::concepts
