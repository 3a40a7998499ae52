#include "host/command.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "frame/exports.h"
#include "frame/run.h"
#include "host/report.h"
#include "host/terminal_ui.h"
#include "platform/data/globals.h"
#include "platform/data/run_lock.h"
#include "platform/data/table.h"
#include "platform/data/tables/concepts.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/profile.h"
#include "platform/data/tables/settings.h"
#include "platform/data/trace.h"
#include "platform/runtime/text.h"
#include "platform/veks/settings.h"

#ifndef TOBRA_DEMO_DIR
#define TOBRA_DEMO_DIR "data/demo"
#endif

namespace tobra::host {

bool knownCriterion(const std::string& criterion) {
  std::string c = rt::upper(rt::trim(criterion));
  return c.empty() || c == "NO" || c == "WEB" || c == "CONVENIO" || !criterionColumn(c).empty();
}

namespace {

namespace fs = std::filesystem;

// Opens the payroll database: an existing file with the whole schema, or (create) a new one.
int openPayroll(const std::string& path, bool create, std::ostream& err) {
  data::closeDatabase();
  std::error_code ec;
  if (!create && !fs::is_regular_file(path, ec)) {
    err << "tobra: cannot open " << path << ": no such file\n";
    return kExitDatabase;
  }
  std::string error;
  if (!data::openDatabase(path, &error) || data::connection() == nullptr) {
    err << "tobra: cannot open " << path << ": " << error << "\n";
    return kExitDatabase;
  }
  if (create) {
    if (!data::createSchema(&error)) {
      err << "tobra: cannot create the schema in " << path << ": " << error << "\n";
      return kExitDatabase;
    }
    return kExitDone;
  }
  std::string missing;
  if (!data::hasSchema(&missing)) {
    err << "tobra: " << path << " is not a payroll database (no table " << missing << ")\n";
    return kExitDatabase;
  }
  return kExitDone;
}

// Runs the statements of SQL files on the engine's own connection (which knows the payroll
// collation), all in one transaction.
int loadSql(const std::vector<std::string>& files, std::ostream& err) {
  std::string all;
  for (const auto& f : files) {
    std::ifstream in(f, std::ios::binary);
    if (!in) {
      err << "tobra: cannot read " << f << "\n";
      return kExitUsage;
    }
    std::ostringstream text;
    text << in.rdbuf();
    all += text.str() + "\n;\n";
  }
  std::string error;
  if (!data::connection()->exec("BEGIN;\n" + all + "COMMIT;", error)) {
    std::string ignored;
    data::connection()->exec("ROLLBACK", ignored);
    err << "tobra: the SQL could not be loaded: " << error << "\n";
    return kExitDatabase;
  }
  return kExitDone;
}

struct RunOptions {
  std::string db, type, cls, year, month, period;
  std::string kind = "N", process, employee;
  std::string criterion, from, to, filter;
  bool web = false, yes = false, no = false, csv = false, json = false;
  double wait = 30;  // seconds to wait for another run of the database
};

bool digits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

std::string twoDigits(const std::string& s) { return s.size() == 1 ? "0" + s : s; }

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
    refs.push_back({CPT.CONCEPTO.trim(), CPT.DESCRIPCION.trim(), CPT.POL_PERIOD.trim()});
  }
  GLO.N_CPT = static_cast<std::int32_t>(GLO.TAB_C.records());
  return refs;
}

// Reads the first row of a table without a key into its buffer (VSY, PRF hold one row).
void loadFirstRow(data::File& table, const char* order) {
  table.clear();
  if (table.sql(std::string("SELECT * FROM ") + table.name() + " ORDER BY " + order) == 0) {
    if (table.next() != data::kNoError) table.clear();
    table.endRows();  // one row is all it reads: no statement stays open into the run
  }
}

long long nextRunId() {
  std::string error;
  int num = 0;
  auto st = data::connection()->prepare("SELECT IFNULL(MAX(CORRIDA), 0) FROM RRU", error, num);
  if (st && st->step() == data::StepResult::Row) return st->column(0).i + 1;
  return 1;
}

