// The tobra command: exit status and message for bad input and refused options, a demo run with
// its report, the trace of the last run, a run over part of the payroll, and the terminal user
// interface's answers and progress bar.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frame/run.h"
#include "frame/web_filter.h"
#include "host/command.h"
#include "host/report.h"
#include "host/terminal_ui.h"
#include "host/text_encoding.h"
#include "frame/run_context.h"
#include "host/host_support.h"
#include "host/json_reader.h"

namespace tobra::host {
namespace {

namespace fs = std::filesystem;
using test::Result;
using test::command;
using test::count;
using test::query;

// One demo database for the suite: created by the demo command itself. Cases that run other
// kinds of runs work on their own copy.
class HostCommand : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = fs::temp_directory_path() / ("tobra-host-test-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    db_ = (dir_ / "demo.db").string();
    demo_ = command({"demo", "--db", db_});
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // A run of the monthly payroll. The demo has already posted it: unless the case answers itself,
  // the question whether to remove the earlier run is answered yes.
  static std::vector<std::string> run(std::vector<std::string> extra, const std::string& db = db_) {
    std::vector<std::string> a = {"run", "--db", db, "--type", "01", "--class", "MEN",
                                  "--year", "2026", "--month", "03", "--period", "01"};
    bool answers = false;
    for (const auto& e : extra) answers = answers || e == "--yes" || e == "--no";
    if (!answers) a.push_back("--yes");
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
  }
  // A fresh demo database of the case's own.
  static std::string freshDemo(const std::string& name) {
    const std::string db = (dir_ / name).string();
    Result r = command({"demo", "--db", db});
    EXPECT_EQ(r.status, kExitDone) << r.err;
    return db;
  }
  static fs::path dir_;
  static std::string db_;
  static Result demo_;
};
fs::path HostCommand::dir_;
std::string HostCommand::db_;
Result HostCommand::demo_;

TEST_F(HostCommand, TheDemoRunCompletesWithEveryEmployeeInItsReport) {
  ASSERT_EQ(demo_.status, kExitDone) << demo_.err;
  for (int e = 1001; e <= 1012; ++e) EXPECT_NE(demo_.out.find(std::to_string(e) + "  "), std::string::npos) << e;
  for (int e = 2001; e <= 2011; ++e) EXPECT_NE(demo_.out.find(std::to_string(e) + "  "), std::string::npos) << e;
  // 12 monthly and 11 half-monthly employees, each payroll reported once with its column heads.
  EXPECT_NE(demo_.out.find("Employees 12 "), std::string::npos);
  EXPECT_NE(demo_.out.find("Employees 11 "), std::string::npos);
  EXPECT_EQ(count(demo_.out, "concept                                   hours         earnings"), 2);
  // The concepts whose procedure is not built yet are listed in both reports; the built ones
  // (LQ001, LQ002, LQ29N, LQ074, LQ67S) are not. Every one of the 23 employees is enrolled with
  // a health entity and pays its contribution (0300) once.
  EXPECT_EQ(count(demo_.out, "policy LQ001"), 0);
  EXPECT_EQ(count(demo_.out, "policy LQ002"), 0);
  EXPECT_EQ(count(demo_.out, "policy LQ074"), 0);
  EXPECT_EQ(count(demo_.out, "policy LQ29N"), 0);
  EXPECT_EQ(count(demo_.out, "0300 APORTE SALUD EMPLEADO 4%"), 23);
  EXPECT_EQ(count(demo_.out, "Not liquidated, no procedure yet:"), 0);
  // The food voucher 0065 is paid from benefit templates to the employees its grouping
  // (BENEFICIO, ALIMENTACION) names, 1003 and 1007, who have a row: the others' templates are
  // asked (the trace's "Error EMPC") but are no fault, and the demo ends with nothing "not paid".
  EXPECT_EQ(count(demo_.out, "Not paid"), 0);
  EXPECT_EQ(count(demo_.out, "not paid"), 0);
  // The build and load lines go to standard error: standard output is the report alone.
  EXPECT_EQ(demo_.out.rfind("Payroll 01/MEN", 0), 0u);
}

TEST_F(HostCommand, BadInputGetsItsStatusAndAClearMessage) {
  std::string notPayroll = (dir_ / "notes.db").string();
  { std::ofstream(notPayroll) << "just some text, not a database\n"; }
  std::string emptyDb = (dir_ / "empty.db").string();
  { std::ofstream touch(emptyDb); }
  const std::string folder = (dir_ / "a-folder.db").string();
  fs::create_directories(folder);
  auto runOn = [](const std::string& db) {
    return std::vector<std::string>{"run", "--db", db, "--type", "01", "--class", "MEN", "--year",
                                    "2026", "--month", "03", "--period", "01"};
  };
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{}, kExitUsage, "subcommand"},
      {{"payslips"}, kExitUsage, "unknown command \"payslips\" (the commands: init-db, load, run,"},
      {{"run", "--db", db_}, kExitUsage, "--type"},
      {runOn((dir_ / "missing.db").string()), kExitDatabase, "missing.db: no such file"},
      {runOn(folder), kExitDatabase, "a-folder.db is a directory, not a payroll database file"},
      {runOn(""), kExitDatabase, "no database file given"},
      {{"trace", "--db", emptyDb}, kExitDatabase, "is an empty file, not a payroll database"},
      {{"trace", "--db", notPayroll}, kExitDatabase,
       notPayroll + " is not a payroll database: it is not an SQLite database file"},
      {{"run", "--db", db_, "--type", "09", "--class", "MEN", "--year", "2026", "--month", "03",
        "--period", "01"},
       kExitUsage, "unknown payroll 09/MEN"},
      {run({"--criterion", "Planeta"}), kExitUsage, "unknown selection criterion \"Planeta\" (use Area,"},
      {run({"--kind", "Z"}), kExitUsage, "unknown kind of run"},
      {run({"--yes", "--no"}), kExitUsage, "excludes"},
      {run({"--process", "R"}), kExitUsage, "needs --employee"},
      {run({"--process", "X"}), kExitUsage, "the process kind is R"},
      {run({"--criterion", "Ccosto", "--from", std::string(21, '1')}), kExitUsage, "at most 20"},
      // Options the run would not honour are refused before anything runs.
      {run({"--employee", "1001"}), kExitUsage, "add --process R"},
      {run({"--process", "R", "--employee", "9999"}), kExitUsage, "employee 9999 does not exist"},
      {run({"--process", "R", "--employee", "2001"}), kExitUsage,
       "employee 2001 belongs to payroll 02/QUI, not 01/MEN"},
      {run({"--filter", "EMP.CCOSTO = '100'"}), kExitUsage, "--filter is the employee condition of --criterion WEB"},
      {run({"--criterion", "WEB", "--filter", "EMP.CCOSTO = '100'; DELETE FROM MLQ"}), kExitUsage,
       "the --filter condition is refused"},
      {run({"--from", "100"}), kExitUsage, "--from and --to need a range criterion"},
      // A range with an end missing would select nobody: refused, not a run of no employee.
      {run({"--criterion", "Ccosto"}), kExitUsage, "--criterion Ccosto ranges from --from to --to: give both"},
      {run({"--criterion", "ccosto", "--from", "100"}), kExitUsage, "give both"},
      {run({"--criterion", "Area", "--to", "ADM"}), kExitUsage, "give both"},
      {run({"--criterion", "CONVENIO"}), kExitUsage, "give both (--from A --to B, agreement codes)"},
      // Messages that point at the answer.
      {run({"--wait", "abc"}), kExitUsage,
       "tobra: the value \"abc\" of --wait is not a number of seconds (e.g. --wait 30)\n"
       "Run tobra run --help for its options."},
      {run({"--colour"}), kExitUsage, "Run tobra run --help for its options."},
      {{"load"}, kExitUsage, "Run tobra load --help for its options."},
      {{"payslips"}, kExitUsage, "Run tobra --help for what each does."},
      {{"run", "--db", db_, "--type", "09", "--class", "MEN", "--year", "2026", "--month", "03",
        "--period", "01"},
       kExitUsage,
       "unknown payroll 09/MEN (no such type and class in NOM); the payrolls of " + db_ +
           " are:\n    --type 01 --class MEN   NOMINA MENSUAL ADMINISTRATIVOS\n"
           "    --type 02 --class QUI   NOMINA QUINCENAL PLANTA\n"
           "    --type 03 --class MEN   NOMINA CONVENIOS DE OBRA\n"},
  };
  const std::vector<std::string> movements = query(db_, "SELECT COUNT(*), SUM(VALOR) FROM MLQ");
  for (const auto& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    SCOPED_TRACE(joined);
    Result r = command(c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
  // Nothing ran: the demo's movements are as they were.
  EXPECT_EQ(query(db_, "SELECT COUNT(*), SUM(VALOR) FROM MLQ"), movements);
}

// Each command's help ends with its own exit statuses; the run's explains the letters of its
// kinds and processes and names every criterion.
TEST_F(HostCommand, EachCommandsHelpEndsWithItsOwnExitStatuses) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> has;
    std::string ends;
  };
  const std::vector<Case> cases = {
      {{"run", "--help"},
       {"V reported values", "D current period", "R: reliquidate the one --employee", "Relacion Sindical",
        "Proyecto", "CONVENIO: an agreement payroll run"},
       "(INT or TERM) between two employees: those posted are whole, the others have none of\n"
       "this run's movements.\n"},
      {{"load", "--help"}, {}, "not a payroll database.\n"},
      {{"init-db", "--help"}, {}, "the file could not be\ncreated.\n"},
      {{"trace", "--help"}, {}, "not a payroll database.\n"},
      {{"demo", "--help"}, {}, "The demo ends with the worst status of its two runs.\n"},
      {{"--help"}, {}, "Each command's own options and exit statuses: tobra COMMAND --help.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    Result r = command(c.args);
    EXPECT_EQ(r.status, kExitDone);
    for (const std::string& h : c.has) EXPECT_NE(r.out.find(h), std::string::npos) << h << r.out;
    ASSERT_FALSE(r.out.empty());
    EXPECT_EQ(r.out.back(), '\n');  // the shell's prompt or the next output on a line of its own
    if (r.out.back() != '\n') r.out += '\n';
    ASSERT_GE(r.out.size(), c.ends.size());
    EXPECT_EQ(r.out.substr(r.out.size() - c.ends.size()), c.ends) << r.out;
  }
  // The load's help does not speak of runs.
  EXPECT_EQ(command({"load", "--help"}).out.find("another run"), std::string::npos);
}

// The agreement payroll 03/MEN of the demo, run by agreement (criterion CONVENIO): 1013 under
// agreement 001, 4,000,000 a month, 30 days, the agreement's cost centre 300 laid over his own:
//   0001 basic salary 4,000,000 (220 hours), 0300 health and 0310 pension 4 % = 160,000 each,
//   0520 family fund 4 % = 160,000 (the employer's); no transport subsidy (above 2 x 1,750,905),
//   no withholding (3,680,000 x 0.75 = 2,760,000 = 52.7 UVT, below 95).
TEST_F(HostCommand, AnAgreementRunPostsTheAgreementsMovements) {
  const std::string db = freshDemo("agreement.db");
  const std::string others = "SELECT EMPLEADO, CONCEPTO, VALOR FROM MLQ WHERE TIPO_NOM <> '03' ORDER BY CNSMLQ";
  const std::vector<std::string> before = query(db, others);
  auto agreementRun = [&](const std::string& from, const std::string& to) {
    return command({"run", "--db", db, "--type", "03", "--class", "MEN", "--year", "2026",
                    "--month", "3", "--period", "1", "--criterion", "CONVENIO", "--from", from,
                    "--to", to, "--yes"});
  };
  const std::string posted =
      "SELECT EMPLEADO, CONCEPTO, HORAS, VALOR, CONVENIO, CCOSTO FROM MLQ WHERE TIPO_NOM = '03' "
      "ORDER BY CONCEPTO";
  const std::vector<std::string> expected = {
      "1013|0001|220.000000|4000000.000000|001|300", "1013|0300|0.000000|160000.000000|001|300",
      "1013|0310|0.000000|160000.000000|001|300", "1013|0520|0.000000|160000.000000|001|300"};
  Result r = agreementRun("001", "001");
  ASSERT_EQ(r.status, kExitDone) << r.err;
  EXPECT_EQ(query(db, posted), expected);
  EXPECT_NE(r.out.find("Employees 1   earnings 4,000,000.00   deductions 320,000.00   net "
                       "3,680,000.00   other 160,000.00"),
            std::string::npos)
      << r.out;
  // Run again: the question removes the agreement's open movements, and the same are posted.
  r = agreementRun("001", "001");
  ASSERT_EQ(r.status, kExitDone) << r.err;
  EXPECT_NE(r.err.find("Existe Mvto liquidado - Borrar y Continuar ?"), std::string::npos) << r.err;
  EXPECT_EQ(query(db, posted), expected);
  // A range without the agreement walks nobody and keeps its movements.
  r = agreementRun("002", "009");
  ASSERT_EQ(r.status, kExitDone) << r.err;
  EXPECT_NE(r.out.find("Employees 0 "), std::string::npos) << r.out;
  EXPECT_EQ(query(db, posted), expected);
  // The company's own payrolls are not touched by it.
  EXPECT_EQ(query(db, others), before);
}

// Everything a JSON report says, as facts named as the CSV names its columns: one fact per
// movement, employee, total, concept not liquidated, employee not posted and the run's outcome.
std::multiset<std::string> factsOfJson(const std::string& text) {
  std::multiset<std::string> facts;
  test::Json doc;
  EXPECT_TRUE(test::JsonReader(text).read(doc)) << text.substr(0, 300);
  const test::Json& p = doc["payroll"];
  const std::string payroll = "type=" + p["type"].text + ";class=" + p["class"].text +
                              ";payroll_name=" + p["name"].text + ";year=" + p["year"].text +
                              ";month=" + p["month"].text + ";period=" + p["period"].text;
  auto fact = [&](const std::string& record, const std::vector<std::pair<std::string, std::string>>& cells) {
    std::string f = record + ";" + payroll;
    for (const auto& [name, value] : cells)
      if (!value.empty()) f += ";" + name + "=" + value;
    facts.insert(f);
  };
  for (const test::Json& e : doc["employees"].items) {
    for (const test::Json& m : e["movements"].items)
      fact("movement", {{"employee", e["employee"].text}, {"name", e["name"].text},
                        {"concept", m["concept"].text}, {"description", m["description"].text},
                        {"hours", m["hours"].text}, {"value", m["value"].text},
                        {"cost_centre", m["cost_centre"].text}, {"kind", m["kind"].text}});
    fact("employee", {{"employee", e["employee"].text}, {"name", e["name"].text},
                      {"cost_centre", e["cost_centre"].text}, {"earnings", e["earnings"].text},
                      {"deductions", e["deductions"].text}, {"other", e["other"].text},
                      {"net", e["net"].text}});
  }
  const test::Json& t = doc["totals"];
  fact("totals", {{"earnings", t["earnings"].text}, {"deductions", t["deductions"].text},
                  {"other", t["other"].text}, {"net", t["net"].text}, {"employees", t["employees"].text}});
  for (const char* list : {"no_procedure", "nothing_to_pay"})
    for (const test::Json& c : doc[list].items)
      fact(list, {{"concept", c["concept"].text}, {"description", c["description"].text},
                  {"policy", c["policy"].text}});
  for (const char* list : {"not_liquidated", "notices"})
    for (const test::Json& n : doc[list].items)
      fact(std::string(list) == "notices" ? "notice" : list,
           {{"concept", n["concept"].text}, {"description", n["description"].text},
            {"employees", n["employees"].text}, {"reason", n["reason"].text}});
  for (const test::Json& n : doc["no_template_row"].items)
    fact("no_template_row", {{"employee", n["employee"].text}, {"concept", n["concept"].text},
                             {"description", n["description"].text}});
  for (const test::Json& n : doc["not_posted"].items)
    fact("not_posted", {{"employee", n["employee"].text}, {"reason", n["reason"].text},
                        {"explanation", n["explanation"].text}});
  fact("run", {{"outcome", doc["outcome"].text}, {"summary", doc["summary"].text},
               {"failure", doc["failure"].text}});
  return facts;
}

// The same facts from a CSV report: each row's cells that are not empty, under the header's
// names (a quoted cell may hold commas and doubled quotes).
std::multiset<std::string> factsOfCsv(const std::string& text) {
  std::multiset<std::string> facts;
  std::vector<std::vector<std::string>> rows(1);
  std::string cell;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') cell += '"', ++i;
      else if (c == '"') quoted = false;
      else cell += c;
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      rows.back().push_back(cell), cell.clear();
    } else if (c == '\n') {
      rows.back().push_back(cell), cell.clear();
      rows.emplace_back();
    } else {
      cell += c;
    }
  }
  rows.pop_back();  // after the last line
  const std::vector<std::string>& names = rows.front();
  for (std::size_t r = 1; r < rows.size(); ++r) {
    EXPECT_EQ(rows[r].size(), names.size()) << r;
    std::string f = rows[r][0];
    for (std::size_t c = 1; c < rows[r].size() && c < names.size(); ++c)
      if (!rows[r][c].empty()) f += ";" + names[c] + "=" + rows[r][c];
    facts.insert(f);
  }
  return facts;
}

