/*
 * Defines the loan tables; MGL takes the shared form, matching its declaration.
 */
#include "platform/data/tables/loans.h"

namespace tobra {

TOBRA_DEFINE_TABLE(MSP)
TOBRA_DEFINE_TABLE(CMP)
TOBRA_DEFINE_TABLE(LIB)
TOBRA_DEFINE_SHARED_TABLE(MGL)

}  // namespace tobra
