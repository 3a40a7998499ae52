#include "platform/data/tables/structure.h"

namespace tobra {

TOBRA_DEFINE_TABLE(TRC)
TOBRA_DEFINE_TABLE(DTUP)

}  // namespace tobra