// Checks the run's options against the database, runs the payroll and prints its report.
int runPayroll(RunOptions o, std::ostream& out, std::ostream& err, std::istream* terminal) {
  if (int rc = openPayroll(o.db, false, err); rc != kExitDone) return rc;
  o.month = twoDigits(o.month);
  o.period = twoDigits(o.period);
  if (!digits(o.year) || o.year.size() != 4 || !digits(o.month) || o.month.size() != 2 ||
      std::atoi(o.month.c_str()) < 1 || std::atoi(o.month.c_str()) > 12 || !digits(o.period) ||
      o.period.size() != 2) {
    err << "tobra: malformed period " << o.year << "-" << o.month << "-" << o.period
        << ": the year has 4 digits, the month is 01 to 12, the period has 1 or 2 digits\n";
    return kExitUsage;
  }
  if (!knownCriterion(o.criterion)) {
    err << "tobra: unknown selection criterion \"" << o.criterion
        << "\" (use NO, Area, Departamento, Depto, Dpto, Oficio, Ccostos, Ccosto, Relacion Sindical, "
           "Relacion Laboral, Grupo, Subgrupo, Ubicacion, Proyecto, WEB or CONVENIO)\n";
    return kExitUsage;
  }
  if (o.criterion.size() > 20 || o.from.size() > 20 || o.to.size() > 20) {
    err << "tobra: the selection criterion, --from and --to have at most 20 characters each\n";
    return kExitUsage;
  }
  if (o.kind.size() != 1 || std::string("NPVID").find(rt::upper(o.kind)) == std::string::npos) {
    err << "tobra: unknown kind of run \"" << o.kind << "\" (N normal, P vacation staff, "
        << "V reported values, I first liquidation, D current period)\n";
    return kExitUsage;
  }
  if (o.process.size() > 1) {
    err << "tobra: the process kind is one letter (R: reliquidation of one --employee)\n";
    return kExitUsage;
  }
  if (!(o.wait >= 0) || o.wait > 86400) {
    err << "tobra: --wait is a number of seconds from 0 to 86400\n";
    return kExitUsage;
  }
  if (rt::upper(o.process) == "R" && o.employee.empty()) {
    err << "tobra: a reliquidation (--process R) needs --employee\n";
    return kExitUsage;
  }
  NOM.clear();
  NOM.TIPO_NOM = o.type;
  NOM.CLASE_NOM = o.cls;
  if (NOM.get(NOM.NOMLLAVE) != data::kNoError) {
    err << "tobra: unknown payroll " << o.type << "/" << o.cls << " (no such type and class in NOM)\n";
    return kExitUsage;
  }
  setPeriodKey(o.type, o.cls, o.year, o.month, o.period);
  if (CPR.get(CPR.CPRLLAVE) != data::kNoError) {
    err << "tobra: payroll " << o.type << "/" << o.cls << " has no period " << o.year << "-"
        << o.month << "-" << o.period << " in its calendar\n";
    return kExitUsage;
  }
  const Day periodStart = CPR.F_INI, periodEnd = CPR.F_FIN;

  // Which tables are open before the run: the run opens and closes its own, and what was open
  // before is open again afterwards.
  std::vector<bool> wasOpen;
  for (const auto& t : data::tables()) wasOpen.push_back(t.instance().isOpen());
  TerminalUi ui(terminal, err, o.yes ? Answer::Yes : o.no ? Answer::No : Answer::Ask);
  rt::ScopedHostUi installed(ui);
  TOBRA_INIT(nullptr, nullptr);
  GLO.TIPO_NOM = o.type;
  GLO.CLASE_NOM = o.cls;
  GLO.ANO = o.year;
  GLO.MES = o.month;
  GLO.PRD = o.period;
  GLO.TIPNMN = rt::upper(o.kind);
  GLO.TIPPRC = rt::upper(o.process);
  GLO.E_D = o.employee;
  GLO.IND_CONVENIO = 0;
  GLO.F_INICIAL = periodStart;
  GLO.F_FINAL = periodEnd;
  const int m = std::atoi(o.month.c_str()), y = std::atoi(o.year.c_str());
  GLO.F_I = rt::date(m, 1, y);
  GLO.F_F = rt::date(m, rt::lastDayOfMonth(m, y), y);
  GLO.FORMATFECHA = "@D12";
  GLO.FILTRADO = o.filter;
  SYF.PROCESO_WEB = o.web ? "Kova.exe" : "tobra";
  std::vector<ConceptRef> concepts = fillConceptTable();
  // The records the engine never fetches: the system values, the run's payroll, the profile.
  loadFirstRow(VSY, "CNSVSY");
  loadFirstRow(PRF, "PRFCNS");
  NOM.clear();
  NOM.TIPO_NOM = o.type;
  NOM.CLASE_NOM = o.cls;
  NOM.get(NOM.NOMLLAVE);
  data::setTraceRun(nextRunId());
  // The selection: criterion, from and to, 20 characters each.
  std::string selection = rt::pad(o.criterion, 20) + rt::pad(o.from, 20) + rt::pad(o.to, 20);
  data::setRunLockWait(std::chrono::milliseconds(static_cast<long long>(o.wait * 1000)));
  O_LQD(selection.c_str());
  const frame::RunResult result = frame::lastRunResult();
  TOBRA_KILL();
  ui.finishProgress();
  // The process may run another command after this one (the demo runs two payrolls): nothing
  // of this run stays in the shared globals and buffers.
  GLO.TAB_C.free();
  resetGlobals();
  for (std::size_t i = 0; i < data::tables().size(); ++i) {
    data::File& f = data::tables()[i].instance();
    f.clear();
    if (i < wasOpen.size() && wasOpen[i] && !f.isOpen()) f.open();
  }
  veks::invalidateRunCaches();
  data::setTraceRun(0);
  if (result.outcome == frame::kRunBusy) {
    err << "tobra: another run of " << o.db << " is going on (waited " << o.wait
        << " s); nothing was removed or posted\n";
    return kExitBusy;
  }
  if (ui.refused()) {
    err << "tobra: the run asked \"" << ui.refusedQuestion()
        << "\" and there is no terminal to answer it; run again with --yes or --no\n";
    return kExitUsage;
  }
  RunIdentity id{o.type, o.cls, o.year, o.month, o.period, o.criterion, o.from, o.to};
  RunReport report;
  std::string error;
  if (!buildReport(id, concepts, report, error)) {
    err << "tobra: cannot read the run's movements: " << error << "\n";
    return kExitDatabase;
  }
  if (result.outcome != frame::kRunDone) report.failure = result.failure;
  for (const auto& n : result.notPosted) report.notPosted.push_back({n.employee, n.reason});
  printReport(report, o.json ? ReportFormat::Json : o.csv ? ReportFormat::Csv : ReportFormat::Table, out);
  for (const auto& n : result.notPosted)
    err << "tobra: employee " << n.employee << " not posted: " << n.reason << "\n";
  if (result.outcome == frame::kRunEnded) {
    err << "tobra: the run was ended by an answer or a stop box: " << result.failure << "\n";
    return kExitEndedByAnswer;
  }
  if (result.outcome != frame::kRunDone) {
    err << "tobra: the run failed: " << result.failure << "\n";
    return kExitFailed;
  }
  return kExitDone;
}

