#include "platform/data/tables/agreements.h"

namespace tobra {

TOBRA_DEFINE_TABLE(EMPV)
TOBRA_DEFINE_TABLE(EMPZ)
TOBRA_DEFINE_TABLE(CPV)
TOBRA_DEFINE_TABLE(OGR)

}  // namespace tobra
