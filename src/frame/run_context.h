// The run context: the local data that the routines of one payroll run share (statement
// buffers, switches from the run's settings, saved run identity, local queues). One object lives
// for one call of O_LQD and every step of the run reaches it.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "frame/loc_loop.h"
#include "frame/loc_route.h"
#include "frame/loc_agreements.h"
#include "frame/loc_walk.h"
#include "frame/run.h"
#include "platform/data/globals.h"
#include "platform/data/module_queues.h"
#include "platform/data/module_values.h"
#include "platform/data/table.h"
#include "platform/runtime/text.h"
#include "restriction/restriction_values.h"

namespace tobra::frame {


// QVA: employees with vacation to liquidate in a run of kind "P": DIAS 1 = a registered spell of
// state "1" that counts for the run's period, DINERO 1 = days paid in money.
struct QVA_Entry {
  FText<20> EMPLEADO;
  std::int32_t DIAS = 0;
  std::int32_t DINERO = 0;
};

// Thrown by PROCEDURERETURN: leaves the run at once, whatever step is running, through the
// common exit of O_LQD (which alone catches it).
struct RunReturn {};

// Thrown at an employee boundary once the host asked the run to stop (interruptRequested()):
// leaves the walk with every employee walked so far committed, through the common exit of O_LQD.
struct RunInterrupted {};

// The concept the loop is filtering and its concept variables as the filters read them (the
// concept loop's own).
struct LoopConcept;

// The run context's local data.
// The groups of the walk, the per-employee route and the concept loop are declared in their own
// headers, next to the code that owns them.
struct LOC_Run : LOC_Walk, LOC_Route, LOC_Loop, LOC_Agreement {
  FText<60> SELECCION;       // the host's selection: criterion, from, to (20 characters each)
  Text<10039> FILTRADO;      // the statement just sent
  Text<10039> FILTROEMP;     // the employee filter
  Text<10039> FILTRADOOTRO;  // the other filter
  // The selection (GLO:CLASIFICA, GLO:DESDE, GLO:HASTA: run-context values despite the prefix).
  Text<20> CLASIFICA;
  Text<20> DESDE;
  Text<20> HASTA;

  // Settings of the run (the table of settings gives key, default and width of each).
  std::uint8_t DEBUG = 0;    // "Liq:Debug"
  Text<1> CTLANTG;
  Text<1> LQE_NORMAL;        // LQE:NORMAL
  Text<1> LIQNORMAL;
  Text<1> SOLOLQD;
  Text<1> CTLVCMTCTR;
  Text<1> MNJALIAS;
  Text<20> ROTADIAS;
  Text<1> CARGAACU;
  Text<1> CARGADNH;
  Text<1> CARGACVR;
  Text<1> CTLFNVN;
  Text<1> CTLJORN;
  Text<4> MNJANTICIPO;
  Text<4> PROMARTIMET;
  std::int32_t DIASVCMTCTR = 0;
  Text<4> CTLVCMTCTRANT;
  Text<4> CTROLRET;
  Text<2> ENVIOLQE;
  Text<4> SALDOROJO;
  Text<4> DISTRIBUIRHSL;
  Text<5> CPAGPERADC;
  Text<5> CPAGPERNOR;
  Text<5> REVDRTV;
  Text<20> ESTRUCDTRV;
  Text<4> REDONDEO;
  Text<4> DESCMIN;
  Text<5> ORIGBASPEN;
  Text<5> F_LIQNVN;
  Text<5> AFECTANVN;
  std::int32_t LIMITERETIRO = 0;
  Text<20> VALIDACPTSS;
  Text<20> TNNV_REMISION;    // TNNV:REMISION
  Text<20> PRS_AGRUPEMPMD;   // PRS:AGRUPEMPMD
  Text<20> PRS_AGRUPEMPMM;   // PRS:AGRUPEMPMM
  Text<4> EMPXCONTR;
  Text<5> MANDESCMIN;
  Text<2> ENVIOPRO;
  Text<5> FECTIEMPO;
  Text<5> NVN_CTRLENVIOLQE;  // NVN:CTRLENVIOLQE
  Text<11> FORMATF;
  double SYS_TNMHRS_JOR = 0; // SYS:TNMHRS_JOR
  bool TNMHRS_JOR_FROM_TYPE = false;  // "Sys:TNMHrs_JOR" unset: the payroll type's day
  Text<1> EMXTIPO_REL;
  Text<4> CLASEDNH;
  Text<4> CLASEDNHINI;

