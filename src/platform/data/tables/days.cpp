#include "platform/data/tables/days.h"

namespace tobra {

TOBRA_DEFINE_TABLE(DNH)

}  // namespace tobra
