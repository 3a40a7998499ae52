/*
 * Defines the four tables that walk_tables.h declares, one macro call each.
 */
#include "platform/data/tables/walk_tables.h"

namespace tobra {

TOBRA_DEFINE_TABLE(DTRV)
TOBRA_DEFINE_TABLE(EMX)
TOBRA_DEFINE_TABLE(LQE)
TOBRA_DEFINE_TABLE(LQD)

}  // namespace tobra
