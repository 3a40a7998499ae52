// REE: the replacement periods of an employee who stands in for another occupation, one row per
// replacement, with the replaced occupation's monthly salary and organisation data. Read by key
// in key order (employee, first day), never written by the engine.
#pragma once

#include "platform/data/table.h"

namespace tobra {

#define TOBRA_FIELDS_REE(F)     \
  F(EMPLEADO, Text, 20)         \
  F(F_INI, Date, 0)             \
  F(OFICIO_R, Text, 20)         \
  F(F_FIN, Date, 0)             \
  F(SAL_MES, Real, 0)           \
  F(ESTADO, Text, 1)            \
  F(REL_SINDICAL, Text, 20)     \
  F(TPSALARIO, Text, 1)         \
  F(SALMESACTUAL, Real, 0)      \
  F(TIPO_NOM, Text, 4)          \
  F(CLASE_NOM, Text, 4)         \
  F(REL_LABORAL, Text, 20)      \
  F(GRUPO, Text, 20)            \
  F(SUBGRUPO, Text, 20)         \
  F(AREA, Text, 20)             \
  F(DPTO, Text, 20)             \
  F(CCOSTO, Text, 20)           \
  F(CDG_CCF, Text, 4)           \
  F(UBICACION, Text, 20)        \
  F(NIVEL, Text, 20)            \
  F(SECCION, Text, 20)          \
  F(SUC_CIA, Text, 20)          \
  F(CLASE_EMP, Text, 20)        \
  F(DIVISION, Text, 20)         \
  F(SUBDIVISION, Text, 20)      \
  F(PROYECTO, Text, 20)         \
  F(PRODUCTO, Text, 20)         \
  F(TP_CONTR, Text, 4)          \
  F(CONVENIO, Text, 20)         \
  F(CPTCONVENIO, Text, 30)      \
  F(CNSEMPZ, Long, 0)           \
  F(CNSOFI_R, Long, 0)
#define TOBRA_KEYS_REE(K) K(REELLAVE, UNIQUE, EMPLEADO, F_INI)
TOBRA_DECLARE_TABLE(REE)

}  // namespace tobra
