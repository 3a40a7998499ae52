#include "concepts/common/employee_grouping.h"

#include <string>

#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/agreements.h"
#include "platform/data/tables/emp.h"
#include "platform/veks/employee_scope.h"
#include "platform/veks/read_failures.h"

namespace tobra::concepts {

namespace {

// The last look-up of the thread inside an employee's scope: the concepts of one grouping (the
// employer's contributions) ask for the same employee and grouping one after the other, and the
// run does not write the groupings. Kept only for a read that answered (a row or none).
struct KeptLookUp {
  unsigned long scope = 0;  // 0: nothing kept
  std::string employee;
  std::string grouping;
  int rc = 0;
  OGR_Record row;
};

}  // namespace

bool employeeHasConceptDatum(std::string_view procedure) {
  thread_local KeptLookUp kept;
  const unsigned long scope = veks::employeeScope();
  int rc;
  if (scope != 0 && kept.scope == scope && kept.employee == EMP.EMPLEADO.raw() &&
      kept.grouping == GLO.TAB_C.Agrup_Trab.raw()) {
    OGR.rec() = kept.row;  // the buffer as the read left it
    rc = kept.rc;
  } else {
    OGR.clear();
    OGR.OFICIO = EMP.EMPLEADO;
    OGR.AGRUPACION = GLO.TAB_C.Agrup_Trab;
    rc = OGR.get(OGR.OGRLLAVE);
    kept.scope = 0;
    if (scope != 0 && (rc == data::kNoError || rc == data::kRecordNotFound)) {
      kept.scope = scope;
      kept.employee = EMP.EMPLEADO.raw();
      kept.grouping = GLO.TAB_C.Agrup_Trab.raw();
      kept.rc = rc;
      kept.row = OGR.rec();
    }
  }
  if (rc == data::kNoError) return OGR.DATO == GLO.TAB_C.Dato;
  if (rc != data::kRecordNotFound) veks::traceReadError(procedure, "OGR", rc);
  return false;
}

}  // namespace tobra::concepts
