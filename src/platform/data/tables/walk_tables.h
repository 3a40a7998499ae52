// Tables the employee walk reads: the employee's structure changes with validity (DTRV), the
// employee's alias codes (EMX) and the final settlements of retired employees (LQE header, LQD
// detail). No key is used on them by this library: their rows are read through statements.
#pragma once

#include "platform/data/table.h"

namespace tobra {

// DTRV: one row per change of a structure datum of an entity. DATOINDICEA held from FCAMBIO to
// the day before FVIGENCIA; DATOINDICE holds from FVIGENCIA on.
#define TOBRA_FIELDS_DTRV(F)   \
  F(ENTIDAD, Text, 20)         \
  F(CODIGOENTIDAD, Text, 20)   \
  F(INDICE, Text, 20)          \
  F(DATOINDICEA, Text, 20)     \
  F(FCAMBIO, Date, 0)          \
  F(FVIGENCIA, Date, 0)        \
  F(DATOINDICE, Text, 20)      \
  F(CNSDTRV, Text, 40)         \
  F(COD_MOTIVO, Text, 4)       \
  F(USUARIO, Text, 30)         \
  F(FUSUARIO, DateTime, 0)     \
  F(CDGCIA, Text, 20)          \
  F(NROCONTRATO, Text, 20)
#define TOBRA_KEYS_DTRV(K)
TOBRA_DECLARE_TABLE(DTRV)

// EMX: other employee codes of the same person. TIPO_REL "N": the alias's payroll type and
// class are characters 1-2 and 3-4 of RELACION; otherwise the alias's own EMP row gives them.
// Only rows whose ESTADO is a single blank are in force.
#define TOBRA_FIELDS_EMX(F) \
  F(EMPLEADO, Text, 20)     \
  F(IDEMPLEADO, Text, 20)   \
  F(TIPO_REL, Text, 1)      \
  F(RELACION, Text, 16)     \
  F(ESTADO, Text, 1)
#define TOBRA_KEYS_EMX(K)
TOBRA_DECLARE_TABLE(EMX)

// LQE: the final settlement header, one row per settlement of an employee.
#define TOBRA_FIELDS_LQE(F)        \
  F(CNS, Long, 0)                  \
  F(EMPLEADO, Text, 20)            \
  F(F_RETIRO, Date, 0)             \
  F(ESTADO, Text, 1)               \
  F(PER_PRO_ACUM, Text, 8)         \
  F(CONVENIO, Text, 20)            \
  F(CNSEMPZ, Long, 0)              \
  F(F_LIQ, Date, 0)                \
  F(F_INGRESO, Date, 0)            \
  F(F_ANTG_C, Date, 0)             \
  F(F_ULT_P_C, Date, 0)            \
  F(F_ULP, Date, 0)                \
  F(F_RET_ANT, Date, 0)            \
  F(F_RELIQUIDA, Date, 0)          \
  F(FECHACTABLE, Date, 0)          \
  F(F_SUSTITUCION, Date, 0)        \
  F(FCH_RETAUTO, DateTime, 0)      \
  F(TIEMP_SERV, Real, 0)           \
  F(TIEMP_DSCTO, Real, 0)          \
  F(SAL_BAS_MES, Real, 0)          \
  F(CES_CON, Real, 0)              \
  F(VLR_CES_PAR, Real, 0)          \
  F(POR_INT, Real, 0)              \
  F(CES_PAGAR, Real, 0)            \
  F(INT_PAGAR, Real, 0)            \
  F(VLR_LIQUIDA, Real, 0)          \
  F(NETO, Real, 0)                 \
  F(DIAS_P_C, Long, 0)             \
  F(MOT_RETIRO, Text, 2)           \
  F(MOT_RETIRO_2, Text, 2)         \
  F(PER_PRO_ULP, Text, 8)          \
  F(FORMAPAGO, Text, 16)           \
  F(N_CHEQUE, Text, 8)             \
  F(BANCO, Text, 4)                \
  F(SUCURSAL, Text, 20)            \
  F(CTA_BCO_G, Text, 20)           \
  F(CTA_BCO, Text, 20)             \
  F(NRO_REL, Text, 12)             \
  F(INDAFECTSS, Text, 1)           \
  F(INDRELIQ, Text, 1)             \
  F(COL_EXT, Text, 1)              \
  F(EXTRANJERO, Text, 1)           \
  F(DPTO, Text, 20)                \
  F(CCOSTO, Text, 20)              \
  F(SECCION, Text, 20)             \
  F(AREA, Text, 20)                \
  F(NIVEL, Text, 20)               \
  F(UBICACION, Text, 20)           \
  F(GRUPO, Text, 20)               \
  F(SUBGRUPO, Text, 20)            \
  F(PROYECTO, Text, 20)            \
  F(DIVISION, Text, 20)            \
  F(SUBDIVISION, Text, 20)         \
  F(REL_LABORAL, Text, 20)         \
  F(REL_SINDICAL, Text, 20)        \
  F(SUCURSALAMA, Text, 20)         \
  F(PRODUCTO, Text, 20)            \
  F(CLASE_EMP, Text, 20)           \
  F(OFICIO, Text, 20)              \
  F(COMPANIA, Text, 20)            \
  F(SUC_CIA, Text, 20)             \
  F(TIPO_COTIZANTE, Text, 20)      \
  F(NROCONTRATO, Text, 20)         \
  F(CDGCIA, Text, 20)              \
  F(CDG_CCF, Text, 4)              \
  F(TP_CONTR, Text, 4)             \
  F(TIPO_NOM, Text, 4)             \
  F(CLASE_NOM, Text, 4)            \
  F(ANO, Text, 4)                  \
  F(MES, Text, 2)                  \
  F(CNSFINANCIERO, Text, 40)       \
  F(CNSMCP, Text, 40)              \
  F(CNSFCTTER, Text, 40)           \
  F(MCPCNS, Text, 40)              \
  F(DESTINOFINANCIERO, Text, 20)   \
  F(DOCUMENTO, Text, 20)           \
  F(DCTO_MCP, Text, 20)            \
  F(DELACIA, Text, 20)             \
  F(ALACIA, Text, 20)              \
  F(CPTCONVENIO, Text, 30)         \
  F(OBSERVACION, Text, 255)        \
  F(DETALLEMCP, Text, 255)         \
  F(USUARIO, Text, 30)             \
  F(FCH_MDF, DateTime, 0)          \
  F(CNS_RELIQ, Long, 0)            \
  F(CNSHSL, Long, 0)               \
  F(CNSKOVA, Long, 0)
#define TOBRA_KEYS_LQE(K)
TOBRA_DECLARE_TABLE(LQE)

// LQD: the final settlement detail, one row per settlement, concept and loan.
#define TOBRA_FIELDS_LQD(F)          \
  F(CNS, Long, 0)                    \
  F(CNS_LQE, Long, 0)                \
  F(EMPLEADO, Text, 20)              \
  F(F_RETIRO, Date, 0)               \
  F(CONCEPTO, Text, 4)               \
  F(N_PRESTAMO, Text, 12)            \
  F(VALOR, Real, 0)                  \
  F(HORAS, Real, 0)                  \
  F(SAL_PRO, Real, 0)                \
  F(DIAS_PORC, Real, 0)              \
  F(SALDO, Real, 0)                  \
  F(TASA, Real, 0)                   \
  F(BASE, Real, 0)                   \
  F(POR_BASE, Real, 0)               \
  F(VLRANTERIOR, Real, 0)            \
  F(SALMES, Real, 0)                 \
  F(VALOR_RELIQ, Real, 0)            \
  F(HORAS_RELIQ, Real, 0)            \
  F(PORC_F_SOLIDARIDAD, Real, 0)     \
  F(PORC_F_SUBSISTENCIA, Real, 0)    \
  F(PORCENTAJE, Real, 0)             \
  F(VALOR_F_SOLIDARIDAD, Real, 0)    \
  F(VALOR_F_SUBSISTENCIA, Real, 0)   \
  F(DIAS, Real, 0)                   \
  F(F_RELIQ, Date, 0)                \
  F(FECHA_INICIO, DateTime, 0)       \
  F(FECHA_FINAL, DateTime, 0)        \
  F(FCH_MDF, DateTime, 0)            \
  F(TIPO_INCAPACIDAD, Byte, 0)       \
  F(SAL_INT, Byte, 0)                \
  F(MANUAL_, Text, 1)                \
  F(INDRELIQ, Text, 1)               \
  F(ESTADO, Text, 1)                 \
  F(MONEDA, Text, 3)                 \
  F(CDG_CCF, Text, 4)                \
  F(TP_CONTR, Text, 4)               \
  F(TIPO_NOM, Text, 4)               \
  F(CLASE_NOM, Text, 4)              \
  F(DPTO, Text, 20)                  \
  F(CCOSTO, Text, 20)                \
  F(SECCION, Text, 20)               \
  F(AREA, Text, 20)                  \
  F(NIVEL, Text, 20)                 \
  F(SUCURSAL, Text, 20)              \
  F(UBICACION, Text, 20)             \
  F(GRUPO, Text, 20)                 \
  F(SUBGRUPO, Text, 20)              \
  F(PROYECTO, Text, 20)              \
  F(DIVISION, Text, 20)              \
  F(SUBDIVISION, Text, 20)           \
  F(SUC_CIA, Text, 20)               \
  F(REL_LABORAL, Text, 20)           \
  F(REL_SINDICAL, Text, 20)          \
  F(SUCURSALAMA, Text, 20)           \
  F(PRODUCTO, Text, 20)              \
  F(CLASE_EMP, Text, 20)             \
  F(OFICIO, Text, 20)                \
  F(COMPANIA, Text, 20)              \
  F(CONVENIO, Text, 20)              \
  F(CDGCIA, Text, 20)                \
  F(MCPCNS, Text, 40)                \
  F(NROASIENTO, Text, 40)            \
  F(CPTCONVENIO, Text, 30)           \
  F(USUARIO, Text, 30)               \
  F(CNSEMPZ, Long, 0)                \
  F(CNS_RELIQ, Long, 0)              \
  F(CNSKOVA, Long, 0)
#define TOBRA_KEYS_LQD(K)
TOBRA_DECLARE_TABLE(LQD)

}  // namespace tobra
