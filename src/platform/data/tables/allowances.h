// AXE: the allowances granted to employees (one row per allowance, with its amount, instalment
// and what has been paid of it), and AXT: the allowance types. The run loads the open allowances
// of its payroll and the types into the queues QAXE and QAXT for the allowance controls.
#pragma once

#include "platform/data/table.h"

namespace tobra {

#define TOBRA_FIELDS_AXE(F) \
  F(N_AUXILIO, Text, 12)      \
  F(EMPLEADO, Text, 20)       \
  F(AUXILIO, Text, 10)        \
  F(F_INI, Date, 0)           \
  F(F_FIN, Date, 0)           \
  F(MONTO, Real, 0)           \
  F(CUOTA, Real, 0)           \
  F(ACUMULADO, Real, 0)       \
  F(REGLA, Text, 255)         \
  F(TP_AUXILIO, Text, 20)     \
  F(NUMERO, Long, 0)          \
  F(CNSFCT, Text, 40)         \
  F(IDTERCERO, Text, 20)      \
  F(ESTADOAXE, Text, 20)      \
  F(COMENTARIO, Text, 255)    \
  F(USUARIO, Text, 30)        \
  F(FESTADO, Date, 0)         \
  F(FORMAPAGO, Text, 1)       \
  F(DOCUMENTO, Text, 20)      \
  F(TIPOBENEF, Text, 1)       \
  F(TASA, Real, 0)            \
  F(VLRMONEDA, Real, 0)       \
  F(CUOTA_ORIGINAL, Real, 0)  \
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
  F(CDG_CCF, Text, 4)         \
  F(UBICACION, Text, 20)      \
  F(NIVEL, Text, 20)          \
  F(SECCION, Text, 20)        \
  F(SUC_CIA, Text, 20)        \
  F(CLASE_EMP, Text, 20)      \
  F(DIVISION, Text, 20)       \
  F(SUBDIVISION, Text, 20)    \
  F(PROYECTO, Text, 20)       \
  F(PRODUCTO, Text, 20)       \
  F(TP_CONTR, Text, 4)        \
  F(SALMES, Real, 0)          \
  F(CONVENIO, Text, 20)       \
  F(CPTCONVENIO, Text, 30)    \
  F(CNSEMPZ, Long, 0)         \
  F(INSTITUCION, Text, 20)    \
  F(ESTUDIO, Text, 12)        \
  F(SEMESTRE, Text, 2)        \
  F(PORC_AUXIILIO, Real, 0)   \
  F(VLR_TOTAL, Real, 0)       \
  F(VLR_LIQDEF, Real, 0)      \
  F(PUNTAJETOT, Real, 0)      \
  F(OBSERVACION, Text, 254)   \
  F(CDGCIA, Text, 20)         \
  F(NROCONTRATO, Text, 20)    \
  F(COND_PER, Short, 0)
#define TOBRA_KEYS_AXE(K) K(AXELLAVE, UNIQUE, N_AUXILIO) K(AXEEMPLEADO, DUP, EMPLEADO, AUXILIO)
TOBRA_DECLARE_TABLE(AXE)

#define TOBRA_FIELDS_AXT(F) \
  F(AUXILIO, Text, 10)      \
  F(DESCRIPCION, Text, 30)  \
  F(COND_PER, Short, 0)     \
  F(CONCEPTO, Text, 4)      \
  F(IND_VALOR, Text, 1)     \
  F(VALOR, Real, 0)         \
  F(TIPO_AUXILIO, Text, 1)  \
  F(USUARIO, Text, 30)      \
  F(MONTO, Real, 0)
#define TOBRA_KEYS_AXT(K) K(AXTLLAVE, UNIQUE, AUXILIO)
TOBRA_DECLARE_TABLE(AXT)

}  // namespace tobra
