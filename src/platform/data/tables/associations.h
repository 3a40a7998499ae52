// ASE: the employee's association rows (a fund, union, club or plan tied to an employee and a
// concept) with the percentage or fixed value of the row and its validity.
#pragma once

#include "platform/data/table.h"

namespace tobra {

#define TOBRA_FIELDS_ASE(F)   \
  F(EMPLEADO, Text, 20)       \
  F(ASOCIACION, Text, 4)      \
  F(CONCEPTO, Text, 4)        \
  F(PORCENT, Real, 0)         \
  F(VR_FIJO, Real, 0)         \
  F(COND_PER, Short, 0)       \
  F(CONVENIO, Text, 20)       \
  F(CPTCONVENIO, Text, 30)    \
  F(CNSEMPZ, Long, 0)         \
  F(USUARIO, Text, 30)        \
  F(FECHA_INI, DateTime, 0)   \
  F(FECHA_FIN, DateTime, 0)   \
  F(FCH_MODIF, DateTime, 0)   \
  F(DIAS_P, Real, 0)          \
  F(ESTADO, Text, 1)          \
  F(SUCURSALAMA, Text, 20)    \
  F(CDGCIA, Text, 20)         \
  F(NROCONTRATO, Text, 20)
#define TOBRA_KEYS_ASE(K) K(ASELLAVE, UNIQUE, EMPLEADO, ASOCIACION, CONCEPTO)
TOBRA_DECLARE_TABLE(ASE)

}  // namespace tobra
