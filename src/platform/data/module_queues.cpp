/*
 * Gives both run-level queues their single definition; resetGlobals empties neither.
 */
#include "platform/data/module_queues.h"

namespace tobra {

rt::Queue<QDOMINGO_Entry> QDOMINGO;
rt::Queue<QPROMA_Entry> QPROMA;

}  // namespace tobra
