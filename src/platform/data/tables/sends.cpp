#include "platform/data/tables/sends.h"

namespace tobra {

TOBRA_DEFINE_TABLE(TEV)

}  // namespace tobra
