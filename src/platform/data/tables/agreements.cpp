#include "platform/data/tables/agreements.h"

namespace tobra {

TOBRA_DEFINE_TABLE(EMPV)
TOBRA_DEFINE_TABLE(OGR)

}  // namespace tobra
