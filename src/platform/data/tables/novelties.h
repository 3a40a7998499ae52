// NVN: the novelties reported for an employee and period by the input modules (hours,
// quantities or values of a concept with their cost centre, reference, dates and organisation).
// The run driver loads the employee's rows of the period into GLO:TAB_N; the payroll function
// library reads them directly for another employee's grouping sum.
#pragma once

#include "platform/data/table.h"

namespace tobra {

// Each entry gives a column's name, type and width; the width is a real length for Text columns
// and 0 for the other types. The whole list is one macro, so each line but the last must end in a
// backslash, and a // comment inside it would swallow the entries that follow. Some widths agree
// with the tables that hold the same column: CONCEPTO takes 4 characters here, in CAD and in MLQ,
// and N_PRESTAMO takes 12 here and in MSP. Others do not: MONEDA takes 4 here but 3 in MLQ, and
// NUMERO is Real here but Text in NVP.
#define TOBRA_FIELDS_NVN(F)           \
  F(CNSNVN, RowNum, 0)                \
  F(TIPO_NOM, Text, 4)                \
  F(CLASE_NOM, Text, 4)               \
  F(ANO, Text, 4)                     \
  F(MES, Text, 2)                     \
  F(PERIODO, Text, 2)                 \
  F(EMPLEADO, Text, 20)               \
  F(CONCEPTO, Text, 4)                \
  F(ENVIO, Text, 2)                   \
  F(OPERACION, Text, 1)               \
  F(CANTIDAD, Real, 0)                \
  F(HORAS, Real, 0)                   \
  F(VALOR, Real, 0)                   \
  F(F_P_LIQ, Date, 0)                 \
  F(F_NOVEDAD, Date, 0)               \
  F(CCOSTO, Text, 20)                 \
  F(N_PRESTAMO, Text, 12)             \
  F(SUERTE, Text, 8)                  \
  F(CUOTA_P, Text, 3)                 \
  F(CPTO_ASOC, Text, 4)               \
  F(LABOR, Text, 4)                   \
  F(TURNO, Text, 4)                   \
  F(AREA, Text, 20)                   \
  F(DPTO, Text, 20)                   \
  F(OFICIO, Text, 20)                 \
  F(GRUPO, Text, 20)                  \
  F(SUBGRUPO, Text, 20)               \
  F(UBICACION, Text, 20)              \
  F(NIVEL, Text, 20)                  \
  F(SUC_CIA, Text, 20)                \
  F(SECCION, Text, 20)                \
  F(DIVISION, Text, 20)               \
  F(SUBDIVISION, Text, 20)            \
  F(PROYECTO, Text, 20)               \
  F(PRODUCTO, Text, 20)               \
  F(REL_LABORAL, Text, 20)            \
  F(REL_SINDICAL, Text, 20)           \
  F(FECHAMONEDA, Date, 0)             \
  F(TASA, Real, 0)                    \
  F(CONVENIO, Text, 20)               \
  F(CPTCONVENIO, Text, 30)            \
  F(CNSEMPZ, Long, 0)                 \
  F(REMISION, Text, 20)               \
  F(BASE, Real, 0)                    \
  F(FECHA_INICIO, DateTime, 0)        \
  F(FECHA_FINAL, DateTime, 0)         \
  F(PORC_F_SOLIDARIDAD, Real, 0)      \
  F(PORC_F_SUBSISTENCIA, Real, 0)     \
  F(PORCENTAJE, Real, 0)              \
  F(SAL_INT, Byte, 0)                 \
  F(TIPO_INCAPACIDAD, Byte, 0)        \
  F(VALOR_F_SOLIDARIDAD, Real, 0)     \
  F(VALOR_F_SUBSISTENCIA, Real, 0)    \
  F(DIAS, Real, 0)                    \
  F(NUMERO, Real, 0)                  \
  F(SALMES, Real, 0)                  \
  F(VLRMND, Real, 0)                  \
  F(SALDO_P, Real, 0)                 \
  F(HRS_DIA, Real, 0)                 \
  F(OTRAMND, Short, 0)                \
  F(CNSHSL, Long, 0)                  \
  F(CNSKOVA, Long, 0)                 \
  F(HORARIO, Text, 4)                 \
  F(CUENTA, Text, 13)                 \
  F(MES_CONTABLE, Text, 2)            \
  F(MES_AJ, Text, 2)                  \
  F(PERIODO_AJ, Text, 2)              \
  F(MESCTBLE, Text, 2)                \
  F(EQUIPO, Text, 8)                  \
  F(ANO_AJ, Text, 4)                  \
  F(ANOCTBLE, Text, 4)                \
  F(CDG_CCF, Text, 4)                 \
  F(TP_CONTR, Text, 4)                \
  F(MONEDA, Text, 4)                  \
  F(CLASE_EMP, Text, 20)              \
  F(NUMERONVP, Text, 20)              \
  F(NROCONTRATO, Text, 20)            \
  F(CDGCIA, Text, 20)                 \
  F(SUCURSALAMA, Text, 20)            \
  F(TIPO_COTIZANTE, Text, 20)         \
  F(CNSEMPP, Text, 40)                \
  F(OBSERVACION, Text, 255)           \
  F(RUTA, Text, 255)                  \
  F(USUARIO, Text, 30)                \
  F(COL_EXT, Text, 1)                 \
  F(EXTRANJERO, Text, 1)
// CNSNVN identifies a single row. The second key admits duplicates because an employee can have
// several novelties in one period, even for the same concept: two rows of hours with different
// cost centres share all six key values. It begins with the employee, so one employee's rows of a
// period lie together, and the column order is that of MLQEMPLEADO. CONCEPTO is not part of it,
// unlike in NVPEMPLEADO, so a reader who wants one concept must test each row of the period. Year,
// month and period are text and compare by character, so "10" sorts before "9".
#define TOBRA_KEYS_NVN(K) \
  K(NVNLLAVE0, UNIQUE, CNSNVN) K(NVNEMPLEADO, DUP, EMPLEADO, TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO)
// The field and key lists above carry the table's name as their suffix and must be defined before
// this point, so renaming the table means changing both lists, this declaration and the definition
// in novelties.cpp together. NVN takes the plain form of the declaration, not the shared one that
// loans.h uses for its process-wide work table, so code must not count on one thread seeing the
// row another thread has in its buffer. A column added to NVN is not thereby added to NVP or MLQ,
// which keep separate lists even where the column names are the same.
TOBRA_DECLARE_TABLE(NVN)

// NVP: a pending novelty, the input of a later payroll: one row per employee, concept and period
// of liquidation, numbered (NUMERO, decimal text). The vacation pay records here the days paid
// through another concept that fall after the period ("PD"), dated on the spell's last vacation
// day (F_P_LIQ).
#define TOBRA_FIELDS_NVP(F)           \
  F(TIPO_NOM, Text, 4)                \
  F(CLASE_NOM, Text, 4)               \
  F(NUMERO, Text, 12)                 \
  F(ENVIO, Text, 2)                   \
  F(ANO, Text, 4)                     \
  F(MES, Text, 2)                     \
  F(PERIODO, Text, 2)                 \
  F(EMPLEADO, Text, 20)               \
  F(CONCEPTO, Text, 4)                \
  F(CANTIDAD, Real, 0)                \
  F(HORAS, Real, 0)                   \
  F(VALOR, Real, 0)                   \
  F(F_P_LIQ, Date, 0)                 \
  F(CCOSTO, Text, 20)                 \
  F(CUENTA, Text, 13)                 \
  F(MES_CONTABLE, Text, 2)            \
  F(N_PRESTAMO, Text, 12)             \
  F(CUOTA_P, Text, 3)                 \
  F(ESTADO, Text, 1)                  \
  F(LABOR, Text, 4)                   \
  F(SUERTE, Text, 8)                  \
  F(EQUIPO, Text, 8)                  \
  F(OFICIO, Text, 20)                 \
  F(DPTO, Text, 20)                   \
  F(AREA, Text, 20)                   \
  F(GRUPO, Text, 20)                  \
  F(SUBGRUPO, Text, 20)               \
  F(UBICACION, Text, 20)              \
  F(REL_LABORAL, Text, 20)            \
  F(REL_SINDICAL, Text, 20)           \
  F(CDG_CCF, Text, 4)                 \
  F(NIVEL, Text, 20)                  \
  F(SECCION, Text, 20)                \
  F(SUC_CIA, Text, 20)                \
  F(CLASE_EMP, Text, 20)              \
  F(DIVISION, Text, 20)               \
  F(SUBDIVISION, Text, 20)            \
  F(PROYECTO, Text, 20)               \
  F(PRODUCTO, Text, 20)               \
  F(TP_CONTR, Text, 4)                \
  F(CONVENIO, Text, 20)               \
  F(CPTCONVENIO, Text, 30)            \
  F(CNSEMPZ, Long, 0)                 \
  F(CDGCIA, Text, 20)                 \
  F(NROCONTRATO, Text, 20)
#define TOBRA_KEYS_NVP(K)                               \
  K(NVPLLAVE, DUP, TIPO_NOM, CLASE_NOM, NUMERO)         \
  K(NVPEMPLEADO, DUP, EMPLEADO, TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, CONCEPTO)
TOBRA_DECLARE_TABLE(NVP)

}  // namespace tobra
