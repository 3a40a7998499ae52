// LQ090: the generic concept, configured entirely by its concept variables. It honours or
// replaces the values reported and carried in for the concept, applies its gates, computes a base
// by the method its "TpBase" names, adjusts it by a minimum, an occupation factor and an
// operation, subtracts a grouping and posts the result as reported, calculated, split, under
// another concept or distributed over concepts, novelty hours or associations.
#pragma once

namespace tobra::concepts {

// The calculation procedure of the liquidation policy code "LQ090": no arguments, no result.
// Reads the current GLO:TAB_C entry, EMP, TNM, NOM, VSY, the run's movements, the period's
// novelties, earlier liquidations, rate tables, the index-data changes (DTRV), concept groupings
// (CAD), movements (MLQ), the employee's associations (ASE) and the concept master (A_CPT);
// posts its movements through the movement writer.
void LQ090();

}  // namespace tobra::concepts
