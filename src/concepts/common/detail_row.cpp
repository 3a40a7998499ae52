#include "concepts/common/detail_row.h"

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
  copyColumn(MEFT.APELLIDO, EMP.APELLIDO);
  copyColumn(MEFT.NOMBRE, EMP.NOMBRE);
  copyColumn(MEFT.SEXO, EMP.SEXO);
  copyColumn(MEFT.F_INGRESO, EMP.F_INGRESO);
  copyColumn(MEFT.F_ANTIGUEDAD, EMP.F_ANTIGUEDAD);
  copyColumn(MEFT.AREA, EMP.AREA);
  copyColumn(MEFT.OFICIO, EMP.OFICIO);
#define TOBRA_MEFT_FROM_EMP_(name, kind, width) copyColumn(MEFT.name, EMP.name);
  TOBRA_FIELDS_EMP_WORKDATA(TOBRA_MEFT_FROM_EMP_, 0)
#undef TOBRA_MEFT_FROM_EMP_
  copyColumn(MEFT.NROCONTRATO, EMP.NROCONTRATO);
  copyColumn(MEFT.CNSCDOC, EMP.CNSCDOC);
  copyColumn(MEFT.DV, EMP.DV);
}

}  // namespace tobra::concepts
