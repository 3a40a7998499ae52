// Definition records of a payroll: the payroll type, the payroll class, the payroll itself
// (type x class) and the one row of system variables.
//
// The run reads TNM and CNM by key at its set-up; the run's own NOM row and the VSY row are in
// the thread's buffers before the run (the host loads them), and the payroll function library
// reads VSY from its buffer only.
#pragma once

#include "platform/data/table.h"

namespace tobra {

// TNM: payroll type. Hours of a month and of a working day and days of a period drive the
// conversion of salaries to hourly and daily values.
#define TOBRA_FIELDS_TNM(F)  \
  F(CNSTNM, Long, 0)         \
  F(TIPO_NOM, Text, 4)       \
  F(DESCRIPCION, Text, 30)   \
  F(HORS_POR_MES, Real, 0)   \
  F(HRS_DIA, Real, 0)        \
  F(DIAS_P, Real, 0)         \
  F(DSCTO_MIN, Real, 0)      \
  F(COMPANIA, Text, 20)      \
  F(CDGCIA, Text, 20)        \
  F(USUARIO, Text, 30)
#define TOBRA_KEYS_TNM(K) K(TNMLLAVE, UNIQUE, TIPO_NOM)
TOBRA_DECLARE_TABLE(TNM)

// CNM: payroll class, with the vacation and premium values of the class.
#define TOBRA_FIELDS_CNM(F) \
  F(CLASE_NOM, Text, 4)     \
  F(DESCRIPCION, Text, 30)  \
  F(DIAS_VAC, Real, 0)      \
  F(PRIM_VAC, Real, 0)      \
  F(TP_PRIM, Text, 1)       \
  F(DIAS_P_SERV, Real, 0)   \
  F(TIPO_P_SERV, Text, 1)   \
  F(CLASE_ANTG, Text, 2)    \
  F(BAS_PEN_V, Text, 1)     \
  F(N_PER, Short, 0)        \
  F(TP_PRGVAC, Text, 1)     \
  F(APARTIR, Text, 4)
#define TOBRA_KEYS_CNM(K) K(CNMLLAVE, UNIQUE, CLASE_NOM)
TOBRA_DECLARE_TABLE(CNM)

// NOM: one payroll (type x class): its bank, calendar kind ("C" commercial) and currency.
#define TOBRA_FIELDS_NOM(F)  \
  F(TIPO_NOM, Text, 4)       \
  F(CLASE_NOM, Text, 4)      \
  F(DESCRIPCION, Text, 30)   \
  F(BANCO, Text, 4)          \
  F(SUCURSAL, Text, 20)      \
  F(CUENTA, Text, 15)        \
  F(TRANSACCION, Text, 2)    \
  F(CALENDARIO, Text, 1)     \
  F(TOPE_MIN_CHQ, Real, 0)   \
  F(CPT_NOM, Text, 1)        \
  F(APL_AJU, Text, 1)        \
  F(PLT_SLR, Text, 5)        \
  F(ROT_OFC, Text, 1)        \
  F(ROT_CCO, Text, 1)        \
  F(CDGCIA, Text, 20)        \
  F(PLTBAS, Text, 5)         \
  F(MND_PATRON, Text, 3)     \
  F(REDONDEO, Text, 1)       \
  F(OTRAMND, Short, 0)       \
  F(TIPOTASA, Text, 1)       \
  F(LOGO, Text, 254)         \
  F(NIT, Text, 20)           \
  F(RAZON_SOCIAL, Text, 100) \
  F(IND_DIAS, Byte, 0)
#define TOBRA_KEYS_NOM(K) K(NOMLLAVE, UNIQUE, TIPO_NOM, CLASE_NOM)
TOBRA_DECLARE_TABLE(NOM)

// VSY: the system variables, one row. Minimum salaries, the day type of ordinary days, the six
// numbered system variables, the codes of the input modules and the run-wide concept codes.
#define TOBRA_FIELDS_VSY(F)     \
  F(CNSVSY, Long, 0)            \
  F(SAL_MIN_LEGA, Real, 0)      \
  F(SAL_MIN_EMPR, Real, 0)      \
  F(SAL_MIN_CONV, Real, 0)      \
  F(PORC_SAL_INT, Real, 0)      \
  F(VR_TOPE_RFTE, Real, 0)      \
  F(PORC_EXC_RFT, Real, 0)      \
  F(VR_EXC_RFTE, Real, 0)       \
  F(CLASE_DIA, Text, 1)         \
  F(DESC_01, Text, 15)          \
  F(VAR_SYS_01, Real, 0)        \
  F(DESC_02, Text, 15)          \
  F(VAR_SYS_02, Real, 0)        \
  F(DESC_03, Text, 15)          \
  F(VAR_SYS_03, Real, 0)        \
  F(DESC_04, Text, 15)          \
  F(VAR_SYS_04, Real, 0)        \
  F(DESC_05, Text, 15)          \
  F(VAR_SYS_05, Real, 0)        \
  F(DESC_06, Text, 15)          \
  F(VAR_SYS_06, Real, 0)        \
  F(DESC_07, Text, 15)          \
  F(S_SYS_07, Text, 4)          \
  F(DESC_08, Text, 15)          \
  F(S_SYS_08, Text, 4)          \
  F(DESC_09, Text, 15)          \
  F(F_SYS_09, Date, 0)          \
  F(DESC_10, Text, 15)          \
  F(F_SYS_10, Date, 0)          \
  F(DESC_11, Text, 15)          \
  F(S_SYS_11, Text, 4)          \
  F(DESC12, Text, 15)           \
  F(S_SYS_12, Text, 4)          \
  F(ENVIO_PREST, Text, 2)       \
  F(ENVIO_TURNO, Text, 2)       \
  F(ENVIO_DEST, Text, 2)        \
  F(ENVIO_CTLAS, Text, 2)       \
  F(ENVIO_VACAC, Text, 2)       \
  F(ENVIO_REEMP, Text, 2)       \
  F(ENVIO_EMB, Text, 2)         \
  F(ENVIO_KARDES, Text, 2)      \
  F(ENVIO_CESANT, Text, 2)      \
  F(ENVIO_PRIMAS, Text, 2)      \
  F(ENVIO_INCAP, Text, 2)       \
  F(ENVIO_AUX, Text, 2)         \
  F(ENVIO_AUS, Text, 2)         \
  F(ENVIO_IMP, Text, 2)         \
  F(ENVIO_RET, Text, 2)         \
  F(ENVIO_VIN, Text, 2)         \
  F(ENVIO_AJU, Text, 2)         \
  F(ENVIO_PEN, Text, 2)         \
  F(ENVIO_AHE, Text, 2)         \
  F(D_CON_PER_01, Text, 12)     \
  F(D_CON_PER_02, Text, 12)     \
  F(D_CON_PER_03, Text, 12)     \
  F(D_CON_PER_04, Text, 12)     \
  F(D_CON_PER_05, Text, 12)     \
  F(D_CON_PER_06, Text, 12)     \
  F(D_CON_PER_07, Text, 12)     \
  F(D_CON_PER_08, Text, 12)     \
  F(D_CON_PER_09, Text, 12)     \
  F(D_CON_PER_10, Text, 12)     \
  F(D_VAR_PER_01, Text, 12)     \
  F(D_VAR_PER_02, Text, 12)     \
  F(D_VAR_PER_03, Text, 12)     \
  F(D_VAR_PER_04, Text, 12)     \
  F(D_VAR_PER_05, Text, 12)     \
  F(D_VAR_PER_06, Text, 12)     \
  F(D_VAR_PER_07, Text, 12)     \
  F(D_VAR_PER_08, Text, 12)     \
  F(D_VAR_PER_09, Text, 12)     \
  F(D_VAR_PER_10, Text, 12)     \
  F(AGR_CP_B, Text, 4)          \
  F(FMTO_C_V, Text, 5)          \
  F(CPTO_BAS, Text, 4)          \
  F(REL_LEY50, Text, 20)        \
  F(REL_SALIN, Text, 20)        \
  F(SAL_INT_DIV, Text, 1)       \
  F(CPTO_PAG_SI, Text, 4)       \
  F(MNJ_VACAC, Text, 1)         \
  F(POL_03, Text, 5)            \
  F(MODELO, Text, 8)            \
  F(EDITOR, Text, 60)           \
  F(ENVIO_TIEMPOS, Text, 2)     \
  F(ENVIO_FACTURACION, Text, 2) \
  F(ENVIO_CONTRATOS, Text, 2)   \
  F(CPTO_VAC, Text, 4)          \
  F(CPTO_PARM, Text, 4)         \
  F(CDGCIA, Text, 20)           \
  F(RELACION, Text, 2)          \
  F(ARGUMENTO, Text, 20)
#define TOBRA_KEYS_VSY(K)
TOBRA_DECLARE_TABLE(VSY)

}  // namespace tobra
