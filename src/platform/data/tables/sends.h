// TEV: the input modules ("envios": shifts, garnishments, incapacities, loans, ...) that have
// sent their data for a payroll and period, one row per module sent.
#pragma once

#include "platform/data/table.h"

namespace tobra {

#define TOBRA_FIELDS_TEV(F) \
  F(CNSTEV, RowNum, 0)       \
  F(TIPO_NOM, Text, 4)       \
  F(CLASE_NOM, Text, 4)      \
  F(ANO, Text, 4)            \
  F(MES, Text, 2)            \
  F(PERIODO, Text, 2)        \
  F(ENVIO, Text, 2)          \
  F(DESCRIPCION, Text, 30)   \
  F(T_HORAS, Real, 0)        \
  F(T_VALORES, Decimal, 27)  \
  F(T_CANTIDADES, Real, 0)   \
  F(ESTADO, Text, 1)         \
  F(MODULO_, Text, 1)        \
  F(UBICA, Text, 1)          \
  F(USUARIO, Text, 30)       \
  F(FECHA, DateTime, 0)      \
  F(NUMERO, Real, 0)
#define TOBRA_KEYS_TEV(K) \
  K(TEVLLAVE0, UNIQUE, CNSTEV) K(TEVPERIODO, DUP, TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, ENVIO)
TOBRA_DECLARE_TABLE(TEV)

}  // namespace tobra
