// LQ005, the vacation pay at the current hourly salary: the vacation hours of the period (a
// leave on vacation in it, or the days paid in money when the concept pays them) at the hourly
// salary, raised by the benefit factor of an integral salary and scaled by the factor of an
// employee grouping.
#pragma once

namespace tobra::concepts {

void LQ005();

}  // namespace tobra::concepts
