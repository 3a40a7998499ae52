#include "platform/data/tables/allowances.h"

namespace tobra {

TOBRA_DEFINE_TABLE(AXE)
TOBRA_DEFINE_TABLE(AXT)

}  // namespace tobra
