// CAD: the members of the concept groupings (grouping, member concept, sign, percentage).
#pragma once

#include "platform/data/table.h"

namespace tobra {

#define TOBRA_FIELDS_CAD(F) \
  F(AGRUPACION, Text, 4)    \
  F(CONCEPTO, Text, 4)      \
  F(DESCRIPCION, Text, 30)  \
  F(SIGNO, Text, 1)         \
  F(PORCENT, Real, 0)       \
  F(CAMPO1, Text, 20)       \
  F(CAMPO2, Text, 20)       \
  F(FCH_MODIF, DateTime, 0) \
  F(USR_MDF, Text, 30)
#define TOBRA_KEYS_CAD(K) K(CADAGRUPACION, DUP, AGRUPACION, CONCEPTO)
TOBRA_DECLARE_TABLE(CAD)

}  // namespace tobra
