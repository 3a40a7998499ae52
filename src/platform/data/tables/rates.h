// TIM: rate-table rows, read only through the library's lookup O_TABIMP, which positions the
// buffer on the row whose bracket holds an amount; the engine never writes them. The rows of one
// class make one table: LIMITE_INF and LIMITE_SUP bound the row's bracket (the Panamanian
// withholding also subtracts LIMITE_INF from its base); what the four values mean belongs to the
// procedure that uses the class (the income-tax withholding: VAR_IMP_01 the marginal rate in
// percent, VAR_IMP_02 the tax value units subtracted before the rate applies, VAR_IMP_03 the
// units added after it; most other users read VAR_IMP_01 as a percentage; VAR_IMP_04 and the
// value name CAMPO_IMP_01 are read only by the generic concept liquidator).
//
// Classes are codes of up to 20 characters (the withholding profile's class has two, but the
// other procedures name their tables with longer codes), matched whole, trimmed and without
// regard to case.
#pragma once

#include "platform/data/table.h"

namespace tobra {

#define TOBRA_FIELDS_TIM(F) \
  F(CLASE_TIMP, Text, 20)   \
  F(LIMITE_INF, Real, 0)    \
  F(LIMITE_SUP, Real, 0)    \
  F(VAR_IMP_01, Real, 0)    \
  F(VAR_IMP_02, Real, 0)    \
  F(VAR_IMP_03, Real, 0)    \
  F(VAR_IMP_04, Real, 0)    \
  F(CAMPO_IMP_01, Text, 20) \
  F(CAMPO_IMP_02, Text, 20) \
  F(CAMPO_IMP_03, Text, 20) \
  F(CAMPO_IMP_04, Text, 20)
#define TOBRA_KEYS_TIM(K) K(TIMLLAVE, DUP, CLASE_TIMP, LIMITE_INF)
TOBRA_DECLARE_TABLE(TIM)

}  // namespace tobra

namespace tobra {

// TCOT: the social-security contributor types, one row per type (EMP:TIPO_COTIZANTE names the
// employee's). The cap in minimum salaries, the services the type contributes to and its flags
// belong to the table; the contribution reads only whether the type is a pensioner
// (PENSIONADO "1"), which gives the pensioners' rate table.
#define TOBRA_FIELDS_TCOT(F)       \
  F(TIPO_COTIZANTE, Text, 20)      \
  F(DESCRIPCION, Text, 100)        \
  F(ID_ALTERNA, Text, 20)          \
  F(COD_TIPO, Text, 19)            \
  F(COD_SUBTIPO, Text, 20)         \
  F(TOPE_SMLV, Real, 0)            \
  F(COT_SALUD, Byte, 0)            \
  F(COT_PENSION, Byte, 0)          \
  F(COT_RIESGOS, Byte, 0)          \
  F(COT_PARAFISCALES, Byte, 0)     \
  F(PENSIONADO, Text, 1)           \
  F(COMPARTIDA, Text, 1)           \
  F(PEN_RES_EXT, Text, 1)          \
  F(PEN_PAG_EXT, Text, 1)          \
  F(AJUST_MIN, Text, 1)
#define TOBRA_KEYS_TCOT(K) K(TCOTLLAVE, UNIQUE, TIPO_COTIZANTE)
TOBRA_DECLARE_TABLE(TCOT)

}  // namespace tobra