// CSV carries every fact JSON carries, under the same names: runs that post everybody, runs of
// kinds V and D (which remove the earlier movements of the employees they walk and post none
// for them: listed with no movements), and a run with an employee not posted.
TEST_F(HostCommand, CsvAndJsonOfTheSameRunCarryTheSameFacts) {
  const std::string db = freshDemo("facts.db");
  struct Case {
    std::string name;
    std::vector<std::string> extra;
    std::string change;   // made to the database before the case
    std::string csvHas;   // a fact the CSV must show
  };
  const std::vector<Case> cases = {
      {"normal", {"--all"}, "", "totals,01,MEN,NOMINA MENSUAL ADMINISTRATIVOS,2026,03,01,,,,,,,,,,"
                                "125510086.00,26903559.00,"},
      {"V", {"--kind", "V"}, "", "employee,01,MEN,NOMINA MENSUAL ADMINISTRATIVOS,2026,03,01,1001,"},
      {"D", {"--kind", "D"}, "", "employee,01,MEN,NOMINA MENSUAL ADMINISTRATIVOS,2026,03,01,1004,"},
      {"not posted", {}, "UPDATE HSL SET SALARIO = 0 WHERE EMPLEADO = '1010'",
       "not_posted,01,MEN,NOMINA MENSUAL ADMINISTRATIVOS,2026,03,01,1010,,,,,,,,,,,,,,,,,"
       "salario cero"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.change.empty()) query(db, c.change);
    std::vector<std::string> extra = c.extra;
    extra.push_back("--csv");
    Result csv = command(run(extra, db));
    extra.back() = "--json";
    Result json = command(run(extra, db));
    ASSERT_EQ(csv.status, json.status) << csv.err << json.err;
    EXPECT_NE(csv.out.find(c.csvHas), std::string::npos) << csv.out;
    const std::multiset<std::string> fromJson = factsOfJson(json.out);
    EXPECT_EQ(factsOfCsv(csv.out), fromJson);
    EXPECT_GE(fromJson.size(), 3u);  // at least an employee, the totals and the run
  }
}

