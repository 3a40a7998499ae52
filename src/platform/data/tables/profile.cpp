#include "platform/data/tables/profile.h"

namespace tobra {

TOBRA_DEFINE_TABLE(PRF)

}  // namespace tobra
