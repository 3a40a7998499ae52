// Tables of the data library itself: the trace table and the aggregate result table.
#pragma once

#include "platform/data/table.h"

namespace tobra {

// RRU: the trace table. One field; the technical columns (run, moment) are filled on add.
#define TOBRA_FIELDS_RRU(F) F(NOMBRE, FText, 1500)
#define TOBRA_KEYS_RRU(K)
TOBRA_DECLARE_TABLE(RRU)

// WDUM: the result table of aggregate statements. It has no rows of its own: each result row
// arrives with the selected columns, in select order, in C1 .. C10.
#define TOBRA_FIELDS_WDUM(F) \
  F(C1, Text, 60)            \
  F(C2, Text, 60)            \
  F(C3, Text, 60)            \
  F(C4, Text, 60)            \
  F(C5, Text, 60)            \
  F(C6, Text, 60)            \
  F(C7, Text, 60)            \
  F(C8, Text, 60)            \
  F(C9, Text, 60)            \
  F(C10, Text, 60)
#define TOBRA_KEYS_WDUM(K)
TOBRA_DECLARE_TABLE(WDUM)

}  // namespace tobra
