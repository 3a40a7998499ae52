/*
 * Defines the self-settlement lines, whose key admits several rows per month.
 */
#include "platform/data/tables/self_settlement.h"

namespace tobra {

TOBRA_DEFINE_TABLE(AMA)

}  // namespace tobra
