// EMR: the re-hiring history, one row per earlier employment of a re-hired employee, keeping
// that employment's master data under the names of the employee master. The engine never
// writes it; it reads an employee's rows by an SQL statement and uses only the start and
// leaving dates of each earlier employment (F_ANTIGUEDAD, F_RETIRO).
#pragma once

#include "platform/data/table.h"

namespace tobra {

#define TOBRA_FIELDS_EMR(F)   \
  F(CNSEMR, RowNum, 0)        \
  F(EMPLEADO, Text, 20)       \
  F(F_RETIRO, Date, 0)        \
  F(F_ANTIGUEDAD, Date, 0)    \
  F(REL_SINDICAL, Text, 20)   \
  F(REL_LABORAL, Text, 20)    \
  F(TP_CONTR, Text, 4)        \
  F(DPTO, Text, 20)           \
  F(OFICIO, Text, 20)         \
  F(CCOSTO, Text, 20)         \
  F(NOMBRE, Text, 160)        \
  F(TIPO_NOM, Text, 4)        \
  F(CLASE_NOM, Text, 4)       \
  F(SALARIO, Real, 0)         \
  F(EST_DTE, Short, 0)        \
  F(IDEMPLEADOOR, Text, 20)   \
  F(AREA, Text, 20)           \
  F(TURNO, Text, 4)           \
  F(HORARIO, Text, 4)         \
  F(GRUPO, Text, 20)          \
  F(SUBGRUPO, Text, 20)       \
  F(UBICACION, Text, 20)      \
  F(NIVEL, Text, 20)          \
  F(SECCION, Text, 20)        \
  F(SUC_CIA, Text, 20)        \
  F(CDGCIA, Text, 20)         \
  F(DIVISION, Text, 20)       \
  F(SUBDIVISION, Text, 20)    \
  F(PROYECTO, Text, 20)       \
  F(PRODUCTO, Text, 20)       \
  F(CLASE_EMP, Text, 20)      \
  F(CDG_CCF, Text, 4)         \
  F(MOT_RETIRO, Text, 2)      \
  F(CONVENIO, Text, 20)       \
  F(CPTCONVENIO, Text, 30)    \
  F(CNSEMPZ, Long, 0)         \
  F(CNS_LQE, Long, 0)         \
  F(NROCONTRATO, Text, 20)    \
  F(DOCTO_IDENT, Text, 20)    \
  F(CNSHSL, Long, 0)
#define TOBRA_KEYS_EMR(K) K(EMRLLAVE0, UNIQUE, CNSEMR) K(EMREMPLEADO, DUP, EMPLEADO, F_ANTIGUEDAD)
TOBRA_DECLARE_TABLE(EMR)

}  // namespace tobra
