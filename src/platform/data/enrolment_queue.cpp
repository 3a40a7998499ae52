/*
 * Holds the single definition behind the header's extern enrolment queue.
 */
#include "platform/data/enrolment_queue.h"

namespace tobra {

rt::Queue<QESE_Entry> QESE;

}  // namespace tobra
