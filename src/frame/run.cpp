// The run entry: the steps of one payroll run in order, and its common exit.
#include "frame/run.h"

#include <atomic>
#include <mutex>

#include "frame/run_context.h"
#include "platform/data/run_lock.h"
#include "frame/run_settings.h"
#include "platform/data/allowance_queues.h"
#include "platform/data/globals.h"
#include "platform/data/module_queues.h"
#include "platform/data/tables/meft.h"
#include "platform/data/table.h"
#include "platform/data/tables/profile.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/backend.h"
#include "platform/data/trace.h"
#include "platform/data/waits.h"
#include "platform/runtime/ui.h"
#include "platform/veks/groupings.h"
#include "platform/veks/periods.h"
#include "platform/veks/settings.h"

namespace tobra::frame {

namespace {
std::mutex runMutex;
thread_local RunResult lastResult;
RunProgress progress;
RunObserver* observer = nullptr;
thread_local const WalkedEmployeeRow* toldRow = nullptr;  // see walkedEmployeeRow

// The queues of the run that the end of a run empties. The day-type procedure's listed days
// (QDIAS) are not among them: they belong to one call of that procedure, which empties them
// when its listing starts and drops them when it returns, so no day of one employee or run is
// left for the next.
void emptyRunQueues() {
  GLO.TAB_N.free();
  GLO.TAB_D.free();
  GLO.QMLQ.free();
  GLO.QACU.free();
  QESE.free();
  SYF.QEMP.free();
  MEM.QLINE.free();
  MEM.QLAPE.free();
  QDOMINGO.free();
}

}  // namespace

const RunResult& lastRunResult() { return lastResult; }
int lastRunOutcome() { return lastResult.outcome; }

void RunContext::failRun(const std::string& reason) {
  if (!runFailed) {
    runFailed = true;
    runFailure = reason;
  }
  data::trace(" LIQUIDACION NO CONTINUADA: " + reason);
  PROCEDURERETURN();
}

void RunContext::employeeNotPosted(const std::string& employee, const std::string& reason) {
  notPosted.push_back({employee, reason});
  data::trace(" EMPLEADO " + employee + " NO LIQUIDADO: " + reason);
}

void RunContext::listSelectedAsNotPosted(const std::string& reason,
                                         const std::vector<std::string>& alsoSelected) {
  // In the second averaging cycle the employees keep the movements of the first one.
  if (LOC.CICLOEMP_n >= 2) return;
  for (std::size_t i = 1; i <= SYF.QEMP.records(); ++i)
    if (SYF.QEMP.get(i) == 0) notPosted.push_back({SYF.QEMP.EMPLEADO.trim(), reason});
  for (const std::string& code : alsoSelected) notPosted.push_back({code, reason});
}

std::uint64_t RunContext::setUpFailures() const {
  return data::failureCount() - failuresAtStart - failuresInEmployees;
}

void RunContext::checkSetUp(const std::vector<std::string>& alsoSelected) {
  if (setUpFailures() == 0) return;
  const std::string reason = "error de lectura o escritura antes de liquidar a los empleados: " +
                             data::failureSince(data::failureCount() - setUpFailures());
  listSelectedAsNotPosted(reason, alsoSelected);
  failRun(reason);
}

void OPEN_() { MEFT.open(); }
void CLOSE_() { MEFT.close(); }
RunProgress runProgress() { return progress; }

namespace {
// Set from a signal handler: a lock-free atomic is the one kind of object it may touch.
std::atomic<bool> interruptFlag{false};
static_assert(std::atomic<bool>::is_always_lock_free);
}  // namespace

void requestInterrupt() { interruptFlag.store(true, std::memory_order_relaxed); }
void clearInterrupt() { interruptFlag.store(false, std::memory_order_relaxed); }
bool interruptRequested() { return interruptFlag.load(std::memory_order_relaxed); }

RunObserver* setRunObserver(RunObserver* o) {
  RunObserver* previous = observer;
  observer = o;
  return previous;
}

void startWalkProgress(std::size_t employees) {
  progress = RunProgress{0, employees};
  rt::hostUi().refresh();
}

void employeeWalked(std::string_view employee, bool liquidated, const WalkedEmployeeRow* row) {
  ++progress.done;
  if (liquidated) ++progress.posted;
  if (observer != nullptr) {
    toldRow = row;
    observer->employeeFinished(employee, liquidated);
    toldRow = nullptr;
  }
  rt::hostUi().refresh();
}

const WalkedEmployeeRow* walkedEmployeeRow() { return toldRow; }

namespace {

// The library as before any run, but for what the host has set for this one: a process that
// runs several payrolls (the demo, a service) carries nothing of one run into the next.
void resetForRun() {
  GLO_Globals kept;
  kept.TIPO_NOM = GLO.TIPO_NOM;
  kept.CLASE_NOM = GLO.CLASE_NOM;
  kept.ANO = GLO.ANO;
  kept.MES = GLO.MES;
  kept.PRD = GLO.PRD;
  kept.TIPNMN = GLO.TIPNMN;
  kept.TIPPRC = GLO.TIPPRC;
  kept.E_D = GLO.E_D;
  kept.IND_CONVENIO = GLO.IND_CONVENIO;
  kept.N_CPT = GLO.N_CPT;
  kept.WSUMAJU = GLO.WSUMAJU;
  kept.CIAUSR = GLO.CIAUSR;
  kept.FORMATFECHA = GLO.FORMATFECHA;
  kept.FILTRADO = GLO.FILTRADO;
  kept.F_INICIAL = GLO.F_INICIAL;
  kept.F_FINAL = GLO.F_FINAL;
  kept.F_I = GLO.F_I;
  kept.F_F = GLO.F_F;
  kept.TAB_C = std::move(GLO.TAB_C);
  SYF_Globals keptSyf;
  keptSyf.PROCESO_WEB = SYF.PROCESO_WEB;
  keptSyf.FECHA = SYF.FECHA;
  GLO = std::move(kept);
  SYF = std::move(keptSyf);
  MEM = MEM_Globals{};
  // Every record buffer empty and every table open, but the three the host fills and this
  // library never fetches.
  for (const auto& t : data::tables()) {
    const std::string& name = t.desc->name;
    if (name == "VSY" || name == "NOM" || name == "PRF") continue;
    data::File& f = t.instance();
    f.clear();
    if (!f.isOpen()) f.open();
  }
  veks::invalidateRunCaches();
  data::clearError();
}

}  // namespace

namespace {

void runSteps(RunContext& ctx) {
  auto& LOC = ctx.LOC;
  // 2-4.
  GLO.NMBEMP = "Inicio Liquidacion";
  rt::hostUi().refresh();
  MOD.PRCRESTAN = 0;
  MOD.OTRAMND = 0;
  LOC.QEMPV.free();
  LOC.QEMPZ.free();
  LOC.QCPV.free();
  QAXE.free();
  QAXT.free();
  // 5-7.
  OPEN_();
  SYF.PROCESO = "O_lqd";
  LOC.CLASIFICA = rt::sub(LOC.SELECCION.str(), 1, 20);
  LOC.DESDE = rt::sub(LOC.SELECCION.str(), 21, 20);
  LOC.HASTA = rt::sub(LOC.SELECCION.str(), 41, 20);
  if (rt::upper(LOC.CLASIFICA.trim()).empty() || rt::isBlank(LOC.CLASIFICA.raw())) LOC.CLASIFICA = "NO";
  // 8-10.
  readRunSettings(ctx, 1, 1);
  GLO.HRAINI = rt::clockTime();
  data::trace(" ********INICIA LIQUIDACION Glo:HraIni " + rt::formatTime(GLO.HRAINI) +
              " Desde el APP - TOBRA");
  // 11-12.
  readRunSettings(ctx, 2, 59);
  veks::setRunDebug(LOC.DEBUG);
  ctx.traceConceptsWithoutProcedure();
  LOC.CLASEDNHINI = "";
  if (!LOC.TNMHRS_JOR_FROM_TYPE && LOC.SYS_TNMHRS_JOR <= 0) LOC.SYS_TNMHRS_JOR = 8;
  // 13.
  if (GLO.TIPPRC.trim() != "R") {
    if (!webMode() && !ctx.VERIFICA_ENVIOS()) {
      GLO.DSCCPT = "Proceso no Continuado iniciando";
      rt::hostUi().refresh();  // the caller's window shows why the run ends
      ctx.endedByAnswer = true;
      ctx.PROCEDURERETURN();
    }
  } else {
    LOC.PROMARTIMET = "N";
  }
  // 14.
  std::string alias = rt::upper(LOC.MNJALIAS.trim());
  LOC.EMXTIPO_REL = (alias == "N" || alias == "C") ? alias : "";
  // 15-17.
  ctx.PERIODO_();
  ctx.saveRunIdentity();
  MOD.FFINTEM = GLO.F_FINAL;
  MOD.RUNSTART = GLO.F_INICIAL;
  ctx.VALORES_CLASE_();
  // 18. The calendar and the grouping members are loaded for this run (a later run of the same
  // process must not use the rows of an earlier one).
  if (GLO.QCPR.records() == 0) veks::O_CARGARCPR();
  if (GLO.QCAD.records() == 0) veks::O_CARGARCAD();
  QDOMINGO.free();
  ctx.CARGADIASDOMINGOS();
  ctx.CARGADIASDIASDNH();
  ctx.CARGAAXE();
  if (LOC.DEBUG != 0)
    data::trace(" VSY:MNJ_VACAC " + VSY.MNJ_VACAC.trim() + " VSY:CPTO_PARM " + VSY.CPTO_PARM.trim());
  if (!rt::eqCode(VSY.MNJ_VACAC.raw(), "E")) {
    LOC.CLASEDNH = GLO.CLASE_NOM;
    // The day table is what every day look-up of the run reads: without the payroll's holidays
    // it would pay a holiday as an ordinary day.
    if (!ctx.CARGARTAB_D()) ctx.failRun(" CargarTAB_D - Proceso no Continuado");
  }
  QPROMA.free();
  // 19.
  if (LOC.DEBUG != 0) data::trace(" LOC:PROMARTIMET " + LOC.PROMARTIMET.trim());
  MOD.PRFCLASE_TIMP = PRF.CLASE_TIMP.trim();
  if (LOC.DEBUG != 0) data::trace(" PRFCLASE_TIMP " + MOD.PRFCLASE_TIMP.trim());
  // 20.
  Time end = rt::clockTime();
  if (LIQ.DEBUGTIME != 0)
    data::trace(" ANTES DE CARGAR EMPLEADOS Glo:HraIni " + rt::timeSpan(GLO.HRAINI, end) + " " +
                LOC.PROMARTIMET.trim());
  // 21.
  std::string prom = rt::upper(LOC.PROMARTIMET.trim());
  if (prom == "S") {
    for (LOC.CICLOEMP_n = 1; LOC.CICLOEMP_n <= 2; ++LOC.CICLOEMP_n) {
      if (LOC.CICLOEMP_n == 2) {
        ctx.MANEJOPROMARIT();
        if (QPROMA.records() == 0) break;
        GLO.DSCCPT = " Segundo Ciclo ............... ";
        rt::hostUi().refresh();
      }
      ctx.CICLOEMPLEADOS();
    }
  } else {
    ctx.CICLOEMPLEADOS();
  }
  // 22-25. Novelties whose reduced hours could not be written back are counted for the clerk
  // (their rows keep the hours as reported, which the next run reduces again).
  if (LOC.NVNNOGRABADAS > 0)
    data::trace(" NOVEDADES SIN ACTUALIZAR EN NVN " + std::to_string(LOC.NVNNOGRABADAS));
  GLO.DSCCPT = " Fin del Proceso ";
  rt::hostUi().refresh();
  ctx.PROCEDURERETURN();
}

}  // namespace

namespace {

// A wait of the run for another writer's lock is said once per run, as it begins: the clerk
// sees why the run stands still (an INT or TERM ends the wait at once).
std::atomic<bool> writerWaitTold{false};
void tellWriterWait(const std::string& what) {
  if (writerWaitTold.exchange(true)) return;
  rt::hostUi().notice("La liquidacion espera: " + what + "; se espera hasta " +
                      std::to_string(data::kBusyTimeoutMs / 1000) +
                      " s por cada escritura (INT o TERM la detiene)");
}

// The log of a database file folded back into it at the end of the run, so that a disk that
// refuses to make the run's rows safe (a failed sync) is known before the run says it is done.
// The automatic checkpoints go on as always during the run.
void finalCheckpoint() {
  data::Connection* c = data::connection();
  if (c == nullptr || c->dialect() != data::Dialect::SQLite) return;
  std::string error;
  if (!c->exec("PRAGMA wal_checkpoint(PASSIVE)", error)) data::noteCheckpointFailed(error);
}

// The run's outcome from how it ended and what it met on the way.
RunResult resultOf(const RunContext& ctx, bool ended, bool interrupted, std::uint64_t stopBoxes,
                   std::uint64_t traceFailures, std::uint64_t checkpointFailures) {
  RunResult r;
  r.notPosted = ctx.notPosted;
  r.removedEmployees = ctx.removedEmployees;
  auto failed = [&](const std::string& reason) {
    if (r.outcome == kRunDone) r.outcome = kRunFailed;
    if (r.failure.empty()) r.failure = reason;
  };
  if (ended) r.outcome = kRunEnded;
  if (interrupted) {
    r.outcome = kRunInterrupted;
    r.failure = "liquidacion interrumpida: " + std::to_string(progress.posted) + " de " +
                std::to_string(progress.total) + " empleados liquidados";
  }
  if (ctx.runFailed) failed(ctx.runFailure);
  if (!ctx.notPosted.empty())
    failed(std::to_string(ctx.notPosted.size()) + " empleado(s) no liquidado(s)");
  if (ctx.setUpFailures() > 0)
    failed("error de lectura o escritura de la liquidacion: " +
           data::failureSince(data::failureCount() - ctx.setUpFailures()));
  if (stopBoxes > 0)
    failed(std::to_string(stopBoxes) + " mensaje(s) de error durante la liquidacion");
  if (traceFailures > 0)
    failed(std::to_string(traceFailures) + " fila(s) de la traza no se pudieron grabar: " +
           data::lastTraceFailure());
  if (checkpointFailures > 0)
    failed("el disco no acepto pasar lo grabado del registro de escritura (WAL) a la base de "
           "datos: " + data::lastCheckpointFailure());
  r.onlyNotPosted = r.outcome == kRunFailed && !ctx.notPosted.empty() && !ctx.runFailed &&
                    ctx.setUpFailures() == 0 && stopBoxes == 0 && traceFailures == 0 &&
                    checkpointFailures == 0;
  return r;
}

}  // namespace

void O_LQD(std::string_view selection) {
  std::lock_guard<std::mutex> lock(runMutex);
  lastResult = RunResult{};
  resetForRun();
  // Counted from before the run's first row: a row the disk refused is the run's failure too.
  const std::uint64_t traceFailuresAtStart = data::traceFailures();
  const std::uint64_t checkpointFailuresAtStart = data::checkpointFailures();
  writerWaitTold = false;
  struct WatchedWaits {
    data::WaitWatch previous =
        data::setWaitWatch({tellWriterWait, [] { return interruptRequested(); }});
    ~WatchedWaits() { data::setWaitWatch(previous); }
  } watchedWaits;
  data::beginTraceRun();
  // The run's first row names it, so a clerk reading the trace knows which run it is before
  // the engine's own start row: payroll, period, kind and process, selection and the moment.
  data::trace(" LIQUIDACION NOMINA " + GLO.TIPO_NOM.trim() + "/" + GLO.CLASE_NOM.trim() +
              " PERIODO " + GLO.ANO.trim() + "-" + GLO.MES.trim() + "-" + GLO.PRD.trim() +
              " TIPO " + (GLO.TIPNMN.blank() ? std::string("N") : GLO.TIPNMN.trim()) +
              (GLO.TIPPRC.blank() ? std::string() : " PROCESO " + GLO.TIPPRC.trim() + " " + GLO.E_D.trim()) +
              " SELECCION " + rt::trim(selection) + " FECHA " + rt::formatDate(rt::today(), "@D10-") +
              " " + rt::formatTime(rt::clockTime()));
  progress = RunProgress{};
  // One run at a time per database: two runs would remove and post over each other.
  data::RunLock runLock;
  const auto wait = data::runLockWait();
  const data::RunLockStatus locked = runLock.take(wait, [&] {
    rt::hostUi().notice(
        "Otra liquidacion esta en curso sobre esta base de datos: se espera hasta " +
        std::to_string(wait.count() / 1000) + " s");
  });
  if (locked != data::RunLockStatus::Taken) {
    const bool busy = locked == data::RunLockStatus::Busy;
    lastResult.outcome = busy ? kRunBusy : kRunFailed;
    lastResult.failure = busy ? "otra liquidacion sigue en curso sobre esta base de datos; no se "
                                "borro ni se grabo nada"
                              : "no se pudo tomar el bloqueo de la liquidacion: " + runLock.error();
    data::trace(" LIQUIDACION NO INICIADA: " + lastResult.failure);
    data::setTraceRun(0);
    return;
  }
  RunContext ctx(selection);
  const std::uint64_t stopBoxesAtStart = rt::stopBoxesRaised();
  bool ended = false, interrupted = false;
  // What a run reads many times is read afresh for every run.
  GLO.QCPR.free();
  GLO.QCAD.free();
  veks::groupingsChanged();
  // Texts are joined with the SQL concatenation operator of this database.
  GLO.DRIVERPEGAR = "||";
  // Date literals are written yyyymmdd, the form the stored dates compare with.
  if (GLO.FORMATFECHA.trim() != "@D12") {
    if (!GLO.FORMATFECHA.blank())
      data::trace(" GLO:FORMATFECHA " + GLO.FORMATFECHA.trim() + " no soportado, se usa @D12");
    GLO.FORMATFECHA = "@D12";
  }
  try {
    runSteps(ctx);
  } catch (const RunReturn&) {
    ended = ctx.endedByAnswer;
  } catch (const rt::RunAbort&) {
    ended = true;
  } catch (const RunInterrupted&) {
    interrupted = true;
  }
  // A removal of the earlier run still waiting for the walk's first group (the run ended before
  // the walk began) is undone: the earlier movements stay.
  if (ctx.group.tx) {
    ctx.group.tx->rollback();
    ctx.group = RunContext::CommitGroup{};
  }
  // The common exit, on every path: the run's work queues are emptied and its tables closed, so
  // a run ended by an answer leaves nothing behind for the next one.
  emptyRunQueues();
  ctx.LOC.QEMPV.free();
  ctx.LOC.QEMPZ.free();
  ctx.LOC.QCPV.free();
  CLOSE_();
  data::tracePendingRows();
  finalCheckpoint();
  // A stop asked while the run waited (for another writer's lock, for the server) ends that
  // wait with a failed statement: the run stopped short because it was asked to, and says so.
  if (!interrupted && !ended && interruptRequested() &&
      (ctx.runFailed || !ctx.notPosted.empty() || progress.posted < progress.total))
    interrupted = true;
  lastResult = resultOf(ctx, ended, interrupted, rt::stopBoxesRaised() - stopBoxesAtStart,
                        data::traceFailures() - traceFailuresAtStart,
                        data::checkpointFailures() - checkpointFailuresAtStart);
  if (lastResult.outcome != kRunDone)
    data::trace(" ********FIN LIQUIDACION " +
                std::string(lastResult.outcome == kRunEnded         ? "TERMINADA POR EL USUARIO"
                            : lastResult.outcome == kRunInterrupted ? "INTERRUMPIDA"
                                                                    : "CON ERRORES") +
                ": " + lastResult.failure);
  data::setTraceRun(0);
}

}  // namespace tobra::frame
