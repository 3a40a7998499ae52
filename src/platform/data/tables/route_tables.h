// Tables the per-employee route reads: the employee's social-security enrolments (ESE), the
// services (SER), the work centres' risk classes (CTR), the family compensation funds (CCF)
// and the vacation classes (TVA). The route only reads them.
#pragma once

#include "platform/data/table.h"

namespace tobra {

// ESE: one row per employee, social-security entity, service and branch of the entity.
// `SAL_FIJO` is the enrolment's salary-type code; `CODIGO_CT` the risk class (key of CTR).
#define TOBRA_FIELDS_ESE(F) \
  F(EMP_SS, Text, 6)        \
  F(SUCURSAL, Text, 20)     \
  F(SERVICIO, Text, 2)      \
  F(EMPLEADO, Text, 20)     \
  F(F_VIGENCIA, Date, 0)    \
  F(SAL_REP, Real, 0)       \
  F(SAL_ANT, Real, 0)       \
  F(COT_VOLAF, Long, 0)     \
  F(COT_VOLAP, Long, 0)     \
  F(ESTADO, Text, 1)        \
  F(SAL_INT, Text, 1)       \
  F(CODIGO_CT, Text, 20)    \
  F(SAL_FIJO, Short, 0)     \
  F(VLRUPC, Real, 0)        \
  F(VLRPAC, Real, 0)        \
  F(NPRDMAS, Text, 4)       \
  F(USUARIO, Text, 30)      \
  F(CDGCIA, Text, 20)       \
  F(NROCONTRATO, Text, 20)  \
  F(SAL_REF, Real, 0)       \
  F(DOCTO_IDENT, Text, 20)
// ESEORDEN is a key of ours in the order the route reads an employee's enrolments (entity,
// service, branch), so that read needs no sort of its own for every employee.
#define TOBRA_KEYS_ESE(K) \
  K(ESELLAVE, DUP, EMPLEADO, SERVICIO) K(ESEORDEN, DUP, EMPLEADO, EMP_SS, SERVICIO, SUCURSAL)
TOBRA_DECLARE_TABLE(ESE)

// SER: the social-security services; `TIPO` is the kind of contribution ("R": occupational
// risk, whose rate comes from the work centre's risk class).
#define TOBRA_FIELDS_SER(F) \
  F(SERVICIO, Text, 2)      \
  F(DESCRIPCION, Text, 40)  \
  F(TIPO, Text, 1)
#define TOBRA_KEYS_SER(K) K(SERLLAVE, UNIQUE, SERVICIO)
TOBRA_DECLARE_TABLE(SER)

// CTR: risk classes of the work centres with their contribution rate (percent).
#define TOBRA_FIELDS_CTR(F) \
  F(CODIGO_CT, Text, 20)    \
  F(DESCRIPCION, Text, 40)  \
  F(APORTE, Real, 0)
#define TOBRA_KEYS_CTR(K) K(CTRLLAVE, UNIQUE, CODIGO_CT)
TOBRA_DECLARE_TABLE(CTR)

// CCF: family compensation funds with their contribution rate (percent).
#define TOBRA_FIELDS_CCF(F) \
  F(CDG_CCF, Text, 4)       \
  F(NOMBRE, Text, 40)       \
  F(PORC_CCF, Real, 0)
#define TOBRA_KEYS_CCF(K) K(CCFLLAVE, UNIQUE, CDG_CCF)
TOBRA_DECLARE_TABLE(CCF)

// TVA: vacation classes: the pension-base mark, vacation days, premium and its kind of each.
#define TOBRA_FIELDS_TVA(F) \
  F(CLASE_VAC, Text, 4)     \
  F(DESCRIPCION, Text, 40)  \
  F(BAS_PEN_V, Text, 1)     \
  F(DIAS_VAC, Real, 0)      \
  F(PRIM_VAC, Real, 0)      \
  F(TP_PRIM, Text, 1)
#define TOBRA_KEYS_TVA(K) K(TVALLAVE, UNIQUE, CLASE_VAC)
TOBRA_DECLARE_TABLE(TVA)

}  // namespace tobra
