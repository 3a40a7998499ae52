#include "platform/data/tables/rates.h"

namespace tobra {

TOBRA_DEFINE_TABLE(TIM)

}  // namespace tobra