int printTrace(const std::string& db, std::ostream& out, std::ostream& err) {
  if (int rc = openPayroll(db, false, err); rc != kExitDone) return rc;
  std::string error;
  int num = 0;
  auto st = data::connection()->prepare(
      "SELECT NOMBRE FROM RRU WHERE CORRIDA = (SELECT MAX(CORRIDA) FROM RRU) ORDER BY rowid", error, num);
  if (!st) {
    err << "tobra: cannot read the trace: " << error << "\n";
    return kExitDatabase;
  }
  while (st->step() == data::StepResult::Row) out << st->column(0).s << "\n";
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
  for (const char* suffix : {"", "-wal", "-shm", "-journal", "-run.lock"}) fs::remove(path + suffix, ec);
}

// The demo: a fresh database from data/demo, the monthly and the half-monthly payroll of March
// 2026 run, and their reports.
int runDemo(const std::string& dbOption, const std::string& dir, const RunOptions& base,
            std::ostream& out, std::ostream& err, std::istream* terminal) {
  const std::string db = dbOption.empty() ? defaultDemoDb() : dbOption;
  std::error_code ec;
  if (dbOption.empty()) {
    removeDatabaseFiles(db);
  } else if (fs::exists(db, ec)) {
    err << "tobra: " << db << " already exists; the demo needs a fresh file\n";
    return kExitUsage;
  }
  std::vector<std::string> files = demoFiles(dir);
  if (files.empty()) {
    err << "tobra: no demo data (*.sql) in " << dir << "\n";
    return kExitUsage;
  }
  if (int rc = openPayroll(db, true, err); rc != kExitDone) return rc;
  if (int rc = loadSql(files, err); rc != kExitDone) return rc;
  int status = kExitDone;
  struct Payroll { const char *type, *cls, *period; };
  // Under --json the two reports are the elements of one array.
  if (base.json) out << "[";
  bool first = true;
  for (Payroll p : {Payroll{"01", "MEN", "01"}, Payroll{"02", "QUI", "02"}}) {
    if (base.json && !first) out << ",";
    first = false;
    RunOptions o = base;
    o.db = db;
    o.type = p.type;
    o.cls = p.cls;
    o.year = "2026";
    o.month = "03";
    o.period = p.period;
    int rc = runPayroll(o, out, err, terminal);
    if (!o.json && !o.csv) out << "\n";
    status = std::max(status, rc);
  }
  if (base.json) out << "]\n";
  if (!base.json && !base.csv) out << "Demo database: " << db << "\n";
  return status;
}

}  // namespace

int runCommand(std::vector<std::string> args, std::ostream& out, std::ostream& err) {
  std::istream* terminal = isatty(STDIN_FILENO) && isatty(STDERR_FILENO) ? &std::cin : nullptr;
  return runCommand(std::move(args), out, err, terminal);
}

