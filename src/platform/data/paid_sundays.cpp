/*
 * Wipes one employee's Sunday marks while keeping the run's Sundays loaded.
 */
#include "platform/data/paid_sundays.h"

#include "platform/data/module_queues.h"

namespace tobra {

rt::Queue<QDOMRECARGO_Entry> QDOMRECARGO;

void clearSundayMarks() {
  for (std::size_t i = 1; i <= QDOMINGO.records(); ++i) {
    if (QDOMINGO.get(i) != 0) continue;
    QDOMINGO.DOMPERDIDO = 0;
    QDOMINGO.CPT = "";
    QDOMINGO.HORAS = 0.0;
    // Stores the buffer back; without it the entry keeps its marks.
    QDOMINGO.put();
  }
  QDOMRECARGO.free();
}

}  // namespace tobra
