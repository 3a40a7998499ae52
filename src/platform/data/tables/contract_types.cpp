#include "platform/data/tables/contract_types.h"

namespace tobra {

TOBRA_DEFINE_TABLE(CTB)

}  // namespace tobra