  // Other statement buffers of the run.
  Text<10039> SELECT;
  Text<10039> ORDEN;
  Text<10039> FILTRO_T;
  Text<10039> SINCONVENIO;

  // The run identity saved after the period set-up (as wide as the globals, so a payroll type
  // or class of 3 or 4 characters survives the alias switches), and the period dates as they
  // stood before the run-kind step.
  Day F_INICIAL = 0;
  Day F_FINAL = 0;
  Text<4> TIPO;
  Text<4> CLASE;
  Text<4> ANO;
  Text<2> MES;
  Text<2> PRD;
  Day F_INICIALX = 0;
  Day F_FINALX = 0;
  double TNMHRS_DIAORIG = 0;  // TNM:HRS_DIA as fetched
  std::uint8_t CONPER = 0;    // 1: the run kind "V" conditioner does not allow the period

  // Work values of the clean-up and the cycles.
  std::int32_t DelMLQ_n = 0;   // removal mode: 0 none, 1 per employee in the walk, 2 all at once
  std::int32_t HayMLQ_n = 0;   // 1: the period already has movements of the selection
  std::int32_t CICLOEMP_n = 0; // cycle counter of the averaging cycles
  std::int32_t ALIAS_n = 0;    // 1 while an alias employee is walked
  // Progress of the walk: employees of the table, processed and routed so far.
  std::int32_t TOTALEMP = 0;
  std::int32_t PROCESADOS = 0;
  std::int32_t RUTEADOS = 0;
  std::int32_t EVENTOS_n = 0;  // rows read since the window last processed its events
  bool BORRADOFALLO = false;   // the removal of an earlier run failed and was undone
  Text<4> CONCEPTO;          // the concept being liquidated, as read from the entry
  Text<5> POLPERIODO;        // its liquidation policy code as read, before the filters rewrite it
  Text<2> CLASE_ANTG;        // the run's seniority class, kept from the payroll class
  Day F_SAL_R = 0;           // the employee's leave and return dates, saved by the route
  Day F_REG_R = 0;
  std::int32_t LIQCONV = 0;  // 1 while the cycle walks an agreement payroll

  // The pending-modules check: one sent flag per input module ("0" not sent, "1" sent), the
  // names of the modules that sent nothing and the name being appended.
  Text<4> ENVIO_TURNO, ENVIO_EMB, ENVIO_CESANT, ENVIO_PRIMAS, ENVIO_INCAP, ENVIO_PREST,
      ENVIO_AUX, ENVIO_AUS, ENVIO_IMP, ENVIO_VIN, ENVIO_AJU, ENVIO_PEN, ENVIO_AHE;
  FText<255> MENSAJE;
  FText<30> ENVIOM;
  // The loads of the run entry: the Sunday window and the day-table window.
  Day FchIni = 0;
  Day FchFnl = 0;
  Day FchIniTAB = 0;
  Day FchFnlTAB = 0;
};

class RunContext {
 public:
  explicit RunContext(std::string_view selection);
  LOC_Run LOC;

  // Called right after every statement a step sends: reports a pending failure (trace rows; on
  // the desktop also the clipboard and a stop box) and, with "Liq:Debug", the statement and the
  // filters. Returns true when the statement failed: the step then goes on as if it had
  // produced no rows, and posts nothing read from it.
  bool ERROR_SQL();

  // Before each concept of the employee's walk: the progress values, the registers and the
  // posting context to their starting values. `entry` is the 1-based position just read into
  // GLO:TAB_C; `costCentre` the employee's cost centre. In an agreement cycle the agreement's
  // seniority date (EMPV:F_ANTIGUEDAD) becomes the employee's (EMP:F_ANTIGUEDAD).
  void resetForConcept(std::size_t entry, std::string_view costCentre);

