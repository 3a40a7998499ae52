// Module queues of this library that the run driver fills once per run and the calculation
// procedures read (kept here, below both, so that a procedure reads them without depending on
// the driver).
#pragma once

#include <cstdint>

#include "platform/runtime/dates.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/text.h"

namespace tobra {

// One Sunday of the run's window, in ascending order of FDOMINGO.
struct QDOMINGO_Entry {
  rt::Day FI = 0;  // the Monday before the Sunday (Sunday - 6)
  rt::Day FF = 0;  // the Sunday
  rt::Text<4> TIPDIA;
  rt::Text<4> CPT;
  double HORAS = 0;
  std::uint8_t DOMPERDIDO = 0;
  rt::Day FDOMINGO = 0;  // the Sunday (the key)
};

// QDOMINGO: the Sundays of the run's window (from 60 days before the period, or its shift
// period, to its end), loaded by the run entry and emptied at the run's exit.
extern rt::Queue<QDOMINGO_Entry> QDOMINGO;

// QPROMA: the average of each concept marked for averaging over the movements of the first
// cycle, in concept order; filled by the run driver, read by the benefit-template and
// association procedures in the second cycle.
struct QPROMA_Entry {
  rt::Text<4> CONCEPTO;
  double PROMARIT = 0;
};
extern rt::Queue<QPROMA_Entry> QPROMA;

}  // namespace tobra
