#include "platform/data/tables/rehiring.h"

namespace tobra {

TOBRA_DEFINE_TABLE(EMR)

}  // namespace tobra
