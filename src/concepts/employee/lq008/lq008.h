// LQ008, the salary raise: the retroactive difference between the new and the previous salary
// (for hours already liquidated, or for a month in the window of a raise reason), plus a
// percentage of a base grouping (optionally limited to a capped salary) or an equivalent quota of
// the monthly salary; the raise terms may be configured per union relation.
#pragma once

namespace tobra::concepts {

void LQ008();

}  // namespace tobra::concepts
