/*
 * Defines the bracketed rate table and the contributor types, keyed by TIPO_COTIZANTE.
 */
#include "platform/data/tables/rates.h"

namespace tobra {

TOBRA_DEFINE_TABLE(TIM)
TOBRA_DEFINE_TABLE(TCOT)

}  // namespace tobra
