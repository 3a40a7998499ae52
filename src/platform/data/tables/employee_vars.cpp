/*
 * Defines the employee variable tables, with an extra setup step for EMV.
 */
#include "platform/data/tables/employee_vars.h"

namespace tobra {

// EMV also keeps the index of its employee column; the name here must match the field list.
TOBRA_DEFINE_TABLE(EMV, t.employeeField = t.fieldIndex("EMPLEADO"))
TOBRA_DEFINE_TABLE(VEP)

}  // namespace tobra
