// LQ006, the vacation premium by days: paid in the period the vacation liquidation marked it
// payable, as a fixed amount (optionally with the seniority table), a percentage of the period's
// salary, or premium days paid in hours at the current hourly salary or at an average.
#pragma once

namespace tobra::concepts {

void LQ006();

}  // namespace tobra::concepts
