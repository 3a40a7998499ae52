// The normal employee cycle: settles the earlier run's results with the user, selects the
// employees by run kind and walks them; with "Liq:CicloxEstado" "S" the normal payroll is
// walked in two passes, the active employees and then the retired ones with novelties.
#include <string>
#include <vector>

#include "frame/run_context.h"
#include "frame/user_interface.h"
#include "platform/data/table.h"
#include "platform/data/tables/emp.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/ui.h"
#include "platform/veks/sql_literal.h"

namespace tobra::frame {


namespace {

using veks::FNSQLFMT;

void timing(std::string_view label, const std::string& tail = {}) {
  if (LIQ.DEBUGTIME == 0) return;
  rt::Time now = rt::clockTime();
  data::trace(std::string(label) + rt::formatTime(GLO.HRAINI) + " " + rt::formatTime(now) + " " +
              rt::formatTime(rt::elapsed(GLO.HRAINI, now)) + " Records(SYF:QEMP) " +
              std::to_string(SYF.QEMP.records()) + tail);
}

std::string records() { return std::to_string(SYF.QEMP.records()); }

}  // namespace

// The employees the run walks are selected before anything is removed: a selection that fails
// halfway ends the run with the earlier results still in place, instead of removing them and
// posting only part of the payroll.
void RunContext::NORMALCICLOEMPLEADOS() {
  LOC.DelMLQ_n = 0;
  LOC.HayMLQ_n = 0;
  LOC.BORRADOFALLO = false;
  BUSCARMLQ();

  // The selection by run kind; for a normal payroll under "Liq:CicloxEstado" "S", the retired
  // employees of the second pass too.
  SYF.QEMP.free();
  const std::string kind = rt::upper(GLO.TIPNMN.trim());
  std::vector<std::string> retired;
  const bool retiredPass = kind != "P" && kind != "V" && kind != "I" &&
                           rt::upper(LIQ.CICLOXESTADO.trim()) == "S";
  if (kind == "P") POR_VAC();
  else if (kind == "V") PORVALORES_REPORTADOS();
  else SELECT_EMP();
  if (retiredPass) retired = SELECT_RETIRADOS();

  // Whatever failed so far (the earlier-run look-up, the selection, the work table MGL) ends
  // the run before anything is removed or posted.
  checkSetUp(retired);
  if (LOC.BORRADOFALLO)
    failRun("no se pudo verificar si existe una liquidacion anterior del periodo");

  if (GLO.TIPPRC.trim() == std::string("R")) {
    if (LOC.HayMLQ_n == 1) {
      LOC.DelMLQ_n = 1;  // the employee's results go when the walk reaches it
    } else if (webMode()) {
      data::trace("NORMALCICLOEMPLEADOS NO Existe Mvto liquidado - Debe hacer Una Liquidacion "
                  "Completa !! POR WEB");
    } else if (!askQuestion("No Existe Mvto liquidado - Continua?",
                            "Debe hacer Una Liquidacion Completa")) {
      GLO.DSCCPT = "Proceso no Continuado NO EXISTE EN NORMALCICLOEMPLEADOS";
      rt::hostUi().refresh();
      endedByAnswer = true;
      PROCEDURERETURN();
    }
  } else if (LOC.HayMLQ_n == 1) {
    if (webMode()) {
      data::trace("NORMALCICLOEMPLEADOS Existe Mvto liquidado - Borrar y Continuar !! POR WEB");
    } else if (!askQuestion("Existe Mvto liquidado - Borrar y Continuar ?",
                            "Liquidacion de Nomina")) {
      GLO.DSCCPT = "Proceso no Continuado EN NORMALCICLOEMPLEADOS";
      rt::hostUi().refresh();
      endedByAnswer = true;
      PROCEDURERETURN();
    }
    LOC.DelMLQ_n = 2;
    // The removal's own progress estimate is not a count of employees walked.
    const std::int32_t processed = LOC.PROCESADOS;
    LIMPIARMLQ();
    LOC.PROCESADOS = processed;
    // An earlier run not removed ends the run: its new movements must not stand beside old ones.
    if (LOC.BORRADOFALLO) {
      GLO.DSCCPT = "Proceso no Continuado ERROR BORRADO";
      rt::hostUi().refresh();
      const std::string reason = "no se pudo borrar la liquidacion anterior: " + removalFailure;
      listSelectedAsNotPosted(reason, retired);
      failRun(reason);
    }
  }

  if (kind == "P") {
    if (SYF.QEMP.records() == 0) {
      data::trace("PERSONAL A VACACIONES NO Existen empleado para hacer la Liquidacion ");
      PROCEDURERETURN();
    }
    POR_COLA_EMP();
    QVA.free();
    return;
  }
  if (kind == "V") {
    if (SYF.QEMP.records() == 0) {
      data::trace("POR VALORES REPORTADO NO Existen empleadoS CON NOVEDADE para hacer la "
                  "Liquidacion ");
      return;
    }
    data::trace("  ANTES CICLO VALORES REPORTADOS Records(SYF:QEMP) " + records() +
                " LOC:SELECT I" + LOC.SELECT.trim());
    POR_COLA_EMP();
    return;
  }
  if (kind == "I") {
    if (SYF.QEMP.records() == 0) {
      data::trace(" POR POR_PRIMERA_LIQUIDACION NO EXISTEN EMPLEADOS PARA HACER LA LIQUIDACION ");
      return;
    }
    timing(" 2021 tIEMPO DE CARGA ANTES DE POR_COLA_EMP Glo:HraIni ");
    POR_COLA_EMP();
    timing(" 1. TIEMPO DE LIQUIDACION TOTAL horaini$ ");
    return;
  }

  // Normal payroll: the active employees (all of them with any other "Liq:CicloxEstado").
  if (SYF.QEMP.records() == 0)
    data::trace("NORMALCICLOEMPLEADOS NO Existen empleado para hacer la Liquidacion ");
  timing(" 2021 tIEMPO DE CARGA ANTES DE POR_COLA_EMP Glo:HraIni ");
  POR_COLA_EMP();
  timing(" 2. TIEMPO DE LIQUIDACION TOTAL horainiT$ ");
  timing(" *****FINALIZA TIEMPO DE LIQUIDACION Glo:HraIni ",
         " Liq:CicloxEstado " + LIQ.CICLOXESTADO.trim());
  if (!retiredPass) return;

  // The retired employees with novelties of the period, selected with the others.
  SYF.QEMP.free();
  for (const std::string& code : retired) {
    SYF.QEMP.EMPLEADO = code;
    SYF.QEMP.add();
  }
  if (SYF.QEMP.records() == 0) {
    data::trace("NORMALCICLOEMPLEADOS NO Existen empleadoS RETIRADOS CON NOVEDADE para hacer la "
                "Liquidacion ");
    return;
  }
  if (LOC.DEBUG != 0) {
    data::trace("  ANTES CICLO DE RETIRADOS cicLO estado  " + LOC.SELECT.trim());
    data::trace(" INICIa retirados DelMLQ# " + std::to_string(LOC.DelMLQ_n));
  }
  POR_COLA_EMP();
}

std::vector<std::string> RunContext::SELECT_RETIRADOS() {
  // The retired employees of the filter with a novelty of the period other than operation "5".
  const std::string statement =
      "SELECT EMP.EMPLEADO FROM EMP WHERE  EMP.ESTADO = " + FNSQLFMT("R") + " AND " +
      rt::rtrim(filtroEmp) + " AND " +
      " EMP.EMPLEADO IN(SELECT NVN.EMPLEADO FROM NVN " + " WHERE " + " NVN.TIPO_NOM = " +
      FNSQLFMT(GLO.TIPO_NOM) + "  AND " + " NVN.CLASE_NOM = " + FNSQLFMT(GLO.CLASE_NOM) +
      "  AND " + " NVN.ANO = " + FNSQLFMT(GLO.ANO) + "  AND " + " NVN.MES = " +
      FNSQLFMT(GLO.MES) + "  AND " + " NVN.PERIODO = " + FNSQLFMT(GLO.PRD) + "  AND " +
      " NVN.OPERACION <> " + FNSQLFMT("5") + ")";
  LOC.SELECT = statement;
  if (LOC.DEBUG != 0) {
    data::trace("Por cicLO estado RETIRADO FILTRADO " + statement);
    data::trace(" INICIa retirados DelMLQ# " + std::to_string(LOC.DelMLQ_n));
  }
  std::vector<std::string> codes;
  if (send(EMP, statement)) {
    int rc;
    while ((rc = EMP.next()) == 0) {
      pumpEvents();
      codes.push_back(rt::upper(EMP.EMPLEADO.trim()));
    }
    readFailed(rc);
  }
  return codes;
}

}  // namespace tobra::frame
