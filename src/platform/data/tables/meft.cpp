#include "platform/data/tables/meft.h"

namespace tobra {

TOBRA_DEFINE_TABLE(MEFT)

}  // namespace tobra
