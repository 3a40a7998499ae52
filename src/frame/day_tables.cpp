// The in-memory tables of the run that the route loads: the day table GLO:TAB_D of the run's
// window for one day class, built from the non-working days (DNH) and the class's ordinary day;
// and the Sundays of the run's window (QDOMINGO), loaded once at the run entry for the Sunday and
// holiday procedures.
#include <string>

#include "frame/module.h"
#include "frame/run_context.h"
#include "platform/data/module_queues.h"
#include "platform/data/allowance_queues.h"
#include "platform/data/errors.h"
#include "platform/data/tables/allowances.h"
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
// year 60 days before the period to 60 days after it. Every day of the window has an entry:
// the non-working days of the class with their own type and holiday flag, the others with the
// system's day type and a blank holiday flag. False when the non-working days could not be
// read: the table then holds no holiday of the class, and nothing may be paid from it.
bool RunContext::CARGARTAB_D() {
  if (LOC.DEBUG != 0)
    data::trace(" CargarTAB_D liq:CargaDNH " + LOC.CARGADNH.trim() + " " + LOC.CLASEDNH.trim() +
                " " + LOC.FECTIEMPO.trim());
  if (!eqCode(LOC.CARGADNH.raw(), "S")) return true;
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
  LOC.FchIniTAB = rt::date(1, 1, rt::yearOf(start));
  LOC.FchFnlTAB = end;
  const Day first = LOC.FchIniTAB;
  const Day last = LOC.FchFnlTAB;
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
  bool read = send(DNH, statement);
  if (read) {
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
    if (readFailed(rc)) read = false;
  }
  for (Day d = first; d <= last; ++d) {
    GLO.TAB_D.FchDia = d;
    if (GLO.TAB_D.getKey(&TBD_Entry::FchDia) == 0) continue;
    GLO.TAB_D.clearBuffer();
    GLO.TAB_D.FchDia = d;
    GLO.TAB_D.TipDia = VSY.CLASE_DIA;
    GLO.TAB_D.addSorted(&TBD_Entry::FchDia);
  }
  if (!read)
    data::trace(" CargarTAB_D ERROR LEYENDO DNH CLASE " + LOC.CLASEDNH.trim() +
                " - la tabla de dias no tiene los festivos de la clase");
  return read;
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

// The non-working days need no load of their own: the day table holds them.
void RunContext::CARGADIASDIASDNH() {}

// The open allowances of the run's payroll and the allowance types, under "LIQ:CARGARAXE" "S".
// A failed read ends the run: the allowance controls would pay without the balances.
void RunContext::CARGAAXE() {
  QAXE.free();
  QAXT.free();
  if (LIQ.CARGARAXE.trim() != "S") return;
  const std::string allowances =
      "SELECT * FROM AXE,EMP  WHERE  AXE.EMPLEADO = EMP.EMPLEADO  AND  EMP.TIPO_NOM = " +
      FNSQLFMT(GLO.TIPO_NOM) + " AND " + " EMP.CLASE_NOM = " + FNSQLFMT(GLO.CLASE_NOM) + " AND " +
      " AXE.ACUMULADO < AXE.MONTO " + " AND " + " AXE.MONTO > 0  " +
      " ORDER BY EMP.APELLIDO,AXE.EMPLEADO,AXE.AUXILIO";
  LOC.FILTRADO = allowances;
  // The run's own instance: the joined rows fill the AXE fields by name.
  static thread_local AXE_Table axe;
  auto failed = [&] { failRun(" CARGAAXE ERROR LEYENDO AXE - Proceso no Continuado"); };
  if (!send(axe, allowances)) failed();
  int rc;
  while ((rc = axe.next()) == 0) {
    pumpEvents();
    QAXE.clearBuffer();
    QAXE.RECORD = axe.rec();
    QAXE.N_AUXILIO1 = axe.N_AUXILIO;
    QAXE.addSorted(&QAXE_Entry::N_AUXILIO1);
  }
  if (rc != data::kNoCurrentRecord) {
    ERROR_SQL();
    failed();
  }
  if (LOC.DEBUG != 0) data::trace(" RECORDS(QAXE) " + std::to_string(QAXE.records()));

  const std::string types = "SELECT * FROM AXT  ORDER BY AXT.AUXILIO";
  LOC.FILTRADO = types;
  static thread_local AXT_Table axt;
  if (!send(axt, types)) failed();
  while ((rc = axt.next()) == 0) {
    pumpEvents();
    QAXT.clearBuffer();
    QAXT.RECORD = axt.rec();
    QAXT.AUXILIO1 = axt.AUXILIO;
    QAXT.COND_PER1 = axt.COND_PER;
    QAXT.COND_PER2 = std::to_string(axt.COND_PER);
    QAXT.addSorted(&QAXT_Entry::AUXILIO1);
    if (LOC.DEBUG != 0)
      data::trace(" QAXT:AUXILIO1 " + QAXT.AUXILIO1.trim() + " QAXT:COND_PER1 " +
                  std::to_string(QAXT.COND_PER1) + " QAXT:COND_PER2 " + QAXT.COND_PER2.str());
  }
  if (rc != data::kNoCurrentRecord) {
    ERROR_SQL();
    failed();
  }
  if (LOC.DEBUG != 0) data::trace(" RECORDS(QAXT) " + std::to_string(QAXT.records()));
}

}  // namespace tobra::frame
