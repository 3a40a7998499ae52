#include "platform/data/tables/novelties.h"

namespace tobra {

TOBRA_DEFINE_TABLE(NVN)

}  // namespace tobra
