/*
 * Defines savings plans and their classes, which share the code CLASE_AHE.
 */
#include "platform/data/tables/savings.h"

namespace tobra {

TOBRA_DEFINE_TABLE(AHE)
TOBRA_DEFINE_TABLE(CHE)

}  // namespace tobra
