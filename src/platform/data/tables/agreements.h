// EMPV: the employee's record per agreement (the agreement payrolls liquidate these rows), EMPZ:
// the numbered links of an employee to an agreement, CPV: the agreements' period calendar, and
// OGR: the employee groupings (one datum of one employee for one employee grouping; read, never
// written by the engine).
#pragma once

#include "platform/data/table.h"

namespace tobra {

#define TOBRA_FIELDS_EMPV(F)   \
  F(EMPLEADO, Text, 20)        \
  F(CONVENIO, Text, 12)        \
  F(F_INI, Date, 0)            \
  F(F_FIN, Date, 0)            \
  F(ESTADO, Text, 1)           \
  F(F_RETIRO, Date, 0)         \
  F(F_ANTIGUEDAD, Date, 0)     \
  F(SALARIO, Real, 0)          \
  F(IDEMPLEADOOR, Text, 20)    \
  F(TIPO_NOM, Text, 4)         \
  F(CLASE_NOM, Text, 4)        \
  F(AREA, Text, 20)            \
  F(OFICIO, Text, 20)          \
  F(TURNO, Text, 4)            \
  F(HORARIO, Text, 4)          \
  F(REL_LABORAL, Text, 20)     \
  F(REL_SINDICAL, Text, 20)    \
  F(GRUPO, Text, 20)           \
  F(SUBGRUPO, Text, 20)        \
  F(DPTO, Text, 20)            \
  F(CCOSTO, Text, 20)          \
  F(TP_CONTR, Text, 4)         \
  F(F_VCMT_CONTR, Date, 0)     \
  F(FACT_PREST, Real, 0)       \
  F(JORNADA, Text, 1)          \
  F(N_HRS_P, Real, 0)          \
  F(UBICACION, Text, 20)       \
  F(NIVEL, Text, 20)           \
  F(SECCION, Text, 20)         \
  F(SUC_CIA, Text, 20)         \
  F(DIVISION, Text, 20)        \
  F(SUBDIVISION, Text, 20)     \
  F(PROYECTO, Text, 20)        \
  F(F_ULT_SALAR, Date, 0)      \
  F(CLASE_EMP, Text, 20)       \
  F(USR_MDF, Text, 30)         \
  F(FCH_MDF, DateTime, 0)      \
  F(CNSHSL, Long, 0)           \
  F(CDGCIA, Text, 20)          \
  F(NROCONTRATO, Text, 20)
#define TOBRA_KEYS_EMPV(K) K(EMPVLLAVE, UNIQUE, EMPLEADO, CONVENIO)
TOBRA_DECLARE_TABLE(EMPV)

// EMPZ: one numbered link of an employee to an agreement; the fields of EMPV after the link
// number, without the company code.
#define TOBRA_FIELDS_EMPZ(F)   \
  F(CNSEMPZ, Long, 0)          \
  F(EMPLEADO, Text, 20)        \
  F(CONVENIO, Text, 12)        \
  F(F_INI, Date, 0)            \
  F(F_FIN, Date, 0)            \
  F(ESTADO, Text, 1)           \
  F(F_RETIRO, Date, 0)         \
  F(F_ANTIGUEDAD, Date, 0)     \
  F(SALARIO, Real, 0)          \
  F(IDEMPLEADOOR, Text, 20)    \
  F(TIPO_NOM, Text, 4)         \
  F(CLASE_NOM, Text, 4)        \
  F(AREA, Text, 20)            \
  F(OFICIO, Text, 20)          \
  F(TURNO, Text, 4)            \
  F(HORARIO, Text, 4)          \
  F(REL_LABORAL, Text, 20)     \
  F(REL_SINDICAL, Text, 20)    \
  F(GRUPO, Text, 20)           \
  F(SUBGRUPO, Text, 20)        \
  F(DPTO, Text, 20)            \
  F(CCOSTO, Text, 20)          \
  F(TP_CONTR, Text, 4)         \
  F(F_VCMT_CONTR, Date, 0)     \
  F(FACT_PREST, Real, 0)       \
  F(JORNADA, Text, 1)          \
  F(N_HRS_P, Real, 0)          \
  F(UBICACION, Text, 20)       \
  F(NIVEL, Text, 20)           \
  F(SECCION, Text, 20)         \
  F(SUC_CIA, Text, 20)         \
  F(DIVISION, Text, 20)        \
  F(SUBDIVISION, Text, 20)     \
  F(PROYECTO, Text, 20)        \
  F(F_ULT_SALAR, Date, 0)      \
  F(CLASE_EMP, Text, 20)       \
  F(USR_MDF, Text, 30)         \
  F(FCH_MDF, DateTime, 0)      \
  F(CNSHSL, Long, 0)           \
  F(NROCONTRATO, Text, 20)
#define TOBRA_KEYS_EMPZ(K) K(EMPZLLAVE, UNIQUE, CNSEMPZ) K(EMPZEMPLEADO, DUP, EMPLEADO, CONVENIO)
TOBRA_DECLARE_TABLE(EMPZ)

// CPV: the period calendar of each agreement; a blank ESTADO_NOM is a period open for
// liquidation.
#define TOBRA_FIELDS_CPV(F)   \
  F(CONVENIO, Text, 12)       \
  F(ANO, Text, 4)             \
  F(MES, Text, 2)             \
  F(PERIODO, Text, 2)         \
  F(DESCRIPCION, Text, 30)    \
  F(MENSAJE, Text, 150)       \
  F(F_INI, Date, 0)           \
  F(F_FIN, Date, 0)           \
  F(F_CIERRE, DateTime, 0)    \
  F(MES_CONTABLE, Text, 2)    \
  F(CON_PER_01, Text, 2)      \
  F(CON_PER_02, Text, 2)      \
  F(CON_PER_03, Text, 2)      \
  F(CON_PER_04, Text, 2)      \
  F(CON_PER_05, Text, 2)      \
  F(CON_PER_06, Text, 2)      \
  F(CON_PER_07, Text, 2)      \
  F(CON_PER_08, Text, 2)      \
  F(CON_PER_09, Text, 2)      \
  F(CON_PER_10, Text, 2)      \
  F(VAR_PER_01, Real, 0)      \
  F(VAR_PER_02, Real, 0)      \
  F(VAR_PER_03, Real, 0)      \
  F(VAR_PER_04, Real, 0)      \
  F(VAR_PER_05, Real, 0)      \
  F(VAR_PER_06, Real, 0)      \
  F(VAR_PER_07, Real, 0)      \
  F(VAR_PER_08, Real, 0)      \
  F(VAR_PER_09, Real, 0)      \
  F(VAR_PER_10, Real, 0)      \
  F(ESTADO, Text, 1)          \
  F(ESTADO_NOM, Text, 1)
#define TOBRA_KEYS_CPV(K) K(CPVLLAVE, UNIQUE, CONVENIO, ANO, MES, PERIODO)
TOBRA_DECLARE_TABLE(CPV)

#define TOBRA_FIELDS_OGR(F) \
  F(OFICIO, Text, 20)       \
  F(AGRUPACION, Text, 20)   \
  F(DATO, Text, 20)         \
  F(DESCRIPCION, Text, 30)  \
  F(TIPO, Text, 1)          \
  F(SIGNO, Text, 1)         \
  F(PORCENT, Real, 0)       \
  F(CDGCIA, Text, 20)
#define TOBRA_KEYS_OGR(K) \
  K(OGRLLAVE, DUP, OFICIO, AGRUPACION) K(OGRLLAVE2, UNIQUE, OFICIO, AGRUPACION, DATO)
TOBRA_DECLARE_TABLE(OGR)

}  // namespace tobra
