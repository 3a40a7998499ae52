// The liquidation results: the movements of each run (MLQ), the accumulated amounts of closed
// liquidations (ACU), the messages a run leaves for the user (MSJ) and the numbering records
// of the modules (CNS).
#pragma once

#include "platform/data/table.h"

namespace tobra {

// MLQ: one row per posting of a concept for an employee in a run. A movement is "open" while
// its accounting fields (COMPANIA .. MESCTBLE) are blank and FECHACTABLE is null; the averaging
// cycle counts open movements only, and an agreement run removes only its open movements.
#define TOBRA_FIELDS_MLQ(F)         \
  F(CNSMLQ, RowNum, 0)              \
  F(TIPO_NOM, Text, 4)              \
  F(CLASE_NOM, Text, 4)             \
  F(ANO, Text, 4)                   \
  F(MES, Text, 2)                   \
  F(PERIODO, Text, 2)               \
  F(EMPLEADO, Text, 20)             \
  F(CONCEPTO, Text, 4)              \
  F(HORAS, Real, 0)                 \
  F(VALOR, Real, 0)                 \
  F(N_PRESTAMO, Text, 12)           \
  F(ESTADO, Text, 1)                \
  F(COMPANIA, Text, 20)             \
  F(CNSFINANCIERO, Text, 40)        \
  F(DESTINOFINANCIERO, Text, 20)    \
  F(DOCUMENTO, Text, 20)            \
  F(ANOCTBLE, Text, 4)              \
  F(MESCTBLE, Text, 2)              \
  F(FECHACTABLE, Date, 0)           \
  F(CONVENIO, Text, 20)             \
  F(APELLIDO, Text, 160)            \
  F(PRIORIDAD, Long, 0)             \
  F(F_LIQ, DateTime, 0)             \
  F(ACUMULA, Text, 1)               \
  F(MES_CONTABLE, Text, 2)          \
  F(CUOTA_P, Text, 3)               \
  F(CPTO_ASOC, Text, 4)             \
  F(FORMAPAGO, Text, 16)            \
  F(BANCO, Text, 4)                 \
  F(SUCURSAL, Text, 20)             \
  F(CTA_BCO, Text, 20)              \
  F(TIPO_C, Text, 1)                \
  F(TASA, Real, 0)                  \
  F(MONEDA, Text, 3)                \
  F(BASE, Real, 0)                  \
  F(POR_BASE, Real, 0)              \
  F(SALPRO, Real, 0)                \
  F(DPTO, Text, 20)                 \
  F(AREA, Text, 20)                 \
  F(CCOSTO, Text, 20)               \
  F(NIVEL, Text, 20)                \
  F(OFICIO, Text, 20)               \
  F(GRUPO, Text, 20)                \
  F(SUBGRUPO, Text, 20)             \
  F(UBICACION, Text, 20)            \
  F(TURNO, Text, 4)                 \
  F(HORARIO, Text, 4)               \
  F(SECCION, Text, 20)              \
  F(SUC_CIA, Text, 20)              \
  F(DIVISION, Text, 20)             \
  F(SUBDIVISION, Text, 20)          \
  F(PROYECTO, Text, 20)             \
  F(CLASE_EMP, Text, 20)            \
  F(REL_LABORAL, Text, 20)          \
  F(REL_SINDICAL, Text, 20)         \
  F(PRODUCTO, Text, 20)             \
  F(TP_CONTR, Text, 4)              \
  F(CDG_CCF, Text, 4)               \
  F(CANTIDAD, Real, 0)              \
  F(USUARIO, Text, 30)              \
  F(NROCONTRATO, Text, 20)          \
  F(PORCENTAJE, Real, 0)            \
  F(F_NOVEDAD, Date, 0)             \
  F(FECHA_INICIO, DateTime, 0)      \
  F(FECHA_FINAL, DateTime, 0)       \
  F(PORC_F_SOLIDARIDAD, Real, 0)    \
  F(PORC_F_SUBSISTENCIA, Real, 0)   \
  F(VALOR_F_SOLIDARIDAD, Real, 0)   \
  F(VALOR_F_SUBSISTENCIA, Real, 0)  \
  F(SAL_INT, Byte, 0)               \
  F(TIPO_INCAPACIDAD, Byte, 0)      \
  F(CNSEMPZ, Long, 0)
#define TOBRA_KEYS_MLQ(K) \
  K(MLQLLAVE0, UNIQUE, CNSMLQ) K(MLQEMPLEADO, DUP, EMPLEADO, TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO)
TOBRA_DECLARE_TABLE(MLQ)

// ACU: the amounts accumulated per employee, concept and period by closed liquidations.
#define TOBRA_FIELDS_ACU(F) \
  F(CNSACU, RowNum, 0)      \
  F(EMPLEADO, Text, 20)     \
  F(CONCEPTO, Text, 4)      \
  F(ANO, Text, 4)           \
  F(MES, Text, 2)           \
  F(PERIODO, Text, 2)       \
  F(TIPO_NOM, Text, 4)      \
  F(CLASE_NOM, Text, 4)     \
  F(F_P, DateTime, 0)       \
  F(CANTIDAD, Real, 0)      \
  F(HORAS, Real, 0)         \
  F(VALOR, Real, 0)         \
  F(MONEDA, Text, 3)        \
  F(CANTIDADMND, Real, 0)   \
  F(HORASMND, Real, 0)      \
  F(VALORMND, Real, 0)      \
  F(TASA, Real, 0)          \
  F(N_PRESTAMO, Text, 12)   \
  F(BASE, Real, 0)          \
  F(PORCENTAJE, Real, 0)    \
  F(SALARIO, Real, 0)       \
  F(DIAS, Real, 0)          \
  F(HRS_DIA, Real, 0)
#define TOBRA_KEYS_ACU(K) \
  K(ACULLAVE0, UNIQUE, CNSACU) K(ACUEMPLEADO, DUP, EMPLEADO, F_P)
TOBRA_DECLARE_TABLE(ACU)

// MSJ: the messages a run leaves for the user, one row per message: the run, the employee, the
// concept being liquidated, the text and when it was written.
#define TOBRA_FIELDS_MSJ(F) \
  F(CNSMSJ, RowNum, 0)      \
  F(CORRIDA, Long, 0)       \
  F(EMPLEADO, Text, 20)     \
  F(CONCEPTO, Text, 4)      \
  F(TEXTO, Text, 255)       \
  F(FECHA, DateTime, 0)
#define TOBRA_KEYS_MSJ(K) K(MSJLLAVE0, UNIQUE, CNSMSJ) K(MSJCORRIDA, DUP, CORRIDA, EMPLEADO)
TOBRA_DECLARE_TABLE(MSJ)

// CNS: the last number given out per module ("TNNP" for the vacation novelties).
#define TOBRA_FIELDS_CNS(F) \
  F(MODULO_, Text, 8)       \
  F(CONSECUTIVO, Long, 0)
#define TOBRA_KEYS_CNS(K) K(CNSLLAVE, UNIQUE, MODULO_)
TOBRA_DECLARE_TABLE(CNS)

}  // namespace tobra
