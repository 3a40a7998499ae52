// MEFT: the withholding and contribution detail rows. One row per employee, period and
// liquidated concept, added by the withholding procedure and by the contribution procedure; the
// rows are only added here (a re-run of the payroll removes the earlier run's rows first).
//
// Columns in order:
//   CNSMEFT                    row number, given by the database on add
//   TIPO_NOM .. TIPO_RET       payroll, period, employee, concept and withholding procedure
//   AGRUP_HRS .. AGRUP_RETEXE  the concept groupings behind each income group
//   BASE_HRS .. VALOR4         amounts of the base, deductions, exemptions and their caps,
//                              table base, rate, tax value unit and the withholding itself
//   F_LIQ                      date of the run (time part 0)
//   APELLIDO .. DV             the employee master as the run held it, with the user (USUARIO)
//                              and the row's origin (TIPO); copied fields keep the master's
//                              types and widths, but for the mobile numbers (35 here, 34 there)
//   COMPANIA .. MOT_RETIRO     company, currency, agreement, social-security entities and the
//                              remaining contribution amounts
// The table has no key of its documented layout: rows are found by SQL over their columns. It
// carries one of ours on the employee and his period, as the other tables of one employee's
// rows do, so removing one employee's earlier rows (a run of kind P, V, I or D removes those of
// each employee it walks) reads his rows, not the whole table.
#pragma once

#include "platform/data/table.h"
#include "platform/data/tables/emp.h"

namespace tobra {

#define TOBRA_FIELDS_MEFT(F)  \
  F(CNSMEFT, RowNum, 0)       \
  F(TIPO_NOM, Text, 4)        \
  F(CLASE_NOM, Text, 4)       \
  F(ANO, Text, 4)             \
  F(MES, Text, 2)             \
  F(PERIODO, Text, 2)         \
  F(EMPLEADO, Text, 20)       \
  F(CONCEPTO, Text, 4)        \
  F(PROCEDIMIENTO, Text, 1)   \
  F(PORCENTAJE, Real, 0)      \
  F(TIPO_RET, Text, 10)       \
  F(AGRUP_HRS, Text, 20)      \
  F(AGRUP_ORD, Text, 20)      \
  F(AGRUP_SBR, Text, 20)      \
  F(AGRUP_EXT, Text, 20)      \
  F(AGRUP_LEG, Text, 20)      \
  F(AGRUP_BON, Text, 20)      \
  F(AGRUP_SALBON, Text, 20)   \
  F(AGRUP_DED, Text, 20)      \
  F(AGRUP_RETEXE, Text, 20)   \
  F(BASE_HRS, Real, 0)        \
  F(BASE_ORD, Real, 0)        \
  F(BASE_SBR, Real, 0)        \
  F(BASE_EXT, Real, 0)        \
  F(BASE_LEG, Real, 0)        \
  F(BASE_BON, Real, 0)        \
  F(BASE_SALBON, Real, 0)     \
  F(BASE_DED, Real, 0)        \
  F(BASE_RETEXE, Real, 0)     \
  F(BONOS_APLIC, Real, 0)     \
  F(DEDUCCION, Real, 0)       \
  F(RENTA_EXCENTA, Real, 0)   \
  F(RENTA_APLICADA, Real, 0)  \
  F(SALUD_OBLIG, Real, 0)     \
  F(VAR_VIVIENDA, Real, 0)    \
  F(VAR_SALUD_PREP, Real, 0)  \
  F(VAR_DEPENDIENTE, Real, 0) \
  F(DECLARANTE, Long, 0)      \
  F(CAT_EMPLEADO, Long, 0)    \
  F(VAR_01, Real, 0)          \
  F(VAR_02, Real, 0)          \
  F(VIVIENDA_APLIC, Real, 0)  \
  F(SALUD_PREP_APLI, Real, 0) \
  F(DEPEN_APLIC, Real, 0)     \
  F(BONO_APLIC, Real, 0)      \
  F(VALOR_VAR1, Real, 0)      \
  F(VALOR_VAR2, Real, 0)      \
  F(BASE1, Real, 0)           \
  F(EXCENTO, Real, 0)         \
  F(EXENTO_APLIC, Real, 0)    \
  F(BASE2, Real, 0)           \
  F(BASEUVT, Real, 0)         \
  F(RETENCION, Real, 0)       \
  F(BASE, Real, 0)            \
  F(TARIFA, Real, 0)          \
  F(VLRUVT, Real, 0)          \
  F(VALOR1, Real, 0)          \
  F(VALOR2, Real, 0)          \
  F(VALOR3, Real, 0)          \
  F(VALOR4, Real, 0)          \
  F(F_LIQ, DateTime, 0)       \
  F(APELLIDO, Text, 160)      \
  F(NOMBRE, Text, 160)        \
  F(SEXO, Text, 1)            \
  F(F_INGRESO, Date, 0)       \
  F(F_ANTIGUEDAD, Date, 0)    \
  F(AREA, Text, 20)           \
  F(OFICIO, Text, 20)         \
  TOBRA_FIELDS_EMP_WORKDATA(F, 35) \
  F(TIPO, Text, 20)           \
  F(NROCONTRATO, Text, 20)    \
  F(CNSCDOC, Long, 0)         \
  F(DV, Text, 1)              \
  F(COMPANIA, Text, 20)       \
  F(MONEDA, Text, 3)          \
  F(TASA, Real, 0)            \
  F(CONVENIO, Text, 20)       \
  F(CPTCONVENIO, Text, 30)    \
  F(CNSEMPZ, Long, 0)         \
  F(EMP_EPS, Text, 6)         \
  F(SUC_EPS, Text, 20)        \
  F(SER_EPS, Text, 2)         \
  F(EMP_AFP, Text, 6)         \
  F(SUC_AFP, Text, 20)        \
  F(SER_APF, Text, 2)         \
  F(EMP_ARL, Text, 6)         \
  F(SUC_ARL, Text, 20)        \
  F(SER_ARL, Text, 2)         \
  F(CODIGO_CT, Text, 20)      \
  F(FONDO, Text, 2)           \
  F(PRIMA_VUELO, Real, 0)     \
  F(AFV, Real, 0)             \
  F(AFC, Real, 0)             \
  F(BENEF_PPG, Real, 0)       \
  F(BENEF_PAI, Real, 0)       \
  F(MOT_RETIRO, Text, 2)
#define TOBRA_KEYS_MEFT(K) K(MEFTEMPLEADO, DUP, EMPLEADO, TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO)
TOBRA_DECLARE_TABLE(MEFT)

}  // namespace tobra