  // Replaces LOC:FILTRADO with the employee filter (payroll, "R" process, selection range or the
  // host's "WEB" condition, first-liquidation period).
  void ARMA_FILTROEMP();
  // The filter as built, without the width limit of the statement buffer.
  const std::string& filter() const { return filtrado_; }

  // Employee selection by run kind into SYF:QEMP.
  void SELECT_EMP();
  void PORVALORES_REPORTADOS();
  void POR_VAC();
  // Clean-up of an earlier run of the same payroll, period and selection.
  void BUSCARMLQ();
  void LIMPIARMLQ();
  void BORRA_MEFT();
  void BOORASALDOROJO();
  void BORRA_MGL();
  // How many employees of the filter have movements in the period; -1 (and LOC.BORRADOFALLO)
  // when that cannot be read.
  std::int64_t countEmployeesWithMovements();
  // Those of `employees` (in their order) that have movements in the period; LOC.BORRADOFALLO
  // when that cannot be read.
  std::vector<std::string> employeesWithMovements(const std::vector<std::string>& employees);
  // Removes, in one transaction, the earlier run's movements, detail rows and red-balance loans
  // of exactly `employees`; LOC.BORRADOFALLO when it failed and nothing was removed.
  void removeEarlierRunOf(const std::vector<std::string>& employees);
  // The question before an earlier run is removed, with the number of employees whose results
  // go; under the web front a trace row. A "No" ends the run.
  void confirmRemoval(std::int64_t employees);
  // Whether the run kind liquidates an employee of this state: a vacation-staff run ("P") no
  // retired employee; a run of kind "D" an active one only when "Bazu:ManjCambioReg" is "S".
  bool runKindTakes(bool retired);
  // The retired employees of the filter with a novelty of the period (the normal cycle's second
  // pass), in statement order.
  std::vector<std::string> retiredWithNovelties();
  // One trace row for each concept of the table whose policy names no procedure.
  void traceConceptsWithoutProcedure();
  // The employee cycles.
  void NORMALCICLOEMPLEADOS();
  void CICLOEMPLEADOS();
  void MANEJOPROMARIT();
  // The walk of SYF:QEMP (walk.cpp): each employee is fetched and handed to the validation,
  // once per structure segment of the period.
  void POR_COLA_EMP();
  // Set when the employee being walked is routed (its concepts liquidated) in any segment.
  bool employeeRouted = false;
  rt::Queue<QVA_Entry> QVA;
  std::string filtroEmp;  // the employee filter kept by SELECT_EMP, at full length

  // Sends a statement as the SQL of `file` and runs the SQL error report. A statement longer
  // than the statement buffers (10039 characters) is not sent: cut to the buffer it could lose
  // the conditions that restrict it, and a delete without them removes too much. True when the
  // statement was sent and did not fail.
  bool send(data::File& file, const std::string& statement);
  // On the desktop the window processes its pending events once every 1000 rows read
  // (user_interface.cpp).
  void pumpEvents();
  // `rc`, the answer of the last read of a statement's rows: true when the read failed (neither
  // a row nor the end of the rows), reported through ERROR_SQL. The rows read before a failed
  // read are not all the rows.
  bool readFailed(int rc);

  // Period set-up: CPR, TNM, CNM by key, the period dates by run kind, the class values.
  void PERIODO_();
  void VALORES_CLASE_();
  // The payroll class's values into the globals the vacation, premium and restriction
  // procedures read (also after an alias switch).
  void CLASS_VALUES_();
  // Keeps the run identity and period as the period set-up left them (the alias steps and the
  // walk restore them from here).
  void saveRunIdentity();
  // Leaves the run at once through its common exit (a "No" answer, the end of the run).
  [[noreturn]] void PROCEDURERETURN();
  // Set by a step that ends the run because the user answered No (the host learns of it).
  bool endedByAnswer = false;
  // The posting context of a movement posted outside a concept's own procedure (the overtime
  // excess, the after-loop adjustments), as the concept loop sets it before each concept: cost
  // centre `costCentre`, no loan reference or instalment, no base, no pending state.
  void resetPostingContext(std::string_view costCentre);

