/*
 * Defines period schedules and their hours, linked through the code HORARIO.
 */
#include "platform/data/tables/schedules.h"

namespace tobra {

TOBRA_DEFINE_TABLE(NTU)
TOBRA_DEFINE_TABLE(HCP)

}  // namespace tobra
