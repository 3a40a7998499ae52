// BCT: the bank accounts the company keeps tariffs for, one row per bank, branch and account
// (the tariff the worker-value concepts pay or charge for the account). Read by key only.
#pragma once

#include "platform/data/table.h"

namespace tobra {

#define TOBRA_FIELDS_BCT(F) \
  F(BANCO, Text, 4)         \
  F(SUCURSAL, Text, 20)     \
  F(CTA_BCO, Text, 20)      \
  F(TARIFA, Real, 0)
#define TOBRA_KEYS_BCT(K) K(BCTLLAVE, UNIQUE, BANCO, SUCURSAL, CTA_BCO)
TOBRA_DECLARE_TABLE(BCT)

}  // namespace tobra
