#include "platform/data/tables/vacation.h"

namespace tobra {

TOBRA_DEFINE_TABLE(VAC)

}  // namespace tobra
