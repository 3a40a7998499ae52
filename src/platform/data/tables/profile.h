// PRF: the withholding profile. Its record is loaded by the host before the run; the engine
// only reads it, and the withholding procedure fills a blank rate-table class in memory from the
// run's copy. CLASE_TIMP is the class of the withholding rate table (the driver keeps it for the
// run); PRC_DED the exempt share of labour income in percent (1 - PRC_DED / 100 stays taxable);
// PRC_OBL the maximum deductible share of the base for the capped deductions, in percent;
// VRB_VIV and VRB_SAL the worker-variable numbers of the housing and prepaid-health deductions.
// PRFCNS, N_VAR_TRAB, POL_SEM, PRC_EXN, VRB_SLD, FECHA_1, FECHA_2, EXN_SEM, CDGCIA, RELACION and
// ARGUMENTO are kept for the suite and not read here.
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
