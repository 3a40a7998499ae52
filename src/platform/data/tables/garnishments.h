// EBE: the garnishments ordered against an employee (court garnishments and like withholdings),
// one row per garnishment, found by its row number (`EBELLAVE0`). The novelty of a garnishment
// concept names its row by the novelty's reference number. The garnishment application owns the
// record; the payroll reads the employee, the discount form, the base grouping, the maximum
// total to deduct and what has been deducted so far.
#pragma once

#include "platform/data/table.h"

namespace tobra {

#define TOBRA_FIELDS_EBE(F)   \
  F(CNSEBE, Long, 0)          \
  F(EMPLEADO, Text, 20)       \
  F(EMBARGO, Text, 4)         \
  F(CONCEPTO, Text, 4)        \
  F(RESOLUCION, Text, 16)     \
  F(F_RESOLUCION, Date, 0)    \
  F(F_INI, Date, 0)           \
  F(VALOR, Real, 0)           \
  F(FORMA_D, Text, 1)         \
  F(AGR_DVG, Text, 4)         \
  F(SLD_MXM, Real, 0)         \
  F(PAG_ACM, Real, 0)         \
  F(ESTADO, Text, 1)          \
  F(JUZGADO, Text, 20)        \
  F(F_RECIBO, Date, 0)        \
  F(F_APROBACION, Date, 0)    \
  F(ESTADO_APROB, Text, 1)    \
  F(USUARIO, Text, 30)        \
  F(POR_MAX, Real, 0)         \
  F(TIPO_NOM, Text, 4)        \
  F(CLASE_NOM, Text, 4)       \
  F(REL_LABORAL, Text, 20)    \
  F(REL_SINDICAL, Text, 20)   \
  F(GRUPO, Text, 20)          \
  F(SUBGRUPO, Text, 20)       \
  F(AREA, Text, 20)           \
  F(OFICIO, Text, 20)         \
  F(DPTO, Text, 20)           \
  F(CCOSTO, Text, 20)         \
  F(UBICACION, Text, 20)      \
  F(NIVEL, Text, 20)          \
  F(SECCION, Text, 20)        \
  F(SUC_CIA, Text, 20)        \
  F(CLASE_EMP, Text, 20)      \
  F(DIVISION, Text, 20)       \
  F(SUBDIVISION, Text, 20)    \
  F(PROYECTO, Text, 20)       \
  F(PRODUCTO, Text, 20)       \
  F(CDG_CCF, Text, 4)         \
  F(TP_CONTR, Text, 4)        \
  F(SALMES, Real, 0)          \
  F(CONVENIO, Text, 20)       \
  F(CPTCONVENIO, Text, 30)    \
  F(CNSEMPZ, Long, 0)         \
  F(USR_MDF, Text, 30)        \
  F(FCH_MDF, DateTime, 0)     \
  F(NRO_PROCESO, Text, 30)    \
  F(CDGCIA, Text, 20)         \
  F(NROCONTRATO, Text, 20)
#define TOBRA_KEYS_EBE(K) K(EBELLAVE0, UNIQUE, CNSEBE)
TOBRA_DECLARE_TABLE(EBE)

}  // namespace tobra
