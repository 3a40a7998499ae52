/*
 * Gives the alias queue its storage, shared through the header's extern declaration.
 */
#include "platform/data/alias_queue.h"

namespace tobra {

rt::Queue<QALIAS_Entry> QALIAS;

}  // namespace tobra
