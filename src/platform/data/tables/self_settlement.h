// AMA: the employer's self-settlement lines of social security, one row per document of the
// employee, entity, branch of the entity, service and month: the contribution base declared for
// the month (IBC) over its days (DIAS) and the contribution paid (VALOR_APORTE). The host loads
// them from the monthly contribution return; the engine only reads them, through the payroll
// function library. An empty table means that no month has a declared base.
#pragma once

#include "platform/data/table.h"

namespace tobra {

#define TOBRA_FIELDS_AMA(F)   \
  F(DOCTO_IDENT, Text, 20)    \
  F(EMP_SS, Text, 20)         \
  F(SUCURSAL, Text, 20)       \
  F(SERVICIO, Text, 20)       \
  F(ANO, Text, 4)             \
  F(MES, Text, 2)             \
  F(IBC, Real, 0)             \
  F(DIAS, Real, 0)            \
  F(VALOR_APORTE, Real, 0)
#define TOBRA_KEYS_AMA(K) K(AMALLAVE, DUP, DOCTO_IDENT, EMP_SS, SUCURSAL, SERVICIO, ANO, MES)
TOBRA_DECLARE_TABLE(AMA)

}  // namespace tobra
