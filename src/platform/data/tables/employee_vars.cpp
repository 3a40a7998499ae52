#include "platform/data/tables/employee_vars.h"

namespace tobra {

TOBRA_DEFINE_TABLE(EMV)
TOBRA_DEFINE_TABLE(VEP)

}  // namespace tobra
