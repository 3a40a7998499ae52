/*
 * Defines the payroll type, class and payroll tables and the system variables.
 */
#include "platform/data/tables/payroll.h"

namespace tobra {

TOBRA_DEFINE_TABLE(TNM)
TOBRA_DEFINE_TABLE(CNM)
TOBRA_DEFINE_TABLE(NOM)
TOBRA_DEFINE_TABLE(VSY)

}  // namespace tobra
