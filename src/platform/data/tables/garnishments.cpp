/*
 * Defines the garnishment table declared in the header, in one translation unit.
 */
#include "platform/data/tables/garnishments.h"

namespace tobra {

TOBRA_DEFINE_TABLE(EBE)

}  // namespace tobra
