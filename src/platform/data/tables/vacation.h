// VAC: the employee's vacation records, one row per vacation spell.
//
// `F_SAL_R` is the first vacation day and `F_REG_R` the first working day after the spell;
// `ESTADO` "1" marks a registered spell not yet paid (blank: the record does not count);
// `INDPER` "1" locks the payment to the period `ANOP`/`MESP`/`PRDP`; `IND_DINERO` "1" marks
// days paid in money from `F_ID` to `F_FD`. `ANO` (the year of entitlement) and `CNS` (the
// sequence within the year) are numbers.
#pragma once

#include "platform/data/table.h"

namespace tobra {

#define TOBRA_FIELDS_VAC(F)      \
  F(CNSVAC, RowNum, 0)           \
  F(EMPLEADO, Text, 20)          \
  F(ANO, Long, 0)                \
  F(CNS, Short, 0)               \
  F(DPTO, Text, 20)              \
  F(F_SAL_P, Date, 0)            \
  F(F_REG_P, Date, 0)            \
  F(IND_VAC, Text, 1)            \
  F(DIAS_VAC, Real, 0)           \
  F(F_SAL_R, Date, 0)            \
  F(F_REG_R, Date, 0)            \
  F(DIAS_DINERO, Real, 0)        \
  F(DIAS_P, Real, 0)             \
  F(DIAS_T, Real, 0)             \
  F(ESTADO, Text, 1)             \
  F(APELLIDO, Text, 160)         \
  F(IND_SUSP, Text, 1)           \
  F(SUSP, Text, 1)               \
  F(DIAS_SUSP, Real, 0)          \
  F(F_IS, Date, 0)               \
  F(F_FS, Date, 0)               \
  F(IND_DINERO, Text, 1)         \
  F(DIAS_DIN, Real, 0)           \
  F(F_ID, Date, 0)               \
  F(F_FD, Date, 0)               \
  F(VLR_CONS, Real, 0)           \
  F(F_BOLETA, Date, 0)           \
  F(CLASE, Text, 4)              \
  F(F_LIQ, Date, 0)              \
  F(NRO_REL, Text, 12)           \
  F(INDPER, Text, 1)             \
  F(ANOP, Text, 4)               \
  F(MESP, Text, 2)               \
  F(PRDP, Text, 2)               \
  F(FSALR, Date, 0)              \
  F(FREGR, Date, 0)              \
  F(INDADIC, Text, 1)            \
  F(TIPO_NOM, Text, 4)           \
  F(CLASE_NOM, Text, 4)          \
  F(REL_LABORAL, Text, 20)       \
  F(REL_SINDICAL, Text, 20)      \
  F(GRUPO, Text, 20)             \
  F(SUBGRUPO, Text, 20)          \
  F(AREA, Text, 20)              \
  F(OFICIO, Text, 20)            \
  F(CCOSTO, Text, 20)            \
  F(UBICACION, Text, 20)         \
  F(NIVEL, Text, 20)             \
  F(SECCION, Text, 20)           \
  F(SUC_CIA, Text, 20)           \
  F(CLASE_EMP, Text, 20)         \
  F(DIVISION, Text, 20)          \
  F(SUBDIVISION, Text, 20)       \
  F(PROYECTO, Text, 20)          \
  F(PRODUCTO, Text, 20)          \
  F(CDG_CCF, Text, 4)            \
  F(TP_CONTR, Text, 4)           \
  F(INDPERADICIONAL, Text, 1)    \
  F(INDIAD, Text, 1)             \
  F(FLIMITE, Date, 0)            \
  F(CONVENIO, Text, 20)          \
  F(CPTCONVENIO, Text, 30)       \
  F(CNSEMPZ, Long, 0)            \
  F(USUARIO, Text, 30)           \
  F(FCH_MDF, DateTime, 0)        \
  F(ANO_PAGA, Text, 4)           \
  F(MES_PAGA, Text, 2)           \
  F(PRD_PAGA, Text, 2)           \
  F(NROCONTRATO, Text, 20)       \
  F(CDGCIA, Text, 20)            \
  F(TIPO_PAG, Text, 1)           \
  F(SUCURSALAMA, Text, 20)       \
  F(HRS_DIA, Real, 0)
#define TOBRA_KEYS_VAC(K)                  \
  K(VACLLAVE0, UNIQUE, CNSVAC)             \
  K(VACLLAVE, DUP, EMPLEADO, ANO, CNS)
TOBRA_DECLARE_TABLE(VAC)

}  // namespace tobra
