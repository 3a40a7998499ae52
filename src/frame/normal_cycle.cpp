// The normal employee cycle: settles the earlier run's results with the user, selects the
// employees by run kind and walks them; with "Liq:CicloxEstado" "S" the normal payroll is
// walked in two passes, the active employees and then the retired ones with novelties.
//
// Every run selects the employees it walks before anything is removed: a selection that fails
// halfway ends the run with the earlier results still in place, instead of removing them and
// posting only part of the payroll. A normal payroll then removes the earlier run of its whole
// selection: every movement of the payroll's period for its employees, those that runs of kind
// P (vacation staff), V (reported values) and D (current period) posted for them included, since
// the normal run liquidates the whole period again. The other kinds of run walk only part of the
// payroll: they remove the earlier results of exactly the employees they walk, so a run of one of
// those kinds never wipes the results of employees it does not walk. The question before a
// removal says how many employees' results go.
#include <string>
#include <vector>

#include "frame/run_context.h"
#include "frame/user_interface.h"
#include "platform/data/table.h"
#include "platform/data/tables/emp.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/ui.h"
#include "platform/veks/settings.h"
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

void RunContext::confirmRemoval(std::int64_t employees) {
  if (webMode()) {
    data::trace("NORMALCICLOEMPLEADOS Existe Mvto liquidado - Borrar y Continuar !! POR WEB");
    data::trace(" Empleados con Mvto liquidado a borrar " + std::to_string(employees));
    return;
  }
  const std::string count = employees == 1 ? "1 empleado" : std::to_string(employees) + " empleados";
  if (!askQuestion("Existe Mvto liquidado - Borrar y Continuar ?|Se borran los movimientos de " +
                       count,
                   "Liquidacion de Nomina")) {
    GLO.DSCCPT = "Proceso no Continuado EN NORMALCICLOEMPLEADOS";
    rt::hostUi().refresh();
    endedByAnswer = true;
    PROCEDURERETURN();
  }
}

bool RunContext::runKindTakes(bool retired) {
  const std::string kind = rt::upper(rt::trim(GLO.TIPNMN.raw()));
  if (kind == "P") return !retired;
  if (kind == "D" && !retired) {
    LOC.BAZU_MANJCAMBIOREG =
        veks::LEERVSV("Bazu:ManjCambioReg", "Manejo de Liquidaciones por Cambio de Regimen",
                      "Alfanumerica", "N");
    return rt::upper(rt::trim(LOC.BAZU_MANJCAMBIOREG.raw())) == "S";
  }
  return true;
}

