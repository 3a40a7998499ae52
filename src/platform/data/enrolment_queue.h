// QESE: the social-security enrolments of the employee being liquidated. The run driver loads
// them per employee from ESE before the concept loop (one entry per entity and service, the
// family compensation fund as service "CF"); the concept filters and the contribution
// procedures read them. The driver alone fills the queue; a reader that looks an enrolment up
// leaves it in the queue's buffer for the steps that follow.
#pragma once

#include "platform/runtime/queue.h"
#include "platform/runtime/text.h"

namespace tobra {

struct QESE_Entry {
  rt::Text<20> EMP_SS;    // entity code (or the fund's code)
  rt::Text<20> SERVICIO;  // service ("CF" for the fund)
  rt::Text<12> SAL_FIJO;  // the enrolment's salary-type code written as a number ("0" for the fund)
  double SAL_REP = 0;     // reported monthly salary
  rt::Text<1> ESTADO;     // state of the enrolment (blank for the fund)
  rt::Text<1> SERTIPO;    // kind of contribution of the service ("C" for the fund)
  double APORTE = 0;      // percentage: the work centre's rate (type "R") or the fund's
};

// The module's queue (emptied by the module frame at unload and by the route per employee).
extern rt::Queue<QESE_Entry> QESE;

}  // namespace tobra
