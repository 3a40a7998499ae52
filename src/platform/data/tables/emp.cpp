#include "platform/data/tables/emp.h"

namespace tobra {

TOBRA_DEFINE_TABLE(EMP)

}  // namespace tobra
