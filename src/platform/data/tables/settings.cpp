#include "platform/data/tables/settings.h"

namespace tobra {

TOBRA_DEFINE_TABLE(VSV)
TOBRA_DEFINE_TABLE(ESSO)
TOBRA_DEFINE_TABLE(CVR)
TOBRA_DEFINE_TABLE(CPR)

}  // namespace tobra
