// The walk of the selected employees (SYF:QEMP): each employee is fetched and handed to the
// validation, once per structure segment of the period when the employee's watched structure
// datum (cost centre, division, ...) changed in it, and once more with its current values.
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "frame/module.h"
#include "frame/run_context.h"
#include "frame/run_settings.h"
#include "frame/run_hooks.h"
#include "platform/data/employee_rows.h"
#include "platform/data/errors.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/structure.h"
#include "platform/data/tables/walk_tables.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/ui.h"
#include "platform/veks/employee_scope.h"
#include "platform/veks/lookups.h"
#include "platform/veks/periods.h"
#include "platform/veks/settings.h"
#include "platform/veks/sql_literal.h"

namespace tobra::frame {

namespace {
ModuleQueueRegistration qaliasRegistration("QALIAS", [] { QALIAS.free(); });

using veks::FNSQLFMT;

using rt::dayNumber;

// The EMP field a structure index name stands for (compared in upper case); nullptr for a name
// outside the table, which then changes nothing.
Text<20>* structureField(std::string_view indexName) {
  const std::string name = rt::upper(rt::trim(indexName));
  if (name == "UBICACION") return &EMP.UBICACION;
  if (name == "AREA") return &EMP.AREA;
  if (name == "CCOSTO") return &EMP.CCOSTO;
  if (name == "DEPTO") return &EMP.DPTO;
  if (name == "GRUPO") return &EMP.GRUPO;
  if (name == "SUBGRUPO") return &EMP.SUBGRUPO;
  if (name == "PROYECTO") return &EMP.PROYECTO;
  if (name == "SECCION") return &EMP.SECCION;
  if (name == "SUCURSAL") return &EMP.SUC_CIA;
  if (name == "PRODUCTO") return &EMP.PRODUCTO;
  if (name == "CLASEEMPLEADO") return &EMP.CLASE_EMP;
  if (name == "DIVISION") return &EMP.DIVISION;
  if (name == "SUBDIVISION") return &EMP.SUBDIVISION;
  if (name == "NIVEL") return &EMP.NIVEL;
  if (name == "OFICIO") return &EMP.OFICIO;
  return nullptr;
}

// A test watching the run learns of each employee handed to the validation.
void employeeWalked() {
  if (RunHooks* hooks = runHooks()) hooks->employeeWalked();
}

std::string structureText() {
  return " EMP:AREA " + EMP.AREA.trim() + " EMP:CCOSTO " + EMP.CCOSTO.trim() + " EMP:DPTO " +
         EMP.DPTO.trim() + " EMP:OFICIO " + EMP.OFICIO.trim() + " EMP:GRUPO " + EMP.GRUPO.trim() +
         " EMP:SUBGRUPO " + EMP.SUBGRUPO.trim() + " EMP:UBICACION " + EMP.UBICACION.trim() +
         " EMP:NIVEL " + EMP.NIVEL.trim() + " EMP:SUC_CIA " + EMP.SUC_CIA.trim() +
         " EMP:SECCION " + EMP.SECCION.trim() + " EMP:PRODUCTO " + EMP.PRODUCTO.trim() +
         " EMP:PROYECTO " + EMP.PROYECTO.trim() + " EMP:DIVISION " + EMP.DIVISION.trim() +
         " EMP:SUBDIVISION " + EMP.SUBDIVISION.trim();
}

}  // namespace

void RunContext::POR_COLA_EMP() {
  GLO.PE = "";
  LOC.Diasperido = TNM.DIAS_P;
  LOC.DelMLQPRIMERO_n = LOC.DelMLQ_n;
  veks::O_PRDACT();
  const std::size_t count = SYF.QEMP.records();
  LOC.TOTALEMP = static_cast<std::int32_t>(count);
  rt::hostUi().refresh();
  if (LOC.DEBUG != 0)
    data::trace(" ---------INICIA POR_COLA_EMP RECORDS(SYF:QEMP) " + std::to_string(count));

  // The employees after the one walked, in walk order: on a server the data library reads
  // their rows of a table with his, one statement for several employees. The list is filled
  // again when fewer than that many remain after the employee walked.
  struct AheadList {
    ~AheadList() { data::setEmployeesAhead({}); }
  } const aheadList;
  std::size_t aheadEnd = 0;  // the last position in the list
  auto lookAhead = [&](std::size_t p) {
    if (p + data::kEmployeesReadTogether <= aheadEnd + 1 || aheadEnd >= count) return;
    std::vector<std::string> codes;
    std::size_t q = p;
    for (; q <= count && codes.size() < 2 * data::kEmployeesReadTogether; ++q) {
      if (SYF.QEMP.get(q) != 0) break;
      codes.push_back(rt::upper(SYF.QEMP.EMPLEADO.trim()));
    }
    aheadEnd = q - 1;
    data::setEmployeesAhead(std::move(codes));
  };

  std::size_t position = 1;
  try {
    for (; position <= count; ++position) {
      lookAhead(position);
      walkEmployee(position);
    }
  } catch (const RunInterrupted&) {
    // Stopped between two employees: those walked are kept; the host says how many of all.
    endGroupOnStop();
    throw;
  } catch (...) {
    // The run ends here (a No answer, "end the program" from a stop box, a failure of the run):
    // the employee being walked was undone, those posted before him are kept, and those after
    // him are not reached. Each one not posted is named.
    endGroupOnStop();
    for (std::size_t p = position + 1; p <= count; ++p)
      if (SYF.QEMP.get(p) == 0)
        notPosted.push_back(
            {SYF.QEMP.EMPLEADO.trim(), "la liquidacion termino antes de llegar al empleado"});
      else if (!SYF.QEMP.failure().empty())
        queueEntryNotPosted(p);
    throw;
  }
  commitGroup();
}

void RunContext::endGroupOnStop() {
  bool posted = false;
  for (const CommitGroup::Walked& w : group.walked) posted = posted || w.liquidated;
  if (!group.tx || !group.holdsRemoval || posted) {
    commitGroup();
    return;
  }
  group.tx->rollback();
  CommitGroup done = std::move(group);
  group = CommitGroup{};
  data::trace(" LIQUIDACION DETENIDA ANTES DE GRABAR EL PRIMER EMPLEADO: SE CONSERVAN LOS "
              "MOVIMIENTOS DE LA LIQUIDACION ANTERIOR");
  for (const CommitGroup::Walked& w : done.walked) employeeWalked(w.employee, false, w.row.get());
}

void RunContext::queueEntryNotPosted(std::size_t position) {
  employeeNotPosted("(posicion " + std::to_string(position) + " de la cola)", SYF.QEMP.failure());
}

void RunContext::commitGroup() {
  if (!group.tx) return;
  const std::uint64_t failuresBefore = data::failureCount();
  std::string reason = group.tx->failure();
  const bool kept = group.tx->commit();
  if (!kept && reason.empty()) reason = data::failureSince(failuresBefore);
  failuresInEmployees += data::failureCount() - failuresBefore;
  CommitGroup done = std::move(group);
  group = CommitGroup{};
  // Employees whose release the database answered later with a refusal: their parts were
  // undone whole, the rest of the group kept.
  // (A group that was not kept names every employee liquidated in it below.)
  for (const auto& [release, why] : data::takeRefusedReleases())
    for (CommitGroup::Walked& w : done.walked)
      if (kept && w.release == release && w.liquidated) {
        w.liquidated = false;
        employeeNotPosted(w.employee, "no se pudo grabar su liquidacion: " + why +
                                          " - liquidacion del empleado deshecha");
      }
  if (kept)
    removedEmployees.insert(removedEmployees.end(), done.removedEmployees.begin(),
                            done.removedEmployees.end());
  // The host learns of each employee, in walk order, once his rows are kept (or are known not
  // to be).
  for (const CommitGroup::Walked& w : done.walked) {
    if (!kept && w.liquidated)
      employeeNotPosted(w.employee, "no se pudo grabar el grupo de empleados en que se liquido: " +
                                        reason + " - liquidacion del empleado deshecha");
    employeeWalked(w.employee, kept && w.liquidated, w.row.get());
  }
}

void RunContext::walkEmployee(std::size_t position) {
  if (SYF.QEMP.get(position) != 0) {
    data::trace(" SYFQEMP:EMPLEADO " + SYF.QEMP.EMPLEADO.trim() + " no encontrado en cola");
    // An entry the queue could not read back from its file: the employee is named by his place.
    if (!SYF.QEMP.failure().empty()) queueEntryNotPosted(position);
    return;
  }
  const std::string entry = SYF.QEMP.EMPLEADO.trim();
  walkUnit(entry, [&] { walkSegments(entry); });
}

void RunContext::walkUnit(const std::string& entry, const std::function<void()>& liquidate) {
  // The employee boundary: a run the host asked to stop takes no further employee.
  if (interruptRequested()) throw RunInterrupted{};
  const std::string code = rt::upper(rt::trim(entry));
  const std::uint64_t failuresBefore = data::failureCount();
  employeeFailure.clear();
  employeeRouted = false;
  walkedRow.reset();
  auto notPostedHere = [&](const std::string& reason) {
    failuresInEmployees += data::failureCount() - failuresBefore;
    employeeNotPosted(code, reason + " - liquidacion del empleado deshecha");
    group.walked.push_back({rt::upper(entry), false});
  };
  if (!group.tx) {
    group.tx = std::make_unique<data::Transaction>();
    group.began = std::chrono::steady_clock::now();
    if (!group.tx->active()) {
      group.tx.reset();
      // The failure is this employee's: the box names him, not the statement of the one before.
      LOC.FILTRADO = " BEGIN TRANSACCION DEL GRUPO DESDE EL EMPLEADO " + code;
      ERROR_SQL();
      notPostedHere("no se pudo iniciar su transaccion: " + data::failureSince(failuresBefore));
      commitGroup();  // nothing to commit: tells the host of him
      return;
    }
  }
  // No read of the employee before reaches this one's liquidation.
  data::endOpenReads();
  {
    // Everything the employee writes (his earlier movements removed, every segment and alias
    // period liquidated) is kept together or not at all: one part of the group.
    data::Transaction employee;
    if (!employee.active()) {
      LOC.FILTRADO = " SAVEPOINT DEL EMPLEADO " + code;
      ERROR_SQL();
      notPostedHere("no se pudo iniciar su transaccion: " + data::failureSince(failuresBefore));
      return;
    }
    // On a server his writes may wait to go with the release of his part, and the release be
    // answered while the next employee is worked out: a refusal then comes with the group's
    // commit (see commitGroup).
    struct EmployeePart {
      EmployeePart() { data::releaseLater(true); }
      ~EmployeePart() { data::releaseLater(false); }
    } employeePart;
    try {
      liquidate();
    } catch (...) {
      employee.rollback();
      failuresInEmployees += data::failureCount() - failuresBefore;
      notPosted.push_back({code, "la liquidacion termino durante el empleado"});
      throw;
    }
    data::endOpenReads();
    std::string reason = employeeFailure;
    if (reason.empty() && employee.failed()) reason = employee.failure();
    std::uint64_t release = 0;
    if (reason.empty()) {
      if (!employee.commit()) reason = "no se pudo grabar su liquidacion: " + data::failureSince(failuresBefore);
      else release = data::lastLaterRelease();
    }
    if (!reason.empty()) {
      employee.rollback();
      notPostedHere(reason);
    } else {
      failuresInEmployees += data::failureCount() - failuresBefore;
      group.walked.push_back({rt::upper(entry), employeeRouted, std::move(walkedRow), release});
    }
  }
  if (group.walked.size() >= kGroupEmployees ||
      std::chrono::steady_clock::now() - group.began >= kGroupTime) {
    commitGroup();
    // The next group would take the write lock again at once, and a writer waiting on its busy
    // timeout retries only now and then: without a pause it could wait for the whole walk.
    std::this_thread::sleep_for(kGroupPause);
  }
}

void RunContext::walkSegments(const std::string& entry) {
  EMP.clear();
  EMP.EMPLEADO = rt::upper(rt::trim(entry));
  if (EMP.get(EMP.EMPLLAVE) != 0) {
    data::trace(" EMPLEADO " + EMP.EMPLEADO.trim() + " no encontrado " + " SYFQEMP:EMPLEADO " +
                entry);
    data::clearError();
    return;
  }
  // The host's report names the employee from the row read here, unless a text of it may have
  // been cut to its field (a text as long as its field may be longer in the database).
  if (EMP.NOMBRE.raw().size() < EMP.NOMBRE.width && EMP.APELLIDO.raw().size() < EMP.APELLIDO.width &&
      EMP.CCOSTO.raw().size() < EMP.CCOSTO.width)
    walkedRow = std::make_shared<const WalkedEmployeeRow>(WalkedEmployeeRow{
        rt::upper(rt::trim(entry)), EMP.NOMBRE.raw(), EMP.APELLIDO.raw(), EMP.CCOSTO.raw()});
  // The library keeps what it reads of this employee alone until the next one.
  const veks::EmployeeScope employeeReads;
  restriction::RT.N_RCALL = 0;
  LOC.DEBUG = rereadDebug();
  if (LOC.DEBUG != 0)
    data::trace(" ---------INICIA EMPLEADO " + EMP.EMPLEADO.trim() + " EMP:CCOSTO " +
                EMP.CCOSTO.trim() + " EMP:IND_P_LIQ " + EMP.IND_P_LIQ.trim() +
                " EMP:F_ULT_SALAR " + dayNumber(EMP.F_ULT_SALAR));

  MOD.INDDTRV = 0;
  ESTRUCT();
  REVISADTRV_();
  LOC.UFECHA = 0;

  if (LOC.QDTRV.records() == 0) {
    employeeWalked();
    VALIEMP_();
    return;
  }

  MOD.INDDTRV = 1;
  const std::size_t segments = LOC.QDTRV.records();
  for (std::size_t s = 1; s <= segments; ++s) {
    if (LOC.QDTRV.get(s) != 0) continue;
    GLO.F_INICIAL = LOC.F_INICIALX;
    GLO.F_FINAL = LOC.F_FINALX;
    if (GLO.F_INICIAL <= LOC.QDTRV.FCAMBIO && LOC.QDTRV.FCAMBIO <= GLO.F_FINAL) {
      GLO.F_INICIAL = LOC.QDTRV.FCAMBIO;
      EMP.IND_P_LIQ = "";
      EMP.F_ANTIGUEDAD = LOC.QDTRV.FCAMBIO;
    }
    if (GLO.F_INICIAL <= LOC.QDTRV.FVIGENCIA && LOC.QDTRV.FVIGENCIA <= GLO.F_FINAL)
      EMP.F_VCMT_CONTR = LOC.QDTRV.FVIGENCIA;
    LOC.UFECHA = LOC.QDTRV.FVIGENCIA;
    LOC.CODIGOPAPA = LOC.QDTRV.DATOINDICEA;
    CARGA_EST();
    BUSCAR_DTUP();
    if (LOC.DEBUG != 0)
      data::trace(" REGISTOR QDTRV A LIQUIDAR EMPLEADO " + EMP.EMPLEADO.trim() +
                  " GLO:F_INICIAL " + dayNumber(GLO.F_INICIAL) + " GLO:F_FINAL " +
                  dayNumber(GLO.F_FINAL) + " EMP:F_ANTIGUEDAD " + dayNumber(EMP.F_ANTIGUEDAD) +
                  " EMP:F_VCMT_CONTR " + dayNumber(EMP.F_VCMT_CONTR) + structureText());
    employeeWalked();
    VALIEMP_();
    LOC.DelMLQPRIMERO_n = 0;
  }

  // The last segment: from the day after the latest change to the end of the period, with
  // the employee's current structure.
  GLO.F_INICIAL = LOC.F_INICIALX;
  GLO.F_FINAL = LOC.F_FINALX;
  EMP.AREA = LOC.EMPAREA;
  EMP.CCOSTO = LOC.EMPCCOSTO;
  EMP.DPTO = LOC.EMPDPTO;
  EMP.OFICIO = LOC.EMPOFICIO;
  EMP.GRUPO = LOC.EMPGRUPO;
  EMP.SUBGRUPO = LOC.EMPSUBGRUPO;
  EMP.UBICACION = LOC.EMPUBICACION;
  EMP.TURNO = LOC.EMPTURNO;
  EMP.HORARIO = LOC.EMPHORARIO;
  EMP.NIVEL = LOC.EMPNIVEL;
  EMP.SUC_CIA = LOC.EMPSUC_CIA;
  EMP.SECCION = LOC.EMPSECCION;
  EMP.PRODUCTO = LOC.EMPPRODUCTO;
  EMP.PROYECTO = LOC.EMPPROYECTO;
  EMP.DIVISION = LOC.EMPDIVISION;
  EMP.SUBDIVISION = LOC.EMPSUBDIVISION;
  EMP.F_VCMT_CONTR = LOC.EMPF_VCMT_CONTR;
  EMP.F_ANTIGUEDAD = LOC.UFECHA + 1;
  if (GLO.F_INICIAL <= EMP.F_ANTIGUEDAD && EMP.F_ANTIGUEDAD <= GLO.F_FINAL) EMP.IND_P_LIQ = "";
  if (LOC.DEBUG != 0) {
    data::trace(" BUSCAR EL ULTIMO REGISTRO LOC:UFECHA " + dayNumber(LOC.UFECHA));
    data::trace(" ULTIMO REGISTRO A LIQUIDAR EMPLEADO " + EMP.EMPLEADO.trim() +
                " GLO:F_INICIAL " + dayNumber(GLO.F_INICIAL) + " GLO:F_FINAL " +
                dayNumber(GLO.F_FINAL) +
                structureText());
    data::trace(" CAMBIO EMP:Ind_P_Liq EMPLEADO " + EMP.EMPLEADO.trim() + " EMP:IND_P_LIQ " +
                EMP.IND_P_LIQ.trim() + " EMP:F_ANTIGUEDAD " + dayNumber(EMP.F_ANTIGUEDAD));
  }
  employeeWalked();
  VALIEMP_();

}

void RunContext::ESTRUCT() {
  LOC.EMPAREA = EMP.AREA;
  LOC.EMPCCOSTO = EMP.CCOSTO;
  LOC.EMPDPTO = EMP.DPTO;
  LOC.EMPOFICIO = EMP.OFICIO;
  LOC.EMPGRUPO = EMP.GRUPO;
  LOC.EMPSUBGRUPO = EMP.SUBGRUPO;
  LOC.EMPUBICACION = EMP.UBICACION;
  LOC.EMPTURNO = EMP.TURNO;
  LOC.EMPHORARIO = EMP.HORARIO;
  LOC.EMPNIVEL = EMP.NIVEL;
  LOC.EMPSUC_CIA = EMP.SUC_CIA;
  LOC.EMPSECCION = EMP.SECCION;
  LOC.EMPPRODUCTO = EMP.PRODUCTO;
  LOC.EMPPROYECTO = EMP.PROYECTO;
  LOC.EMPDIVISION = EMP.DIVISION;
  LOC.EMPSUBDIVISION = EMP.SUBDIVISION;
  LOC.EMPF_VCMT_CONTR = EMP.F_VCMT_CONTR;
  if (LOC.DEBUG != 0)
    data::trace("  ESTRUCT EMPLEADO " + EMP.EMPLEADO.trim() + structureText());
}

void RunContext::REVISADTRV_() {
  LOC.QDTRV.free();
  if (LOC.DEBUG != 0) data::trace(" Liq:RevDTRV " + LOC.REVDRTV.trim());
  if (rt::upper(rt::trim(LOC.REVDRTV.raw())) != "S") return;
  const std::string statement = "SELECT * FROM DTRV WHERE DTRV.ENTIDAD = " + FNSQLFMT("EMP") +
                                " AND " + "DTRV.CODIGOENTIDAD = " + FNSQLFMT(EMP.EMPLEADO) +
                                " AND " + "DTRV.INDICE = " + FNSQLFMT(LOC.ESTRUCDTRV) +
                                " " + "ORDER BY DTRV.FCAMBIO";
  LOC.FILTRADO = statement;
  if (!send(DTRV, statement)) return;
  int rc;
  while ((rc = DTRV.next()) == 0) {
    if (DTRV.FVIGENCIA < GLO.F_INICIAL) continue;
    if (DTRV.FCAMBIO > GLO.F_FINAL) break;
    if (LOC.DEBUG != 0)
      data::trace(" ANTES GLO:F_INICIAL " + dayNumber(GLO.F_INICIAL) + " DTRV:FCAMBIO " +
                  dayNumber(DTRV.FCAMBIO) + " DTRV:FVIGENCIA " + dayNumber(DTRV.FVIGENCIA));
    LOC.QDTRV.FCAMBIO = DTRV.FCAMBIO;
    LOC.QDTRV.FVIGENCIA = DTRV.FVIGENCIA - 1;
    LOC.QDTRV.DATOINDICEA = DTRV.DATOINDICEA;
    LOC.QDTRV.DATOINDICE = DTRV.DATOINDICE;
    LOC.QDTRV.add();
    if (LOC.DEBUG != 0)
      data::trace(" ADD QDTRV:FCAMBIO " + dayNumber(LOC.QDTRV.FCAMBIO) + " QDTRV:FVIGENCIA " +
                  dayNumber(LOC.QDTRV.FVIGENCIA) + " QDTRV:DATOINDICEA " +
                  LOC.QDTRV.DATOINDICEA.trim() + " QDTRV:DATOINDICE " +
                  LOC.QDTRV.DATOINDICE.trim());
  }
  readFailed(rc);
}

void RunContext::CARGA_EST() {
  if (Text<20>* field = structureField(LOC.ESTRUCDTRV.raw())) *field = LOC.CODIGOPAPA.trim();
}

void RunContext::BUSCAR_DTUP() {
  TRC.clear();
  TRC.COMPANIA = GLO.CIAUSR.trim();
  TRC.INDICE = LOC.ESTRUCDTRV.trim();
  if (TRC.get(TRC.TRCLLAVE) != 0) {
    TRC.clear();
    data::clearError();
  }
  if (LOC.DEBUG != 0)
    data::trace(" BUSCAR_DTUP ESTRUCTURA " + LOC.ESTRUCDTRV.str() + " INDJERARQUIA " +
                TRC.INDJERARQUIA.trim() + " LOC:CODIGOPAPA " + LOC.CODIGOPAPA.str() +
                " EMP:DIVISION " + EMP.DIVISION.str());
  if (rt::trim(TRC.INDJERARQUIA.raw()) != "1") return;
  const std::string statement = "SELECT * FROM DTUP WHERE DTUP.COMPANIA = " +
                                FNSQLFMT(GLO.CIAUSR.trim()) + " AND " + "DTUP.INDICEPAPA = " +
                                FNSQLFMT(LOC.ESTRUCDTRV.trim()) + " AND " +
                                "DTUP.CODIGOPAPA = " + FNSQLFMT(LOC.CODIGOPAPA.trim());
  LOC.FILTRADO = statement;
  if (LOC.DEBUG != 0) data::trace(" FILTRADO DTUP " + statement);
  DTUP.sql(statement);
  if (data::errorCode() != 0) {
    // Reported here and not through the SQL error report: no dependent value is set.
    if (webMode()) {
      data::trace(" KOVA:ERROR " + data::fileError() + " FILTRO " + statement);
    } else {
      rt::hostUi().messageBox(data::fileError(), "DTUP", rt::Icon::Hand, rt::ButtonOk,
                              rt::ButtonOk);
      rt::hostUi().setClipboard(statement);
      rt::hostUi().messageBox(statement, "DTUP", rt::Icon::Hand, rt::ButtonOk, rt::ButtonOk);
    }
    data::clearError();
    return;
  }
  int rc;
  while ((rc = DTUP.next()) == 0) {
    GLO.INDICE = DTUP.INDICEHIJO.trim();
    LOC.INDICE_O = veks::VERDTR(GLO.INDICE.trim());
    if (!LOC.INDICE_O.blank()) TRAER_DTUP();
  }
  readFailed(rc);
  if (LOC.DEBUG != 0)
    data::trace(" EMP:CCOSTO " + EMP.CCOSTO.trim() + " EMP:DPTO " + EMP.DPTO.trim() +
                " EMP:AREA " + EMP.AREA.trim());
  rt::hostUi().refresh();
}

void RunContext::TRAER_DTUP() {
  if (Text<20>* field = structureField(DTUP.INDICEHIJO.raw())) *field = DTUP.CODIGOHIJO.trim();
}

}  // namespace tobra::frame
