#include "concepts/common/employee_grouping.h"

#include <string>

#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/agreements.h"
#include "platform/data/tables/emp.h"
#include "platform/veks/read_failures.h"

namespace tobra::concepts {

// Within the run's scope of one employee his grouping rows are read once by the data library
// (OGR is a table of one employee's rows), so the concepts of one grouping asking one after the
// other cost no statement each.
bool employeeHasConceptDatum(std::string_view procedure) {
  OGR.clear();
  OGR.OFICIO = EMP.EMPLEADO;
  OGR.AGRUPACION = GLO.TAB_C.Agrup_Trab;
  const int rc = OGR.get(OGR.OGRLLAVE);
  if (rc == data::kNoError) return OGR.DATO == GLO.TAB_C.Dato;
  if (rc != data::kRecordNotFound) veks::traceReadError(procedure, "OGR", rc);
  return false;
}

}  // namespace tobra::concepts
