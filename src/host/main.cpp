// The tobra command: the host of the payroll engine for a terminal or a script.
//
//   tobra init-db FILE        creates an empty payroll database with the whole schema
//   tobra start-stop --db FILE starts and stops the engine on the database, tracing each step
//   tobra trace --db FILE     prints the rows of the trace table
//   tobra load --db FILE SQL  runs the statements of an SQL file on the payroll database
//   tobra run --db FILE --type T --class C --year Y --month M --period P [--kind K]
//             [--process X] [--web] [--criterion W --from A --to B]
//                             runs the payroll of that identity and prints the run's trace
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "frame/exports.h"
#include "frame/module.h"
#include "frame/run.h"
#include "platform/data/globals.h"
#include "platform/data/tables/settings.h"
#include "platform/runtime/text.h"
#include "platform/data/table.h"
#include "platform/data/trace.h"
#include "platform/veks/veks.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: tobra init-db FILE\n"
               "       tobra start-stop --db FILE\n"
               "       tobra trace --db FILE\n"
               "       tobra load --db FILE SQLFILE\n"
               "       tobra run --db FILE --type T --class C --year Y --month M --period P\n"
               "                 [--kind K] [--process X] [--web] [--criterion W --from A --to B]\n");
  return 2;
}

bool openPayrollDatabase(const std::string& path, bool create) {
  if (!create) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
      std::fprintf(stderr, "tobra: cannot open %s: no such file\n", path.c_str());
      return false;
    }
    std::fclose(f);
  }
  std::string err;
  if (!tobra::data::openDatabase(path, &err)) {
    std::fprintf(stderr, "tobra: cannot open %s: %s\n", path.c_str(), err.c_str());
    return false;
  }
  if (create) {
    if (!tobra::data::createSchema(&err)) {
      std::fprintf(stderr, "tobra: cannot create the schema in %s: %s\n", path.c_str(), err.c_str());
      return false;
    }
    return true;
  }
  std::string missing;
  if (!tobra::data::hasSchema(&missing)) {
    std::fprintf(stderr, "tobra: %s is not a payroll database (no table %s)\n", path.c_str(),
                 missing.c_str());
    return false;
  }
  return true;
}

std::string option(const std::vector<std::string>& args, const std::string& name) {
  for (std::size_t i = 1; i + 1 < args.size(); ++i)
    if (args[i] == name) return args[i + 1];
  return "";
}

bool flag(const std::vector<std::string>& args, const std::string& name) {
  for (const auto& a : args)
    if (a == name) return true;
  return false;
}

int printTrace(long long fromRow = 0);

// Runs the payroll of the identity named on the command line and prints the run's trace rows.
int runPayroll(const std::vector<std::string>& args) {
  using namespace tobra;
  std::string type = option(args, "--type"), cls = option(args, "--class"),
              year = option(args, "--year"), month = option(args, "--month"),
              period = option(args, "--period");
  if (type.empty() || cls.empty() || year.size() != 4 || month.size() != 2 || period.size() != 2) {
    std::fprintf(stderr, "tobra: run needs --type, --class, --year (4 digits), --month and --period (2 digits)\n");
    return 2;
  }
  CPR.clear();
  CPR.TIPO_NOM = type;
  CPR.CLASE_NOM = cls;
  CPR.ANO = year;
  CPR.MES = month;
  CPR.PERIODO = period;
  if (CPR.get(CPR.CPRLLAVE) != data::kNoError) {
    std::fprintf(stderr, "tobra: no payroll period %s/%s %s-%s-%s in the calendar\n", type.c_str(),
                 cls.c_str(), year.c_str(), month.c_str(), period.c_str());
    return 2;
  }
  long long lastRow = 0;
  if (auto* c = data::connection()) {
    std::string err;
    int num = 0;
    auto st = c->prepare("SELECT IFNULL(MAX(rowid), 0) FROM RRU", err, num);
    if (st && st->step() == data::StepResult::Row) lastRow = st->column(0).i;
  }
  TOBRA_INIT(nullptr, nullptr);
  GLO.TIPO_NOM = type;
  GLO.CLASE_NOM = cls;
  GLO.ANO = year;
  GLO.MES = month;
  GLO.PRD = period;
  GLO.TIPNMN = option(args, "--kind");
  GLO.TIPPRC = option(args, "--process");
  GLO.F_INICIAL = CPR.F_INI;
  GLO.F_FINAL = CPR.F_FIN;
  GLO.FORMATFECHA = "@D12";
  SYF.PROCESO_WEB = flag(args, "--web") ? "Kova.exe" : "tobra";
  // The selection: criterion, from and to, 20 characters each.
  std::string selection = rt::pad(option(args, "--criterion"), 20) + rt::pad(option(args, "--from"), 20) +
                          rt::pad(option(args, "--to"), 20);
  O_LQD(selection.c_str());
  int outcome = frame::lastRunOutcome();
  TOBRA_KILL();
  printTrace(lastRow);
  return outcome == 0 ? 0 : 1;
}

int printTrace(long long fromRow) {
  auto* c = tobra::data::connection();
  std::string err;
  int num = 0;
  auto st = c->prepare("SELECT NOMBRE FROM RRU WHERE rowid > ?1 ORDER BY rowid", err, num);
  if (!st) {
    std::fprintf(stderr, "tobra: cannot read the trace: %s\n", err.c_str());
    return 3;
  }
  st->bind(1, tobra::data::Value::integer(fromRow));
  while (st->step() == tobra::data::StepResult::Row) std::printf("%s\n", st->column(0).s.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return usage();
  std::string db;
  for (std::size_t i = 1; i + 1 < args.size(); ++i)
    if (args[i] == "--db") db = args[i + 1];
  if (args[0] == "init-db") {
    if (args.size() != 2) return usage();
    if (!openPayrollDatabase(args[1], true)) return 3;
    std::printf("created payroll database %s\n", args[1].c_str());
    return 0;
  }
  if (db.empty()) return usage();
  if (!openPayrollDatabase(db, false)) return 3;
  if (args[0] == "trace") return printTrace();
  if (args[0] == "run") return runPayroll(args);
  if (args[0] == "load") {
    if (args.size() != 4) return usage();
    std::FILE* f = std::fopen(args[3].c_str(), "rb");
    if (f == nullptr) {
      std::fprintf(stderr, "tobra: cannot read %s\n", args[3].c_str());
      return 3;
    }
    std::string text;
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    std::fclose(f);
    std::string err;
    // The statements run on the engine's own connection, which knows the payroll collation.
    if (!tobra::data::connection()->exec("BEGIN;" + text + ";COMMIT;", err)) {
      std::fprintf(stderr, "tobra: %s: %s\n", args[3].c_str(), err.c_str());
      return 3;
    }
    return 0;
  }
  if (args[0] == "start-stop") {
    using namespace tobra;
    data::trace("host: TOBRA:INIT with the module's own error handler and INI manager");
    TOBRA_INIT(nullptr, nullptr);
    data::trace(std::string("host: INI manager in force bound to \"") + frame::INIMgr->fileName() +
                "\"; VEKS started " + std::to_string(veks::veksState().initCalls) + " time(s)");
    data::trace("host: TOBRA:INIT again (does nothing)");
    TOBRA_INIT(nullptr, nullptr);
    TOBRA_KILL();
    std::string calls;
    for (const auto& c : frame::siblingCalls()) calls += " " + c;
    data::trace("host: TOBRA:KILL done; sibling calls:" + calls);
    return printTrace();
  }
  return usage();
}
