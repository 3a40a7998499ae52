/*
 * Defines the tables for movements, accumulated amounts, run messages and module numbering.
 */
#include "platform/data/tables/movements.h"

namespace tobra {

TOBRA_DEFINE_TABLE(MLQ)
TOBRA_DEFINE_TABLE(ACU)
TOBRA_DEFINE_TABLE(MSJ)
TOBRA_DEFINE_TABLE(CNS)

}  // namespace tobra
