#include "platform/data/tables/associations.h"

namespace tobra {

TOBRA_DEFINE_TABLE(ASE, t.employeeField = t.fieldIndex("EMPLEADO"))

}  // namespace tobra
