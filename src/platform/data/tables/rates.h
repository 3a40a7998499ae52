// TIM: rate-table rows. The rows of one class make one table of amount brackets; what the four
// values of a row mean belongs to the procedure that uses the class (withholding: marginal rate
// in percent, units subtracted before the rate, tax units added after it).
//
// Classes are codes of up to 20 characters (the callers pass codes longer than two), matched
// whole, trimmed and without regard to case.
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
