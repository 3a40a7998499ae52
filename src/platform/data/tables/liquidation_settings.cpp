/*
 * Defines the one-row settings table, kept apart from its declaration.
 */
#include "platform/data/tables/liquidation_settings.h"

namespace tobra {

TOBRA_DEFINE_TABLE(VLD)

}  // namespace tobra
