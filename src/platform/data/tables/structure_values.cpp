/*
 * Defines the structure values, unique per identifier, index, variable and complement.
 */
#include "platform/data/tables/structure_values.h"

namespace tobra {

TOBRA_DEFINE_TABLE(VGSD)

}  // namespace tobra
