// VLD: the liquidation settings, a table of one row (the first row is the one used). F_RET_INCL
// "S" says that the leaving date of an earlier employment counts as a day worked; the engine
// reads no other field. The engine never writes it.
#pragma once

#include "platform/data/table.h"

namespace tobra {

#define TOBRA_FIELDS_VLD(F)  \
  F(VLDCNS, RowNum, 0)       \
  F(F_RET_INCL, Text, 1)     \
  F(FMTO_LIQ, Text, 5)       \
  F(DLL_LIQ, Text, 5)        \
  F(FMTO_RELIQ, Text, 5)     \
  F(CDGCIA, Text, 20)        \
  F(RELACION, Text, 2)       \
  F(ARGUMENTO, Text, 20)
#define TOBRA_KEYS_VLD(K) K(VLDLLAVE, UNIQUE, VLDCNS)
TOBRA_DECLARE_TABLE(VLD)

}  // namespace tobra
