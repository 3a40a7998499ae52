// The agreement payroll cycle: an agreement payroll run with the criterion "CONVENIO" liquidates
// the employees of a range of agreements (GLO:DESDE..GLO:HASTA) instead of the employees of the
// payroll. An employee may work under several agreements, each with its own row (EMPV), and
// through numbered links (EMPZ); every row and link of the range whose agreement has its period
// open is walked, with the agreement's organisation data laid over the employee's.
//
// The earlier run's open movements are removed for every employee of the range under each
// agreement whose period is open (or of every agreement of the range with "EmpXCont" "S"): the
// rows and links the run walks, and also those it no longer walks (a row retired or moved to
// another payroll since the earlier run), whose movements would otherwise stay in the period as
// if they were still due. An agreement whose period is closed or missing keeps its movements:
// the run cannot pay them again. The pairs are found before the removal is asked for, and the
// removal works pair by pair, so another kind of run's movements can join the list.
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "frame/run_context.h"
#include "frame/run_hooks.h"
#include "frame/run_settings.h"
#include "frame/user_interface.h"
#include "platform/data/errors.h"
#include "platform/data/table.h"
#include "platform/data/tables/agreements.h"
#include "platform/data/tables/core.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/meft.h"
#include "platform/data/tables/movements.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/settings.h"
#include "platform/data/tables/walk_tables.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/runtime/ui.h"
#include "platform/veks/periods.h"
#include "platform/veks/sql_literal.h"

