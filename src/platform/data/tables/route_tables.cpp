/*
 * Defines five route tables; ESE alone has keys that admit duplicates.
 */
#include "platform/data/tables/route_tables.h"

namespace tobra {

TOBRA_DEFINE_TABLE(ESE)
TOBRA_DEFINE_TABLE(SER)
TOBRA_DEFINE_TABLE(CTR)
TOBRA_DEFINE_TABLE(CCF)
TOBRA_DEFINE_TABLE(TVA)

}  // namespace tobra
