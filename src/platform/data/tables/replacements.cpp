/*
 * Defines the replacement periods, unique per employee and first day F_INI.
 */
#include "platform/data/tables/replacements.h"

namespace tobra {

TOBRA_DEFINE_TABLE(REE)

}  // namespace tobra
