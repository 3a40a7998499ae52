#include "platform/data/tables/agreements.h"

namespace tobra {

TOBRA_DEFINE_TABLE(EMPV)
TOBRA_DEFINE_TABLE(EMPZ)
TOBRA_DEFINE_TABLE(CPV)
// The employee groupings hold the employee code in OFICIO: rows of one employee.
TOBRA_DEFINE_TABLE(OGR, t.employeeField = t.fieldIndex("OFICIO"))

}  // namespace tobra
