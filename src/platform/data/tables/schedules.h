// NTU: the employee's schedule in a payroll period; HCP: the hours of a schedule for a day class
// and a concept.
#pragma once

#include "platform/data/table.h"

namespace tobra {

#define TOBRA_FIELDS_NTU(F) \
  F(EMPLEADO, Text, 20)     \
  F(ANO, Text, 4)           \
  F(MES, Text, 2)           \
  F(PERIODO, Text, 2)       \
  F(HORARIO, Text, 4)
#define TOBRA_KEYS_NTU(K) K(NTULLAVE, UNIQUE, EMPLEADO, ANO, MES, PERIODO)
TOBRA_DECLARE_TABLE(NTU)

#define TOBRA_FIELDS_HCP(F) \
  F(HORARIO, Text, 4)       \
  F(CLASE_DIA, Text, 1)     \
  F(CONCEPTO, Text, 4)      \
  F(HORAS, Real, 0)
#define TOBRA_KEYS_HCP(K) K(HCPLLAVE, UNIQUE, HORARIO, CLASE_DIA, CONCEPTO)
TOBRA_DECLARE_TABLE(HCP)

}  // namespace tobra
