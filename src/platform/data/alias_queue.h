// QALIAS: the alias payroll periods of the employee being liquidated. A person may hold several
// employee codes, each liquidated in its own payroll; the run driver lists, per employee and
// before the employee's concepts are liquidated, every payroll period of the employee's other
// codes that meets the run period. The contribution and withholding procedures read it to add
// the aliases' amounts to the employee's own bases; the driver alone writes it.
#pragma once

#include <cstdint>

#include "platform/runtime/dates.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/text.h"

namespace tobra {

// One period of an alias employee to liquidate: the alias, its payroll and period (the key),
// the period's dates, the run's own identity when the entry was made, whether the period is
// liquidated (0: closed or special period) and the employee's state at that time.
struct QALIAS_Entry {
  rt::Text<21> EMPLEADO;
  rt::Text<4> TIPO;  // 4 wide like the run identity, so a longer payroll code is kept whole
  rt::Text<4> CLASE;
  rt::Text<4> ANO;
  rt::Text<2> MES;
  rt::Text<2> PERIODO;
  rt::Day F_INICIAL = 0;
  rt::Day F_FINAL = 0;
  rt::Text<4> OTIPO;
  rt::Text<4> OCLASE;
  rt::Text<4> OANO;
  rt::Text<2> OMES;
  rt::Text<2> OPRD;
  std::uint8_t LIQUIDA = 0;
  rt::Text<1> ESTADOO;
};

// The module's queue (emptied by the module frame at unload). Readers that must not move its
// buffer (the withholding gates test the state in the buffer as the driver's last queuing or
// reading left it) walk entries() instead of get().
extern rt::Queue<QALIAS_Entry> QALIAS;

}  // namespace tobra
