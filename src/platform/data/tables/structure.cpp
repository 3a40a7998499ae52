/*
 * Defines index, hierarchy and value tables; DTUP alone declares no key.
 */
#include "platform/data/tables/structure.h"

namespace tobra {

TOBRA_DEFINE_TABLE(TRC)
TOBRA_DEFINE_TABLE(DTUP)
TOBRA_DEFINE_TABLE(DTS)
TOBRA_DEFINE_TABLE(DTX)

}  // namespace tobra