  // The loads of the run entry (day_tables.cpp): the open allowances and the allowance types.
  void CARGADIASDIASDNH();
  void CARGAAXE();
  // The pending-modules check (pending_modules.cpp): false when the user chose not to go on.
  bool VERIFICA_ENVIOS();
  void MENSAJE_();
  // The agreement payroll cycle (agreement_cycle.cpp).
  void CARGAR_CNV();
  void CICLOEMPV();
  void BUSCARMLQEMPV();
  void LIMPIARMLQEMPV();
  void CARGAR_EMPV_EMPZ();
  void BUSCAR_LQE();
  void VALIDA_CPR(std::string_view agreement);
  // Whether the run liquidates the agreement: its period is open (QCPV), or "EmpXCont" is "S".
  bool agreementPeriodOpen(std::string_view agreement);
  void SELECT_EMPV();
  void REVISA_EMPZ();
  void VER_EST_();
  void VER_EST_EMPZ();
  // One agreement row or link in the buffers: `overlay` lays its organisation data over the
  // employee, then the validation; the host is told of the employee.
  void walkAgreementEntry(const std::string& employee, const std::function<void()>& overlay);

  // What the run tells its host besides its movements (RunResult).
  // Ends the run at once as failed: `reason` is traced whatever the debug settings and is the
  // run's failure.
  [[noreturn]] void failRun(const std::string& reason);
  bool runFailed = false;
  std::string runFailure;
  // An employee walked and not posted: listed for the host with the reason, and traced whatever
  // the debug settings.
  void employeeNotPosted(const std::string& employee, const std::string& reason);
  std::vector<NotPostedEmployee> notPosted;
  // The employees whose earlier movements of the period the run removed (each removal kept).
  std::vector<std::string> removedEmployees;
  // `employees` had their earlier movements removed: at once when the removal was committed on
  // its own, with the walk's first group when it waits for it.
  void removedMovementsOf(const std::vector<std::string>& employees);
  // Set by a step of the current employee's liquidation that makes him unpostable (his earlier
  // movements could not be removed, say): the walk undoes his writes and lists him.
  std::string employeeFailure;
  // What failed in the last removal of an earlier run that failed (LOC.BORRADOFALLO).
  std::string removalFailure;
  // Failures of the data library outside every employee's liquidation since the run began:
  // failures of the run's own set-up (settings, period, loads, the earlier-run look-up, the
  // selection).
  std::uint64_t setUpFailures() const;
  // Ends the run as failed when its set-up failed, before anything is removed or posted: a
  // partial selection, say, would post some employees and silently skip the others. The
  // employees selected so far (SYF:QEMP and `alsoSelected`) are listed as not posted.
  void checkSetUp(const std::vector<std::string>& alsoSelected = {});
  // The run ends before its walk: the employees it selected (SYF:QEMP and `alsoSelected`) are
  // listed as not posted, unless they keep the movements of the first averaging cycle.
  void listSelectedAsNotPosted(const std::string& reason,
                               const std::vector<std::string>& alsoSelected);
  std::uint64_t failuresAtStart = data::failureCount();
  std::uint64_t failuresInEmployees = 0;

