#include "platform/data/tables/benefit_balances.h"

namespace tobra {

TOBRA_DEFINE_TABLE(ECS)

}  // namespace tobra
