// LQ051, the vacation time pay with average: the vacation hours of the period (a leave on
// vacation in it, or the days paid in money) at the hourly salary plus the average of a grouping
// of variable earnings over a window before the vacation (an integral salary raised by its
// benefit factor instead), then the refund of the employee's savings plan with its interest.
#pragma once

namespace tobra::concepts {

void LQ051();

}  // namespace tobra::concepts
