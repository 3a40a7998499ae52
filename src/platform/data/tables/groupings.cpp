#include "platform/data/tables/groupings.h"

namespace tobra {

TOBRA_DEFINE_TABLE(CAD)

}  // namespace tobra
