// PRF: the withholding profile. Its record is loaded by the host before the run; the engine
// only reads it (and changes the rate-table class in memory for the withholding procedure).
#pragma once

#include "platform/data/table.h"

namespace tobra {

#define TOBRA_FIELDS_PRF(F) \
  F(PRFCNS, Long, 0)        \
  F(CLASE_TIMP, Text, 2)    \
  F(N_VAR_TRAB, Short, 0)   \
  F(POL_SEM, Text, 5)       \
  F(PRC_DED, Real, 0)       \
  F(PRC_OBL, Real, 0)       \
  F(PRC_EXN, Real, 0)       \
  F(VRB_SLD, Short, 0)      \
  F(FECHA_1, Date, 0)       \
  F(FECHA_2, Date, 0)       \
  F(EXN_SEM, Real, 0)       \
  F(CDGCIA, Text, 20)       \
  F(RELACION, Text, 2)      \
  F(ARGUMENTO, Text, 20)    \
  F(VRB_VIV, Short, 0)      \
  F(VRB_SAL, Short, 0)
#define TOBRA_KEYS_PRF(K)
TOBRA_DECLARE_TABLE(PRF)

}  // namespace tobra
