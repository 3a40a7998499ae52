// AHE: the employees' savings plans, one row per savings account (its number is unique). The
// engine reads the accumulated savings of an employee's plans of one concept (the minimum
// percentage of the multi-method value concept pays only employees without savings) and the
// instalment of an account by its number (the savings-plan contributions), and refunds the
// saved amount of the vacation savings with the vacation pay; it never writes them.
#pragma once

#include "platform/data/table.h"

namespace tobra {

#define TOBRA_FIELDS_AHE(F)    \
  F(N_AHORRO, Text, 12)        \
  F(EMPLEADO, Text, 20)        \
  F(CPTO, Text, 4)             \
  F(CLASE_AHE, Text, 4)        \
  F(F_DEPOSITO, Date, 0)       \
  F(VR_CUOTA, Real, 0)         \
  F(ACUMULADO, Real, 0)        \
  F(ESTADO, Text, 1)           \
  F(F_ULT_AHOR, Date, 0)       \
  F(TIPO_CUOTA, Text, 1)       \
  F(FORMA_DSCTO, Text, 1)      \
  F(CPTO_ASOC, Text, 4)        \
  F(PORC_INTERES, Real, 0)     \
  F(TIPO_NOM, Text, 4)         \
  F(CLASE_NOM, Text, 4)        \
  F(CCOSTO, Text, 20)          \
  F(SALMES, Real, 0)           \
  F(USUARIO, Text, 20)         \
  F(CDGCIA, Text, 20)          \
  F(NROCONTRATO, Text, 20)
// The second key serves the statements over one employee's plans of a concept, in the order of
// class and deposit date.
#define TOBRA_KEYS_AHE(K)                 \
  K(AHELLAVE_N, UNIQUE, N_AHORRO)         \
  K(AHELLAVE_E, DUP, EMPLEADO, CPTO, CLASE_AHE, F_DEPOSITO)
TOBRA_DECLARE_TABLE(AHE)

// CHE: the savings classes, one row per class: the concept of the refund of the savings
// (`CPTO_DEV`) is posted with the vacation pay; the class concept and the interest concept are
// kept for the savings administration.
#define TOBRA_FIELDS_CHE(F)    \
  F(CLASE_AHE, Text, 4)        \
  F(DESCRIPCION, Text, 30)     \
  F(CONCEPTO, Text, 4)         \
  F(CPTO_DEV, Text, 4)         \
  F(CPTO_INT, Text, 4)
#define TOBRA_KEYS_CHE(K) K(CHELLAVE, UNIQUE, CLASE_AHE)
TOBRA_DECLARE_TABLE(CHE)

}  // namespace tobra
