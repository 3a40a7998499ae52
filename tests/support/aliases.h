// The employee's other employments as the run driver queues them (QALIAS).
#pragma once

#include "platform/data/alias_queue.h"
#include "platform/runtime/dates.h"

namespace tobra::test {

// One period of the other employee code `employee` in payroll `type`/`cls`, from `from` to `to`,
// liquidated in the run when `liquidated` is not 0, added to QALIAS.
inline void queueAliasPeriod(const char* employee, const char* type, const char* cls,
                             const char* year, const char* month, const char* period,
                             rt::Day from, rt::Day to, std::uint8_t liquidated = 1) {
  QALIAS.clearBuffer();
  QALIAS.EMPLEADO = employee;
  QALIAS.TIPO = type;
  QALIAS.CLASE = cls;
  QALIAS.ANO = year;
  QALIAS.MES = month;
  QALIAS.PERIODO = period;
  QALIAS.F_INICIAL = from;
  QALIAS.F_FINAL = to;
  QALIAS.LIQUIDA = liquidated;
  QALIAS.add();
}

}  // namespace tobra::test
