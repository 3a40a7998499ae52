#include "platform/data/tables/concepts.h"

namespace tobra {

TOBRA_DEFINE_TABLE(CPT)
thread_local CPT_Table A_CPT;

}  // namespace tobra
