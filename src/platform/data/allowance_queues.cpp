/*
 * Gives both allowance queues their storage, shared through the header's declarations.
 */
#include "platform/data/allowance_queues.h"

namespace tobra {

rt::Queue<QAXE_Entry> QAXE;
rt::Queue<QAXT_Entry> QAXT;

}  // namespace tobra
