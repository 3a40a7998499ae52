// The tobra command: the host of the payroll engine for a terminal or a script.
//
//   tobra init-db FILE        creates an empty payroll database with the whole schema
//   tobra start-stop --db FILE starts and stops the engine on the database, tracing each step
//   tobra trace --db FILE     prints the rows of the trace table
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "frame/exports.h"
#include "frame/module.h"
#include "platform/data/table.h"
#include "platform/data/trace.h"
#include "platform/veks/veks.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: tobra init-db FILE\n"
               "       tobra start-stop --db FILE\n"
               "       tobra trace --db FILE\n");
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

int printTrace() {
  auto* c = tobra::data::connection();
  std::string err;
  int num = 0;
  auto st = c->prepare("SELECT NOMBRE FROM RRU ORDER BY rowid", err, num);
  if (!st) {
    std::fprintf(stderr, "tobra: cannot read the trace: %s\n", err.c_str());
    return 3;
  }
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
