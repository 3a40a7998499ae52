// The in-memory tables of the run that the route loads: the day table GLO:TAB_D of the run's
// window for one day class, built from the non-working days (DNH) and the class's ordinary day;
// and the Sundays of the run's window (QDOMINGO), loaded once at the run entry for the Sunday and
// holiday procedures.
#include <string>

#include "frame/module.h"
#include "frame/run_context.h"
#include "platform/data/module_queues.h"
#include "platform/data/tables/days.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/settings.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/text.h"
#include "platform/veks/sql_literal.h"

namespace tobra::frame {

using rt::dayNumber;
using rt::eqCode;
using veks::FNSQLFMT;

namespace {

// Unloading the library empties the queue with the other module queues.
ModuleQueueRegistration QDOMINGO_registration("QDOMINGO", [] { QDOMINGO.free(); });

}  // namespace

// The day table of the run's window for the day class in LOC:CLASEDNH. With "liq:CargaDNH" at
// its default "S" and "Liq:FecTiempo" at its default "N" the window runs from January 1 of the
// year 60 days before the period to 60 days after it.
void RunContext::CARGARTAB_D() {
  if (LOC.DEBUG != 0)
    data::trace(" CargarTAB_D liq:CargaDNH " + LOC.CARGADNH.trim() + " " + LOC.CLASEDNH.trim() +
                " " + LOC.FECTIEMPO.trim());
  if (!eqCode(LOC.CARGADNH.raw(), "S")) return;
  Day start = 0;
  Day end = 0;
  if (eqCode(LOC.FECTIEMPO.raw(), "S")) {
    start = CPR.FCH_INI_TUR - 60;
    end = GLO.F_FINAL + 60;
    if (start <= 0) start = GLO.F_INICIAL;
    if (end <= 0) end = GLO.F_FINAL;
  } else {
    start = GLO.F_INICIAL - 60;
    end = GLO.F_FINAL + 60;
  }
  GLO.TAB_D.free();
  GLO.TABD_CLASE = LOC.CLASEDNH;
  const Day first = rt::date(1, 1, rt::yearOf(start));
  const Day last = end;
  if (LOC.DEBUG != 0)
    data::trace(" FchIniTAB$ " + dayNumber(first) + " FchFnlTAB$ " + dayNumber(last) + " " +
                dayNumber(GLO.F_INICIAL) + " " + dayNumber(GLO.F_FINAL));
  const std::string statement =
      "SELECT * FROM DNH WHERE DNH.CLASE = " + FNSQLFMT(LOC.CLASEDNH) + " AND " +
      "DNH.F_NOHABIL BETWEEN " + FNSQLFMT(rt::formatDate(first, GLO.FORMATFECHA.trim())) +
      " AND " + FNSQLFMT(rt::formatDate(last, GLO.FORMATFECHA.trim())) + " " +
      " ORDER BY DNH.F_NOHABIL DESC";
  LOC.FILTRADO = statement;
  if (LOC.DEBUG != 0) data::trace(" FILTRO DNH " + statement);
  if (send(DNH, statement)) {
    int rc;
    while ((rc = DNH.next()) == 0) {
      pumpEvents();
      if (DNH.F_NOHABIL < first || DNH.F_NOHABIL > last) continue;
      GLO.TAB_D.FchDia = DNH.F_NOHABIL;
      if (GLO.TAB_D.getKey(&TBD_Entry::FchDia) == 0) continue;
      GLO.TAB_D.clearBuffer();
      GLO.TAB_D.FchDia = DNH.F_NOHABIL;
      GLO.TAB_D.TipDia = DNH.CLASE_DIA;
      GLO.TAB_D.IND_FEST = DNH.IND_FEST;
      GLO.TAB_D.addSorted(&TBD_Entry::FchDia);
      if (LOC.DEBUG != 0) data::trace(" GRABANDO TAB_D TBD:FchDia " + dayNumber(DNH.F_NOHABIL));
    }
    // A day table without the days the failed read did not deliver is not the calendar.
    readFailed(rc);
  }
  for (Day d = first; d <= last; ++d) {
    GLO.TAB_D.FchDia = d;
    if (GLO.TAB_D.getKey(&TBD_Entry::FchDia) == 0) continue;
    GLO.TAB_D.clearBuffer();
    GLO.TAB_D.FchDia = d;
    GLO.TAB_D.TipDia = VSY.CLASE_DIA;
    GLO.TAB_D.addSorted(&TBD_Entry::FchDia);
  }
}

// The Sundays from 60 days before the period (or its shift period under "Liq:FecTiempo") to
// its end, so that a holiday can be valued from a Sunday before it.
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
      data::trace(" Grabando domingo para Qdomingo:fdomingo " + dayNumber(d) + " " +
                  dayNumber(d - 6) + " " + dayNumber(d));
  }

  // 4.
  if (QDOMINGO.records() == 0)
    data::trace("ATENCION NO EXISTE DIAS DOMINGOS ENTRE GLO:F_INICIAL " +
                rt::dayText(GLO.F_INICIAL) + " Y EL GLO:F_FINAL " + rt::dayText(GLO.F_FINAL));
}

}  // namespace tobra::frame
