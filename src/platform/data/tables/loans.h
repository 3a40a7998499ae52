// Loans, loan classes and the per-employee work table of the run.
//
// MSP: the loan master, one row per loan, found by its number alone (`MSPLLAVE`). The run
// reads the loan's amounts and interest terms; a re-run of a period removes the loans that the
// earlier run recorded as a red balance (observation "Saldo Rojo <year><month><period>
// O_Mvtliq"). Only the fields the payroll engine names are declared here; the loan
// application owns the rest of the record.
//
// MGL: a work table whose rows begin with the employee code, kept in employee order
// (`LLAVE1`). It has one process-wide instance (not one per thread) and is emptied at the start
// of every employee cycle.
#pragma once

#include "platform/data/table.h"

namespace tobra {

#define TOBRA_FIELDS_MSP(F)   \
  F(N_PRESTAMO, Text, 12)     \
  F(EMPLEADO, Text, 20)       \
  F(CLASE_PRE, Text, 4)       \
  F(VALOR, Real, 0)           \
  F(MONTO_T, Real, 0)         \
  F(ACUM_PAG, Real, 0)        \
  F(ACUM_SEG, Real, 0)        \
  F(PLAZO, Long, 0)           \
  F(CUOTA, Real, 0)           \
  F(I, Real, 0)               \
  F(PER_I, Long, 0)           \
  F(CALENDAR, Text, 1)        \
  F(AMORTIZACION, Long, 0)    \
  F(TP_AMORTIZA, Text, 12)    \
  F(ESTADO, Text, 1)          \
  F(OBSERVACION, Text, 255)
#define TOBRA_KEYS_MSP(K) K(MSPLLAVE, UNIQUE, N_PRESTAMO)
TOBRA_DECLARE_TABLE(MSP)

// CMP: the loan classes, one row per class (`CMPLLAVE`). The vacation restriction reads the
// interest rate of the class and the amount of the balance that bears no interest when it
// charges the interest of instalments deducted in advance; the loan application owns the rest.
#define TOBRA_FIELDS_CMP(F)  \
  F(CLASE_PRE, Text, 4)      \
  F(DESCRIPCION, Text, 30)   \
  F(CPTO_K, Text, 4)         \
  F(CPTO_PAG, Text, 4)       \
  F(CPTO_I, Text, 4)         \
  F(VLR_I_EXC, Real, 0)      \
  F(FACTOR_I, Real, 0)       \
  F(SEGURO, Text, 1)         \
  F(CPTO_S, Text, 4)         \
  F(FACTOR, Real, 0)         \
  F(VLR_S, Real, 0)          \
  F(SUS_VAC, Text, 1)        \
  F(MIN_DIA, Long, 0)        \
  F(CPTO_KCAP, Text, 4)      \
  F(PLAZOMAX, Long, 0)       \
  F(TIPINT, Text, 10)        \
  F(MNJSPREED, Text, 1)      \
  F(PORSPREED, Real, 0)      \
  F(CPTO_IM, Text, 4)        \
  F(TIPINT_IM, Text, 10)     \
  F(MNJSPREED_IM, Text, 1)   \
  F(PORSPREED_IM, Real, 0)   \
  F(FACTOR_IM, Real, 0)      \
  F(MONEDAINT, Text, 3)      \
  F(MONEDAINTM, Text, 3)     \
  F(POLITICA1, Text, 8)      \
  F(POLITICA2, Text, 8)      \
  F(POLITICA3, Text, 8)      \
  F(CPTO_S2, Text, 4)        \
  F(FACTOR2, Real, 0)        \
  F(VLR_S2, Real, 0)
#define TOBRA_KEYS_CMP(K) K(CMPLLAVE, UNIQUE, CLASE_PRE)
TOBRA_DECLARE_TABLE(CMP)

// LIB: the payroll-deduction credits (libranzas), one row per employee, credit number and
// instalment. The reported-value concepts read the instalment's value, what of it is paid, and
// whether it is a fixed amount or a percentage of the associated concept it is taken from.
#define TOBRA_FIELDS_LIB(F)  \
  F(EMPLEADO, Text, 20)      \
  F(N_PRESTAMO, Text, 12)    \
  F(CUOTA_P, Text, 3)        \
  F(CONCEPTO, Text, 4)       \
  F(FECHA, Date, 0)          \
  F(TP_ASOC, Text, 1)        \
  F(CADA_D, Long, 0)         \
  F(FECHA_COBRO, Date, 0)    \
  F(CPTO_ASOC, Text, 4)      \
  F(TP_CES, Text, 1)         \
  F(VALOR, Real, 0)          \
  F(ACUM_PAG, Real, 0)       \
  F(VAL_POR, Text, 1)        \
  F(TP_CUOTA, Text, 1)       \
  F(TP_CPTO, Text, 1)        \
  F(PORCENT, Real, 0)
#define TOBRA_KEYS_LIB(K) K(LIBLLAVE, DUP, EMPLEADO, N_PRESTAMO, CUOTA_P)
TOBRA_DECLARE_TABLE(LIB)

#define TOBRA_FIELDS_MGL(F) F(EMPLEADO, Text, 20)
#define TOBRA_KEYS_MGL(K) K(LLAVE1, DUP, EMPLEADO)
TOBRA_DECLARE_SHARED_TABLE(MGL)

}  // namespace tobra
