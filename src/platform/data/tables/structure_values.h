// VGSD: values kept per value of an organisation-structure index (a cost centre, a division, ...):
// one row per index (USO, as the index is named), value of that index (IDENTIFICADOR), variable
// (IDVARIABLE) and complement, the value held as text in DATO. The generic concept reads it as
// the employee's datum of a variable that depends on where the employee sits in the structure.
// The engine never writes it.
#pragma once

#include "platform/data/table.h"

namespace tobra {

#define TOBRA_FIELDS_VGSD(F) \
  F(USO, Text, 20)           \
  F(IDENTIFICADOR, Text, 20) \
  F(IDVARIABLE, Text, 20)    \
  F(DATO, Text, 60)          \
  F(COMPLEMENTO, Text, 50)
#define TOBRA_KEYS_VGSD(K) K(VGSDIDENTIFICADOR, UNIQUE, IDENTIFICADOR, USO, IDVARIABLE, COMPLEMENTO)
TOBRA_DECLARE_TABLE(VGSD)

}  // namespace tobra
