// The Sundays of the run's window (QDOMINGO), loaded once at the run entry for the Sunday and
// holiday procedures: from 60 days before the period (or its shift period under
// "Liq:FecTiempo") to its end, so that a holiday can be valued from the Sunday before it.
#include <string>

#include "frame/module.h"
#include "frame/run_context.h"
#include "platform/data/globals.h"
#include "platform/data/module_queues.h"
#include "platform/data/tables/settings.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/text.h"

namespace tobra::frame {

namespace {

// Unloading the library empties the queue with the other module queues.
ModuleQueueRegistration QDOMINGO_registration("QDOMINGO", [] { QDOMINGO.free(); });

std::string dmy(Day d) { return rt::formatDate(d, "@D6"); }

}  // namespace

void RunContext::CARGADIASDOMINGOS() {
  // 1-2. The window.
  Day from = GLO.F_INICIAL;
  Day to = GLO.F_FINAL;
  if (rt::eqCode(LOC.FECTIEMPO.raw(), "S")) {
    from = CPR.FCH_INI_TUR > 0 ? CPR.FCH_INI_TUR : GLO.F_INICIAL;
    to = CPR.FCH_FIN_TUR > 0 ? CPR.FCH_FIN_TUR : GLO.F_FINAL;
  }
  from -= 60;

  // 3. Each Sunday, in date order.
  for (Day d = from; d <= to; ++d) {
    if (rt::weekday(d) != 0) continue;
    QDOMINGO.clearBuffer();
    QDOMINGO.FDOMINGO = d;
    QDOMINGO.FI = d - 6;
    QDOMINGO.FF = d;
    QDOMINGO.TIPDIA = "D";
    QDOMINGO.addSorted(&QDOMINGO_Entry::FDOMINGO);
    if (LOC.DEBUG != 0)
      data::trace(" Grabando domingo para Qdomingo:fdomingo " + dmy(d) + " " + dmy(d - 6) + " " +
                  dmy(d));
  }

  // 4.
  if (QDOMINGO.records() == 0)
    data::trace("ATENCION NO EXISTE DIAS DOMINGOS ENTRE GLO:F_INICIAL " + dmy(GLO.F_INICIAL) +
                " Y EL GLO:F_FINAL " + dmy(GLO.F_FINAL));
}

}  // namespace tobra::frame
