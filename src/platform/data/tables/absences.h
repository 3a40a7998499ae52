// Absences, incapacities and absence types.
//
// APE holds one row per absence of an employee (a number of hours from a first day, or spread
// over [F_INI, FECHA_FINAL]); INE one row per incapacity (sick leave, both days included); APT
// one row per absence code, with the flags that say what an absence of that code takes away.
// The payroll function library reads all three with its own cursors; the procedures read APE
// and INE by statement and APT by key.
#pragma once

#include "platform/data/table.h"

namespace tobra {

// APE: absence of an employee. CNSAPE is numbered by the database.
#define TOBRA_FIELDS_APE(F)  \
  F(CNSAPE, RowNum, 0)       \
  F(N_AUSENCIA, Text, 12)    \
  F(EMPLEADO, Text, 20)      \
  F(AUSENCIA, Text, 2)       \
  F(F_INI, Date, 0)          \
  F(HORAS, Real, 0)          \
  F(AREA, Text, 20)          \
  F(DPTO, Text, 20)          \
  F(CCOSTO, Text, 20)        \
  F(GRUPO, Text, 20)         \
  F(SUBGRUPO, Text, 20)      \
  F(UBICACION, Text, 20)     \
  F(NIVEL, Text, 20)         \
  F(SECCION, Text, 20)       \
  F(SUC_CIA, Text, 20)       \
  F(CDGCIA, Text, 20)        \
  F(DIVISION, Text, 20)      \
  F(SUBDIVISION, Text, 20)   \
  F(PROYECTO, Text, 20)      \
  F(PRODUCTO, Text, 20)      \
  F(ACUM_PAG, Text, 1)       \
  F(FECHA_FINAL, Date, 0)    \
  F(IND_DIAS, Text, 1)       \
  F(DIAS, Real, 0)           \
  F(HRS_DIA, Real, 0)        \
  F(COMPENSADA, Byte, 0)
#define TOBRA_KEYS_APE(K) K(APEEMPLEADO, DUP, EMPLEADO, F_INI)
TOBRA_DECLARE_TABLE(APE)

// INE: incapacity of an employee, from F_INI to F_FIN, both days included.
#define TOBRA_FIELDS_INE(F)  \
  F(CNSINE, RowNum, 0)       \
  F(EMPLEADO, Text, 20)      \
  F(N_INCAPC, Text, 12)      \
  F(F_INI, Date, 0)          \
  F(F_FIN, Date, 0)          \
  F(INCAPC, Text, 2)         \
  F(DIAGNOSTICO, Text, 10)   \
  F(ESTADO, Text, 1)         \
  F(DIAS, Real, 0)           \
  F(VLR_EMPRESA, Real, 0)    \
  F(VLR_ENTIDAD, Real, 0)    \
  F(N_PRORROGA, Text, 12)    \
  F(AREA, Text, 20)          \
  F(DPTO, Text, 20)          \
  F(CCOSTO, Text, 20)        \
  F(CDGCIA, Text, 20)        \
  F(DIVISION, Text, 20)      \
  F(PROYECTO, Text, 20)      \
  F(PRODUCTO, Text, 20)      \
  F(OBSERVACION, Text, 100)
#define TOBRA_KEYS_INE(K) K(INEEMPLEADO, DUP, EMPLEADO, F_INI)
TOBRA_DECLARE_TABLE(INE)

// APT: absence type, one row per absence code. RESTA_TIEMPO / RESTA_BASICO say whether an
// absence of the code takes away time or basic salary; TUM_DOM "S" that it makes the employee
// lose the rest day; COMPENSADA <> 0 that it is compensated (made up) time.
#define TOBRA_FIELDS_APT(F)   \
  F(AUSENCIA, Text, 2)        \
  F(DESCRIPCION, Text, 30)    \
  F(FORMA_PAGO, Text, 1)      \
  F(RESTA_TIEMPO, Text, 1)    \
  F(CONCEPTO, Text, 4)        \
  F(HORARIO, Text, 1)         \
  F(TUM_DOM, Text, 1)         \
  F(HOR_DIA, Real, 0)         \
  F(CLASE_DIA, Text, 1)       \
  F(HOR_BAS, Real, 0)         \
  F(RESTA_BASICO, Text, 1)    \
  F(CLAUSULA, Text, 1000)     \
  F(TIPO, Text, 1)            \
  F(USUARIO, Text, 30)        \
  F(ACIDO_SUAVE, Text, 10)    \
  F(COMPENSADA, Byte, 0)      \
  F(AGRUP_COMP, Text, 4)      \
  F(PORC_COMP_APL, Real, 0)   \
  F(CPTO_COMP_APL, Text, 4)   \
  F(CPTO_REV, Text, 4)
#define TOBRA_KEYS_APT(K) K(APTLLAVE, UNIQUE, AUSENCIA)
TOBRA_DECLARE_TABLE(APT)

}  // namespace tobra
