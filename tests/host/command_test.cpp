// The tobra command: exit status and message for bad input, a demo run with its report, the
// trace of the last run, and the terminal user interface's answers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "host/command.h"
#include "host/report.h"
#include "host/terminal_ui.h"

namespace tobra::host {
namespace {

namespace fs = std::filesystem;

struct Result {
  int status;
  std::string out, err;
};

Result command(std::vector<std::string> args, std::istream* terminal = nullptr) {
  std::ostringstream out, err;
  int status = runCommand(std::move(args), out, err, terminal);
  return {status, out.str(), err.str()};
}

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

// One demo database for the suite: created by the demo command itself.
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
  static std::vector<std::string> run(std::vector<std::string> extra) {
    std::vector<std::string> a = {"run", "--db", db_, "--type", "01", "--class", "MEN",
                                  "--year", "2026", "--month", "03", "--period", "01"};
    bool answers = false;
    for (const auto& e : extra) answers = answers || e == "--yes" || e == "--no";
    if (!answers) a.push_back("--yes");
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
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
  for (int e = 2001; e <= 2008; ++e) EXPECT_NE(demo_.out.find(std::to_string(e) + "  "), std::string::npos) << e;
  // 12 monthly and 8 half-monthly employees, each payroll reported once.
  EXPECT_NE(demo_.out.find("Employees 12 "), std::string::npos);
  EXPECT_NE(demo_.out.find("Employees 8 "), std::string::npos);
  // The basic salary is liquidated; the concepts whose procedure is not built yet are listed as
  // not liquidated in both reports.
  EXPECT_EQ(count(demo_.out, "policy LQ001"), 0);
  EXPECT_EQ(count(demo_.out, "0400 RETENCION EN LA FUENTE"), 2);
}

TEST_F(HostCommand, BadInputGetsItsStatusAndAClearMessage) {
  std::string notPayroll = (dir_ / "notes.db").string();
  { std::ofstream(notPayroll) << "just some text, not a database\n"; }
  std::string emptyDb = (dir_ / "empty.db").string();
  { std::ofstream touch(emptyDb); }
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{}, kExitUsage, "subcommand"},
      {{"payslips"}, kExitUsage, "subcommand"},
      {{"run", "--db", db_}, kExitUsage, "--type"},
      {{"run", "--db", (dir_ / "missing.db").string(), "--type", "01", "--class", "MEN", "--year",
        "2026", "--month", "03", "--period", "01"},
       kExitDatabase, "no such file"},
      {{"trace", "--db", emptyDb}, kExitDatabase, "not a payroll database"},
      {{"trace", "--db", notPayroll}, kExitDatabase, notPayroll},
      {{"run", "--db", db_, "--type", "09", "--class", "MEN", "--year", "2026", "--month", "03",
        "--period", "01"},
       kExitUsage, "unknown payroll 09/MEN"},
      {run({"--criterion", "Planeta"}), kExitUsage, "unknown selection criterion \"Planeta\""},
      {run({"--kind", "Z"}), kExitUsage, "unknown kind of run"},
      {run({"--yes", "--no"}), kExitUsage, "excludes"},
      {run({"--process", "R"}), kExitUsage, "needs --employee"},
      {run({"--criterion", "Ccosto", "--from", std::string(21, '1')}), kExitUsage, "at most 20"},
  };
  for (const auto& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    SCOPED_TRACE(joined);
    Result r = command(c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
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
  EXPECT_EQ(r.out.find("1003  "), std::string::npos);
}

TEST_F(HostCommand, TheTracePrintsTheRowsOfTheLastRunOnly) {
  ASSERT_EQ(command(run({})).status, kExitDone);
  Result first = command({"trace", "--db", db_});
  ASSERT_EQ(command(run({})).status, kExitDone);
  Result second = command({"trace", "--db", db_});
  ASSERT_EQ(second.status, kExitDone) << second.err;
  EXPECT_EQ(count(second.out, "INICIA LIQUIDACION"), 1) << second.out;
  EXPECT_EQ(count(first.out, "INICIA LIQUIDACION"), 1);
}

TEST_F(HostCommand, CsvAndJsonReports) {
  Result csv = command(run({"--csv"}));
  ASSERT_EQ(csv.status, kExitDone) << csv.err;
  EXPECT_EQ(csv.out.rfind("employee,name,concept,description,hours,value,cost_centre,kind\n", 0), 0u);
  // One row per movement: ANA GOMEZ PEREZ's basic salary of the month, 30 days x 8 hours.
  EXPECT_NE(csv.out.find("1001,ANA GOMEZ PEREZ,0001,SALARIO BASICO,240.00,4500000.00,100,earning"),
            std::string::npos) << csv.out;
  Result json = command(run({"--json"}));
  ASSERT_EQ(json.status, kExitDone) << json.err;
  EXPECT_EQ(json.out.rfind("{\"payroll\":{\"type\":\"01\",\"class\":\"MEN\"", 0), 0u) << json.out;
  EXPECT_EQ(count(json.out, "\"employee\":"), 12);
  EXPECT_NE(json.out.find("\"totals\":{\"employees\":12,"), std::string::npos);
}

TEST_F(HostCommand, TheDemoUnderJsonIsOneArrayOfTheTwoReports) {
  Result r = command({"demo", "--db", (dir_ / "demo-json.db").string(), "--json"});
  ASSERT_EQ(r.status, kExitDone) << r.err;
  EXPECT_EQ(r.out.rfind("[{\"payroll\":{\"type\":\"01\"", 0), 0u) << r.out.substr(0, 80);
  EXPECT_NE(r.out.find("}\n,{\"payroll\":{\"type\":\"02\""), std::string::npos);
  EXPECT_EQ(r.out.substr(r.out.size() - 4), "}\n]\n");
  // 12 + 8 employees.
  EXPECT_EQ(count(r.out, "\"employee\":"), 20);
}

TEST_F(HostCommand, InitDbRefusesAnExistingFile) {
  std::string fresh = (dir_ / "fresh.db").string();
  Result made = command({"init-db", fresh});
  ASSERT_EQ(made.status, kExitDone) << made.err;
  EXPECT_EQ(command({"trace", "--db", fresh}).status, kExitDone);
  Result again = command({"init-db", fresh});
  EXPECT_EQ(again.status, kExitUsage);
  EXPECT_NE(again.err.find("already exists"), std::string::npos);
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
  std::istringstream typed("maybe\nno\n\n");
  TerminalUi ui(&typed, err, Answer::Ask);
  const unsigned yesNo = rt::ButtonYes | rt::ButtonNo;
  // "maybe" is asked again, then "no" is taken; an empty line takes the default.
  EXPECT_EQ(ui.messageBox("Borrar?", "", rt::Icon::Question, yesNo, rt::ButtonYes), rt::ButtonNo);
  EXPECT_EQ(ui.messageBox("Borrar?", "", rt::Icon::Question, yesNo, rt::ButtonYes), rt::ButtonYes);
  EXPECT_EQ(count(err.str(), "Borrar?"), 3);
  // The terminal closed: the question is refused.
  EXPECT_EQ(ui.messageBox("Borrar?", "", rt::Icon::Question, yesNo, rt::ButtonYes), rt::ButtonNo);
  EXPECT_TRUE(ui.refused());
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
                                   {std::numeric_limits<double>::quiet_NaN(), "0.00"},
                                   {std::numeric_limits<double>::infinity(), "0.00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(formatAmount(c.value), c.shown);
  }
}

}  // namespace
}  // namespace tobra::host
