#include "concepts/common/detail_row.h"

#include "platform/data/module_values.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/meft.h"

namespace tobra::concepts {

namespace {

// A column copied from the employee master: texts trimmed, everything else as it is.
template <class Column, class Field>
void copyColumn(Column& column, const Field& field) {
  if constexpr (requires { field.trim(); })
    column = rt::rtrimView(field.raw());  // field.trim(), without a text in between
  else
    column = field;
}

}  // namespace

void copyEmployeeIntoDetailRow() {
  // The two per-thread records reached once: every use of a per-thread table from another file
  // goes through a call that checks it is set up.
  MEFT_Table& meft = MEFT;
  const EMP_Table& emp = EMP;
  copyColumn(meft.APELLIDO, emp.APELLIDO);
  copyColumn(meft.NOMBRE, emp.NOMBRE);
  copyColumn(meft.SEXO, emp.SEXO);
  copyColumn(meft.F_INGRESO, emp.F_INGRESO);
  copyColumn(meft.F_ANTIGUEDAD, emp.F_ANTIGUEDAD);
  // His own seniority date, also in a first liquidation that pays from the hire.
  if (MOD.SENIORITYMOVED != 0) meft.F_ANTIGUEDAD = MOD.SENIORITY;
  copyColumn(meft.AREA, emp.AREA);
  copyColumn(meft.OFICIO, emp.OFICIO);
#define TOBRA_MEFT_FROM_EMP_(name, kind, width) copyColumn(meft.name, emp.name);
  TOBRA_FIELDS_EMP_WORKDATA(TOBRA_MEFT_FROM_EMP_, 0)
#undef TOBRA_MEFT_FROM_EMP_
  copyColumn(meft.NROCONTRATO, emp.NROCONTRATO);
  copyColumn(meft.CNSCDOC, emp.CNSCDOC);
  copyColumn(meft.DV, emp.DV);
}

}  // namespace tobra::concepts
