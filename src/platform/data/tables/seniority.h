// TAG: the seniority table, one row per bracket of seniority of a seniority class. The engine
// never writes it and reaches it only through the payroll function library's look-ups, which
// position the record buffer on the row that applies; the readers then take the bracket's value
// VAR_ANTG_01 (an amount, a percentage, a number of days or a factor, as the premium type TP_PRIM
// and the reading procedure say).
#pragma once

#include "platform/data/table.h"

namespace tobra {

// LIMITE_INF and LIMITE_SUP bound the bracket in years of seniority.
#define TOBRA_FIELDS_TAG(F)  \
  F(CLASE_ANTG, Text, 2)     \
  F(LIMITE_INF, Real, 0)     \
  F(LIMITE_SUP, Real, 0)     \
  F(VAR_ANTG_01, Real, 0)    \
  F(TP_PRIM, Text, 1)
#define TOBRA_KEYS_TAG(K) K(TAGLLAVE, DUP, CLASE_ANTG, LIMITE_INF)
TOBRA_DECLARE_TABLE(TAG)

}  // namespace tobra
