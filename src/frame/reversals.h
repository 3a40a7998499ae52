// Whether the procedure of a concept posts the negative novelties (reversals) the employee's
// novelty table holds for it, worked out from the table as the procedure will read it.
#pragma once

#include <string>

namespace tobra::frame {

// Why the negative novelties of the concept `code` in the employee's novelty table (GLO:TAB_N)
// would not reach a movement, in the engine's words; empty when its procedure posts them (alone
// or netted with the concept's other novelties into what it posts). A reversal the procedure
// would value and then drop, or never read, would leave the employee paid as if it had not
// been reported: the caller refuses the employee with this reason instead.
std::string reversalNotPosted(const std::string& code);

}  // namespace tobra::frame
