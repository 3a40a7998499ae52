#include "platform/data/tables/concepts.h"

namespace tobra {

TOBRA_DEFINE_TABLE(CPT)

}  // namespace tobra
