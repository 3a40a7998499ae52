// The structure indexes of the company (cost centre, division, ...) and their hierarchy.
//
// TRC defines each index of a company; an index that heads a hierarchy (INDJERARQUIA "1") has
// DTUP rows giving, for each of its values, the value every dependent index takes.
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

}  // namespace tobra
