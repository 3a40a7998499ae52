#include "platform/data/tables/bank_accounts.h"

namespace tobra {

TOBRA_DEFINE_TABLE(BCT)

}  // namespace tobra
