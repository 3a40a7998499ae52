// Tables of the employee's salary: the salary history, the benefit templates and their rows and the
// exchange rates between currencies.
//
// The salary history is only read: the payroll function library positions the thread's `HSL`
// buffer on the row in force for the period and walks the employee's rows with its own cursor;
// the calculation methods read all rows of one employee ordered by `F_AUMENTO`.
#pragma once

#include "platform/data/table.h"

namespace tobra {

// HSL: salary history, one row per salary change of an employee. `SALARIO` is the amount of
// one whole period; its hourly value is SALARIO / (TNM:DIAS_P x TNM:HRS_DIA). `TPSALARIO` names
// the salary type ("H", "F", "I", "D", "M"); `CNSEMD` and `CNSEMPB` are the benefit-template
// keys of the types "H"/"D"/"M" and "F"/"I". `OTRAMND`, `MONEDA` and `POLITICA` describe a
// salary agreed in another currency.
#define TOBRA_FIELDS_HSL(F) \
  F(CNSHSL, RowNum, 0)      \
  F(EMPLEADO, Text, 20)     \
  F(F_AUMENTO, Date, 0)     \
  F(SALARIO, Real, 0)       \
  F(COD_MOTIVO, Text, 2)    \
  F(TIPO_NOM, Text, 4)      \
  F(N_HRS_P, Real, 0)       \
  F(FACT_PREST, Real, 0)    \
  F(OTRAMND, Short, 0)      \
  F(MONEDA, Text, 3)        \
  F(POLITICA, Text, 5)      \
  F(TPSALARIO, Text, 1)     \
  F(CNSEMD, Text, 12)       \
  F(POLITICAEMD, Text, 5)   \
  F(CNSEMPB, Text, 12)      \
  F(PLUS, Real, 0)          \
  F(PORCDESAL, Real, 0)     \
  F(SALARIOFIJO, Text, 1)   \
  F(USR_MDF, Text, 30)      \
  F(FCH_MDF, DateTime, 0)   \
  F(TIPOCREA, Text, 1)      \
  F(MNJ_TOPE, Text, 1)      \
  F(TOPE_SAL, Real, 0)      \
  F(CPT_TOPE, Text, 4)      \
  F(NROCONTRATO, Text, 20)
#define TOBRA_KEYS_HSL(K) K(HSLLLAVE0, UNIQUE, CNSHSL) K(HSLEMPLEADO, DUP, EMPLEADO, F_AUMENTO)
TOBRA_DECLARE_TABLE(HSL)

// EMPC: benefit-template rows, one per employee, template and concept. `VALOR` is the amount
// of one whole period for an indicated row and the base of a calculated row (`CALCULADO` "1");
// `COND_PER` > 0 ties the row to a period conditioner; `VALORLIQ` is written back by the run.
#define TOBRA_FIELDS_EMPC(F) \
  F(EMPLEADO, Text, 20)      \
  F(CNSEMPB, Text, 12)       \
  F(CONCEPTO, Text, 4)       \
  F(VALOR, Real, 0)          \
  F(PRIORIDAD, Short, 0)     \
  F(CALCULADO, Text, 1)      \
  F(COND_PER, Short, 0)      \
  F(VALORLIQ, Real, 0)
#define TOBRA_KEYS_EMPC(K) K(EMPCLLAVE, UNIQUE, EMPLEADO, CNSEMPB, CONCEPTO)
TOBRA_DECLARE_TABLE(EMPC)

// EMPB: benefit templates, one row per template of an employee; the employee's templates are
// taken in ascending order of CNSEMPB (the last one is the ordinary salary's template). Only
// read by the calculation.
#define TOBRA_FIELDS_EMPB(F)    \
  F(CNSEMPB, Text, 12)          \
  F(EMPLEADO, Text, 20)         \
  F(PLANTILLAPATRON, Text, 4)   \
  F(DESCRIPCION, Text, 40)      \
  F(F_INI, Date, 0)             \
  F(F_FIN, Date, 0)             \
  F(ESTADO, Text, 1)            \
  F(CDGCIA, Text, 20)           \
  F(NROCONTRATO, Text, 20)      \
  F(CNSEMPBP, Long, 0)
#define TOBRA_KEYS_EMPB(K) K(EMPBLLAVE, UNIQUE, EMPLEADO, CNSEMPB)
TOBRA_DECLARE_TABLE(EMPB)

// MONEDA_TASA: exchange rates. One row per pair of currencies and date from which the rate
// holds: an amount in MONEDA_DE times TASA is the amount in MONEDA_A.
#define TOBRA_FIELDS_MONEDA_TASA(F) \
  F(MONEDA_DE, Text, 3)             \
  F(MONEDA_A, Text, 3)              \
  F(FECHA, Date, 0)                 \
  F(TASA, Real, 0)
#define TOBRA_KEYS_MONEDA_TASA(K) K(MONEDA_TASALLAVE, DUP, MONEDA_DE, MONEDA_A, FECHA)
TOBRA_DECLARE_TABLE(MONEDA_TASA)

}  // namespace tobra
