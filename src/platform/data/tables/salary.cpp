/*
 * Defines four salary tables; EMPC also records its EMPLEADO field's index.
 */
#include "platform/data/tables/salary.h"

namespace tobra {

TOBRA_DEFINE_TABLE(HSL)
TOBRA_DEFINE_TABLE(EMPC, t.employeeField = t.fieldIndex("EMPLEADO"))
TOBRA_DEFINE_TABLE(EMPB)
TOBRA_DEFINE_TABLE(MONEDA_TASA)

}  // namespace tobra