// A run of kind D (or P, V, I) removes the earlier rows of each employee it walks, one by one:
// the detail rows of one employee are found by their key, not by reading the whole table
// (without it each removal reads the whole table: the 435 retired employees of the scaled demo
// of 10,440 took 3.0 s instead of 0.65 s).
TEST_F(HostCommand, OneEmployeesEarlierDetailRowsAreFoundByTheirKey) {
  const std::vector<std::string> plan = query(
      db_, "EXPLAIN QUERY PLAN DELETE FROM MEFT WHERE MEFT.TIPO_NOM = '01' AND MEFT.CLASE_NOM = "
           "'MEN' AND MEFT.ANO = '2026' AND MEFT.MES = '03' AND MEFT.PERIODO = '01' AND MEFT.TIPO "
           "IN ('MLQ', 'PROM') AND MEFT.EMPLEADO = '1004'");
  ASSERT_EQ(plan.size(), 1u);
  EXPECT_NE(plan[0].find("SEARCH MEFT USING INDEX MEFT_MEFTEMPLEADO (EMPLEADO=? AND TIPO_NOM=?"),
            std::string::npos)
      << plan[0];
}

// A command that has ended keeps no file of its database open in the process: a connection
// left open (by a statement kept apart from it) held the database, its log and its shared
// memory, and after another process wrote the file, a read in this process found it "malformed".
TEST_F(HostCommand, ACommandThatEndedLeavesNoFileOfItsDatabaseOpen) {
  const std::string db = freshDemo("closed.db");
  ASSERT_EQ(command(run({}, db)).status, kExitDone);
  ASSERT_EQ(command({"trace", "--db", db}).status, kExitDone);
  std::vector<std::string> open;
  for (const auto& fd : fs::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    const std::string target = fs::read_symlink(fd.path(), ec).string();
    if (!ec && target.rfind(db, 0) == 0) open.push_back(target);
  }
  EXPECT_EQ(open, std::vector<std::string>{});
}

TEST_F(HostCommand, TheVersionIsPrinted) {
  Result r = command({"--version"});
  EXPECT_EQ(r.status, kExitDone);
  EXPECT_EQ(r.out, std::string("tobra ") + version() + "\n");
}

