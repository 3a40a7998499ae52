// The structure indexes of the company (cost centre, division, ...) and their hierarchy.
//
// TRC defines each index of a company; an index that heads a hierarchy (INDJERARQUIA "1") has
// DTUP rows giving, for each of its values, the value every dependent index takes.
//
// DTS holds the values of each index (its code, description, accounting account, validity, a
// factor and the city indicator, "E" for a cost centre whose novelties and movements trigger the
// concepts distributed by cost centre); DTX holds the same per company, for an index whose values
// differ between the companies of the database. The payroll function library positions the row
// of a value (O_TRAEDST_DTX): the DTS row of the index and code when there is one, else the DTX
// row of the user's company.
#pragma once

#include "platform/data/table.h"

namespace tobra {

#define TOBRA_FIELDS_TRC(F) \
  F(COMPANIA, Text, 20)     \
  F(INDICE, Text, 20)       \
  F(INDJERARQUIA, Text, 1)
#define TOBRA_KEYS_TRC(K) K(TRCLLAVE, UNIQUE, COMPANIA, INDICE)
TOBRA_DECLARE_TABLE(TRC)

#define TOBRA_FIELDS_DTUP(F) \
  F(INDICEPAPA, Text, 20)    \
  F(CODIGOPAPA, Text, 20)    \
  F(INDICEHIJO, Text, 20)    \
  F(CODIGOHIJO, Text, 20)    \
  F(COMPANIA, Text, 20)
#define TOBRA_KEYS_DTUP(K)
TOBRA_DECLARE_TABLE(DTUP)

#define TOBRA_FIELDS_DTS(F)   \
  F(INDICE, Text, 20)         \
  F(CODIGO, Text, 20)         \
  F(DESCRIPCION, Text, 150)   \
  F(CUENTA, Text, 20)         \
  F(F_INI, Date, 0)           \
  F(F_FIN, Date, 0)           \
  F(FACTOR, Real, 0)          \
  F(IND_CIUDAD, Text, 1)
#define TOBRA_KEYS_DTS(K) K(DTSLLAVE, UNIQUE, INDICE, CODIGO)
TOBRA_DECLARE_TABLE(DTS)

#define TOBRA_FIELDS_DTX(F)   \
  F(COMPANIA, Text, 20)       \
  F(INDICE, Text, 20)         \
  F(CODIGO, Text, 20)         \
  F(DESCRIPCION, Text, 150)   \
  F(CUENTA, Text, 20)         \
  F(F_INI, Date, 0)           \
  F(F_FIN, Date, 0)           \
  F(FACTOR, Real, 0)          \
  F(IND_CIUDAD, Text, 1)
#define TOBRA_KEYS_DTX(K) K(DTXLLAVE, UNIQUE, COMPANIA, INDICE, CODIGO)
TOBRA_DECLARE_TABLE(DTX)

}  // namespace tobra
