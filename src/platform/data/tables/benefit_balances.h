// ECS: the consolidated benefit balances, one row per employee, consolidation date and concept,
// with the employee's organisation at that date. The service premium adds the balance value at
// the consolidation date (VLRSLDACT) of a grouping's concepts to its average; the engine reads the
// rows by key only and never writes them.
#pragma once

#include "platform/data/table.h"

namespace tobra {

#define TOBRA_FIELDS_ECS(F)    \
  F(EMPLEADO, Text, 20)        \
  F(ANO, Text, 4)              \
  F(MES, Text, 2)              \
  F(CONCEPTO, Text, 4)         \
  F(F_CONS, Date, 0)           \
  F(PRDSLDANT, Real, 0)        \
  F(VLRSLDANT, Real, 0)        \
  F(PRDCONTT, Real, 0)         \
  F(VLRCONTT, Real, 0)         \
  F(PRDAPRACT, Real, 0)        \
  F(VLRAPRACT, Real, 0)        \
  F(PRDPAGANT, Real, 0)        \
  F(VLRPAGANT, Real, 0)        \
  F(PRDPAGACU, Real, 0)        \
  F(VLRPAGACU, Real, 0)        \
  F(PRDPAGACT, Real, 0)        \
  F(VLRPAGACT, Real, 0)        \
  F(PRDSLDACT, Real, 0)        \
  F(VLRSLDACT, Real, 0)        \
  F(DIAS_T_T, Real, 0)         \
  F(DIAR_R, Real, 0)           \
  F(SAL_PRO, Real, 0)          \
  F(SAL_BAS, Real, 0)          \
  F(F_ANTIGUEDAD, Date, 0)     \
  F(F_LEY, Date, 0)            \
  F(F_ULT_PAG, Date, 0)        \
  F(ESTACTTRB, Text, 20)       \
  F(TIPO, Text, 1)             \
  F(ESTADO, Text, 1)           \
  F(DPTO, Text, 20)            \
  F(CCOSTO, Text, 20)          \
  F(SECCION, Text, 20)         \
  F(AREA, Text, 20)            \
  F(NIVEL, Text, 20)           \
  F(UBICACION, Text, 20)       \
  F(GRUPO, Text, 20)           \
  F(SUBGRUPO, Text, 20)        \
  F(PROYECTO, Text, 20)        \
  F(CDG_CCF, Text, 4)          \
  F(DIVISION, Text, 20)        \
  F(SUBDIVISION, Text, 20)     \
  F(SUC_CIA, Text, 20)         \
  F(REL_LABORAL, Text, 20)     \
  F(REL_SINDICAL, Text, 20)    \
  F(TP_CONTR, Text, 4)         \
  F(TIPO_NOM, Text, 4)         \
  F(CLASE_NOM, Text, 4)        \
  F(PRODUCTO, Text, 20)        \
  F(OFICIO, Text, 20)          \
  F(CLASE_EMP, Text, 20)       \
  F(CONVENIO, Text, 20)        \
  F(CPTCONVENIO, Text, 30)     \
  F(CNSEMPZ, Long, 0)          \
  F(CDGCIA, Text, 20)          \
  F(NROCONTRATO, Text, 20)     \
  F(FCH_MDF, DateTime, 0)      \
  F(USUARIO, Text, 30)         \
  F(CNSKOVA, Long, 0)
// ECSLLAVE: the employee's balance of a concept at a consolidation date.
#define TOBRA_KEYS_ECS(K) K(ECSLLAVE, UNIQUE, EMPLEADO, F_CONS, CONCEPTO)
TOBRA_DECLARE_TABLE(ECS)

}  // namespace tobra
