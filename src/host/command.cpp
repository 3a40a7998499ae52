#include "host/command.h"

#include <signal.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>

#include "frame/exports.h"
#include "frame/run.h"
#include "frame/web_filter.h"
#include "host/close.h"
#include "host/load.h"
#include "host/report.h"
#include "host/terminal_ui.h"
#include "host/text_encoding.h"
#include "platform/data/backend.h"
#include "platform/data/globals.h"
#include "platform/data/run_lock.h"
#include "platform/data/waits.h"
#include "platform/data/table.h"
#include "platform/data/tables/concepts.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/profile.h"
#include "platform/data/tables/settings.h"
#include "platform/runtime/text.h"

#ifndef TOBRA_DEMO_DIR
#define TOBRA_DEMO_DIR "data/demo"
#endif
#ifndef TOBRA_VERSION
#define TOBRA_VERSION "0.0.0"
#endif

namespace tobra::host {

const char* version() { return TOBRA_VERSION; }

namespace {

namespace fs = std::filesystem;

// The database as the command names it to the clerk: a server database by its name, host and
// user, never by the address, which may hold a password.
std::string shownName(const std::string& db) {
  return data::isServerDatabase(db) ? data::serverDatabaseName(db) : db;
}

// Opens the payroll database: an existing one (checked before anything is written to it), or a
// new file with the whole schema.
int openPayroll(const std::string& path, data::DatabaseFile kind, std::ostream& err) {
  std::string error;
  // A text that reads as a server's keyword string ("host=... password=...") but is not one the
  // server's library takes (a keyword misspelt) is neither a server address nor, when no such
  // file is there, a file: it is refused without being shown, since it may hold a password.
  if (!data::isServerDatabase(path)) {
    std::size_t i = 0;
    while (i < path.size() && std::isspace(static_cast<unsigned char>(path[i]))) ++i;
    const std::size_t word = i;
    while (i < path.size() && (std::isalnum(static_cast<unsigned char>(path[i])) || path[i] == '_'))
      ++i;
    const std::size_t wordEnd = i;
    while (i < path.size() && std::isspace(static_cast<unsigned char>(path[i]))) ++i;
    std::error_code ec;
    if (wordEnd > word && i < path.size() && path[i] == '=' &&
        !fs::exists(fs::symlink_status(path, ec))) {
      err << "tobra: the database given (not shown: it may hold a password) is a keyword string "
             "the PostgreSQL server does not read (each keyword must be one of the server's, "
             "such as host, port, dbname, user, password, sslmode) and no file of that name "
             "exists; give a file, postgresql://user@host:port/dbname or a keyword string "
             "such as \"host=H dbname=D user=U\"\n";
      return kExitUsage;
    }
  }
  if (!data::openPayrollDatabase(path, kind, error)) {
    std::error_code ec;
    const bool missing = kind != data::DatabaseFile::New && !data::isServerDatabase(path) &&
                         !fs::exists(fs::symlink_status(path, ec));
    err << "tobra: " << error
        << (missing ? " (a new payroll database is made with tobra init-db FILE)" : "") << "\n";
    return kExitDatabase;
  }
  return kExitDone;
}

struct RunOptions {
  std::string db, type, cls, year, month, period;
  std::string kind = "N", process, employee;
  std::string criterion, from, to, filter;
  bool web = false, yes = false, no = false, csv = false, json = false, all = false;
  bool demo = false;  // a run of the demo (its refusals name tobra demo --help)
  double wait = 30;  // seconds to wait for another run of the database
  double serverTimeout = 300;  // seconds a server database may take to answer one statement
};

// The reason an employee was not posted, in the command's words; the engine's own (Spanish)
// reason follows it on the same line.
std::string plainReason(const std::string& reason) {
  struct Known {
    const char* start;
    const char* plain;
  };
  static const Known kKnown[] = {
      {"sin registro de salario", "there is no salary-history row (HSL) for the period"},
      {"salario no numerico", "the salary is not a number"},
      {"salario negativo", "the salary is negative"},
      {"salario fuera del rango", "the salary is beyond what the money type holds (at most "
                                  "100,000,000,000 a period)"},
      {"salario cero", "the salary is 0"},
      {"salario sin valor", "the salary is empty (NULL)"},
      {"novedad del concepto", "a novelty cannot be paid (not a number, beyond the limits, or "
                               "negative for a concept that posts no negative value)"},
      {"fecha de ingreso", "the hire date is after the period, or is not a date"},
      {"fecha de antiguedad", "the seniority date is not a date"},
      {"fecha de retiro (EMP.F_RETIRO) que no", "the retirement date is not a date"},
      {"fecha de retiro", "the retirement date of a retired employee is empty, not a date, "
                          "before the hire date or outside the period without a final "
                          "settlement that pays her in it"},
      {"registro del historial de salarios", "a salary-history row's date (F_AUMENTO) is empty "
                                             "or not a date"},
      {"no se pudo grabar", "the movements could not be written to the database"},
      {"no se pudieron borrar", "the earlier movements could not be removed"},
      {"error de lectura o escritura", "a read or a write of the database failed"},
  };
  for (const Known& k : kKnown)
    if (reason.rfind(k.start, 0) == 0) return k.plain;
  if (reason.find("deshecha") != std::string::npos)
    return "the liquidation met an error and was undone";
  return "the run could not liquidate the employee";
}

bool digits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

std::string twoDigits(const std::string& s) { return s.size() == 1 ? "0" + s : s; }

ReportFormat formatOf(const RunOptions& o) {
  return o.json ? ReportFormat::Json : o.csv ? ReportFormat::Csv : ReportFormat::Table;
}

std::string criteriaList() {
  std::string list;
  for (const auto& c : frame::selectionCriteria()) list += (list.empty() ? "" : ", ") + c;
  return list;
}

std::string rangeCriteriaList() {
  std::string list;
  for (const auto& c : frame::selectionCriteria())
    if (frame::isRangeCriterion(c)) list += (list.empty() ? "" : ", ") + c;
  return list;
}

// The criterion of an agreement payroll run: the employees of the agreements from --from to --to.
bool isAgreementCriterion(const std::string& criterion) {
  return rt::upper(rt::trim(criterion)) == "CONVENIO";
}

// The payrolls of the database, for the message that refuses an unknown one.
std::string payrollsList() {
  std::string list, error;
  int num = 0;
  data::Connection* c = data::connection();
  if (c == nullptr) return list;
  auto st = c->prepare(
      "SELECT TIPO_NOM, CLASE_NOM, IFNULL(DESCRIPCION, '') FROM NOM ORDER BY TIPO_NOM, CLASE_NOM",
      error, num);
  if (!st) return list;
  while (st->step() == data::StepResult::Row)
    list += "\n    --type " + toValidUtf8(rt::trim(st->column(0).s)) + " --class " +
            toValidUtf8(rt::trim(st->column(1).s)) + "   " + toValidUtf8(rt::trim(st->column(2).s));
  return list;
}

// The options of a run that can be judged without the database; empty when they are sound.
std::string badOptions(RunOptions& o) {
  o.month = twoDigits(o.month);
  o.period = twoDigits(o.period);
  if (!digits(o.year) || o.year.size() != 4 || !digits(o.month) || o.month.size() != 2 ||
      std::atoi(o.month.c_str()) < 1 || std::atoi(o.month.c_str()) > 12 || !digits(o.period) ||
      o.period.size() != 2)
    return "malformed period " + o.year + "-" + o.month + "-" + o.period +
           ": the year has 4 digits, the month is 01 to 12, the period has 1 or 2 digits";
  if (!frame::isSelectionCriterion(o.criterion))
    return "unknown selection criterion \"" + o.criterion + "\" (use " + criteriaList() + ")";
  if (o.criterion.size() > 20 || o.from.size() > 20 || o.to.size() > 20)
    return "the selection criterion, --from and --to have at most 20 characters each";
  // A range criterion ranges over an employee attribute, CONVENIO over the agreement codes of
  // an agreement payroll; both take the two ends, and a range with an end missing would select
  // nobody (a run of no employee that ends as done).
  const bool agreement = isAgreementCriterion(o.criterion);
  const bool ranged = frame::isRangeCriterion(o.criterion) || agreement;
  if ((!o.from.empty() || !o.to.empty()) && !ranged)
    return "--from and --to need a range criterion (--criterion " + rangeCriteriaList() +
           ") or --criterion CONVENIO";
  if (ranged && (o.from.empty() || o.to.empty()))
    return "--criterion " + o.criterion + " ranges from --from to --to: give both (--from " +
           (agreement ? "A --to B, agreement codes" : "A --to B; the same value twice for one") +
           ")";
  if (o.kind.size() != 1 || std::string("NPVID").find(rt::upper(o.kind)) == std::string::npos)
    return "unknown kind of run \"" + o.kind +
           "\" (N normal, P vacation staff, V reported values, I first liquidation, D current "
           "period)";
  if (o.process.size() > 1 || (!o.process.empty() && rt::upper(o.process) != "R"))
    return "the process kind is R (reliquidation of one --employee) or none";
  if (!(o.wait >= 0) || o.wait > 86400) return "--wait is a number of seconds from 0 to 86400";
  const bool reliquidation = rt::upper(o.process) == "R";
  if (reliquidation && o.employee.empty()) return "a reliquidation (--process R) needs --employee";
  if (!reliquidation && !o.employee.empty())
    return "--employee names the one employee of a reliquidation: add --process R";
  if (o.employee.size() > 20) return "an employee code has at most 20 characters";
  const bool web = rt::upper(rt::trim(o.criterion)) == "WEB";
  if (!o.filter.empty() && !web) return "--filter is the employee condition of --criterion WEB";
  // Without a condition the engine would select the whole payroll, removing and re-running
  // every employee's movements: a WEB run names the employees it is for.
  if (web && rt::trim(o.filter).empty())
    return "--criterion WEB runs the employees of its --filter condition: give one (a missing "
           "or empty --filter would remove and re-run the whole payroll; for the whole payroll "
           "leave --criterion out)";
  if (!o.filter.empty()) {
    frame::WebFilterCheck check = frame::checkWebFilter(o.filter);
    if (!check.accepted)
      return "the --filter condition is refused: " + check.explanation + " (the engine says: " +
             check.reason + "). It must be a condition over columns of the employee table "
             "(EMP), e.g. \"CCOSTO = '100' OR CCOSTO = '200'\"; the engine adds it to the "
             "payroll's own conditions, so it only narrows the payroll's employees";
  }
  return {};
}

// What a run removed before posting anew: how many employees' earlier movements of the period,
// and which when they are few.
std::string removalSentence(const RunOptions& o, const std::vector<std::string>& employees) {
  constexpr std::size_t kNamed = 10;
  std::string list;
  for (std::size_t i = 0; i < employees.size() && i < kNamed; ++i)
    list += (i ? ", " : "") + toValidUtf8(employees[i]);
  if (employees.size() > kNamed)
    list += " and " + std::to_string(employees.size() - kNamed) + " more";
  return "removed the movements an earlier run had posted in period " + o.year + "-" + o.month +
         "-" + o.period + " of payroll " + o.type + "/" + o.cls + " for " +
         std::to_string(employees.size()) + (employees.size() == 1 ? " employee" : " employees") +
         " (" + list + ") before posting anew";
}

// The concept table of the run: the active concepts of the concept master, in the order they
// are liquidated (priority, then code).
std::vector<ConceptRef> fillConceptTable() {
  std::vector<ConceptRef> refs;
  GLO.TAB_C.free();
  CPT.clear();
  if (CPT.sql("SELECT * FROM CPT WHERE UPPER(TRIM(ESTADO)) <> 'I' ORDER BY PRIORIDAD, CONCEPTO") != 0)
    return refs;
  while (CPT.next() == data::kNoError) {
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Tipo = CPT.TIPO.str();
    GLO.TAB_C.Prioridad = CPT.PRIORIDAD;
    GLO.TAB_C.Concepto = CPT.CONCEPTO.str();
    GLO.TAB_C.Descripcion = CPT.DESCRIPCION.str();
    GLO.TAB_C.Pendiente = CPT.DSCT_PEND.str();
    GLO.TAB_C.Mod_Prest = CPT.MOD_PREST.str();
    GLO.TAB_C.Acumula = CPT.ACUMULA.str();
    GLO.TAB_C.Cantidad = CPT.TIEMPO;
    GLO.TAB_C.Valor = CPT.VALOR;
    GLO.TAB_C.Factor = CPT.FACTOR;
    GLO.TAB_C.Pol_Period = CPT.POL_PERIOD.str();
    GLO.TAB_C.Pol_Restric = CPT.POL_RESTRIC.str();
    GLO.TAB_C.Agrup_Trab = CPT.AGRUP_TRAB.str();
    GLO.TAB_C.Dato = CPT.DATO.str();
    GLO.TAB_C.Asociacion = CPT.ASOCIACION.str();
    GLO.TAB_C.Tabla = CPT.TABLA.str();
    GLO.TAB_C.add();
    refs.push_back({toValidUtf8(CPT.CONCEPTO.trim()), toValidUtf8(CPT.DESCRIPCION.trim()),
                    toValidUtf8(CPT.POL_PERIOD.trim())});
  }
  GLO.N_CPT = static_cast<std::int32_t>(GLO.TAB_C.records());
  return refs;
}

// Reads the first row of a table without a key into its buffer (VSY, PRF hold one row).
void loadFirstRow(data::File& table, const char* order) {
  table.clear();
  // Its rows are ended at once: a statement left on its first row would hold its read of the
  // database for the whole run, and the database could not fold the run's writes back from its
  // log.
  if (table.sql(std::string("SELECT * FROM ") + table.name() + " ORDER BY " + order + " LIMIT 1") ==
      0) {
    if (table.next() != data::kNoError) table.clear();
    table.endRows();  // one row is all it reads: no statement stays open into the run
  }
}

// INT and TERM while a run goes on ask it to stop at the next employee boundary; a second one
// ends the process at once (the handler is reset by its first signal), which loses only the
// group of employees not yet committed.
class InterruptibleRun {
 public:
  InterruptibleRun() {
    frame::clearInterrupt();
    struct sigaction action {};
    action.sa_handler = [](int) { frame::requestInterrupt(); };
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGINT, &action, &previousInt_);
    sigaction(SIGTERM, &action, &previousTerm_);
  }
  ~InterruptibleRun() {
    sigaction(SIGINT, &previousInt_, nullptr);
    sigaction(SIGTERM, &previousTerm_, nullptr);
  }

