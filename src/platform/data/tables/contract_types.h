// CTB: the contract types, one row per type (EMP:TP_CONTR names it). FIJO "S" marks a fixed-term
// contract, which the union-agreement bonus exempts from its minimum days. The engine never
// writes it.
#pragma once

#include "platform/data/table.h"

namespace tobra {

#define TOBRA_FIELDS_CTB(F)  \
  F(TP_CONTR, Text, 4)       \
  F(DESCRIPCION, Text, 30)   \
  F(FIJO, Text, 1)
#define TOBRA_KEYS_CTB(K) K(CTBLLAVE, UNIQUE, TP_CONTR)
TOBRA_DECLARE_TABLE(CTB)

}  // namespace tobra