TEST_F(HostCommand, MalformedOrMissingPeriodsAreBadUsage) {
  struct Case {
    std::string year, month, period, message;
  };
  const std::vector<Case> cases = {{"26", "03", "01", "malformed period"},
                                   {"2026", "13", "01", "malformed period"},
                                   {"2026", "0", "01", "malformed period"},
                                   {"2026", "03", "1a", "malformed period"},
                                   {"2026", "03", "02", "has no period 2026-03-02"},
                                   {"2027", "01", "01", "has no period 2027-01-01"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year + "-" + c.month + "-" + c.period);
    Result r = command({"run", "--db", db_, "--type", "01", "--class", "MEN", "--year", c.year,
                        "--month", c.month, "--period", c.period});
    EXPECT_EQ(r.status, kExitUsage);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

TEST_F(HostCommand, ASelectionRangeNarrowsTheReportAndAOneDigitMonthIsPadded) {
  // Cost centre 100 of the monthly payroll: 1001, 1002, 1005, 1006, 1008, 1010, 1012.
  Result r = command({"run", "--db", db_, "--type", "01", "--class", "MEN", "--year", "2026",
                      "--month", "3", "--period", "1", "--criterion", "ccosto", "--from", "100",
                      "--to", "100", "--yes"});
  ASSERT_EQ(r.status, kExitDone) << r.err;
  EXPECT_NE(r.out.find("Employees 7 "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(", ccosto 100 to 100"), std::string::npos);
  EXPECT_EQ(r.out.find("1003  "), std::string::npos);
  // The question said how many employees' movements it removes: the 7 of cost centre 100.
  EXPECT_NE(r.err.find("Se borran los movimientos de 7 empleados -> Ok"), std::string::npos) << r.err;
}

TEST_F(HostCommand, ARunOfOneKindKeepsTheOtherEmployeesMovements) {
  // The demo posted the whole monthly payroll. A vacation-staff run walks only 1009 (the one
  // employee with a vacation spell): every other employee's movements stay as they were.
  const std::string db = freshDemo("kind-p.db");
  const std::string others =
      "SELECT EMPLEADO, CONCEPTO, HORAS, VALOR FROM MLQ WHERE TIPO_NOM = '01' AND ANO = '2026' "
      "AND MES = '03' AND PERIODO = '01' AND EMPLEADO <> '1009' ORDER BY EMPLEADO, CONCEPTO";
  const std::vector<std::string> before = query(db, others);
  ASSERT_FALSE(before.empty());
  Result r = command(run({"--kind", "P"}, db));
  ASSERT_EQ(r.status, kExitDone) << r.err;
  EXPECT_EQ(query(db, others), before);
  EXPECT_NE(r.err.find("Se borran los movimientos de 1 empleado -> Ok"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("for 1 employee (1009) before posting anew"), std::string::npos) << r.err;
  // The report is the run's own: the one employee it liquidated.
  EXPECT_NE(r.out.find("Employees 1 "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("1009  DIEGO MORALES SUAREZ"), std::string::npos);
  // A run of reported values walks the employees with novelties (1001, 1002, 1003, 1004, 1007,
  // 1008, 1010, 1011): the others keep theirs.
  const std::string untouched =
      "SELECT EMPLEADO, CONCEPTO, VALOR FROM MLQ WHERE TIPO_NOM = '01' AND EMPLEADO IN "
      "('1005', '1006', '1009', '1012') ORDER BY EMPLEADO, CONCEPTO";
  const std::vector<std::string> quiet = query(db, untouched);
  r = command(run({"--kind", "V"}, db));
  ASSERT_EQ(r.status, kExitDone) << r.err;
  EXPECT_EQ(query(db, untouched), quiet);
  EXPECT_NE(r.err.find("Se borran los movimientos de 8 empleados -> Ok"), std::string::npos) << r.err;
  // It says whose movements it removed, and why it posted nothing.
  EXPECT_NE(r.err.find("removed the movements an earlier run had posted in period 2026-03-01 of "
                       "payroll 01/MEN for 8 employees (1001, 1002, 1003, 1004, 1007, 1008, "
                       "1010, 1011) before posting anew\n"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("nothing was posted: a run of kind V liquidates only the concepts whose "
                       "policy the system variables give such runs"),
            std::string::npos)
      << r.err;
}

// The removals a run makes without a question are said too: a reliquidation of one employee
// (--process R) and a run under the web front (--web); and a run that walks nobody says why.
TEST_F(HostCommand, EveryRemovalIsSaidAndARunOfNobodySaysWhy) {
  const std::string db = freshDemo("removals.db");
  struct Case {
    std::vector<std::string> options;
    std::string said;
  };
  const std::vector<Case> cases{
      {{"--process", "R", "--employee", "1001"}, "for 1 employee (1001) before posting anew\n"},
      {{"--web"},
       "for 12 employees (1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010 and 2 "
       "more) before posting anew\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options.front());
    const Result r = command(run(c.options, db));
    ASSERT_EQ(r.status, kExitDone) << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
  }
  const Result nobody = command(
      {"run", "--db", db, "--type", "03", "--class", "MEN", "--year", "2026", "--month", "3",
       "--period", "1", "--criterion", "CONVENIO", "--from", "005", "--to", "009", "--yes"});
  ASSERT_EQ(nobody.status, kExitDone) << nobody.err;
  EXPECT_NE(nobody.err.find("nothing was posted: the run found no employee to pay; the agreements "
                            "from 005 to 009 have no open period 2026-03-01"),
            std::string::npos)
      << nobody.err;
}

TEST_F(HostCommand, AQuestionNotAnsweredYesRemovesAndPostsNothing) {
  const std::string movements = "SELECT EMPLEADO, CONCEPTO, VALOR FROM MLQ ORDER BY CNSMLQ";
  const std::vector<std::string> before = query(db_, movements);
  struct Case {
    std::vector<std::string> extra;
    int status;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{}, kExitUsage, "there is no terminal to answer it (An earlier run posted movements in this "
                       "period for 12 employees of this run: yes removes them"},
      {{}, kExitUsage, "; nothing was removed or posted; run again with --yes (removes the earlier "
                       "movements and runs) or --no\n"},
      // Which question ended the run, and that it removed and posted nothing.
      {{"--no"}, kExitEndedByAnswer,
       "tobra: the run was ended by an answer (No) to the question \""},
      {{"--no"}, kExitEndedByAnswer, "\": nothing was removed or posted\n"},
      {{"--no"}, kExitEndedByAnswer, "tobra: a question of the run, answered No (stop the run) by --no:\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"run", "--db", db_, "--type", "01", "--class", "MEN",
                                     "--year", "2026", "--month", "03", "--period", "01"};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    Result r = command(args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_EQ(query(db_, movements), before);
  }
}

TEST_F(HostCommand, TheTracePrintsTheRowsOfTheLastRunOnly) {
  ASSERT_EQ(command(run({})).status, kExitDone);
  Result first = command({"trace", "--db", db_});
  ASSERT_EQ(command(run({})).status, kExitDone);
  Result second = command({"trace", "--db", db_});
  ASSERT_EQ(second.status, kExitDone) << second.err;
  EXPECT_EQ(count(second.out, "INICIA LIQUIDACION"), 1) << second.out;
  EXPECT_EQ(count(first.out, "INICIA LIQUIDACION"), 1);
  // Every policy of the demo names a built procedure: none is traced as missing, the
  // contribution LQ67S neither. The three rows are the withholding's refund concept 0402 and the
  // pension solidarity fund 0312, which have no policy of their own (the withholding and the
  // pension post them), and the commissions 0045, of which the demo has only the earlier
  // months' accumulations: a blank policy is traced like any other.
  EXPECT_EQ(count(second.out, "No encontrada Liquidacion Concepto"), 3);
  EXPECT_EQ(count(second.out, "Politica de Liquidacion  No encontrada Liquidacion Concepto 0045"), 1);
  EXPECT_EQ(count(second.out, "Politica de Liquidacion  No encontrada Liquidacion Concepto 0402"), 1);
  EXPECT_EQ(count(second.out, "Politica de Liquidacion  No encontrada Liquidacion Concepto 0312"), 1);
  EXPECT_EQ(count(second.out, "Politica de Liquidacion LQ29N No encontrada"), 0);
  EXPECT_EQ(count(second.out, "Politica de Liquidacion LQ26A No encontrada"), 0);
  EXPECT_EQ(count(second.out, "Politica de Liquidacion LQ67S No encontrada"), 0);
  EXPECT_EQ(count(second.out, "Politica de Liquidacion LQ074 No encontrada"), 0);
}

TEST_F(HostCommand, CsvAndJsonReports) {
  Result csv = command(run({"--csv"}));
  ASSERT_EQ(csv.status, kExitDone) << csv.err;
  EXPECT_EQ(csv.out.rfind("record,type,class,payroll_name,year,month,period,employee,name,concept,"
                          "description,hours,value,cost_centre,kind,policy,earnings,deductions,"
                          "other,net,employees,outcome,summary,failure,reason,explanation\n", 0),
            0u);
  // One row per movement: ANA GOMEZ PEREZ's basic salary of the month, 30 days x 220 / 30 hours.
  EXPECT_NE(csv.out.find("movement,01,MEN,NOMINA MENSUAL ADMINISTRATIVOS,2026,03,01,1001,"
                         "ANA GOMEZ PEREZ,0001,SALARIO BASICO,220.00,4500000.00,100,earning,"),
            std::string::npos)
      << csv.out;
  // Her totals: 4,500,000 + the food allowance 300,000 earned; health and pension 180,000 each
  // and the garnishment 549,819 deducted; the family fund's 180,000 the employer's.
  EXPECT_NE(csv.out.find("employee,01,MEN,NOMINA MENSUAL ADMINISTRATIVOS,2026,03,01,1001,"
                         "ANA GOMEZ PEREZ,,,,,100,,,4800000.00,909819.00,180000.00,3890181.00,"),
            std::string::npos)
      << csv.out;
  Result json = command(run({"--json"}));
  ASSERT_EQ(json.status, kExitDone) << json.err;
  EXPECT_EQ(json.out.rfind("{\"payroll\":{\"type\":\"01\",\"class\":\"MEN\"", 0), 0u) << json.out;
  EXPECT_EQ(count(json.out, "\n{\"type\":"), 12);  // the employees' objects
  EXPECT_NE(json.out.find("\"totals\":{\"employees\":12,"), std::string::npos);
  // The kind of a movement is named as in the CSV.
  EXPECT_NE(json.out.find("{\"concept\":\"0001\",\"description\":\"SALARIO BASICO\",\"hours\":220.00,"
                          "\"value\":4500000.00,\"cost_centre\":\"100\",\"kind\":\"earning\"}"),
            std::string::npos)
      << json.out;
  EXPECT_EQ(count(json.out, "\"kind\":\"1\""), 0);
}

// The web filter is one condition of the payroll's selection: an OR at its top level narrows
// the payroll's employees and never brings in another payroll's. A condition longer than the
// run's statements can hold is refused before the run (status 2, nothing removed).
TEST_F(HostCommand, AWebFilterNeverLeavesItsPayroll) {
  const std::string db = freshDemo("web-filter.db");
  const std::string monthly =
      "SELECT EMPLEADO, CONCEPTO, HORAS, VALOR, CCOSTO FROM MLQ WHERE TIPO_NOM = '01' AND "
      "CLASE_NOM = 'MEN' AND ANO = '2026' AND MES = '03' AND PERIODO = '01' ORDER BY 1, 2, 5, 3, 4";
  const std::string others = "SELECT COUNT(*) FROM MLQ WHERE TIPO_NOM <> '01'";
  const std::vector<std::string> posted = query(db, monthly);
  const std::vector<std::string> halfMonthly = query(db, others);
  ASSERT_FALSE(posted.empty());
  // The demo posts 95 monthly movements (72 of salaries, overtime, subsidy (1007's connectivity
  // allowance in its place), contributions and withholding, and 1001's, 1003's and 1008's food
  // allowance, 1002's fund saving, 1004's service premium, 1003's and 1007's food voucher,
  // 1009's vacation pay and vacation premium, 1010's bonus with her solidarity fund and
  // withholding, her loan instalment and her union fee, 1001's court garnishment, 1011's club
  // fee and his two nights of surcharge, the seniority premium of 1004 and 1012, 1007's night
  // meal allowance, the severance provision of 1007 and 1010), none of a half-monthly employee
  // (2001 to 2011).
  EXPECT_EQ(posted.size(), 95u);
  Result r = command(run({"--criterion", "WEB", "--filter", "EMPLEADO = '1001' OR EMPLEADO = EMPLEADO"}, db));
  ASSERT_EQ(r.status, kExitDone) << r.err;
  EXPECT_NE(r.out.find("Employees 12 "), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("\n2001  "), std::string::npos) << r.out;
  EXPECT_EQ(query(db, monthly), posted);  // each monthly employee once, as a run without it
  EXPECT_EQ(query(db, others), halfMonthly);
  // A condition as long as accepted runs; one character more is refused before the run.
  auto ofLength = [](std::size_t n) {
    const std::string head = "EMP.EMPLEADO", tail = "= EMP.EMPLEADO";
    return head + std::string(n - head.size() - tail.size(), ' ') + tail;
  };
  r = command(run({"--criterion", "WEB", "--filter", ofLength(frame::kWebFilterMaxLength)}, db));
  EXPECT_EQ(r.status, kExitDone) << r.err;
  EXPECT_EQ(query(db, monthly), posted);
  EXPECT_EQ(count(command({"trace", "--db", db}).out, "SENTENCIA MAYOR"), 0);
  query(db, "DELETE FROM MLQ WHERE EMPLEADO = '1001'");
  const std::vector<std::string> before = query(db, monthly);
  r = command(run({"--criterion", "WEB", "--filter", ofLength(frame::kWebFilterMaxLength + 1)}, db));
  EXPECT_EQ(r.status, kExitUsage) << r.err;
  EXPECT_NE(r.err.find("tobra: the --filter condition is refused: the condition has 9001 "
                       "characters, more than the 9000 the run's statements have room for "
                       "(the engine says: condicion demasiado larga"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(query(db, monthly), before);
  // A refused condition is explained in the command's words, and the engine's.
  r = command(run({"--criterion", "WEB", "--filter", "SALARIO > 0"}, db));
  EXPECT_EQ(r.status, kExitUsage);
  EXPECT_NE(r.err.find("refused: a name that is not a column of the employee table (EMP) (the "
                       "engine says: columna desconocida: SALARIO)"),
            std::string::npos)
      << r.err;
}

// The payroll's type and class are taken as its table spells them: "men" runs MEN and posts
// MEN; an unknown class is refused.
TEST_F(HostCommand, APayrollCodeInAnotherCaseIsTheTablesCode) {
  const std::string db = freshDemo("lower-case.db");
  const std::vector<std::string> classes = {"MEN", "QUI"};
  std::vector<std::string> args = run({}, db);
  args[6] = "men";
  Result r = command(args);
  ASSERT_EQ(r.status, kExitDone) << r.err;
  EXPECT_EQ(r.out.rfind("Payroll 01/MEN ", 0), 0u) << r.out.substr(0, 80);
  EXPECT_EQ(query(db, "SELECT DISTINCT CLASE_NOM FROM MLQ ORDER BY 1"), classes);
  EXPECT_EQ(query(db, "SELECT COUNT(*) FROM MLQ WHERE CLASE_NOM = 'MEN' COLLATE BINARY"),
            query(db, "SELECT COUNT(*) FROM MLQ WHERE TIPO_NOM = '01'"));
  args[6] = "XYZ";
  r = command(args);
  EXPECT_EQ(r.status, kExitUsage);
  EXPECT_NE(r.err.find("unknown payroll 01/XYZ"), std::string::npos) << r.err;
}

// Employee data no payroll can be paid on is never paid silently: each such employee is not
// posted and is named with the reason; the others are posted as always; the run ends with 4.
TEST_F(HostCommand, EmployeeDataThatCannotBePaidIsNamedAndNotPosted) {
  const std::string db = freshDemo("unpayable.db");
  const std::string movements =
      "SELECT EMPLEADO, CONCEPTO, HORAS, VALOR FROM MLQ WHERE TIPO_NOM = '01' ORDER BY 1, 2, 3, 4";
  const std::vector<std::string> clean = query(db, movements);
  struct Case {
    const char* employee;
    std::string change;
    const char* plain;   // the command's words
    const char* reason;  // the engine's
  };
  const std::vector<Case> cases = {
      {"1001", "UPDATE HSL SET SALARIO = -4500000 WHERE EMPLEADO = '1001'",
       "the salary is negative", "salario negativo: -4500000"},
      {"1010", "UPDATE HSL SET SALARIO = 0 WHERE EMPLEADO = '1010'", "the salary is 0",
       "salario cero"},
      {"1008", "UPDATE HSL SET SALARIO = 'abc' WHERE EMPLEADO = '1008'",
       "the salary is not a number", "salario no numerico: 'abc'"},
      {"1012", "UPDATE HSL SET SALARIO = 1e15 WHERE EMPLEADO = '1012'",
       "the salary is beyond what the money type holds",
       "salario fuera del rango del tipo monetario: 1000000000000000 (a lo mas 100000000000)"},
      {"1006", "UPDATE HSL SET SALARIO = 1e308 WHERE EMPLEADO = '1006'",
       "the salary is beyond what the money type holds",
       "salario fuera del rango del tipo monetario: 1"},
      {"1011", "DELETE FROM HSL WHERE EMPLEADO = '1011'",
       "there is no salary-history row (HSL) for the period",
       "sin registro de salario en el historial (HSL) para el periodo"},
      {"1007", "UPDATE NVN SET HORAS = 1e12 WHERE EMPLEADO = '1007' AND CONCEPTO = '0010'",
       "a novelty cannot be paid",
       "novedad del concepto 0010 con horas fuera de los limites (1000000000000.0; a lo mas "
       "1000000)"},
  };
  for (const Case& c : cases) query(db, c.change);
  Result r = command(run({}, db));
  EXPECT_EQ(r.status, kExitFailed) << r.err;
  EXPECT_NE(r.out.find("Not posted (7 employees"), std::string::npos) << r.out;
  // A partial run says what it is: the others were posted.
  EXPECT_NE(r.out.find("The run: 5 of 12 employees posted; 7 not posted (see Not posted)"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("    1010        the salary is 0 (the engine: salario cero"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.err.find("tobra: 5 of 12 employees posted; 7 not posted"), std::string::npos);
  EXPECT_EQ(r.err.find("the run failed"), std::string::npos) << r.err;
  std::vector<std::string> expected;
  for (const std::string& row : clean) {
    bool bad = false;
    for (const Case& c : cases) bad = bad || row.rfind(std::string(c.employee) + "|", 0) == 0;
    if (!bad) expected.push_back(row);
  }
  EXPECT_EQ(query(db, movements), expected);  // the others exactly as before, the bad ones none
  for (const Case& c : cases) {
    SCOPED_TRACE(c.employee);
    EXPECT_NE(r.err.find(std::string("tobra: employee ") + c.employee + " not posted: " + c.plain),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find(std::string("\n") + c.employee + "  "), std::string::npos);
  }
}

// A novelty or a hire date no payroll can be paid on leaves that employee alone not posted,
// named with the reason, and the others exactly as a clean run posts them. The novelties of
// the demo's monthly payroll: 1007 12 overtime hours 0010, 1002 two of 4 hours 0010, 1011 8
// holiday overtime hours 0013, 1003 and 1008 a food allowance 0060 of 300,000 (none of these
// concepts has "ProcNeg" "S", so none posts a negative value).
TEST_F(HostCommand, NoveltiesAndHireDatesThatCannotBePaidAreNamedAndNotPosted) {
  struct Case {
    const char* employee;
    std::string change;
    const char* plain;   // the command's words
    const char* reason;  // the engine's
  };
  const std::vector<std::vector<Case>> runs = {
      {
          // Hours "x" read as 0: 1007 was paid without his overtime, and the run said nothing.
          {"1007", "UPDATE NVN SET HORAS = 'x' WHERE EMPLEADO = '1007' AND CONCEPTO = '0010'",
           "a novelty cannot be paid", "novedad del concepto 0010 con horas no numerico ('x')"},
          {"1002", "UPDATE NVN SET HORAS = 1e308 WHERE EMPLEADO = '1002' AND F_NOVEDAD = '20260320'",
           "a novelty cannot be paid",
           "novedad del concepto 0010 con horas fuera de los limites (1.0e+308; a lo mas 1000000)"},
          {"1011", "UPDATE NVN SET HORAS = -50 WHERE EMPLEADO = '1011' AND CONCEPTO = '0013'",
           "a novelty cannot be paid",
           "novedad del concepto 0013 con horas negativo (-50.0) y el concepto no liquida valores "
           "negativos (variable ProcNeg distinta de S)"},
          {"1003", "UPDATE NVN SET VALOR = 1e308 WHERE EMPLEADO = '1003' AND CONCEPTO = '0060'",
           "a novelty cannot be paid",
           "novedad del concepto 0060 con valor fuera de los limites (1.0e+308; a lo mas "
           "10000000000000)"},
          {"1008", "UPDATE NVN SET VALOR = -1e12 WHERE EMPLEADO = '1008' AND CONCEPTO = '0060'",
           "a novelty cannot be paid",
           "novedad del concepto 0060 con valor negativo (-1000000000000.0)"},
      },
      {
          // Hired on 31 December: he was paid March in full.
          {"1001", "UPDATE EMP SET F_INGRESO = '20261231' WHERE EMPLEADO = '1001'",
           "the hire date is after the period, or is not a date",
           "fecha de ingreso 20261231 posterior al fin del periodo 20260331"},
          {"1005", "UPDATE EMP SET F_INGRESO = 99999999 WHERE EMPLEADO = '1005'",
           "the hire date is after the period, or is not a date",
           "fecha de ingreso (EMP.F_INGRESO) vacia o que no es una fecha valida"},
          {"1006", "UPDATE EMP SET F_INGRESO = 'abc' WHERE EMPLEADO = '1006'",
           "the hire date is after the period", "fecha de ingreso (EMP.F_INGRESO) vacia"},
          {"1009", "UPDATE EMP SET F_INGRESO = NULL WHERE EMPLEADO = '1009'",
           "the hire date is after the period", "fecha de ingreso (EMP.F_INGRESO) vacia"},
          {"1012", "UPDATE EMP SET F_INGRESO = 0 WHERE EMPLEADO = '1012'",
           "the hire date is after the period", "fecha de ingreso (EMP.F_INGRESO) vacia"},
          // Every salary-history row starts after the period: no salary is in force in it.
          {"1010", "UPDATE HSL SET F_AUMENTO = '20260401' WHERE EMPLEADO = '1010'",
           "there is no salary-history row (HSL) for the period",
           "sin registro de salario en el historial (HSL) para el periodo"},
      },
  };
  const std::string movements =
      "SELECT EMPLEADO, CONCEPTO, HORAS, VALOR FROM MLQ WHERE TIPO_NOM = '01' ORDER BY 1, 2, 3, 4";
  for (std::size_t n = 0; n < runs.size(); ++n) {
    SCOPED_TRACE(n);
    const std::string db = freshDemo("unpayable-" + std::to_string(n) + ".db");
    const std::vector<std::string> clean = query(db, movements);
    for (const Case& c : runs[n]) query(db, c.change);
    Result r = command(run({}, db));
    EXPECT_EQ(r.status, kExitFailed) << r.err;
    EXPECT_NE(r.out.find("Not posted (" + std::to_string(runs[n].size()) + " employees"),
              std::string::npos)
        << r.out;
    std::vector<std::string> expected;
    for (const std::string& row : clean) {
      bool bad = false;
      for (const Case& c : runs[n]) bad = bad || row.rfind(std::string(c.employee) + "|", 0) == 0;
      if (!bad) expected.push_back(row);
    }
    EXPECT_EQ(query(db, movements), expected);  // the others exactly as before, the bad ones none
    for (const Case& c : runs[n]) {
      SCOPED_TRACE(c.employee);
      EXPECT_NE(r.err.find(std::string("tobra: employee ") + c.employee + " not posted: " + c.plain),
                std::string::npos)
          << r.err;
      EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    }
  }
}

// A negative novelty of a concept that posts negative values ("ProcNeg" "S") is a reversal and is
// liquidated as the concept computes it: -60,000 of the food allowance 0060 of 1001 (LQ003, paid
// by the days of the period: -60,000 / 30 x 30 days worked) is posted as -60,000.
TEST_F(HostCommand, ANegativeNoveltyOfAConceptThatPostsNegativeValuesIsLiquidated) {
  const std::string db = freshDemo("reversal.db");
  query(db, "UPDATE NVN SET VALOR = -60000 WHERE EMPLEADO = '1001' AND CONCEPTO = '0060'");
  query(db, "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES "
            "('0060', 'No', 'No', 'ProcNeg', 'S')");
  Result r = command(run({}, db));
  EXPECT_EQ(r.status, kExitDone) << r.err;
  EXPECT_EQ(query(db, "SELECT VALOR FROM MLQ WHERE EMPLEADO = '1001' AND CONCEPTO = '0060' AND "
                      "TIPO_NOM = '01'"),
            (std::vector<std::string>{"-60000.000000"}));
}

// The report's columns widen for an amount they cannot hold, so hours and earnings never run
// into each other (a salary of a hundred thousand million pesos is still paid).
TEST_F(HostCommand, TheReportsColumnsWidenForBigAmounts) {
  const std::string db = freshDemo("big-amounts.db");
  query(db, "UPDATE HSL SET SALARIO = 1e11 WHERE EMPLEADO = '1001'");
  Result r = command(run({}, db));
  ASSERT_EQ(r.status, kExitDone) << r.err;
  const std::size_t at = r.out.find("0001 SALARIO BASICO", r.out.find("\n1001  "));
  ASSERT_NE(at, std::string::npos);
  const std::string line = r.out.substr(at, r.out.find('\n', at) - at);
  EXPECT_NE(line.find("220.00  100,000,000,000.00"), std::string::npos) << line;
}

TEST_F(HostCommand, AllListsTheConceptsNobodyHadAnythingFor) {
  Result r = command(run({"--all"}));
  ASSERT_EQ(r.status, kExitDone) << r.err;
  // Nobody of the monthly payroll had night-surcharge hours: 0012 has a procedure and nothing
  // to pay; the employee contributions 0300 and 0310 are paid by every employee.
  const std::size_t nothing = r.out.find("Not liquidated, nothing to pay:");
  ASSERT_NE(nothing, std::string::npos) << r.out;
  EXPECT_NE(r.out.find("0012 RECARGO NOCTURNO                 policy LQ002", nothing),
            std::string::npos);
  // A concept without a policy (the commissions, of which the demo has only earlier months'
  // accumulations) is said to have none, not shown with a blank policy.
  EXPECT_NE(r.out.find("0045 COMISIONES                       no policy\n", nothing),
            std::string::npos);
  EXPECT_EQ(r.out.find(" policy \n", nothing), std::string::npos);
  EXPECT_EQ(r.out.find("0300 APORTE SALUD EMPLEADO 4%", nothing), std::string::npos);
  EXPECT_EQ(r.out.find("0310 APORTE PENSION EMPLEADO 4%", nothing), std::string::npos);
  EXPECT_EQ(r.out.find("0400 RETENCION", nothing), std::string::npos);
  EXPECT_EQ(r.out.find("Not liquidated, no procedure yet:"), std::string::npos);
}

// A UVT-limited allowance (LQ090 "AUXI" on the basic salary) in a year whose legal values have
// no UVT is paid to nobody: the report says so under the concepts not liquidated, with the
// reason and the employees it reached, in the table and in JSON, whatever --all says.
TEST_F(HostCommand, AConceptStoppedByAMissingLegalValueIsListedWithItsReason) {
  const std::string db = freshDemo("no-uvt.db");
  query(db, "DELETE FROM ESSO WHERE ANO = '2026' AND CLAVE = 'UVT'");
  query(db, "INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR, POL_PERIOD, "
            "ESTADO) VALUES ('0790', 'AUXILIO LIMITADO UVT', '1', 95, 'S', 1, 'LQ090', '')");
  query(db, "INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES "
            "('0790', 'No', 'No', 'TpBase', 'AUXI'), ('0790', 'Ag', 'Ag', 'Agrup_Cpt_AC', 'XAUX')");
  query(db, "INSERT INTO CAD (AGRUPACION, CONCEPTO, DESCRIPCION, SIGNO, PORCENT) VALUES "
            "('XAUX', '0001', 'SALARIO BASICO', '+', 100)");
  Result r = command(run({}, db));
  const std::size_t at = r.out.find("Not liquidated, for a reason:");
  ASSERT_NE(at, std::string::npos) << r.out;
  EXPECT_NE(r.out.find("0790 AUXILIO LIMITADO UVT             no UVT for 2026 in the legal values "
                       "(12 employees)", at),
            std::string::npos)
      << r.out;
  Result json = command(run({"--json"}, db));
  // (The withholding, stopped by the same missing value, is listed too: see below.)
  EXPECT_NE(json.out.find("{\"concept\":\"0790\",\"description\":"
                          "\"AUXILIO LIMITADO UVT\",\"reason\":\"no UVT for 2026 in the legal "
                          "values\",\"employees\":12}]"),
            std::string::npos)
      << json.out;
  // The demo itself has nothing of the kind.
  EXPECT_EQ(demo_.out.find("Not liquidated, for a reason:"), std::string::npos);
}

// The withholding (LQ074) in a year whose legal values have no UVT withholds nothing: the report
// lists it under the concepts not liquidated, with the reason and the employees it reached, for
// both payrolls, in the table and in JSON; the totals are the demo's without its withholding
// (monthly deductions 26,903,559 less the 16,256,000 withheld from 1005, 1006, 1010 and 1012:
// 10,647,559; half-monthly 1,336,073 less 2010's 40,000: 1,296,073). Every employee is posted
// whole (the run is done), and the trace says why for each.
TEST_F(HostCommand, AWithholdingWithoutTheYearsUvtIsListedWithItsReason) {
  const std::string db = freshDemo("no-uvt-withholding.db");
  query(db, "DELETE FROM ESSO WHERE ANO = '2026' AND CLAVE = 'UVT'");
  Result r = command(run({}, db));
  EXPECT_EQ(r.status, kExitDone) << r.err;
  const std::size_t at = r.out.find("Not liquidated, for a reason:");
  ASSERT_NE(at, std::string::npos) << r.out;
  EXPECT_NE(r.out.find("0400 RETENCION EN LA FUENTE", at), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("no UVT for 2026 in the legal values (12 employees)", at),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("deductions 10,647,559.00"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("0400 RETENCION EN LA FUENTE                0.00"), std::string::npos)
      << "no withholding movement";
  Result trace = command({"trace", "--db", db});
  EXPECT_EQ(count(trace.out, "Tabla ESSO ValorUVT No encontrado , para el A"), 12) << trace.out;

  Result half = command({"run", "--db", db, "--type", "02", "--class", "QUI", "--year", "2026",
                         "--month", "03", "--period", "02", "--yes", "--json"});
  EXPECT_EQ(half.status, kExitDone) << half.err;
  EXPECT_NE(half.out.find("\"not_liquidated\":[{\"concept\":\"0400\",\"description\":"
                          "\"RETENCION EN LA FUENTE\",\"reason\":\"no UVT for 2026 in the legal "
                          "values\",\"employees\":11}]"),
            std::string::npos)
      << half.out;
  EXPECT_NE(half.out.find("1296073"), std::string::npos) << half.out;
}

// A half-monthly withholding left to the defaults ("BuscaMes", "Pm1Ps2", "Pm1Ps1" blank) but
// without the grouping of the withholding concepts ("Cpt_Rft") cannot take off what the month
// withheld, so it withholds each half on its own: the month may be withheld less than the
// law's table gives. The report says so under the concepts liquidated with a notice, with the
// reason and the 11 employees the withholding was worked out for, in the table, in JSON and in
// CSV alike; the run is done (every employee posted). The demo itself has no such notice.
TEST_F(HostCommand, AHalfMonthWithheldWithoutItsMonthIsListedWithANotice) {
  const std::string db = freshDemo("half-month-alone.db");
  query(db, "DELETE FROM CVR WHERE CONCEPTO = '0400' AND VARIABLE_ IN ('BuscaMes', 'Pm1Ps2', "
            "'Pm1Ps1', 'Cpt_Rft')");
  const std::vector<std::string> half = {"run",  "--db",   db,     "--type",   "02", "--class",
                                         "QUI",  "--year", "2026", "--month",  "03", "--period",
                                         "02",   "--yes"};
  Result r = command(half);
  EXPECT_EQ(r.status, kExitDone) << r.err;
  const std::size_t at = r.out.find("Liquidated, with a notice:\n");
  ASSERT_NE(at, std::string::npos) << r.out;
  EXPECT_NE(r.out.find("    0400 RETENCION EN LA FUENTE           withheld on the period alone, "
                       "not on the month's pay (no \"Cpt_Rft\" grouping to take off what the "
                       "month withheld) (11 employees)\n",
                       at),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("Not liquidated, for a reason:"), std::string::npos) << r.out;
  std::vector<std::string> asJson = half;
  asJson.push_back("--json");
  Result json = command(asJson);
  EXPECT_EQ(json.status, kExitDone) << json.err;
  EXPECT_NE(json.out.find("\"not_liquidated\":[],\"notices\":[{\"concept\":\"0400\","
                          "\"description\":\"RETENCION EN LA FUENTE\",\"reason\":\"withheld on "
                          "the period alone, not on the month's pay (no \\\"Cpt_Rft\\\" grouping "
                          "to take off what the month withheld)\",\"employees\":11}]"),
            std::string::npos)
      << json.out;
  std::vector<std::string> asCsv = half;
  asCsv.push_back("--csv");
  Result csv = command(asCsv);
  EXPECT_EQ(csv.status, kExitDone) << csv.err;
  EXPECT_NE(csv.out.find("\nnotice,02,QUI,NOMINA QUINCENAL PLANTA,2026,03,02,,,0400,"),
            std::string::npos)
      << csv.out;
  EXPECT_EQ(factsOfCsv(csv.out), factsOfJson(json.out));
  EXPECT_EQ(demo_.out.find("Liquidated, with a notice:"), std::string::npos);
}

TEST_F(HostCommand, TheDemoUnderCsvOrJsonIsOneDocument) {
  Result r = command({"demo", "--db", (dir_ / "demo-json.db").string(), "--json"});
  ASSERT_EQ(r.status, kExitDone) << r.err;
  EXPECT_EQ(r.out.rfind("[{\"payroll\":{\"type\":\"01\"", 0), 0u) << r.out.substr(0, 80);
  EXPECT_NE(r.out.find("}\n,{\"payroll\":{\"type\":\"02\""), std::string::npos);
  EXPECT_EQ(r.out.substr(r.out.size() - 4), "}\n]\n");
  EXPECT_EQ(count(r.out, "\n{\"type\":"), 23);  // 12 + 11 employees
  Result csv = command({"demo", "--db", (dir_ / "demo-csv.db").string(), "--csv"});
  ASSERT_EQ(csv.status, kExitDone) << csv.err;
  EXPECT_EQ(count(csv.out, "record,type,class,payroll_name,year,month,period,"), 1);  // one header
  EXPECT_NE(csv.out.find("\nmovement,01,MEN,NOMINA MENSUAL ADMINISTRATIVOS,2026,03,01,1001,"),
            std::string::npos);
  EXPECT_NE(csv.out.find("\nmovement,02,QUI,NOMINA QUINCENAL PLANTA,2026,03,02,2001,"),
            std::string::npos);
  EXPECT_EQ(count(csv.out, "\nrun,"), 2);  // each payroll's outcome
  EXPECT_EQ(csv.out.find("Demo database"), std::string::npos);
}

// A control character in an argument is shown escaped in the message that names it: an escape
// sequence in a file name never reaches the terminal (C0 and DEL as \xNN, C1 as \u00NN).
TEST_F(HostCommand, AControlCharacterInAnArgumentIsShownEscaped) {
  const std::string name = (dir_ / "x\x1b[31m\x7f\xc2\x9b\tz.db").string();
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"trace", "--db", name}, run({}, name),
        std::vector<std::string>{"load", "--db", db_, name}}) {
    Result r = command(args);
    EXPECT_NE(r.status, kExitDone);
    EXPECT_NE(r.err.find("x\\x1B[31m\\x7F\\u009B\\x09z.db"), std::string::npos) << r.err;
    for (const char c : r.err) {
      const auto u = static_cast<unsigned char>(c);
      EXPECT_TRUE(c == '\n' || (u >= 0x20 && u != 0x7F)) << r.err;
    }
    EXPECT_EQ(r.err.find("\xc2\x9b"), std::string::npos);
  }
}

TEST_F(HostCommand, InitDbRefusesAnExistingFile) {
  std::string fresh = (dir_ / "fresh.db").string();
  Result made = command({"init-db", fresh});
  ASSERT_EQ(made.status, kExitDone) << made.err;
  EXPECT_EQ(command({"trace", "--db", fresh}).status, kExitDone);
  Result again = command({"init-db", fresh});
  EXPECT_EQ(again.status, kExitUsage);
  EXPECT_NE(again.err.find("already exists"), std::string::npos);
  Result nowhere = command({"init-db", (dir_ / "no-such-dir" / "x.db").string()});
  EXPECT_EQ(nowhere.status, kExitDatabase);
  EXPECT_NE(nowhere.err.find("no such directory"), std::string::npos) << nowhere.err;
}

TEST(HostTerminalUi, TypedAnswersInAnyCase) {
  struct Case {
    const char* typed;
    Reply reply;
  };
  const std::vector<Case> cases = {
      {"y", Reply::Yes},   {"YES", Reply::Yes}, {"s", Reply::Yes},     {"Si", Reply::Yes},
      {"sí", Reply::Yes},  {"SÍ", Reply::Yes},  {"o", Reply::Yes},     {"OK", Reply::Yes},
      {" ok ", Reply::Yes}, {"n", Reply::No},   {"No", Reply::No},     {"c", Reply::Cancel},
      {"Cancel", Reply::Cancel}, {"maybe", Reply::None}, {"yess", Reply::None}, {"nope", Reply::None}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(readReply(c.typed), c.reply);
  }
}

TEST(HostTerminalUi, QuestionsGetTheStandingAnswerOrAreRefusedWithoutATerminal) {
  std::ostringstream err;
  const unsigned okNo = rt::ButtonOk | rt::ButtonNo;
  TerminalUi yes(nullptr, err, Answer::Yes);
  EXPECT_EQ(yes.messageBox("Borrar?", "T", rt::Icon::Question, okNo, rt::ButtonOk), rt::ButtonOk);
  EXPECT_FALSE(yes.stopBox("Seguir"));
  TerminalUi no(nullptr, err, Answer::No);
  EXPECT_EQ(no.messageBox("Borrar?", "T", rt::Icon::Question, okNo, rt::ButtonOk), rt::ButtonNo);
  // --yes and --no answer questions only: a stop box reports a failure, acknowledged.
  EXPECT_FALSE(no.stopBox("Seguir"));
  EXPECT_FALSE(no.refused());
  TerminalUi none(nullptr, err, Answer::Ask);
  EXPECT_FALSE(none.stopBox("Seguir"));
  EXPECT_FALSE(none.refused());
  // An information box (one button) is no question.
  EXPECT_EQ(none.messageBox("Listo", "", rt::Icon::Information, rt::ButtonOk, rt::ButtonOk), rt::ButtonOk);
  EXPECT_FALSE(none.refused());
  EXPECT_EQ(none.messageBox("Existen movimientos|Borrar?", "T", rt::Icon::Question, okNo, rt::ButtonOk),
            rt::ButtonNo);
  EXPECT_TRUE(none.refused());
  EXPECT_EQ(none.refusedQuestion(), "Existen movimientos\nBorrar?");
}

TEST(HostTerminalUi, AnswersAreReadFromTheTerminal) {
  std::ostringstream err;
  std::istringstream typed("maybe\nNO\n\nsi\n\nmaybe\nS\n");
  TerminalUi ui(&typed, err, Answer::Ask);
  const unsigned yesNo = rt::ButtonYes | rt::ButtonNo;
  const unsigned okNo = rt::ButtonOk | rt::ButtonNo;
  // Only a yes goes on: "maybe", "NO" and an empty line (Enter) are no, whatever the default
  // button of the question; each question is asked once.
  EXPECT_EQ(ui.messageBox("Borrar?", "", rt::Icon::Question, yesNo, rt::ButtonYes), rt::ButtonNo);
  EXPECT_EQ(ui.messageBox("Borrar?", "", rt::Icon::Question, yesNo, rt::ButtonYes), rt::ButtonNo);
  EXPECT_EQ(ui.messageBox("Borrar?", "", rt::Icon::Exclamation, okNo, rt::ButtonOk), rt::ButtonNo);
  EXPECT_EQ(count(err.str(), "Borrar?"), 3);
  EXPECT_EQ(count(err.str(), " [y]es/[N]o ? "), 3);
  EXPECT_EQ(err.str().find("Enter: Ok"), std::string::npos);
  // The run's questions offer OK and No: "si" is OK. A stop box has no default: Enter and
  // "maybe" ask it again, "S" goes on.
  EXPECT_EQ(ui.messageBox("Borrar?", "", rt::Icon::Exclamation, okNo, rt::ButtonOk), rt::ButtonOk);
  EXPECT_FALSE(ui.stopBox("Error"));
  EXPECT_EQ(count(err.str(), "Go on? [y]es/[n]o ? "), 3);
  // The terminal closed: the question is refused.
  EXPECT_EQ(ui.messageBox("Borrar?", "", rt::Icon::Question, yesNo, rt::ButtonYes), rt::ButtonNo);
  EXPECT_TRUE(ui.refused());
}

TEST(HostTerminalUi, OneProgressBarRedrawnAtMostTenTimesASecond) {
  // A walk of 12,000 employees whose concepts refresh the window five times each, on a clock
  // that moves one millisecond a refresh: 60,000 ms of run, so at most 600 timed redraws and
  // the last one.
  std::ostringstream err;
  auto now = std::chrono::steady_clock::time_point{};
  TerminalUi ui(nullptr, err, Answer::Yes, /*drawProgress=*/true, [&] {
    now += std::chrono::milliseconds(1);
    return now;
  });
  rt::ScopedHostUi installed(ui);
  frame::startWalkProgress(12000);
  for (int e = 0; e < 12000; ++e) {
    for (int c = 0; c < 4; ++c) ui.refresh();
    frame::employeeWalked("E", true);  // refreshes once more
  }
  const std::string drawn = err.str();
  const int redraws = count(drawn, "\r[");
  EXPECT_GE(redraws, 500);
  EXPECT_LE(redraws, 602);
  // The bar of the whole run, not of an employee: the last redraw shows the walk done.
  EXPECT_NE(drawn.rfind("[####################] 12,000 of 12,000 employees"), std::string::npos);
  EXPECT_LT(drawn.size(), 100u * 1000u);  // a 12,000-employee run writes well under 100 KB
  ui.finishProgress();
  EXPECT_EQ(err.str().substr(err.str().size() - 4), "\r\033[K");
}

// The report and the progress bar on one terminal: the bar is taken off its line before the
// report writes, so what a line of the terminal shows (the text after its last carriage
// return) is the report's alone.
TEST(HostTerminalUi, TheProgressBarNeverStaysInsideTheReportsLines) {
  std::ostringstream screen;  // standard output and standard error on one terminal
  auto now = std::chrono::steady_clock::time_point{};
  TerminalUi ui(nullptr, screen, Answer::Yes, /*drawProgress=*/true, [&] {
    now += std::chrono::milliseconds(200);
    return now;
  });
  rt::ScopedHostUi installed(ui);
  ReportDocument document(screen, ReportFormat::Table, false);
  ui.reportStream(&screen);
  document.beforeWriting([&ui] { ui.finishProgress(); });
  frame::startWalkProgress(2);
  for (const char* line : {"1001  ANA GOMEZ PEREZ\n", "1002  LUIS PEREZ\n"}) {
    ui.refresh();            // the bar is drawn
    document.writer();       // the report is about to write
    screen << line;
    frame::employeeWalked("E", true);
  }
  document.beforeWriting(nullptr);
  std::istringstream lines(screen.str());
  int reportLines = 0;
  for (std::string line; std::getline(lines, line);) {
    for (std::size_t k; (k = line.find("\033[K")) != std::string::npos;) line.erase(k, 3);
    const std::string shown = line.substr(line.rfind('\r') == std::string::npos ? 0 : line.rfind('\r') + 1);
    if (shown.find("  ") != std::string::npos && shown.rfind("10", 0) == 0) {
      ++reportLines;
      EXPECT_EQ(shown.find("employees"), std::string::npos) << shown;
    }
  }
  EXPECT_EQ(reportLines, 2) << screen.str();
  EXPECT_GE(count(screen.str(), " of 2 employees"), 2);  // the bar was drawn between them
}

TEST(HostTerminalUi, TheProgressLineCountsEmployeesWithRateAndTimeLeft) {
  EXPECT_EQ(progressLine(0, 12000, 0), "[....................] 0 of 12,000 employees");
  // 3,000 of 12,000 after 10 s: 300 a second, 9,000 left = 30 s.
  EXPECT_EQ(progressLine(3000, 12000, 10),
            "[#####...............] 3,000 of 12,000 employees   300/s   0:30 left");
  EXPECT_EQ(progressLine(12000, 12000, 40),
            "[####################] 12,000 of 12,000 employees   300/s   0:00 left");
}

TEST(HostTerminalUi, NoProgressIsDrawnWithoutATerminal) {
  std::ostringstream err;
  TerminalUi ui(nullptr, err, Answer::Yes, /*drawProgress=*/false);
  for (int i = 0; i < 100; ++i) ui.refresh();
  ui.finishProgress();
  EXPECT_TRUE(err.str().empty());
}

TEST(HostReport, AmountsAreGroupedWithTwoDecimals) {
  struct Case {
    double value;
    const char* shown;
  };
  const std::vector<Case> cases = {{0, "0.00"},
                                   {1750905, "1,750,905.00"},
                                   {875452.5, "875,452.50"},
                                   {-249095, "-249,095.00"},
                                   {999.999, "1,000.00"},
                                   {0.125, "0.13"},  // half a cent away from zero, like the sums
                                   {-0.004, "0.00"},
                                   {std::numeric_limits<double>::quiet_NaN(), "0.00"},
                                   {std::numeric_limits<double>::infinity(), "0.00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(formatAmount(c.value), c.shown);
  }
}

TEST(HostText, Latin1BytesBecomeUtf8AndUtf8StaysAsItIs) {
  struct Case {
    std::string in, out;
    bool valid;
  };
  const std::vector<Case> cases = {
      {"ROJAS NI\xC3\x91O", "ROJAS NI\xC3\x91O", true},       // UTF-8 Ñ kept
      {"ROJAS NI\xD1O", "ROJAS NI\xC3\x91O", false},          // Latin-1 Ñ
      {"\x80 100", "\xE2\x82\xAC 100", false},                 // Windows-1252 euro sign
      {"caf\xE9 \xC3\xA9", "caf\xC3\xA9 \xC3\xA9", false},     // a stray byte beside UTF-8
      {"\xC0\xAF", "\xC3\x80\xC2\xAF", false},                 // an overlong form is not UTF-8
      {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC", false}, // nor a surrogate
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", true},          // four bytes
      {"ROJAS 10", "ROJAS 10", true},                          // plain ASCII
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(isUtf8(c.in), c.valid);
    EXPECT_EQ(toValidUtf8(c.in), c.out);
    EXPECT_TRUE(isUtf8(toValidUtf8(c.in)));
    // Into a text that held a longer one: nothing of it is left.
    std::string into = "A LONGER TEXT HELD BEFORE \xC3\x91";
    assignValidUtf8(into, c.in);
    EXPECT_EQ(into, c.out);
  }
  EXPECT_EQ(fromWindows1252("NI\xD1O \x93x\x94"), "NI\xC3\x91O \xE2\x80\x9Cx\xE2\x80\x9D");
  EXPECT_EQ(displayWidth("NI\xC3\x91O"), 4u);
}

}  // namespace
}  // namespace tobra::host
