// EMV: the values of the employee variables, one row per employee and variable, the value kept
// as text. VEP: the definitions of the employee variables, one row per variable name.
// The concept loop reads an employee's union list from EMV; the savings-plan procedure writes
// its additional contribution there and defines the variable in VEP.
#pragma once

#include "platform/data/table.h"

namespace tobra {

#define TOBRA_FIELDS_EMV(F) \
  F(EMPLEADO, Text, 20)     \
  F(VARIABLE_, Text, 20)    \
  F(DATO, Text, 255)        \
  F(DOCTO_IDENT, Text, 20)
#define TOBRA_KEYS_EMV(K) K(EMVLLAVE, UNIQUE, EMPLEADO, VARIABLE_)
TOBRA_DECLARE_TABLE(EMV)

#define TOBRA_FIELDS_VEP(F) \
  F(VARIABLE_, Text, 20)    \
  F(TP_VARIABLE, Text, 12)  \
  F(DESCRIPCION, Text, 100) \
  F(DLL_LIQ, Text, 12)
#define TOBRA_KEYS_VEP(K) K(VEPLLAVE, UNIQUE, VARIABLE_)
TOBRA_DECLARE_TABLE(VEP)

}  // namespace tobra
