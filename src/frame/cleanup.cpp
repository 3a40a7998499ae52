// Clean-up of an earlier run: finds and removes what an earlier run of the same payroll, year,
// month and period left for the selected employees (movements, withholding and contribution
// detail rows, the MGL work rows, red-balance loans).
//
// Every removal runs in one transaction: the first statement that fails is reported, the whole
// removal is rolled back and the run is told (LOC.BORRADOFALLO), so it never posts new
// movements beside the old ones of a half-done removal.
//
// A run that walks only part of its selection (a vacation-staff run, a run of reported values,
// a first-liquidation or current-period run) removes the earlier results of exactly the
// employees it walks (removeEarlierRunOf), never those of the employees it leaves alone.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "frame/run_context.h"
#include "platform/data/errors.h"
#include "platform/data/table.h"
#include "platform/data/tables/core.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/loans.h"
#include "platform/data/tables/meft.h"
#include "platform/data/tables/movements.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/ui.h"
#include "platform/veks/sql_literal.h"

namespace tobra::frame {


namespace {

using veks::FNSQLFMT;

// The movements of the employees the filter admits.
std::string employeeTail(const std::string& filter) {
  return std::string(" AND ") + " MLQ.EMPLEADO IN(SELECT EMP.EMPLEADO FROM EMP " + " WHERE " +
         filter + ") ";
}

// A statement continued by a later step first loses its trailing blanks.
void extend(std::string& statement, const std::string& pieces) {
  statement = rt::rtrim(statement) + pieces;
}

void timing(std::string_view label) {
  if (LIQ.DEBUGTIME == 0) return;
  rt::Time now = rt::clockTime();
  data::trace(std::string(label) + rt::timeSpan(GLO.HRAINI, now));
}

// The projected duration of the run from the share of the work done so far.
void progressEstimate(RunContext& ctx) {
  std::int32_t& processed = ctx.LOC.PROCESADOS;
  ++processed;
  ctx.LOC.TOTALEMP = static_cast<std::int32_t>(EMP.records());
  GLO.HRAFNL = rt::clockTime();
  GLO.HRATTL = rt::elapsed(GLO.HRAINI, GLO.HRAFNL);  // past midnight too
  GLO.HORAS = ctx.LOC.TOTALEMP;
  GLO.VALORES = processed;
  double projected = GLO.VALORES != 0 ? GLO.HRATTL * GLO.HORAS / GLO.VALORES : 0;
  GLO.NUMERO = std::isfinite(projected) ? std::trunc(projected) : 0;
  rt::hostUi().refresh();
}

// Reports a failure of a record operation (not of a statement) through the SQL error report.
bool recordFailed(RunContext& ctx) {
  ctx.ERROR_SQL();
  return false;
}

// Runs `removal` in one transaction; false (and the run told) when a step failed or the
// transaction could not be opened or committed.
//
// The removal of an earlier run before the walk (`beforeWalk`) is not committed on its own: its
// transaction becomes the walk's first group, so the earlier movements go in the same commit as
// the first employees posted. A run stopped before it posts anybody (INT, TERM) undoes that group
// and leaves the earlier run's movements in place.
template <class F>
bool inOneTransaction(RunContext& ctx, F removal, bool beforeWalk = false) {
  const std::uint64_t failuresBefore = data::failureCount();
  const bool outer = !data::inTransaction();
  auto tx = std::make_unique<data::Transaction>();
  bool ok = tx->active() ? removal() : recordFailed(ctx);
  // A step that failed without saying so (its failure was not tested) fails the removal too:
  // the transaction is not kept.
  if (ok && tx->failed()) ok = recordFailed(ctx);
  if (ok && beforeWalk && outer && !ctx.group.tx) {
    ctx.group.tx = std::move(tx);
    ctx.group.began = std::chrono::steady_clock::now();
    ctx.group.holdsRemoval = true;
    return true;
  }
  if (ok && !tx->commit()) ok = recordFailed(ctx);
  if (!ok) {
    tx->rollback();
    ctx.LOC.BORRADOFALLO = true;
    ctx.removalFailure = data::failureSince(failuresBefore);
    data::trace(" BORRADO DE LA LIQUIDACION ANTERIOR DESHECHO POR ERROR - no se borro nada: " +
                ctx.removalFailure);
  }
  return ok;
}

// The employees whose movements a removal's statement is about to remove: its condition read
// as a SELECT, so the run can say whose earlier movements it removed.
bool employeesRemovedBy(RunContext& ctx, const std::string& removal,
                        std::vector<std::string>& employees) {
  const std::string head = " DELETE FROM MLQ ";
  if (removal.rfind(head, 0) != 0) return true;
  if (!ctx.send(WDUM, " SELECT DISTINCT MLQ.EMPLEADO FROM MLQ " + removal.substr(head.size())))
    return false;
  int end;
  while ((end = WDUM.next()) == 0) employees.push_back(WDUM.C1.trim());
  if (end != data::kNoCurrentRecord) return recordFailed(ctx);
  return true;
}

// The condition that names one employee's rows of a table ("MLQ", "MEFT").
std::string oneEmployee(const char* table, const std::string& code) {
  return std::string(" AND  ") + table + ".EMPLEADO = " + FNSQLFMT(code);
}

// The red-balance loans of the earlier run's movements. `employee` blank: the movements of the
// employees of the filter (in mode 1 only those of GLO:E_D); otherwise that one employee's.
bool removeRedBalanceLoans(RunContext& ctx, const std::string& employee = {}) {
  if (GLO.IND_CONVENIO == 1) return true;
  const std::string mode = rt::upper(ctx.LOC.SALDOROJO.trim());
  if (mode.empty() || mode == "N") return true;
  std::string statement = "SELECT MLQ.CNSMLQ FROM MLQ  WHERE  MLQ.N_PRESTAMO > " + FNSQLFMT("") +
                          " AND " + " MLQ.TIPO_NOM = " + FNSQLFMT(GLO.TIPO_NOM) + movementIdentityTail();
  if (employee.empty()) {
    ctx.ARMA_FILTROEMP();
    statement += employeeTail(rt::rtrim(ctx.filter()));
    // Mode 1 removes one employee's results: the loans of the other employees of the filter
    // (an alias's payroll, say) stay with the movements that name them.
    if (ctx.LOC.DelMLQ_n == 1) extend(statement, oneEmployee("MLQ", GLO.E_D.str()));
  } else {
    statement += oneEmployee("MLQ", employee);
  }
  ctx.LOC.FILTRADOOTRO = statement;
  if (ctx.LOC.DEBUG != 0) data::trace(" BOORAsaldorojo LOC:FILTRADO  " + statement);
  if (!ctx.send(MLQ, statement)) return false;
  // Read the row numbers first: fetching a movement by key ends the statement's rows.
  std::vector<std::int32_t> rows;
  int end;
  while ((end = MLQ.next()) == 0) rows.push_back(MLQ.CNSMLQ);
  if (end != data::kNoCurrentRecord) return recordFailed(ctx);

  // The text the movement writer leaves on a loan it records as a red balance.
  const std::string redBalance =
      "Saldo Rojo " + GLO.ANO.str() + GLO.MES.str() + GLO.PRD.str() + " O_Mvtliq";
  for (std::int32_t row : rows) {
    MLQ.clear();
    MLQ.CNSMLQ = row;
    int found = MLQ.get(MLQ.MLQLLAVE0);
    if (found == data::kRecordNotFound) continue;
    if (found != 0) return recordFailed(ctx);
    MSP.clear();
    MSP.N_PRESTAMO = MLQ.N_PRESTAMO;
    found = MSP.get(MSP.MSPLLAVE);
    if (found == data::kRecordNotFound) continue;
    if (found != 0) return recordFailed(ctx);
    if (!(MSP.OBSERVACION == redBalance)) continue;
    if (ctx.LOC.DEBUG != 0) data::trace("BORRAndo msp  " + MSP.N_PRESTAMO.trim());
    if (MSP.del() != 0) return recordFailed(ctx);
  }
  return true;
}

bool removeMgl(RunContext& ctx) {
  MGL.open();
  if (ctx.LOC.DelMLQ_n != 1) return ctx.send(MGL, "DELETE FROM MGL");
  // Mode 1: the rows of the one employee, from its position in employee order to the end.
  const std::string employee = rt::upper(GLO.E_D.trim());
  MGL.clearLow();
  MGL.EMPLEADO = GLO.E_D;
  if (MGL.set(MGL.LLAVE1) != 0) return recordFailed(ctx);
  int end;
  while ((end = MGL.next()) == 0) {
    if (rt::upper(MGL.EMPLEADO.trim()) != employee) continue;
    if (MGL.del() != 0) return recordFailed(ctx);
  }
  if (end != data::kNoCurrentRecord) return recordFailed(ctx);
  return true;
}

bool removeMeft(RunContext& ctx) {
  ctx.ARMA_FILTROEMP();
  std::string statement =
      " DELETE FROM MEFT  WHERE  MEFT.TIPO_NOM = " + FNSQLFMT(GLO.TIPO_NOM) + " AND " +
      " MEFT.CLASE_NOM = " + FNSQLFMT(GLO.CLASE_NOM) + " AND " + " MEFT.ANO = " +
      FNSQLFMT(GLO.ANO) + " AND " + " MEFT.MES = " + FNSQLFMT(GLO.MES) + " AND " +
      " MEFT.PERIODO = " + FNSQLFMT(GLO.PRD) + " AND " + " MEFT.TIPO IN (" + FNSQLFMT("MLQ") +
      "," + FNSQLFMT("PROM") + ") AND " + " MEFT.EMPLEADO IN(SELECT EMP.EMPLEADO FROM EMP " +
      " WHERE " + rt::rtrim(ctx.filter()) + ") ";
  if (ctx.LOC.DelMLQ_n == 1) extend(statement, " AND  MEFT.EMPLEADO = " + FNSQLFMT(GLO.E_D));
  ctx.LOC.FILTRADOOTRO = statement;
  if (ctx.LOC.DEBUG != 0) data::trace("delete del meft clasificado FILTRADO  " + statement);
  if (!ctx.send(MEFT, statement)) return false;
  if (ctx.LOC.ALIAS_n == 0) progressEstimate(ctx);
  return true;
}

}  // namespace

void RunContext::BUSCARMLQ() {
  ARMA_FILTROEMP();
  timing(" ANTES BuscarMLQ Glo:HraIni ");
  std::string statement = " SELECT MLQ.CNSMLQ FROM MLQ  WHERE  MLQ.TIPO_NOM = " +
                          FNSQLFMT(GLO.TIPO_NOM) + movementIdentityTail() +
                          employeeTail(rt::rtrim(filter()));
  LOC.FILTRADOOTRO = statement;
  if (LOC.DEBUG != 0) data::trace("FILTRADO MLQ " + statement);
  if (send(MLQ, statement)) {
    const int rc = MLQ.next();
    if (rc == 0) LOC.HayMLQ_n = 1;
    // Whether an earlier run exists is not known: the run must not go on as a first run.
    if (readFailed(rc)) LOC.BORRADOFALLO = true;
  } else {
    // Whether an earlier run exists is not known: the run must not go on as a first run.
    LOC.BORRADOFALLO = true;
  }
  if (LOC.DEBUG != 0) data::trace(" HayMLQ# " + std::to_string(LOC.HayMLQ_n));
  timing(" despues BuscarMLQ Glo:HraIni ");
}

void RunContext::LIMPIARMLQ() {
  if (GLO.IND_CONVENIO == 1) return;  // agreement payrolls are cleaned by their own cycle
  LOC.BORRADOFALLO = false;
  GLO.NMBEMP = "Borrando Liquidacion Anterior LimpiarMLQ";
  rt::hostUi().refresh();
  rt::hostUi().waitCursor(true);
  std::string statement;
  std::vector<std::string> removed;
  const bool ok = inOneTransaction(*this, [&] {
    // The red-balance loans first: they are found through the movements about to go.
    if (!removeRedBalanceLoans(*this)) return false;
    ARMA_FILTROEMP();
    timing(" Antes LimpiarMLQ Glo:HraIni ");
    statement = " DELETE FROM MLQ  WHERE  MLQ.TIPO_NOM = " + FNSQLFMT(GLO.TIPO_NOM) +
                movementIdentityTail() + employeeTail(rt::rtrim(filter()));
    if (LOC.DelMLQ_n == 1) extend(statement, " AND  MLQ.EMPLEADO = " + FNSQLFMT(GLO.E_D));
    if (!employeesRemovedBy(*this, statement, removed)) return false;
    LOC.FILTRADOOTRO = statement;
    if (LOC.DEBUG != 0) {
      data::trace(" LimpiarMLQ BORRADO MLQ " + statement);
      data::trace(" DELMLQ# " + std::to_string(LOC.DelMLQ_n));
    }
    bool ok = send(MLQ, statement);
    if (LIQ.DEBUGTIME != 0) data::trace(" BORRADO MLQ " + statement);
    if (!ok) return false;
    if (LOC.DEBUG != 0) data::trace(" ALIAS# " + std::to_string(LOC.ALIAS_n));
    if (LOC.ALIAS_n == 0) progressEstimate(*this);
    if (LOC.DEBUG != 0) data::trace(" IR BORRA_MGL ");
    if (!removeMgl(*this)) return false;
    if (LOC.DEBUG != 0) data::trace(" IR BORRA_MEFT ");
    return removeMeft(*this);
  }, /*beforeWalk=*/LOC.DelMLQ_n != 1);
  if (ok) removedMovementsOf(removed);
  rt::hostUi().waitCursor(false);
  timing(" Despues LimpiarMLQ Glo:HraIni ");
  if (LIQ.DEBUGTIME != 0) data::trace("FILTRADO MLQ " + statement);
}

void RunContext::BORRA_MEFT() {
  inOneTransaction(*this, [&] { return removeMeft(*this); });
}

void RunContext::BOORASALDOROJO() {
  inOneTransaction(*this, [&] { return removeRedBalanceLoans(*this); });
}

void RunContext::BORRA_MGL() {
  inOneTransaction(*this, [&] { return removeMgl(*this); });
}

void RunContext::removedMovementsOf(const std::vector<std::string>& employees) {
  std::vector<std::string>& to =
      group.tx && group.holdsRemoval ? group.removedEmployees : removedEmployees;
  to.insert(to.end(), employees.begin(), employees.end());
}

std::int64_t RunContext::countEmployeesWithMovements() {
  ARMA_FILTROEMP();
  const std::string statement =
      " SELECT COUNT(DISTINCT MLQ.EMPLEADO) FROM MLQ  WHERE  MLQ.TIPO_NOM = " +
      FNSQLFMT(GLO.TIPO_NOM) + movementIdentityTail() + employeeTail(rt::rtrim(filter()));
  LOC.FILTRADOOTRO = statement;
  if (LOC.DEBUG != 0) data::trace("CONTAR MLQ " + statement);
  if (!send(WDUM, statement) || WDUM.next() != 0) {
    LOC.BORRADOFALLO = true;
    return -1;
  }
  return static_cast<std::int64_t>(rt::toNumber(WDUM.C1.trim()));
}

std::vector<std::string> RunContext::employeesWithMovements(const std::vector<std::string>& employees) {
  // The employees of the period's movements, whoever they are, as the queues hold codes
  // (trimmed, upper case) and sorted for the look-ups below.
  const std::string statement = " SELECT DISTINCT MLQ.EMPLEADO FROM MLQ  WHERE  MLQ.TIPO_NOM = " +
                                FNSQLFMT(GLO.TIPO_NOM) + movementIdentityTail();
  LOC.FILTRADOOTRO = statement;
  if (LOC.DEBUG != 0) data::trace("EMPLEADOS CON MLQ " + statement);
  std::vector<std::string> found;
  if (!send(WDUM, statement)) {
    LOC.BORRADOFALLO = true;
    return {};
  }
  int end;
  while ((end = WDUM.next()) == 0) found.push_back(rt::upper(WDUM.C1.trim()));
  if (end != data::kNoCurrentRecord) {
    ERROR_SQL();
    LOC.BORRADOFALLO = true;
    return {};
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> withMovements;
  for (const std::string& code : employees)
    if (std::binary_search(found.begin(), found.end(), rt::upper(rt::trim(code))))
      withMovements.push_back(code);
  return withMovements;
}

void RunContext::removeEarlierRunOf(const std::vector<std::string>& employees) {
  if (GLO.IND_CONVENIO == 1) return;  // agreement payrolls are cleaned by their own cycle
  LOC.BORRADOFALLO = false;
  GLO.NMBEMP = "Borrando Liquidacion Anterior LimpiarMLQ";
  rt::hostUi().refresh();
  rt::hostUi().waitCursor(true);
  timing(" Antes LimpiarMLQ Glo:HraIni ");
  // Each employee's rows by its own key: the statements need no sub-select over the employees.
  // The MGL work rows need nothing here: the cycle emptied that table when it began.
  const bool ok = inOneTransaction(*this, [&] {
    for (const std::string& code : employees) {
      if (!removeRedBalanceLoans(*this, code)) return false;
      std::string statement = " DELETE FROM MLQ  WHERE  MLQ.TIPO_NOM = " + FNSQLFMT(GLO.TIPO_NOM) +
                              movementIdentityTail() + oneEmployee("MLQ", code);
      LOC.FILTRADOOTRO = statement;
      if (LOC.DEBUG != 0) data::trace(" LimpiarMLQ BORRADO MLQ " + statement);
      if (!send(MLQ, statement)) return false;
      statement = " DELETE FROM MEFT  WHERE  MEFT.TIPO_NOM = " + FNSQLFMT(GLO.TIPO_NOM) + " AND " +
                  " MEFT.CLASE_NOM = " + FNSQLFMT(GLO.CLASE_NOM) + " AND " + " MEFT.ANO = " +
                  FNSQLFMT(GLO.ANO) + " AND " + " MEFT.MES = " + FNSQLFMT(GLO.MES) + " AND " +
                  " MEFT.PERIODO = " + FNSQLFMT(GLO.PRD) + " AND " + " MEFT.TIPO IN (" +
                  FNSQLFMT("MLQ") + "," + FNSQLFMT("PROM") + ")" + oneEmployee("MEFT", code);
      LOC.FILTRADOOTRO = statement;
      if (LOC.DEBUG != 0) data::trace("delete del meft clasificado FILTRADO  " + statement);
      if (!send(MEFT, statement)) return false;
    }
    return true;
  }, /*beforeWalk=*/true);
  if (ok) removedMovementsOf(employees);
  rt::hostUi().waitCursor(false);
  timing(" Despues LimpiarMLQ Glo:HraIni ");
}

std::string movementIdentityTail() {
  return std::string(" AND ") + " MLQ.CLASE_NOM = " + FNSQLFMT(GLO.CLASE_NOM) + " AND " +
         " MLQ.ANO = " + FNSQLFMT(GLO.ANO) + " AND " + " MLQ.MES = " + FNSQLFMT(GLO.MES) +
         " AND " + " MLQ.PERIODO = " + FNSQLFMT(GLO.PRD);
}

std::string openMovementTail() {
  return std::string(" AND ") + " MLQ.COMPANIA  = " + FNSQLFMT("") + " AND " +
         " MLQ.CNSFINANCIERO = " + FNSQLFMT("") + " AND " + " MLQ.DESTINOFINANCIERO = " +
         FNSQLFMT("") + " AND " + " MLQ.DOCUMENTO = " + FNSQLFMT("") + " AND " +
         " MLQ.ANOCTBLE = " + FNSQLFMT("") + " AND " + " MLQ.MESCTBLE = " + FNSQLFMT("") +
         " AND " + " MLQ.FECHACTABLE IS NULL";
}

}  // namespace tobra::frame
