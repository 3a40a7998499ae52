// Run messages for the user ("Empleado sin salario definido", "Devolucion del Fondo viene
// Reportada", ...).
#pragma once

#include "platform/veks/call_log.h"

namespace tobra::veks {

// Records a run message for the current employee: one MSJ row (the trace run, EMP:EMPLEADO, the
// current entry's concept, the text, the time of writing) and, whatever the debug settings, one
// trace row " MENSAJE " & employee & " " & text. A failed MSJ add is traced; the trace row of
// the message is written all the same.
void O_CREAMG(TextArg text);

}  // namespace tobra::veks
