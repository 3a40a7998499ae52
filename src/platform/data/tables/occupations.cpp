/*
 * Defines the occupation table and the salary scale table that goes with it.
 */
#include "platform/data/tables/occupations.h"

namespace tobra {

TOBRA_DEFINE_TABLE(OFI)
TOBRA_DEFINE_TABLE(OSA)

}  // namespace tobra