namespace tobra::frame {

namespace {

using veks::FNSQLFMT;

// An employee and an agreement as movements and rows are matched.
using Pair = std::pair<std::string, std::string>;
Pair pairOf(std::string_view employee, std::string_view agreement) {
  return {rt::code(employee), rt::code(agreement)};
}

// The movements that no agreement carries.
std::string withoutAgreement() {
  return " (MLQ.CONVENIO = " + FNSQLFMT("") + " OR MLQ.CONVENIO IS NULL)";
}

// The sort orders of the walk: agreement, then employee (then link number).
bool rowBefore(const QEMPV_Entry& a, const QEMPV_Entry& b) {
  if (!(a.CONVENIO_ == b.CONVENIO_)) return a.CONVENIO_ < b.CONVENIO_;
  return a.EMPLEADO_ < b.EMPLEADO_;
}
bool linkBefore(const QEMPZ_Entry& a, const QEMPZ_Entry& b) {
  if (!(a.CONVENIO_ == b.CONVENIO_)) return a.CONVENIO_ < b.CONVENIO_;
  if (!(a.EMPLEADO_ == b.EMPLEADO_)) return a.EMPLEADO_ < b.EMPLEADO_;
  return a.CNSEMPZ_ < b.CNSEMPZ_;
}

}  // namespace

void RunContext::CARGAR_CNV() {
  // 1.
  LOC.SINCONVENIO = "";
  LOC.QCPV.free();
  if (LOC.EMPXCONTR.trim() == "S") return;
  // 2.
  const std::string statement =
      " SELECT * FROM CPV  WHERE  CPV.CONVENIO >= " + FNSQLFMT(LOC.DESDE.trim()) + " AND " +
      " CPV.CONVENIO <= " + FNSQLFMT(LOC.HASTA.trim()) + " AND " + " CPV.ANO = " +
      FNSQLFMT(GLO.ANO) + " AND " + " CPV.MES = " + FNSQLFMT(GLO.MES) + " AND " +
      " CPV.PERIODO = " + FNSQLFMT(GLO.PRD);
  LOC.FILTRADOCPV = statement;
  LOC.FILTRADO = statement;
  // Which agreements are open decides whom the run walks and whose movements it keeps: a
  // failed read ends the run before anything is removed.
  if (!send(CPV, statement)) failRun(" CARGAR_CNV ERROR LEYENDO CPV - Proceso no Continuado");
  // 3.
  int rc;
  std::int32_t pumped = 0;
  while ((rc = CPV.next()) == 0) {
    if (!webMode() && ++pumped >= 500) {
      rt::hostUi().processEvents();
      pumped = 0;
    }
    LOC.QCPV.clearBuffer();
    LOC.QCPV.CONVENIO = CPV.CONVENIO.trim();
    LOC.QCPV.LIQUIDA = CPV.ESTADO_NOM.blank() ? 1 : 0;
    LOC.QCPV.addSorted(&QCPV_Entry::CONVENIO);
  }
  if (rc != data::kNoCurrentRecord) {
    ERROR_SQL();
    failRun(" CARGAR_CNV ERROR LEYENDO CPV - Proceso no Continuado");
  }
  // 4-5. The agreements whose period is not open: their movements are never removed.
  std::string list;
  for (const QCPV_Entry& e : LOC.QCPV.entries()) {
    if (e.LIQUIDA == 1) continue;
    list += (list.empty() ? "(" : ",") + FNSQLFMT(e.CONVENIO);
  }
  if (!list.empty()) list += ")";
  LOC.SINCONVENIO = list;
}

void RunContext::VALIDA_CPR(std::string_view agreement) {
  LOC.PERIODOABIERTO_n = agreementPeriodOpen(agreement) ? 1 : 0;
}

bool RunContext::agreementPeriodOpen(std::string_view agreement) {
  if (LOC.EMPXCONTR.trim() == "S") return true;
  LOC.QCPV.CONVENIO = rt::trim(agreement);
  return LOC.QCPV.getKey(&QCPV_Entry::CONVENIO) == 0 && LOC.QCPV.LIQUIDA == 1;
}

void RunContext::BUSCAR_LQE() {
  std::string statement = " SELECT * FROM LQE  WHERE  LQE.EMPLEADO = " +
                          FNSQLFMT(LOC.LQEEMPLEADO) + " AND " + " LQE.CONVENIO = " +
                          FNSQLFMT(LOC.LQECONVENIO) + " AND " + " LQE.PER_PRO_ACUM = " +
                          FNSQLFMT(GLO.ANO.trim() + GLO.MES.trim() + GLO.PRD.trim()) + " AND " +
                          " LQE.ESTADO   = " + FNSQLFMT("1");
  if (LOC.LQECNSEMPZ > 0)
    statement += " AND  LQE.CNSEMPZ   = " + FNSQLFMT(std::to_string(LOC.LQECNSEMPZ));
  LOC.FILTRADO = statement;
  if (LOC.DEBUG != 0) data::trace("FILTRADO BUSCAR LQE " + statement);
  // A settlement that cannot be read is not taken as missing: the row is then neither walked
  // nor its movements removed, and the run must not go on as if the period had been settled.
  if (!send(LQE, statement)) failRun(" BUSCAR_LQE ERROR LEYENDO LQE - Proceso no Continuado");
  const int rc = LQE.next();
  if (rc == 0) {
    LOC.SEGUIR_n = 1;
  } else if (rc != data::kNoCurrentRecord) {
    ERROR_SQL();
    failRun(" BUSCAR_LQE ERROR LEYENDO LQE - Proceso no Continuado");
  }
}

void RunContext::CARGAR_EMPV_EMPZ() {
  LOC.QEMPV.free();
  LOC.QEMPZ.free();
  const bool oneEmployee = GLO.TIPPRC.trim() == "R";
  const bool settlementPeriod = CPR.TIPOPERIODO.trim() == "D";
  auto range = [&](const char* table) {
    const std::string t = table;
    std::string s = " SELECT * FROM " + t + "  WHERE  " + t + ".CONVENIO >= " +
                    FNSQLFMT(LOC.DESDE.trim()) + " AND " + " " + t + ".CONVENIO <= " +
                    FNSQLFMT(LOC.HASTA.trim()) + " AND " + " " + t + ".TIPO_NOM      = " +
                    FNSQLFMT(GLO.TIPO_NOM) + " AND " + " " + t + ".CLASE_NOM     = " +
                    FNSQLFMT(GLO.CLASE_NOM);
    if (!oneEmployee)
      s += " ORDER BY " + t + ".CONVENIO," + t + ".EMPLEADO";
    else
      s += " AND  " + t + ".EMPLEADO = " + FNSQLFMT(GLO.E_D) + " ORDER BY " + t + ".EMPLEADO";
    return s;
  };
  // Admission by the period kind: outside a final-settlement period ("D") a retired row is
  // passed over; in one, only a retired row with a final settlement of state "1" for the run's
  // period counts, and it is admitted as retired (RETEMPV 1).
  auto admitted = [&](std::string_view state, std::string_view employee, std::string_view agreement,
                      std::int32_t link, std::int32_t& retired) {
    retired = 0;
    const bool isRetired = rt::trim(state) == "R";
    if (!settlementPeriod) return !isRetired;
    if (!isRetired) return false;
    LOC.SEGUIR_n = 0;
    LOC.LQEEMPLEADO = employee;
    LOC.LQECONVENIO = agreement;
    LOC.LQECNSEMPZ = link;
    BUSCAR_LQE();
    if (LOC.SEGUIR_n == 0) return false;
    retired = 1;
    return true;
  };
  auto closed = [&](std::string_view employee) {
    data::trace("********** EMPLEADO " + rt::trim(employee) +
                " NO SE LIQUIDA PORQUE PERIODO NO EXISTE O CERRADO - REVISE");
  };
  auto readFailed = [&](const char* table) {
    ERROR_SQL();
    failRun(std::string(" CARGAR_EMPV_EMPZ ERROR LEYENDO ") + table + " - Proceso no Continuado");
  };

  // 1-2. The agreement rows. The run's own instances: BUSCAR_LQE and the walk use the buffers.
  static thread_local EMPV_Table empv;
  static thread_local EMPZ_Table empz;
  LOC.FILTRADOEMPV = range("EMPV");
  if (LOC.DEBUG != 0) data::trace("FILTRADO CARGAR QEMPV " + LOC.FILTRADOEMPV.trim());
  LOC.FILTRADO = LOC.FILTRADOEMPV.trim();
  if (!send(empv, LOC.FILTRADOEMPV.trim())) readFailed("EMPV");
  int rc;
  while ((rc = empv.next()) == 0) {
    pumpEvents();
    if (LOC.DEBUG != 0)
      data::trace(" CARGAR QEMPV EMPLEADO " + empv.EMPLEADO.trim() + " CONVENIO " +
                  empv.CONVENIO.trim() + " ESTADO " + empv.ESTADO.trim() + " PERIODO " +
                  GLO.ANO.trim() + GLO.MES.trim() + GLO.PRD.trim() + " F_RETIRO " +
                  std::to_string(empv.F_RETIRO) + " CPR:TIPOPERIODO " + CPR.TIPOPERIODO.trim());
    std::int32_t retired = 0;
    if (!admitted(empv.ESTADO.raw(), empv.EMPLEADO.raw(), empv.CONVENIO.raw(), 0, retired))
      continue;
    VALIDA_CPR(empv.CONVENIO.raw());
    if (LOC.PERIODOABIERTO_n != 1) {
      closed(empv.EMPLEADO.raw());
      continue;
    }
    LOC.QEMPV.clearBuffer();
    LOC.QEMPV.EMPLEADO_ = empv.EMPLEADO;
    LOC.QEMPV.CONVENIO_ = empv.CONVENIO;
    LOC.QEMPV.RECORD = empv.rec();
    LOC.QEMPV.RETEMPV = retired;
    LOC.QEMPV.add();
  }
  if (rc != data::kNoCurrentRecord) readFailed("EMPV");

  // 3-4. The links.
  LOC.FILTRADOEMPV = range("EMPZ");
  if (LOC.DEBUG != 0) data::trace("FILTRADO CARGAR QEMPZ " + LOC.FILTRADOEMPV.trim());
  LOC.FILTRADO = LOC.FILTRADOEMPV.trim();
  if (!send(empz, LOC.FILTRADOEMPV.trim())) readFailed("EMPZ");
  while ((rc = empz.next()) == 0) {
    pumpEvents();
    std::int32_t retired = 0;
    if (!admitted(empz.ESTADO.raw(), empz.EMPLEADO.raw(), empz.CONVENIO.raw(), empz.CNSEMPZ,
                  retired))
      continue;
    VALIDA_CPR(empz.CONVENIO.raw());
    if (LOC.PERIODOABIERTO_n != 1) {
      closed(empz.EMPLEADO.raw());
      continue;
    }
    LOC.QEMPZ.clearBuffer();
    LOC.QEMPZ.EMPLEADO_ = empz.EMPLEADO;
    LOC.QEMPZ.CONVENIO_ = empz.CONVENIO;
    LOC.QEMPZ.CNSEMPZ_ = empz.CNSEMPZ;
    LOC.QEMPZ.RECORD = empz.rec();
    LOC.QEMPZ.RETEMPV = retired;
    LOC.QEMPZ.add();
  }
  if (rc != data::kNoCurrentRecord) readFailed("EMPZ");
  LOC.LQECNSEMPZ = 0;
  // 5.
  if (LOC.DEBUG != 0)
    data::trace(" RECORDS QEMPV " + std::to_string(LOC.QEMPV.records()) + " QEMZ " +
                std::to_string(LOC.QEMPZ.records()));
}

void RunContext::BUSCARMLQEMPV() {
  // The employees, under their agreement, of the open movements of the range whose agreement
  // period is open, whether the run walks them or not: a row retired since the earlier run is
  // passed over by the walk, and its movements of the period would stay as if still due. The
  // agreements whose period is not open are never looked at. The movements are this agreement
  // payroll's whatever payroll the employee's own row (EMP) is on, so the search is not narrowed
  // to the employees of the payroll's filter. The states looked for are the two the run itself
  // writes: blank, and "1" of a pending movement (RTGEN's pending posting). With blank alone, a
  // pair whose one earlier movement is pending would not be cleaned and its pending movement
  // would be posted again by every re-run.
  std::string statement = " SELECT DISTINCT MLQ.EMPLEADO,MLQ.CONVENIO FROM MLQ  WHERE  "
                          "MLQ.TIPO_NOM = " +
                          FNSQLFMT(GLO.TIPO_NOM) + movementIdentityTail() + " AND " +
                          " MLQ.CONVENIO  >= " + FNSQLFMT(LOC.DESDE.trim()) + " AND " +
                          " MLQ.CONVENIO <= " + FNSQLFMT(LOC.HASTA.trim()) + openMovementTail() +
                          " AND " + " MLQ.ESTADO IN (" + FNSQLFMT("") + "," + FNSQLFMT("1") + ")";
  if (!LOC.SINCONVENIO.blank())
    statement += " AND  MLQ.CONVENIO NOT IN " + LOC.SINCONVENIO.trim();
  // A one-employee reliquidation replaces that employee's movements only, as it walks only his
  // rows and links.
  if (GLO.TIPPRC.trim() == "R") statement += " AND  MLQ.EMPLEADO = " + FNSQLFMT(GLO.E_D);
  LOC.FILTRADOOTRO = statement;
  LOC.FILTRADO = statement;
  if (LOC.DEBUG != 0) data::trace(" BuscarMLQEMPV FILTRADO MLQ " + statement);
  agreementRemoval_.clear();
  // Whether an earlier run exists must be known: its movements must not stay beside new ones.
  if (!send(WDUM, statement)) failRun(" BuscarMLQEMPV ERROR LEYENDO MLQ - Proceso no Continuado");
  std::set<Pair> found;
  int rc;
  while ((rc = WDUM.next()) == 0) found.insert(pairOf(WDUM.C1.raw(), WDUM.C2.raw()));
  if (rc != data::kNoCurrentRecord) {
    ERROR_SQL();
    failRun(" BuscarMLQEMPV ERROR LEYENDO MLQ - Proceso no Continuado");
  }
  // An agreement of the range without a period row is not open: its movements stay, as the
  // excluded agreements' do (the run walks none of its rows and could not pay them again). A
  // closed period's movements are the period's own; these are an earlier run's that no period
  // accounts for, so each pair kept is said in the trace, whatever the debug settings: a re-run
  // never keeps silently a row it does not walk.
  for (const Pair& p : found) {
    if (agreementPeriodOpen(p.second)) {
      agreementRemoval_.push_back(p);
      continue;
    }
    data::trace("********** EMPLEADO " + p.first + " CONVENIO " + p.second +
                " SE CONSERVAN SUS MOVIMIENTOS ABIERTOS DEL PERIODO: EL CONVENIO NO TIENE PERIODO"
                " (CPV) Y NO SE LIQUIDA - REVISE");
  }
  // The period's open movements of the employees the cycle walks that no agreement carries: a
  // run of the same payroll without the agreement criterion paid them, and the cycle pays them
  // again under their agreement, so they go too (one payroll is never paid twice).
  std::set<std::string> walked;
  for (std::size_t i = 1; i <= LOC.QEMPV.records(); ++i)
    if (LOC.QEMPV.get(i) == 0) walked.insert(rt::code(LOC.QEMPV.RECORD.EMPLEADO.raw()));
  for (std::size_t i = 1; i <= LOC.QEMPZ.records(); ++i)
    if (LOC.QEMPZ.get(i) == 0) walked.insert(rt::code(LOC.QEMPZ.EMPLEADO_.raw()));
  if (!walked.empty()) {
    statement = " SELECT DISTINCT MLQ.EMPLEADO FROM MLQ  WHERE  MLQ.TIPO_NOM = " +
                FNSQLFMT(GLO.TIPO_NOM) + movementIdentityTail() + " AND " +
                withoutAgreement() + openMovementTail() + " AND " + " MLQ.ESTADO IN (" +
                FNSQLFMT("") + "," + FNSQLFMT("1") + ")";
    if (GLO.TIPPRC.trim() == "R") statement += " AND  MLQ.EMPLEADO = " + FNSQLFMT(GLO.E_D);
    LOC.FILTRADOOTRO = statement;
    if (LOC.DEBUG != 0) data::trace(" BuscarMLQEMPV SIN CONVENIO FILTRADO MLQ " + statement);
    if (!send(WDUM, statement))
      failRun(" BuscarMLQEMPV ERROR LEYENDO MLQ - Proceso no Continuado");
    while ((rc = WDUM.next()) == 0)
      if (walked.count(rt::code(WDUM.C1.raw())) != 0)
        agreementRemoval_.push_back(pairOf(WDUM.C1.raw(), ""));
    if (rc != data::kNoCurrentRecord) {
      ERROR_SQL();
      failRun(" BuscarMLQEMPV ERROR LEYENDO MLQ - Proceso no Continuado");
    }
  }
  if (!agreementRemoval_.empty()) LOC.HayMLQ_n = 1;
  if (LOC.DEBUG != 0) data::trace(" HayMLQ# " + std::to_string(LOC.HayMLQ_n));
}

void RunContext::LIMPIARMLQEMPV() {
  GLO.NMBEMP = "Borrando Liquidacion Anterior LimpiarMLQEMPV";
  rt::hostUi().refresh();
  rt::hostUi().waitCursor(true);
  // One transaction: the movements and detail rows of every walked pair go, or nothing does.
  bool ok = false;
  {
    data::Transaction tx;
    ok = tx.active();
    std::set<std::string> employees;
    for (const auto& [employee, agreement] : agreementRemoval_) {
      if (!ok) break;
      // Every open movement (not yet accounted) of a pair the search found goes, whatever its
      // state: the earlier run wrote state "1" pending movements itself (a vacation-restricted
      // concept's pending posting), and a re-run that kept them would post them a second time.
      // A movement already accounted (the open-movement tail) is never touched.
      // A blank agreement: the movements a run of the payroll outside the agreements posted.
      std::string statement = " DELETE FROM MLQ  WHERE  MLQ.TIPO_NOM = " + FNSQLFMT(GLO.TIPO_NOM) +
                              movementIdentityTail() + " AND " + " MLQ.EMPLEADO = " + FNSQLFMT(employee) +
                              " AND " +
                              (agreement.empty() ? withoutAgreement()
                                                 : " MLQ.CONVENIO = " + FNSQLFMT(agreement)) +
                              openMovementTail();
      if (!agreement.empty() && !LOC.SINCONVENIO.blank())
        statement += " AND  MLQ.CONVENIO NOT IN " + LOC.SINCONVENIO.trim();
      LOC.FILTRADOOTRO = statement;
      LOC.FILTRADO = statement;
      if (LOC.DEBUG != 0) data::trace("BORRADO MLQ " + statement);
      ok = send(MLQ, statement);
      employees.insert(employee);
    }
    // The detail rows of the walked employees (they carry no agreement).
    for (const std::string& employee : employees) {
      if (!ok) break;
      const std::string statement =
          " DELETE FROM MEFT  WHERE  MEFT.TIPO_NOM = " + FNSQLFMT(GLO.TIPO_NOM) + " AND " +
          " MEFT.CLASE_NOM = " + FNSQLFMT(GLO.CLASE_NOM) + " AND " + " MEFT.ANO = " +
          FNSQLFMT(GLO.ANO) + " AND " + " MEFT.MES = " + FNSQLFMT(GLO.MES) + " AND " +
          " MEFT.PERIODO = " + FNSQLFMT(GLO.PRD) + " AND " + " MEFT.TIPO IN (" +
          FNSQLFMT("MLQ") + "," + FNSQLFMT("PROM") + ") AND  MEFT.EMPLEADO = " +
          FNSQLFMT(employee);
      LOC.FILTRADOOTRO = statement;
      LOC.FILTRADO = statement;
      if (LOC.DEBUG != 0) data::trace("delete del meft clasificado FILTRADO  " + statement);
      ok = send(MEFT, statement);
    }
    if (ok && !tx.commit()) {
      ERROR_SQL();
      ok = false;
    }
    if (!ok) tx.rollback();
  }
  // The run's messages (MGL) go with the earlier run, as in the normal cycle's clean-up.
  if (ok) {
    std::set<std::string> told;
    for (const auto& pair : agreementRemoval_)
      if (told.insert(pair.first).second) removedEmployees.push_back(pair.first);
    BORRA_MGL();
  }
  rt::hostUi().waitCursor(false);
  if (!ok)
    failRun(" BORRADO DE LA LIQUIDACION ANTERIOR DESHECHO POR ERROR - no se borro nada - "
            "Proceso no Continuado");
}

void RunContext::CICLOEMPV() {
  LOC.DelMLQ_n = 0;
  LOC.HayMLQ_n = 0;
  BUSCARMLQEMPV();
  if (LOC.HayMLQ_n == 0) return;
  std::set<std::string> employees;
  for (const auto& p : agreementRemoval_) employees.insert(p.first);
  const std::string count =
      employees.size() == 1 ? "1 empleado" : std::to_string(employees.size()) + " empleados";
  if (webMode()) {
    data::trace("Existe Mvto liquidado - Borrar y Continuar !! POR WEB");
    data::trace(" Empleados con Mvto liquidado a borrar " + std::to_string(employees.size()));
  } else if (!askQuestion("Existe Mvto liquidado - Borrar y Continuar ?|Se borran los movimientos de " +
                              count,
                          "Liquidacion de Nomina")) {
    GLO.DSCCPT = "Proceso no Continuado en CICLOEMPV";
    rt::hostUi().refresh();
    endedByAnswer = true;
    PROCEDURERETURN();
  }
  LOC.DelMLQ_n = 2;
  LIMPIARMLQEMPV();
}

void RunContext::SELECT_EMPV() {
  // 1.
  veks::O_PRDACT();
  GLO.NMBEMP = "Creando Filtros ..... un momento ";
  // Links but no agreement rows still walk: the progress counts both.
  LOC.TOTALEMP = static_cast<std::int32_t>(LOC.QEMPV.records() + LOC.QEMPZ.records());
  LOC.PROCESADOS = 0;
  LOC.RUTEADOS = 0;
  startWalkProgress(LOC.QEMPV.records() + LOC.QEMPZ.records());
  // 2.
  LOC.QEMPV.sortBy(rowBefore);
  if (LOC.DEBUG != 0)
    data::trace(std::string(30, ' ') + "-------INICIANDO LECTURA DEL QEMPV RECORDS(QEMPV) " +
                std::to_string(LOC.QEMPV.records()) + " GLO:E_D " + GLO.E_D.trim());
  // 3.
  const std::size_t count = LOC.QEMPV.records();
  std::size_t position = 0;
  for (position = 1; position <= count; ++position) {
    if (LOC.QEMPV.get(position) != 0) continue;
    LOC.DEBUG = rereadDebug();
    static_cast<EMPV_Record&>(EMPV) = LOC.QEMPV.RECORD;
    EMP.clear();
    EMP.EMPLEADO = EMPV.EMPLEADO;
    if (EMP.get(EMP.EMPLLAVE) != 0) {
      data::clearError();
      EMP.clear();
    }
    GLO.CONVENIO = EMPV.CONVENIO.trim();
    EMPZ.CNSEMPZ = 0;
    LOC.EMPZ_CNSEMPZ = 0;
    if (LOC.DEBUG != 0)
      data::trace("-------INICIANDO LIQUIDACION EMPLEADO EMPV " + EMPV.EMPLEADO.trim() + " " +
                  GLO.CONVENIO.trim() + " " + std::to_string(position) + " 0 " +
                  EMP.CCOSTO.trim() + " " + EMPV.CCOSTO.trim());
    LOC.DelMLQ_n = 0;
    LOC.Diasperido = TNM.DIAS_P;
    LOC.RETEMPV_n = LOC.QEMPV.RETEMPV;
    walkAgreementEntry(EMPV.EMPLEADO.trim(), [&] { VER_EST_(); });
  }
  // 4.
  if (LOC.DEBUG != 0)
    data::trace("-------FINALIZA LECTURA DEL QEMPV RECORDS(QEMPV) " +
                std::to_string(LOC.QEMPV.records()) + " NUMERO " + std::to_string(position - 1));
  // 5.
  REVISA_EMPZ();
}

void RunContext::REVISA_EMPZ() {
  // 1.
  LOC.QEMPZ.sortBy(linkBefore);
  if (LOC.DEBUG != 0)
    data::trace(std::string(30, ' ') + "-------INICIANDO LECTURA DEL QEMPZ PARA EL CONVENIO " +
                GLO.CONVENIO.trim() + " RECORDS(QEMPZ) " + std::to_string(LOC.QEMPZ.records()) +
                " GLO:E_D " + GLO.E_D.trim());
  // 2-3.
  const std::size_t count = LOC.QEMPZ.records();
  for (std::size_t position = 1; position <= count; ++position) {
    if (LOC.QEMPZ.get(position) != 0) continue;
    static_cast<EMPZ_Record&>(EMPZ) = LOC.QEMPZ.RECORD;
    EMP.clear();
    EMP.EMPLEADO = LOC.QEMPZ.EMPLEADO_;
    if (EMP.get(EMP.EMPLLAVE) != 0) {
      data::clearError();
      EMP.clear();
    }
    GLO.CONVENIO = EMPZ.CONVENIO.trim();
    LOC.EMPZ_CNSEMPZ = EMPZ.CNSEMPZ;
    if (LOC.DEBUG != 0)
      data::trace("-------INICIANDO LIQUIDACION EMPZ EMPLEADO " + EMPZ.EMPLEADO.trim() + " " +
                  GLO.CONVENIO.trim() + " " + std::to_string(position) + " " +
                  std::to_string(EMPZ.CNSEMPZ));
    // The agreement row's buffer (the last row walked) takes the link's dates and organisation.
    EMPV.F_ANTIGUEDAD = EMPZ.F_ANTIGUEDAD;
    EMPV.F_RETIRO = EMPZ.F_RETIRO;
    EMPV.CCOSTO = EMPZ.CCOSTO;
    EMPV.AREA = EMPZ.AREA;
    EMPV.DPTO = EMPZ.DPTO;
    EMPV.PROYECTO = EMPZ.PROYECTO;
    LOC.Diasperido = TNM.DIAS_P;
    if (LOC.DEBUG != 0)
      data::trace("-------INICIANDO LIQUIDACION EMPZ EMPLEADO " + EMPZ.EMPLEADO.trim() +
                  " EMPV:F_ANTIGUEDAD " + std::to_string(EMPV.F_ANTIGUEDAD) + " EMPZ:F_RETIRO " +
                  std::to_string(EMPZ.F_RETIRO) + " EMPV:ESTADO " + EMPV.ESTADO.trim() +
                  " EMPZ:ESTADO " + EMPZ.ESTADO.trim() + " Diasperido$ " +
                  rt::numberText(LOC.Diasperido));
    LOC.RETEMPV_n = LOC.QEMPZ.RETEMPV;
    walkAgreementEntry(EMPZ.EMPLEADO.trim(), [&] { VER_EST_EMPZ(); });
  }
}

void RunContext::walkAgreementEntry(const std::string& employee,
                                    const std::function<void()>& overlay) {
  // Each row or link is one part of the walk's group, as an employee of a normal run is.
  walkUnit(employee, [&] {
    overlay();
    if (RunHooks* hooks = runHooks()) hooks->employeeWalked();
    VALIEMP_();
  });
}

void RunContext::VER_EST_() {
  if (LOC.DEBUG != 0)
    data::trace("-------VER_EST_ GLO:CONVENIO " + GLO.CONVENIO.trim() + " EMP:CCOSTO " +
                EMP.CCOSTO.trim());
  // An agreement code that is not a number (or is 0) lays nothing over the employee.
  if (rt::toNumber(GLO.CONVENIO.trim()) == 0) return;
  if (LOC.EMPXCONTR.trim() != "S") MOD.DPTOIND = EMP.DPTO;
  ESTRUCT();
  EMP.CCOSTO = EMPV.CCOSTO;
  EMP.AREA = EMPV.AREA;
  EMP.DPTO = EMPV.DPTO;
  EMP.OFICIO = EMPV.OFICIO;
  EMP.GRUPO = EMPV.GRUPO;
  EMP.SUBGRUPO = EMPV.SUBGRUPO;
  EMP.UBICACION = EMPV.UBICACION;
  EMP.SUC_CIA = EMPV.SUC_CIA;
  EMP.SECCION = EMPV.SECCION;
  EMP.NIVEL = EMPV.NIVEL;
  EMP.PROYECTO = EMPV.PROYECTO;
  EMP.DIVISION = EMPV.DIVISION;
  EMP.SUBDIVISION = EMPV.SUBDIVISION;
  if (LOC.DEBUG != 0)
    data::trace("  VER_EST_ EMPLEADO " + EMP.EMPLEADO.trim() + " EMP:CCOSTO " + EMP.CCOSTO.trim() +
                " EMP:DPTO " + EMP.DPTO.trim() + " EMP:AREA " + EMP.AREA.trim());
}

void RunContext::VER_EST_EMPZ() {
  EMP.CCOSTO = EMPZ.CCOSTO;
  EMP.AREA = EMPZ.AREA;
  EMP.DPTO = EMPZ.DPTO;
  EMP.OFICIO = EMPZ.OFICIO;
  EMP.GRUPO = EMPZ.GRUPO;
  EMP.SUBGRUPO = EMPZ.SUBGRUPO;
  EMP.UBICACION = EMPZ.UBICACION;
  EMP.SUC_CIA = EMPZ.SUC_CIA;
  EMP.SECCION = EMPZ.SECCION;
  EMP.NIVEL = EMPZ.NIVEL;
  EMP.PROYECTO = EMPZ.PROYECTO;
  EMP.DIVISION = EMPZ.DIVISION;
  EMP.SUBDIVISION = EMPZ.SUBDIVISION;
  EMP.CLASE_EMP = EMPZ.CLASE_EMP;
  if (LOC.DEBUG != 0)
    data::trace("  VER_EST_EMPZ EMPLEADO " + EMP.EMPLEADO.trim() + " EMP:CCOSTO " +
                EMP.CCOSTO.trim() + " EMP:DPTO " + EMP.DPTO.trim());
}

}  // namespace tobra::frame
