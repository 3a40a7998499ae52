#include "platform/data/tables/seniority.h"

namespace tobra {

TOBRA_DEFINE_TABLE(TAG)

}  // namespace tobra
