// The employee's social-security enrolments as the concepts price them: the contribution
// percentage of one service.
#pragma once

#include <cstdint>

#include "platform/veks/call_log.h"

namespace tobra::veks {

// The contribution percentage (in percent, 4.0 for 4 %) of the current employee's (EMP:EMPLEADO)
// enrolment in `service` (trimmed, without regard to case), as the route's enrolment queue
// holds it: the first enrolment row (ESE, in order of entity and branch) of that service, whose
// percentage is the work centre's risk class rate (CTR:APORTE) when the service's kind (SER:TIPO)
// is "R", else 0; the service "CF" is the employee's family compensation fund (EMP:CDG_CCF, rate
// CCF:PORC_CCF) when the run liquidates the fund ("Liq:CajaCFF" "S"). No enrolment, a blank
// service or a read that fails (traced and counted): 0. The document, the concept and the empty
// text are logged only; `debug` set writes one trace row with the answer.
double O_PCTJESS(TextArg document, TextArg conceptCode, TextArg service, TextArg extra = "",
                 std::uint8_t debug = 0);

}  // namespace tobra::veks
