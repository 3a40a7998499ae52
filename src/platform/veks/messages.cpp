/*
 * Stores a run message as an MSJ row through the thread's own table instance, then traces it
 * whether or not the add worked. Employee and concept come from EMP and GLO:TAB_C, so both must be
 * positioned before the call.
 */
#include "platform/veks/messages.h"

#include <string>

#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/movements.h"
#include "platform/data/trace.h"

namespace tobra::veks {

void O_CREAMG(TextArg text) {
  static thread_local MSJ_Table own;
  own.clear();
  own.CNSMSJ = 0;
  own.CORRIDA = static_cast<std::int32_t>(data::traceRun());
  own.EMPLEADO = EMP.EMPLEADO.raw();
  own.CONCEPTO = GLO.TAB_C.Concepto.raw();
  own.TEXTO = text.view();
  own.FECHA = data::DateTime{rt::today(), rt::clockTime()};
  if (own.add() != data::kNoError)
    data::trace(" O_CREAMG ERROR GRABANDO MSJ " + std::to_string(data::errorCode()) + " " +
                data::errorText() + " " + data::fileError());
  data::trace(" MENSAJE " + EMP.EMPLEADO.raw() + " " + text.str());
  VEKS_LOG("O_CREAMG", {logArg(text)}, "");
}

}  // namespace tobra::veks