  // The walk keeps the employees it posts in groups: one transaction for up to
  // kGroupEmployees employees or kGroupTime, each employee a part of it that is kept or undone
  // alone. One commit per group instead of one per employee; between two groups the write lock
  // is left free for kGroupPause, so another writer waits about one group, not the walk.
  static constexpr std::size_t kGroupEmployees = 100;
  static constexpr std::chrono::milliseconds kGroupTime{50};
  static constexpr std::chrono::milliseconds kGroupPause{2};
  struct CommitGroup {
    struct Walked {
      std::string employee;
      bool liquidated = false;  // routed and posted in the group: kept only with the group
      std::shared_ptr<const WalkedEmployeeRow> row;  // his row as the walk read it (or none)
      // The number of his part's release when the database answers it later (a server; see
      // data::releaseLater), 0 when it was answered at once.
      std::uint64_t release = 0;
    };
    std::unique_ptr<data::Transaction> tx;
    std::vector<Walked> walked;  // the employees walked in it, in walk order
    std::chrono::steady_clock::time_point began;
    bool holdsRemoval = false;  // it began with the removal of the earlier run (see cleanup)
    // The employees whose earlier movements that removal takes: told to the host only once
    // the group is committed (undone, their movements stay).
    std::vector<std::string> removedEmployees;
  };
  CommitGroup group;
  // The row of the employee being walked, as walkSegments read it (see walkedEmployeeRow).
  std::shared_ptr<const WalkedEmployeeRow> walkedRow;
  // Commits the open group and tells the host of each of its employees; when it cannot be
  // kept, each employee liquidated in it is listed as not posted (none of his writes stays).
  void commitGroup();
  // The group open when the walk stops short (INT or TERM, a No, a stop box, a failure of the
  // run): committed, unless it holds the removal of the earlier run and nobody was posted in it,
  // in which case it is undone and the earlier run's movements stay.
  void endGroupOnStop();
  // The entry `position` of SYF:QEMP could not be read back: listed as not posted by its place.
  void queueEntryNotPosted(std::size_t position);

  // The routines of the employee walk, the per-employee route and the concept loop.
#include "frame/steps_walk.inc"
#include "frame/steps_route.inc"
#include "frame/steps_loop.inc"


 private:
  // One QPROMA entry for the concept of the current averaging row.
  void SUMARMLQ(const std::string& conceptCode);
  // A step that continues the statement first removes its trailing blanks.
  void append(std::string_view pieces);
  std::string filtrado_;
  bool webFilterRefusalTraced_ = false;
  // The employee-agreement pairs whose earlier open movements go (the agreement cycle): those of
  // the range's open agreements, walked or not.
  std::vector<std::pair<std::string, std::string>> agreementRemoval_;
  // "policy/concept" of the rows already written for a policy that names no procedure.
  std::unordered_set<std::string> unbuiltTraced_;
  // The novelty rows no rule pays (unpayableNovelty), by CNSNVN, found by one read of the run.
  // `fault` why no rule pays it; else `negative`, the negative number it holds, paid or not
  // as the concept's procedure posts its reversals (reversalNotPosted).
  struct UnpayableNovelty {
    std::string conceptCode, fault, negative;
  };
  bool unpayableNoveltiesRead_ = false;
  std::unordered_map<long long, UnpayableNovelty> unpayableNovelties_;
  // The employees with a stored date that is no date (readStoredDates), by code in upper case:
  // the stored texts of the seniority and retirement dates, and of the first salary-history
  // date found so ("NULL" for none), each empty when it is a date or empty.
  struct StoredDates {
    std::string seniority, retirement, salaryChange;
  };
  // The codes of the concept master, in upper case (conceptExists).
  bool conceptCodesRead_ = false;
  std::unordered_set<std::string> conceptCodes_;
  // The employees with novelties of the period `noveltyEmployeesPeriod_` (hasNoveltiesOfPeriod).
  std::string noveltyEmployeesPeriod_;
  std::unordered_set<std::string> noveltyEmployees_;
  bool storedDatesRead_ = false;
  std::unordered_map<std::string, StoredDates> storedDates_;
};

// The pieces of the statements on the run's movements: the rest of the run identity after
// " MLQ.TIPO_NOM = ..", and the conditions of a movement that carries no accounting data yet
// (company, financial number and destination, document, accounting year, month and date).
std::string movementIdentityTail();
std::string openMovementTail();

// The run's progress as the host sees it (frame/run.h): the walk starts with the number of
// employees it will walk, and each employee it is done with is counted and told to the host.
void startWalkProgress(std::size_t employees);
void employeeWalked(std::string_view employee, bool liquidated,
                    const WalkedEmployeeRow* row = nullptr);

}  // namespace tobra::frame
