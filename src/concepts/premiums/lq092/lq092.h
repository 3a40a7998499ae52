// LQ092, the service premium: the average salary x the days to pay x the days worked in the
// premium window (a semester or a year) / the days of the window, with the window, the days, the
// average, the caps, the reliquidation against what the window already paid and the split with an
// employee association as the concept's variables say.
#pragma once

namespace tobra::concepts {

void LQ092();

}  // namespace tobra::concepts
