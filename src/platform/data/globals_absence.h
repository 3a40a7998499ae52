// Process-wide globals of the data library: the absence group (part of MEM).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/runtime/dates.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/text.h"

namespace tobra {

// One absence of the employee as the loader keeps it: its days [F_INI, F_FIN] and the hours of
// a day (every day HRS_DIA, the last day what remains of HORAS). FECHA_FINAL and HRS_DIA_APE
// are the row's own end date and daily hours, kept so a reader that brings its own daily hours
// can spread the absence again.
struct QLAPE_Entry {
  std::int32_t CNSAPE = 0;
  rt::Text<20> EMPLEADO;
  rt::Text<2> AUSENCIA;
  rt::Day F_INI = 0;
  rt::Day F_FIN = 0;      // last day of the absence (derived)
  double HORAS = 0;
  double HRS_DIA = 0;     // hours of each day but the last
  rt::Day FECHA_FINAL = 0;
  double HRS_DIA_APE = 0;
};

// One incapacity of the employee: F_INI .. F_FIN, both days included.
struct QLINE_Entry {
  std::int32_t CNSINE = 0;
  rt::Text<20> EMPLEADO;
  rt::Text<12> N_INCAPC;
  rt::Day F_INI = 0;
  rt::Day F_FIN = 0;
};

// The employee and the days a queue was loaded for: the queue answers for that employee and
// for ranges inside [FROM, TO] only. LOADED is cleared whenever the window no longer holds.
struct AbsenceWindow {
  bool LOADED = false;
  rt::Text<20> EMPLEADO;
  rt::Day FROM = 0;
  rt::Day TO = 0;
  std::size_t COUNT = 0;  // entries the loader added (a queue emptied since no longer answers)
};

// The absence and incapacity queues (MEM:QLAPE, MEM:QLINE), in F_INI order.
struct MEM_Absence {
  rt::Queue<QLAPE_Entry> QLAPE;
  rt::Queue<QLINE_Entry> QLINE;
  AbsenceWindow QLAPE_WINDOW;
  AbsenceWindow QLINE_WINDOW;
};

}  // namespace tobra