std::vector<std::string> RunContext::retiredWithNovelties() {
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

void RunContext::NORMALCICLOEMPLEADOS() {
  LOC.DelMLQ_n = 0;
  LOC.HayMLQ_n = 0;
  LOC.BORRADOFALLO = false;
  const std::string kind = rt::upper(GLO.TIPNMN.trim());
  const bool oneEmployee = GLO.TIPPRC.trim() == std::string("R");
  // The normal payroll (any kind but the four below) removes by the employee filter, which is
  // its selection; an "R" process removes its one employee when the walk reaches it.
  const bool partOfPayroll = kind == "P" || kind == "V" || kind == "I" || kind == "D";
  if (oneEmployee || !partOfPayroll) BUSCARMLQ();

  // The selection by run kind; for a normal payroll under "Liq:CicloxEstado" "S", the retired
  // employees with novelties of the period of its second pass too (looked up before the walk:
  // the walk changes neither the employees nor the kind of their novelties).
  SYF.QEMP.free();
  if (kind == "P") POR_VAC();
  else if (kind == "V") PORVALORES_REPORTADOS();
  else SELECT_EMP();
  const bool retiredPass =
      kind != "P" && kind != "V" && kind != "I" && rt::upper(LIQ.CICLOXESTADO.trim()) == "S";
  std::vector<std::string> retired;
  std::string retiredStatement;
  if (retiredPass) {
    retired = retiredWithNovelties();
    retiredStatement = LOC.SELECT.str();
  }

  // The run's employees are known from here on: a run stopped before its walk (INT or TERM
  // while it waits or removes) says how many of them it posted.
  startWalkProgress(SYF.QEMP.records() + retired.size());
  // Whatever failed so far (the earlier-run look-up, the selection, the work table MGL) ends
  // the run before anything is removed or posted.
  checkSetUp(retired);
  // Not knowing whether the period holds an earlier run, or an earlier run not removed, ends
  // the run: its new movements must not stand beside old ones.
  auto endOnFailedRemoval = [&] {
    if (!LOC.BORRADOFALLO) return;
    data::trace("NORMALCICLOEMPLEADOS No se pudo verificar o borrar la Liquidacion anterior - "
                "Proceso no Continuado");
    GLO.DSCCPT = "Proceso no Continuado ERROR BORRADO";
    rt::hostUi().refresh();
    const std::string reason =
        "no se pudo verificar o borrar la liquidacion anterior" +
        (removalFailure.empty() ? std::string() : ": " + removalFailure);
    listSelectedAsNotPosted(reason, retired);
    failRun(reason);
  };
  endOnFailedRemoval();

  if (oneEmployee) {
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
  } else if (!partOfPayroll && LOC.HayMLQ_n == 1) {
    const std::int64_t employees = countEmployeesWithMovements();
    endOnFailedRemoval();
    confirmRemoval(employees);
    LOC.DelMLQ_n = 2;
    // The removal's own progress estimate is not a count of employees walked.
    const std::int32_t processed = LOC.PROCESADOS;
    LIMPIARMLQ();
    LOC.PROCESADOS = processed;
    endOnFailedRemoval();
  }

  // A run over part of the payroll, once it knows whom it walks: the earlier results of those
  // employees (and of no one else) go, after the question.
  auto removeForWalked = [&](const std::vector<std::string>& walkedNext) {
    if (oneEmployee) return;
    std::vector<std::string> taken;
    const bool byState = kind == "P" || kind == "D";
    static thread_local EMP_Table emp;  // the run's EMP buffer is the walk's
    for (const std::string& code : walkedNext) {
      if (byState) {
        emp.clear();
        emp.EMPLEADO = code;
        if (emp.get(emp.EMPLLAVE) != 0) {
          data::clearError();
          continue;  // the walk passes over an employee it cannot fetch
        }
        if (!runKindTakes(!emp.ESTADO.blank())) continue;
      }
      taken.push_back(code);
    }
    std::vector<std::string> withMovements = employeesWithMovements(taken);
    endOnFailedRemoval();
    if (withMovements.empty()) return;
    LOC.HayMLQ_n = 1;
    confirmRemoval(static_cast<std::int64_t>(withMovements.size()));
    removeEarlierRunOf(withMovements);
    endOnFailedRemoval();
    LOC.DelMLQ_n = 2;
  };
  // The employees of the selection queue, followed by `more`.
  auto queued = [](const std::vector<std::string>& more = {}) {
    std::vector<std::string> codes;
    codes.reserve(SYF.QEMP.records() + more.size());
    for (const QEMP_Entry& e : SYF.QEMP.entries()) codes.push_back(e.EMPLEADO.trim());
    codes.insert(codes.end(), more.begin(), more.end());
    return codes;
  };

  if (kind == "P") {
    if (SYF.QEMP.records() == 0) {
      data::trace("PERSONAL A VACACIONES NO Existen empleado para hacer la Liquidacion ");
      PROCEDURERETURN();
    }
    removeForWalked(queued());
    startWalkProgress(SYF.QEMP.records());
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
    removeForWalked(queued());
    data::trace("  ANTES CICLO VALORES REPORTADOS Records(SYF:QEMP) " + records() +
                " LOC:SELECT I" + LOC.SELECT.trim());
    startWalkProgress(SYF.QEMP.records());
    POR_COLA_EMP();
    return;
  }
  if (kind == "I") {
    if (SYF.QEMP.records() == 0) {
      data::trace(" POR POR_PRIMERA_LIQUIDACION NO EXISTEN EMPLEADOS PARA HACER LA LIQUIDACION ");
      return;
    }
    removeForWalked(queued());
    timing(" 2021 tIEMPO DE CARGA ANTES DE POR_COLA_EMP Glo:HraIni ");
    startWalkProgress(SYF.QEMP.records());
    POR_COLA_EMP();
    timing(" 1. TIEMPO DE LIQUIDACION TOTAL horaini$ ");
    return;
  }

  // Normal payroll: the active employees (all of them with any other "Liq:CicloxEstado"), then
  // the retired ones with novelties of the period.
  if (partOfPayroll) removeForWalked(queued(retired));
  startWalkProgress(SYF.QEMP.records() + retired.size());
  if (SYF.QEMP.records() == 0)
    data::trace("NORMALCICLOEMPLEADOS NO Existen empleado para hacer la Liquidacion ");
  timing(" 2021 tIEMPO DE CARGA ANTES DE POR_COLA_EMP Glo:HraIni ");
  POR_COLA_EMP();
  timing(" 2. TIEMPO DE LIQUIDACION TOTAL horainiT$ ");
  timing(" *****FINALIZA TIEMPO DE LIQUIDACION Glo:HraIni ",
         " Liq:CicloxEstado " + LIQ.CICLOXESTADO.trim());
  if (!retiredPass) return;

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
    data::trace("  ANTES CICLO DE RETIRADOS cicLO estado  " + retiredStatement);
    data::trace(" INICIa retirados DelMLQ# " + std::to_string(LOC.DelMLQ_n));
  }
  POR_COLA_EMP();
}

}  // namespace tobra::frame
