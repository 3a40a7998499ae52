// The Sunday surcharges the hours-based concepts have paid to the current employee, beside the
// run's Sundays (QDOMINGO): one entry per week (its Sunday) and surcharge concept. A week's
// surcharge is paid once per employee, however many novelties and concepts review the week; the
// employee validation empties the record with the marks of QDOMINGO before the next employee.
#pragma once

#include "platform/runtime/dates.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/text.h"

namespace tobra {

struct QDOMRECARGO_Entry {
  rt::Day FDOMINGO = 0;  // the week's Sunday (QDOMINGO:FDOMINGO)
  rt::Text<4> CPT;       // the surcharge concept posted for it
};

extern rt::Queue<QDOMRECARGO_Entry> QDOMRECARGO;

// Every mark of the run's Sundays back to "nothing lost, nothing posted" (QDOMINGO:DOMPERDIDO 0,
// CPT blank, HORAS 0) and the record of paid surcharges emptied: done after each employee.
void clearSundayMarks();

}  // namespace tobra
