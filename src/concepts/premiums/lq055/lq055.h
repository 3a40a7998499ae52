// LQ055, the vacation premium by association: a fixed amount prorated by the vacation days
// liquidated, or, for the employees enrolled in the concept's association, the premium days of
// the seniority table at the daily salary of the year the association names.
#pragma once

namespace tobra::concepts {

void LQ055();

}  // namespace tobra::concepts
