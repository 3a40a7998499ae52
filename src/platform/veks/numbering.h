// The numbering of the modules: the last number given out per module, kept in CNS.
#pragma once

#include "platform/veks/call_log.h"

namespace tobra::veks {

// The next consecutive number of the module named in GLO:MODULO (trimmed; the module's CNS row
// holds the last number given out): the row's CONSECUTIVO plus 1, stored back and left in the
// thread's CNS buffer (CNS:MODULO_, CNS:CONSECUTIVO). A module without a row starts at 1.
//
// The read and the store are one transaction that takes the database's write lock before it
// reads (or, inside a transaction of the caller, that transaction's lock), so two numberings at
// once, on two threads or two processes, never read the same last number: each gets its own.
// A numbering that fails (the database refused the read or the store) is traced, counted as a
// failed read (readFailures()) and leaves CNS:CONSECUTIVO 0: no number is given out.
void OGENCNS();

}  // namespace tobra::veks
