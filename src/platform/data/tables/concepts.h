// CPT: the concept master, one row per concept: its type, priority, policies of liquidation and
// restriction, accumulation switch and the factor the hours-based concepts read by key. The
// run's concept table GLO:TAB_C is the in-memory form of these rows.
#pragma once

#include "platform/data/table.h"

namespace tobra {

#define TOBRA_FIELDS_CPT(F)  \
  F(CONCEPTO, Text, 4)       \
  F(DESCRIPCION, Text, 60)   \
  F(TIPO, Text, 1)           \
  F(PRIORIDAD, Long, 0)      \
  F(DSCT_PEND, Text, 1)      \
  F(MOD_PREST, Text, 1)      \
  F(MOD_AHORRO, Text, 1)     \
  F(ACUMULA, Text, 1)        \
  F(TIEMPO, Real, 0)         \
  F(VALOR, Real, 0)          \
  F(FACTOR, Real, 0)         \
  F(POL_PERIOD, Text, 5)     \
  F(POL_FNOM, Text, 5)       \
  F(POL_DEF, Text, 5)        \
  F(PRIOR_DEF, Long, 0)      \
  F(POL_CONSOL, Text, 5)     \
  F(POL_RESTRIC, Text, 5)    \
  F(CDGCIA, Text, 20)        \
  F(AGRUP_TRAB, Text, 20)    \
  F(DATO, Text, 20)          \
  F(ASOCIACION, Text, 4)     \
  F(TABLA, Text, 2)          \
  F(DES_CORTA, Text, 20)     \
  F(POL_FCT, Text, 5)        \
  F(POL_PPTO, Text, 5)       \
  F(TIPOCPTO, Text, 19)      \
  F(USUARIO, Text, 30)       \
  F(IND_INTEGRA, Byte, 0)    \
  F(ESTADO, Text, 1)
#define TOBRA_KEYS_CPT(K) K(CPTLLAVE, UNIQUE, CONCEPTO)
TOBRA_DECLARE_TABLE(CPT)

// A second record buffer of the concept master, for a procedure that fetches another concept's
// row while the thread's CPT buffer holds one it still needs.
extern thread_local CPT_Table A_CPT;

}  // namespace tobra
