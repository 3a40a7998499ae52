// Currencies of the salary: whether a salary agreed in another currency can be handled.
#pragma once

#include <cstdint>

#include "platform/veks/call_log.h"

namespace tobra::veks {

// 0 when the salary's currency GLO:MONEDA is the payroll's own currency NOM:MND_PATRON (codes
// compared trimmed, without regard to case) or the rate store holds a positive rate from
// GLO:MONEDA to NOM:MND_PATRON; 1 otherwise (also when the rates cannot be read, traced).
// `NOM` is the thread's buffer of the run's payroll.
std::uint8_t POLSALARIOMND();

}  // namespace tobra::veks
