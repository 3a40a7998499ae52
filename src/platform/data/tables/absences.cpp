#include "platform/data/tables/absences.h"

namespace tobra {

TOBRA_DEFINE_TABLE(APE)
TOBRA_DEFINE_TABLE(INE)
TOBRA_DEFINE_TABLE(APT)

}  // namespace tobra