 private:
  struct sigaction previousInt_ {}, previousTerm_ {};
};

// The run's observer while it is installed.
class ScopedObserver {
 public:
  explicit ScopedObserver(frame::RunObserver* o) : previous_(frame::setRunObserver(o)) {}
  ~ScopedObserver() { frame::setRunObserver(previous_); }

 private:
  frame::RunObserver* previous_;
};

// A step the document takes before it writes, while it is installed.
class ScopedInterlude {
 public:
  ScopedInterlude(ReportDocument& d, std::function<void()> step) : d_(d) {
    d_.beforeWriting(std::move(step));
  }
  ~ScopedInterlude() { d_.beforeWriting(nullptr); }

 private:
  ReportDocument& d_;
};

// Checks the run's options against the database, runs the payroll and writes its report into
// `document` as the run goes.
int runPayroll(RunOptions o, ReportDocument& document, std::ostream& err, std::istream* terminal,
               bool progress) {
  if (std::string bad = badOptions(o); !bad.empty()) {
    err << "tobra: " << bad << "\n"
        << "Run tobra " << (o.demo ? "demo" : "run") << " --help for its options.\n";
    return kExitUsage;
  }
  if (int rc = openPayroll(o.db, data::DatabaseFile::Existing, err); rc != kExitDone) return rc;
  NOM.clear();
  NOM.TIPO_NOM = o.type;
  NOM.CLASE_NOM = o.cls;
  // A payroll that could not be read (the disk failed) is not an unknown one.
  if (const int found = NOM.get(NOM.NOMLLAVE);
      found != data::kNoError && found != data::kRecordNotFound) {
    err << "tobra: cannot read the payrolls (NOM) of " << shownName(o.db) << ": "
        << data::fileError() << "\n";
    return kExitDatabase;
  } else if (found != data::kNoError) {
    const std::string known = payrollsList();
    err << "tobra: unknown payroll " << o.type << "/" << o.cls
        << " (no such type and class in NOM); "
        << (known.empty() ? std::string("the database has no payroll") :
                            "the payrolls of " + shownName(o.db) + " are:" + known)
        << "\n";
    return kExitUsage;
  }
  // The payroll as its table spells it: the database compares its codes without regard to case
  // ("men" finds MEN), but the run posts the codes it is given, and movements stored as "men"
  // would be another payroll's for every tool that compares them exactly.
  o.type = NOM.TIPO_NOM.trim();
  o.cls = NOM.CLASE_NOM.trim();
  setPeriodKey(o.type, o.cls, o.year, o.month, o.period);
  if (const int found = CPR.get(CPR.CPRLLAVE);
      found != data::kNoError && found != data::kRecordNotFound) {
    err << "tobra: cannot read the payroll calendar (CPR) of " << shownName(o.db) << ": "
        << data::fileError() << "\n";
    return kExitDatabase;
  } else if (found != data::kNoError) {
    err << "tobra: payroll " << o.type << "/" << o.cls << " has no period " << o.year << "-"
        << o.month << "-" << o.period << " in its calendar\n";
    return kExitUsage;
  }
  // A closed period was paid and its records kept for the next one (tobra close): running it
  // again would pay it a second time over what the accumulations, balances and vacation records
  // already count.
  if (!CPR.ESTADO.blank()) {
    err << "tobra: period " << o.year << "-" << o.month << "-" << o.period << " of payroll "
        << o.type << "/" << o.cls << " is closed (CPR.ESTADO \"" << CPR.ESTADO.trim()
        << "\"): a closed period is not run again; nothing was removed or posted\n";
    return kExitUsage;
  }
  const Day periodStart = CPR.F_INI, periodEnd = CPR.F_FIN;
  if (!o.employee.empty()) {
    EMP.clear();
    EMP.EMPLEADO = o.employee;
    if (EMP.get(EMP.EMPLLAVE) != data::kNoError) {
      err << "tobra: employee " << o.employee << " does not exist\n";
      return kExitUsage;
    }
    if (!(EMP.TIPO_NOM == o.type) || !(EMP.CLASE_NOM == o.cls)) {
      err << "tobra: employee " << o.employee << " belongs to payroll " << EMP.TIPO_NOM.trim()
          << "/" << EMP.CLASE_NOM.trim() << ", not " << o.type << "/" << o.cls << "\n";
      return kExitUsage;
    }
  }

  TerminalUi ui(terminal, rawStream(err), o.yes ? Answer::Yes : o.no ? Answer::No : Answer::Ask, progress);
  rt::ScopedHostUi installed(ui);
  // The report and the progress bar may share a terminal: the bar is taken off its line before
  // the report writes, and the report's lines are out before the bar is drawn again.
  ui.reportStream(&document.stream());
  ScopedInterlude interlude(document, [&ui] { ui.finishProgress(); });
  TOBRA_INIT(nullptr, nullptr);
  // What the host gives the run: its identity and kind, the period, the concept table and the
  // records the engine never fetches (the system values, the run's payroll, the profile).
  GLO.TIPO_NOM = o.type;
  GLO.CLASE_NOM = o.cls;
  GLO.ANO = o.year;
  GLO.MES = o.month;
  GLO.PRD = o.period;
  GLO.TIPNMN = rt::upper(o.kind);
  GLO.TIPPRC = rt::upper(o.process);
  GLO.E_D = o.employee;
  // An agreement payroll run liquidates the employees of the agreements of the range.
  GLO.IND_CONVENIO = isAgreementCriterion(o.criterion) ? 1 : 0;
  GLO.F_INICIAL = periodStart;
  GLO.F_FINAL = periodEnd;
  const int m = std::atoi(o.month.c_str()), y = std::atoi(o.year.c_str());
  GLO.F_I = rt::date(m, 1, y);
  GLO.F_F = rt::date(m, rt::lastDayOfMonth(m, y), y);
  GLO.FORMATFECHA = "@D12";
  GLO.FILTRADO = o.filter;
  SYF.PROCESO_WEB = o.web ? "Kova.exe" : "tobra";
  std::vector<ConceptRef> concepts = fillConceptTable();
  loadFirstRow(VSY, "CNSVSY");
  loadFirstRow(PRF, "PRFCNS");
  NOM.clear();
  NOM.TIPO_NOM = o.type;
  NOM.CLASE_NOM = o.cls;
  NOM.get(NOM.NOMLLAVE);

  RunReport report(document, {o.type, o.cls, o.year, o.month, o.period, o.criterion, o.from, o.to},
                   std::move(concepts), o.all);
  std::string error;
  if (!report.open(error)) {
    TOBRA_KILL();
    err << "tobra: cannot read the run's movements: " << error << "\n";
    return kExitDatabase;
  }
  frame::RunResult result;
  long long traceBegins = 0;
  {
    ScopedObserver observing(&report);
    // The selection: criterion, from and to, 20 characters each.
    const std::string selection = rt::pad(o.criterion, 20) + rt::pad(o.from, 20) + rt::pad(o.to, 20);
    data::setRunLockWait(std::chrono::milliseconds(static_cast<long long>(o.wait * 1000)));
    data::setServerStatementTimeout(
        std::chrono::milliseconds(static_cast<long long>(o.serverTimeout * 1000)));
    traceBegins = traceMark();
    const InterruptibleRun interruptible;
    O_LQD(selection.c_str());
    result = frame::lastRunResult();
    TOBRA_KILL();
    ui.finishProgress();
  }
  if (result.outcome == frame::kRunBusy) {
    err << "tobra: another run of " << shownName(o.db) << " is going on (waited " << o.wait
        << " s); nothing was removed or posted\n";
    return kExitBusy;
  }
  if (ui.refused()) {
    const std::string meaning = questionMeaning(ui.refusedQuestion());
    const bool removal = ui.refusedQuestion().rfind("Existe Mvto liquidado - Borrar", 0) == 0;
    err << "tobra: the run asked \"" << ui.refusedQuestion()
        << "\" and there is no terminal to answer it" << (meaning.empty() ? "" : " " + meaning)
        << "; nothing was removed or posted; run again with "
        << (removal ? "--yes (removes the earlier movements and runs) or --no"
                    : "--yes or --no")
        << "\n";
    return kExitUsage;
  }
  if (!result.removedEmployees.empty()) err << "tobra: " << removalSentence(o, result.removedEmployees) << "\n";
  RunEnding ending;
  if (result.outcome != frame::kRunDone) ending.failure = result.failure;
  for (const auto& n : result.notPosted)
    ending.notPosted.push_back({n.employee, n.reason, plainReason(n.reason)});
  ending.ended = result.outcome == frame::kRunEnded;
  ending.interrupted = result.outcome == frame::kRunInterrupted;
  ending.posted = frame::runProgress().posted;
  ending.selected = frame::runProgress().total;
  // Nothing failed but the employees not posted: the others were posted, and the run says so.
  ending.partial = result.onlyNotPosted;
  ending.missingTemplateRows = missingTemplateRows(traceBegins);
  // A run ended before it liquidated anybody (a "No" to the removal question) has no report;
  // one that failed says so in its report, whoever it posted.
  if (result.outcome != frame::kRunEnded || report.totals().employees > 0) report.finish(ending);
  for (const auto& n : result.notPosted)
    err << "tobra: employee " << n.employee << " not posted: " << plainReason(n.reason)
        << "; none of this run's movements were written for the employee (the engine's reason: " << n.reason << ")\n";
  if (!report.error().empty()) {
    err << "tobra: the report is incomplete: the run's movements could not be read: "
        << report.error() << "\n";
    return kExitDatabase;
  }
  if (result.outcome == frame::kRunInterrupted) {
    // After the report's last line: those posted are whole, the others have none of this run's
    // movements.
    const frame::RunProgress p = frame::runProgress();
    err << "tobra: run interrupted: " << p.posted << " of " << p.total << " employees posted\n";
    return kExitInterrupted;
  }
  if (result.outcome == frame::kRunEnded) {
    const std::size_t posted = report.totals().employees;
    const std::string postedText =
        posted == 0 ? "nothing was posted"
                    : "the " + std::to_string(posted) +
                          " employees in the report were posted before it, the others were not";
    if (!ui.endingStopBox().empty())
      err << "tobra: the run was ended at the stop box \"" << ui.endingStopBox()
          << "\" (answered No to going on): " << postedText << "\n";
    else if (!ui.declinedQuestion().empty())
      // The run's questions come before it removes or posts anything.
      err << "tobra: the run was ended by an answer (No) to the question \""
          << ui.declinedQuestion() << "\": "
          << (posted == 0 ? std::string("nothing was removed or posted") : postedText) << "\n";
    else
      err << "tobra: the run was ended by an answer or a stop box: " << result.failure << "\n";
    return kExitEndedByAnswer;
  }
  if (result.outcome == frame::kRunDone && report.totals().earnings == 0 &&
      report.totals().deductions == 0 && report.totals().other == 0 &&
      !report.totals().pending.any) {
    // A run that posts nothing says why, whatever it removed first.
    const frame::RunProgress p = frame::runProgress();
    const std::string kind = rt::upper(o.kind);
    if (p.total == 0 && isAgreementCriterion(o.criterion))
      err << "tobra: nothing was posted: the run found no employee to pay; the agreements from "
          << o.from << " to " << o.to << " have no open period " << o.year << "-" << o.month
          << "-" << o.period << " (CPV, blank ESTADO_NOM) or no employee rows (EMPV, EMPZ) of "
          << "payroll " << o.type << "/" << o.cls << "\n";
    else if (p.total == 0)
      err << "tobra: nothing was posted: the selection holds no employee of payroll " << o.type
          << "/" << o.cls << " for this kind of run\n";
    else if (kind == "V" || kind == "D")
      err << "tobra: nothing was posted: a run of kind " << kind << " liquidates only the "
          << "concepts whose policy the system variables give such runs (VSY.POL_03, or a "
          << "concept's own \"Politica\" variable" << (kind == "D" ? " and \"ForzaNormal\" \"S\"" : "")
          << "), and none of the walked employees' concepts has one\n";
    else
      err << "tobra: nothing was posted: no concept of the " << p.total
          << (p.total == 1 ? " employee" : " employees") << " walked had a value to pay\n";
  }
  if (ending.partial) {
    const std::size_t posted = report.totals().employees;
    err << "tobra: " << posted << " of " << posted + result.notPosted.size()
        << " employees posted; " << result.notPosted.size()
        << " not posted (see Not posted in the report)\n";
    return kExitFailed;
  }
  if (result.outcome != frame::kRunDone) {
    err << "tobra: the run failed: " << result.failure << "\n";
    return kExitFailed;
  }
  return kExitDone;
}

int printTrace(const std::string& db, std::ostream& out, std::ostream& err) {
  // Reading the trace writes nothing: a read-only file (a copy kept for auditing) is read too.
  if (int rc = openPayroll(db, data::DatabaseFile::ReadOnly, err); rc != kExitDone) return rc;
  std::string error;
  int num = 0;
  auto st = data::connection()->prepare(
      "SELECT NOMBRE FROM RRU WHERE CORRIDA = (SELECT MAX(CORRIDA) FROM RRU) ORDER BY rowid", error, num);
  if (!st) {
    err << "tobra: cannot read the trace: " << error << "\n";
    return kExitDatabase;
  }
  while (st->step() == data::StepResult::Row) out << toValidUtf8(st->column(0).s) << "\n";
  return kExitDone;
}

std::string defaultDemoDb() {
  const char* tmp = std::getenv("TMPDIR");
  return (fs::path(tmp != nullptr && *tmp ? tmp : "/tmp") / "tobra-demo.db").string();
}

// The SQL files of the demo, in name order.
std::vector<std::string> demoFiles(const std::string& dir) {
  std::vector<std::string> files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ".sql") files.push_back(e.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

void removeDatabaseFiles(const std::string& path) {
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm", "-journal", "-run.lock"})
    fs::remove(path + suffix, ec);
}

// The demo: a fresh database from data/demo, the monthly and the half-monthly payroll of March
// 2026 run, and their reports as one document.
int runDemo(const std::string& dbOption, const std::string& dir, const RunOptions& base,
            std::ostream& out, std::ostream& err, std::istream* terminal, bool progress) {
  const std::string db = dbOption.empty() ? defaultDemoDb() : dbOption;
  std::error_code ec;
  if (dbOption.empty()) {
    removeDatabaseFiles(db);
  } else if (!data::isServerDatabase(db) && fs::exists(db, ec)) {
    err << "tobra: " << db << " already exists; the demo needs a fresh file\n";
    return kExitUsage;
  }
  std::vector<std::string> files = demoFiles(dir);
  if (files.empty()) {
    err << "tobra: no demo data (*.sql) in " << dir << "\n";
    return kExitUsage;
  }
  if (int rc = openPayroll(db, data::DatabaseFile::New, err); rc != kExitDone) return rc;
  if (int rc = loadSqlFiles(files, err); rc != kExitDone) return rc;
  int status = kExitDone;
  struct Payroll { const char *type, *cls, *period; };
  {
    ReportDocument document(out, formatOf(base), /*several=*/true);
    for (Payroll p : {Payroll{"01", "MEN", "01"}, Payroll{"02", "QUI", "02"}}) {
      RunOptions o = base;
      o.db = db;
      o.type = p.type;
      o.cls = p.cls;
      o.year = "2026";
      o.month = "03";
      o.period = p.period;
      status = std::max(status, runPayroll(o, document, err, terminal, progress));
      if (status == kExitInterrupted) break;  // the next payroll is not started
    }
  }
  if (formatOf(base) == ReportFormat::Table) out << "\nDemo database: " << shownName(db) << "\n";
  return status;
}

// The option parser's complaint as a sentence: a value it could not read names the option and
// what it takes.
std::string parseErrorText(const CLI::ParseError& e) {
  const std::string what = e.what();
  const std::string convert = "Could not convert: ";
  if (what.rfind(convert, 0) == 0) {
    const std::string rest = what.substr(convert.size());
    const std::size_t eq = rest.find(" = ");
    if (eq != std::string::npos)
      return "the value \"" + rest.substr(eq + 3) + "\" of " + rest.substr(0, eq) +
             " is not a number" +
             (rest.substr(0, eq) == "--wait" ? " of seconds (e.g. --wait 30)" : "");
  }
  return what;
}

}  // namespace

int runCommand(std::vector<std::string> args, std::ostream& out, std::ostream& err) {
  std::istream* terminal = isatty(STDIN_FILENO) && isatty(STDERR_FILENO) ? &std::cin : nullptr;
  return runCommand(std::move(args), out, err, terminal, isatty(STDERR_FILENO) != 0);
}

// The payroll database of a subcommand.
constexpr const char* kDatabaseHelp =
    "The payroll database: a file (SQLite), or a database on a PostgreSQL server named by "
    "postgresql://user@host:port/dbname or by a keyword string (\"host=H dbname=D user=U\"; "
    "the PG* environment variables, PGPASSWORD or ~/.pgpass among them, fill what it leaves out)";

int runCommand(std::vector<std::string> args, std::ostream& out, std::ostream& terminalErr,
               std::istream* terminal, bool progress) {
  // The messages name the command's arguments: a control character in one is shown escaped.
  ControlEscapingStream err(terminalErr);
  CLI::App app{"tobra: the payroll engine's command", "tobra"};
  app.require_subcommand(1);
  app.footer("Each command's own options and exit statuses: tobra COMMAND --help.");
  app.set_version_flag("--version", std::string("tobra ") + version());

  std::string initFile;
  auto* init = app.add_subcommand("init-db", "Create an empty payroll database with the whole schema");
  init->add_option("DATABASE", initFile,
                   "The new database: a file, or an empty database on a PostgreSQL server named "
                   "by postgresql://user@host/dbname")
      ->required();
  init->footer(
      "Exit status: 0 created; 2 bad usage (the file already exists); 3 the file could not be\n"
      "created.");

  std::string loadDb;
  std::vector<std::string> loadFiles;
  auto* load = app.add_subcommand("load", "Load the statements of SQL files into a payroll database");
  load->add_option("--db", loadDb, kDatabaseHelp)->required();
  load->add_option("SQL", loadFiles, "SQL files, run in order in one transaction: all or nothing")
      ->required();
  load->footer(
      "Exit status: 0 loaded; 2 bad usage or a bad load file (nothing was loaded: the message\n"
      "names the file, the line and the statement); 3 the database could not be opened or is\n"
      "not a payroll database.");

  RunOptions o;
  auto addRunOutput = [&](CLI::App* sub) {
    sub->add_flag("--web", o.web, "Behave as under the web front (questions are not asked)");
    auto* yes = sub->add_flag("--yes", o.yes, "Answer yes to every question of the run");
    auto* no = sub->add_flag("--no", o.no, "Answer no to every question of the run");
    yes->excludes(no);
    auto* csv = sub->add_flag("--csv", o.csv, "Print the report as CSV");
    auto* json = sub->add_flag("--json", o.json, "Print the report as JSON");
    csv->excludes(json);
    sub->add_flag("--all", o.all,
                  "Also list the concepts whose procedure nobody of the run was paid by");
  };
  auto* run = app.add_subcommand("run", "Run the payroll of one period and print its report");
  run->add_option("--db", o.db, kDatabaseHelp)->required();
  run->add_option("--type", o.type, "Payroll type (TNM), e.g. 01")->required();
  run->add_option("--class", o.cls, "Payroll class (CNM), e.g. MEN")->required();
  run->add_option("--year", o.year, "Year of the period, 4 digits")->required();
  run->add_option("--month", o.month, "Month of the period, 1 to 12")->required();
  run->add_option("--period", o.period, "Period of the month, e.g. 01")->required();
  run->add_option("--kind", o.kind,
                  "Kind of run: N normal, the whole payroll (default); P vacation staff, the "
                  "employees with a vacation to pay; V reported values, the employees with "
                  "novelties of the period; I first liquidation, the payroll's active employees in one "
                  "pass (no pass of the retired with novelties), only those never liquidated "
                  "(EMP.IND_P_LIQ blank) when the period is a first-liquidation period "
                  "(CPR.TIPOPERIODO I); "
                  "D current period, the payroll's open period (V and D liquidate only the "
                  "concepts their policy gives such runs)");
  run->add_option("--process", o.process,
                  "Process kind: none (default), or R: reliquidate the one --employee");
  run->add_option("--employee", o.employee, "The employee of an R process");
  run->add_option("--criterion", o.criterion,
                  "Selection criterion: NO (all employees, default), a range of an employee "
                  "attribute (" + rangeCriteriaList() +
                  ") from --from to --to, WEB with --filter, or CONVENIO: an agreement payroll run "
                  "over the agreements from --from to --to");
  run->add_option("--from", o.from, "First value of the selection range (or agreement code)");
  run->add_option("--to", o.to, "Last value of the selection range (or agreement code)");
  run->add_option("--filter", o.filter, "Employee condition of the criterion WEB");
  run->add_option("--wait", o.wait,
                  "Seconds to wait while another run of the same database goes on (default 30)");
  run->add_option("--server-timeout", o.serverTimeout,
                  "Seconds a PostgreSQL server may take to answer one statement before the run "
                  "gives the connection up as lost (default 300; 0 waits without limit)")
      ->check(CLI::NonNegativeNumber);
  addRunOutput(run);
  const char* kRunExits =
      "Exit status: 0 done, every employee walked was posted; 1 the run was ended by an answer\n"
      "(No) or from a stop box; 2 bad usage (also an unknown payroll, period or criterion, an\n"
      "option the run cannot honour, a question nobody could answer); 3 the database could not\n"
      "be opened or is not a payroll database; 4 the run failed, or some employees were not\n"
      "posted (the report's Not posted says who and why); 5 another run of the same database\n"
      "went on for the whole --wait: nothing was removed or posted; 6 the run was interrupted\n"
      "(INT or TERM) between two employees: those posted are whole, the others have none of\n"
      "this run's movements.";
  run->footer(kRunExits);

  std::string traceDb;
  auto* trace = app.add_subcommand("trace", "Print the trace rows of the last run");
  trace->add_option("--db", traceDb, kDatabaseHelp)->required();
  trace->footer(
      "Exit status: 0 printed; 2 bad usage; 3 the database could not be opened or read, or is\n"
      "not a payroll database.");

  CloseOptions closing;
  auto* close = app.add_subcommand(
      "close", "Close a paid period: record what the next period relies on, mark it closed");
  close->add_option("--db", closing.db, kDatabaseHelp)->required();
  close->add_option("--type", closing.type, "Payroll type (TNM), e.g. 01")->required();
  close->add_option("--class", closing.cls, "Payroll class (CNM), e.g. MEN")->required();
  close->add_option("--year", closing.year, "Year of the period, 4 digits")->required();
  close->add_option("--month", closing.month, "Month of the period, 1 to 12")->required();
  close->add_option("--period", closing.period, "Period of the month, e.g. 01")->required();
  close->add_option("--wait", closing.wait,
                    "Seconds to wait while a run of the same database goes on (default 30)");
  close->footer(
      "In one transaction: the period's movements accumulated (ACU) with their references; the\n"
      "vacation records the period paid locked to it (VAC.INDPER, ANOP/MESP/PRDP); each\n"
      "garnishment order's paid total (EBE.PAG_ACM) and each loan's (MSP.ACUM_PAG) brought up by\n"
      "what the period deducted under its reference; the period's hires marked liquidated\n"
      "(EMP.IND_P_LIQ \"1\"); the input modules that sent for the period expected for the next\n"
      "one (TEV); the period, and its agreements' periods, marked closed (CPR.ESTADO \"C\",\n"
      "CPV.ESTADO_NOM \"C\"). A closed period is not run again.\n"
      "Exit status: 0 closed (the message counts what changed); 2 bad usage, an unknown payroll\n"
      "or period, a period with no run (no movements) or already closed or accumulated: nothing\n"
      "was changed; 3 the database could not be opened or is not a payroll database; 4 the close\n"
      "failed and was undone: nothing was changed; 5 a run of the same database went on for the\n"
      "whole --wait: nothing was changed.");

  std::string demoDb, demoDir = TOBRA_DEMO_DIR;
  auto* demo = app.add_subcommand("demo", "Load the demo company into a fresh database, run and report");
  demo->add_option("--db", demoDb,
                   "The new database: a file (default: tobra-demo.db in the temp dir), or an empty "
                   "database on a PostgreSQL server, postgresql://user@host/dbname");
  demo->add_option("--data", demoDir, "Directory of the demo SQL files");
  addRunOutput(demo);
  demo->footer(std::string(kRunExits) + "\nThe demo ends with the worst status of its two runs.");

  const std::string firstWord = args.empty() ? std::string() : args.front();
  std::reverse(args.begin(), args.end());  // CLI11 takes the words last first
  try {
    app.parse(args);
  } catch (const CLI::CallForHelp&) {
    // The help of the command asked for (tobra run --help: the run's), ending its last line.
    std::string help = app.help();
    for (const CLI::App* sub : {init, load, run, close, trace, demo})
      if (sub->parsed()) help = sub->help();
    out << help << (help.empty() || help.back() != '\n' ? "\n" : "");
    return kExitDone;
  } catch (const CLI::CallForAllHelp&) {
    out << app.help("", CLI::AppFormatMode::All);
    return kExitDone;
  } catch (const CLI::CallForVersion&) {
    out << "tobra " << version() << "\n";
    return kExitDone;
  } catch (const CLI::ParseError& e) {
    // The help that answers it: the command's own when one was named.
    std::string help = "tobra --help";
    bool named = false;
    for (const CLI::App* sub : {init, load, run, close, trace, demo})
      if (sub->parsed()) {
        help = "tobra " + sub->get_name() + " --help";
        named = true;
      }
    if (!named && !firstWord.empty() && firstWord[0] != '-') {
      err << "tobra: unknown command \"" << firstWord
          << "\" (the commands: init-db, load, run, close, trace, demo)\n"
          << "Run tobra --help for what each does.\n";
      return kExitUsage;
    }
    err << "tobra: " << parseErrorText(e) << "\n"
        << "Run " << help << " for its options.\n";
    return kExitUsage;
  }

  int status = kExitUsage;
  if (init->parsed()) {
    std::error_code ec;
    if (!data::isServerDatabase(initFile) && fs::exists(fs::symlink_status(initFile, ec))) {
      err << "tobra: " << initFile << " already exists\n";
      return kExitUsage;
    }
    status = openPayroll(initFile, data::DatabaseFile::New, err);
    if (status == kExitDone) out << "created payroll database " << shownName(initFile) << "\n";
  } else if (load->parsed()) {
    status = openPayroll(loadDb, data::DatabaseFile::Existing, err);
    LoadCounts counts;
    if (status == kExitDone) status = loadSqlFiles(loadFiles, err, &counts);
    if (status == kExitDone)
      out << "loaded " << loadFiles.size() << (loadFiles.size() == 1 ? " file" : " files")
          << " into " << shownName(loadDb) << ": " << counts.statements
          << (counts.statements == 1 ? " statement, " : " statements, ") << counts.rows
          << (counts.rows == 1 ? " row" : " rows") << " added, changed or removed\n";
  } else if (run->parsed()) {
    ReportDocument document(out, formatOf(o), /*several=*/false);
    status = runPayroll(o, document, err, terminal, progress);
  } else if (close->parsed()) {
    status = closePeriod(closing, out, err);
  } else if (trace->parsed()) {
    status = printTrace(traceDb, out, err);
  } else if (demo->parsed()) {
    o.demo = true;
    status = runDemo(demoDb, demoDir, o, out, err, terminal, progress);
  }
  data::closeDatabase();
  return status;
}

}  // namespace tobra::host
