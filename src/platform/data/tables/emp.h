// EMP: the employee master record, one row per employee.
//
// The run fetches the row of the employee being liquidated into the calling thread's buffer by
// `EMPLLAVE` and every later step reads the employee's attributes there; steps may change the
// buffer in memory (structure fields, seniority and contract dates, first-liquidation mark), but
// the row is never written back.
//
// Fields in record order, the order of the stored columns:
//   EMPLEADO .. CARNET_EMPR   identification, organisation, payment, personal data and dates
//   UBICACION .. SUC_CIA      organisation fields
//   VAR_TRA_01 .. VAR_TRA_10  the ten worker variables, read by number
//   CDGCIA .. PRODUCTO        company, contact data and the remaining organisation fields
//   IDPROFESION .. ESTRACTO_SOCIO_ECO, ALTORIESGOPENSION  close the record
// IND_P_LIQ blank marks an employee whose first liquidation is still to come.
#pragma once

#include "platform/data/table.h"

namespace tobra {

// The employee's working data from the shift to the last change, in record order: the part of
// the master that the withholding and contribution detail rows copy as it stood at the run.
// `PHONE` is the width of the two mobile numbers: 34 in the master, 35 in the detail rows.
#define TOBRA_FIELDS_EMP_WORKDATA(F, PHONE) \
  F(TURNO, Text, 4)           \
  F(HORARIO, Text, 4)         \
  F(REL_LABORAL, Text, 20)    \
  F(REL_SINDICAL, Text, 20)   \
  F(GRUPO, Text, 20)          \
  F(SUBGRUPO, Text, 20)       \
  F(PROCEDIMTO, Text, 1)      \
  F(PORC_RFTE, Real, 0)       \
  F(DOCTO_IDENT, Text, 20)    \
  F(CLASE_DOCTO, Text, 6)     \
  F(EXPEDIDO_EN, Text, 5)     \
  F(FORMAPAGO, Text, 16)      \
  F(BANCO, Text, 4)           \
  F(SUCURSAL, Text, 20)       \
  F(CTA_BCO, Text, 20)        \
  F(TIPO_CTA, Text, 1)        \
  F(PROP_CTA, Text, 1)        \
  F(BANCO_G, Text, 4)         \
  F(SUCURSAL_G, Text, 20)     \
  F(CTA_BCO_G, Text, 20)      \
  F(DPTO, Text, 20)           \
  F(CCOSTO, Text, 20)         \
  F(ESTADO, Text, 1)          \
  F(F_NACE, Date, 0)          \
  F(P_CARGO, Short, 0)        \
  F(NRO_HIJOS, Short, 0)      \
  F(F_RETIRO, Date, 0)        \
  F(EST_CIVIL, Text, 2)       \
  F(F_ULT_SALAR, Date, 0)     \
  F(IND_P_LIQ, Text, 1)       \
  F(IND_RETROACT, Text, 1)    \
  F(CES_SIGRAV, Real, 0)      \
  F(CES_NOGRAV, Real, 0)      \
  F(F_JUBILADO, Date, 0)      \
  F(TP_CONTR, Text, 4)        \
  F(F_VCMT_CONTR, Date, 0)    \
  F(GRUPO_RH, Text, 3)        \
  F(F_ULT_RETIRO, Date, 0)    \
  F(F_VAC, Date, 0)           \
  F(FACT_PREST, Real, 0)      \
  F(JORNADA, Text, 1)         \
  F(N_HRS_P, Real, 0)         \
  F(CLASE_VAC, Text, 4)       \
  F(TERCERO, Text, 20)        \
  F(DIAS_PRUEBA, Long, 0)     \
  F(FCH_L50, Date, 0)         \
  F(CDG_CCF, Text, 4)         \
  F(EST_SBF, Text, 3)         \
  F(SLD_CCF, Real, 0)         \
  F(DIRECCION, Text, 60)      \
  F(TELEFONO, Text, 35)       \
  F(EXTENSION, Text, 8)       \
  F(CIUDAD, Text, 5)          \
  F(BARRIO, Text, 20)         \
  F(LIBRETA, Text, 15)        \
  F(DISTRITO, Text, 20)       \
  F(CLASE, Text, 2)           \
  F(CARNET_EMPR, Text, 1)     \
  F(UBICACION, Text, 20)      \
  F(NIVEL, Text, 20)          \
  F(SECCION, Text, 20)        \
  F(SUC_CIA, Text, 20)        \
  F(VAR_TRA_01, Real, 0)      \
  F(VAR_TRA_02, Real, 0)      \
  F(VAR_TRA_03, Real, 0)      \
  F(VAR_TRA_04, Real, 0)      \
  F(VAR_TRA_05, Real, 0)      \
  F(VAR_TRA_06, Real, 0)      \
  F(VAR_TRA_07, Real, 0)      \
  F(VAR_TRA_08, Real, 0)      \
  F(VAR_TRA_09, Real, 0)      \
  F(VAR_TRA_10, Real, 0)      \
  F(CDGCIA, Text, 20)         \
  F(CIUDAD_N, Text, 5)        \
  F(CLASE_EMP, Text, 20)      \
  F(E_MAIL, Text, 255)        \
  F(CELULAR, Text, PHONE)     \
  F(TELE_OFC, Text, 35)       \
  F(DIR_OFC, Text, 60)        \
  F(IDEMPLEADOOR, Text, 20)   \
  F(NACIONALIDAD, Text, 20)   \
  F(DIVISION, Text, 20)       \
  F(SUBDIVISION, Text, 20)    \
  F(PROYECTO, Text, 20)       \
  F(TIPO_COTIZANTE, Text, 20) \
  F(CIUDAD_TRABAJA, Text, 5)  \
  F(PRODUCTO, Text, 20)       \
  F(IDPROFESION, Long, 0)     \
  F(FINGRVAC, Date, 0)        \
  F(JEFE_INMEDIATO, Text, 20) \
  F(IND_ARP, Text, 1)         \
  F(EQUIPO, Text, 20)         \
  F(PERFIL, Text, 20)         \
  F(LABOR, Text, 20)          \
  F(CELULAR2, Text, PHONE)    \
  F(E_MAIL2, Text, 255)       \
  F(EST_ACT, Text, 20)        \
  F(USUARIO, Text, 30)        \
  F(CNSHSL, Long, 0)          \
  F(FCH_MDF, DateTime, 0)

#define TOBRA_FIELDS_EMP(F)      \
  F(EMPLEADO, Text, 20)          \
  F(APELLIDO, Text, 160)         \
  F(NOMBRE, Text, 160)           \
  F(SEXO, Text, 1)               \
  F(F_INGRESO, Date, 0)          \
  F(F_ANTIGUEDAD, Date, 0)       \
  F(AREA, Text, 20)              \
  F(OFICIO, Text, 20)            \
  F(TIPO_NOM, Text, 4)           \
  F(CLASE_NOM, Text, 4)          \
  TOBRA_FIELDS_EMP_WORKDATA(F, 34) \
  F(NROCONTRATO, Text, 20)       \
  F(CNSCDOC, Long, 0)            \
  F(DV, Text, 1)                 \
  F(NIVEL_EDU, Text, 20)         \
  F(ESTRACTO_SOCIO_ECO, Text, 3) \
  F(ALTORIESGOPENSION, Byte, 0)
// EMPNOMINA (ours): a payroll's employees in the order the selection walks them, so the
// selection reads them in order instead of sorting every employee of the payroll in memory.
#define TOBRA_KEYS_EMP(K) \
  K(EMPLLAVE, UNIQUE, EMPLEADO) K(EMPNOMINA, DUP, TIPO_NOM, CLASE_NOM, APELLIDO, EMPLEADO)
TOBRA_DECLARE_TABLE(EMP)

}  // namespace tobra
