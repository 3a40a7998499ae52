/*
 * Defines the reported and the pending novelty tables, each with its own layout.
 */
#include "platform/data/tables/novelties.h"

namespace tobra {

TOBRA_DEFINE_TABLE(NVN)
TOBRA_DEFINE_TABLE(NVP)

}  // namespace tobra