int runCommand(std::vector<std::string> args, std::ostream& out, std::ostream& err,
               std::istream* terminal) {
  CLI::App app{"tobra: the payroll engine's command", "tobra"};
  app.footer(
      "Exit status: 0 done, every employee posted; 1 the run was ended by an answer or a stop box;\n"
      "2 bad usage; 3 the database could not be opened or is not a payroll database; 4 the run\n"
      "failed or some employees were not posted (the report and stderr say who and why); 5\n"
      "another run of the same database went on for the whole --wait: nothing was removed or\n"
      "posted.");
  app.require_subcommand(1);

  std::string initFile;
  auto* init = app.add_subcommand("init-db", "Create an empty payroll database with the whole schema");
  init->add_option("FILE", initFile, "The new database file")->required();

  std::string loadDb;
  std::vector<std::string> loadFiles;
  auto* load = app.add_subcommand("load", "Run the statements of SQL files on a payroll database");
  load->add_option("--db", loadDb, "The payroll database")->required();
  load->add_option("SQL", loadFiles, "SQL files, run in order in one transaction")->required();

  RunOptions o;
  auto addRunOutput = [&](CLI::App* sub) {
    sub->add_flag("--web", o.web, "Behave as under the web front (questions are not asked)");
    auto* yes = sub->add_flag("--yes", o.yes, "Answer yes to every question of the run");
    auto* no = sub->add_flag("--no", o.no, "Answer no to every question of the run");
    yes->excludes(no);
    auto* csv = sub->add_flag("--csv", o.csv, "Print the report as CSV");
    auto* json = sub->add_flag("--json", o.json, "Print the report as JSON");
    csv->excludes(json);
  };
  auto* run = app.add_subcommand("run", "Run the payroll of one period and print its report");
  run->add_option("--db", o.db, "The payroll database")->required();
  run->add_option("--type", o.type, "Payroll type (TNM), e.g. 01")->required();
  run->add_option("--class", o.cls, "Payroll class (CNM), e.g. MEN")->required();
  run->add_option("--year", o.year, "Year of the period, 4 digits")->required();
  run->add_option("--month", o.month, "Month of the period, 1 to 12")->required();
  run->add_option("--period", o.period, "Period of the month, e.g. 01")->required();
  run->add_option("--kind", o.kind, "Kind of run: N normal (default), P, V, I, D");
  run->add_option("--process", o.process, "Process kind: blank, or R to reliquidate one employee");
  run->add_option("--employee", o.employee, "The employee of an R process");
  run->add_option("--criterion", o.criterion, "Selection criterion: NO, Ccosto, Area, Dpto, ...");
  run->add_option("--from", o.from, "First value of the selection range");
  run->add_option("--to", o.to, "Last value of the selection range");
  run->add_option("--filter", o.filter, "Extra employee filter for the criterion WEB");
  run->add_option("--wait", o.wait,
                  "Seconds to wait while another run of the same database goes on (default 30)");
  addRunOutput(run);

  std::string traceDb;
  auto* trace = app.add_subcommand("trace", "Print the trace rows of the last run");
  trace->add_option("--db", traceDb, "The payroll database")->required();

  std::string demoDb, demoDir = TOBRA_DEMO_DIR;
  auto* demo = app.add_subcommand("demo", "Load the demo company into a fresh database, run and report");
  demo->add_option("--db", demoDb, "The new database file (default: tobra-demo.db in the temp dir)");
  demo->add_option("--data", demoDir, "Directory of the demo SQL files");
  addRunOutput(demo);

  std::reverse(args.begin(), args.end());  // CLI11 takes the words last first
  try {
    app.parse(args);
  } catch (const CLI::CallForHelp& e) {
    out << app.help();
    return kExitDone;
  } catch (const CLI::CallForAllHelp& e) {
    out << app.help("", CLI::AppFormatMode::All);
    return kExitDone;
  } catch (const CLI::ParseError& e) {
    err << "tobra: " << e.what() << "\n" << "Run tobra --help for the commands and options.\n";
    return kExitUsage;
  }

  int status = kExitUsage;
  if (init->parsed()) {
    std::error_code ec;
    if (fs::exists(initFile, ec)) {
      err << "tobra: " << initFile << " already exists\n";
      return kExitUsage;
    }
    status = openPayroll(initFile, true, err);
    if (status == kExitDone) out << "created payroll database " << initFile << "\n";
  } else if (load->parsed()) {
    status = openPayroll(loadDb, false, err);
    if (status == kExitDone) status = loadSql(loadFiles, err);
  } else if (run->parsed()) {
    status = runPayroll(o, out, err, terminal);
  } else if (trace->parsed()) {
    status = printTrace(traceDb, out, err);
  } else if (demo->parsed()) {
    status = runDemo(demoDb, demoDir, o, out, err, terminal);
  }
  data::closeDatabase();
  return status;
}

}  // namespace tobra::host
