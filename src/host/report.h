// The report of a payroll run, written while the run goes: per employee, as the walk finishes
// with it, the movements the run left in MLQ with its earnings, deductions and net; at the end
// the totals of the run and the concepts of the concept table that nobody got. Memory does not
// grow with the employees: each employee is read, written and forgotten. The movements come
// from the rows the run itself added, as it added them, unless something else may have changed
// the payroll's rows (see report.cpp): then they are read back from MLQ.
//
// Amounts are printed to the cent and every total is the sum of the printed amounts, so the
// lines a clerk reads always add up to the totals under them.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "frame/run.h"
#include "platform/data/backend.h"

namespace tobra::data {
class File;
}

namespace tobra::host {

// The payroll period a report is about, and the selection of the run.
struct RunIdentity {
  std::string type, cls, year, month, period;
  std::string criterion, from, to;  // as given by the user, not padded
};

// A concept of the run's concept table.
struct ConceptRef {
  std::string code, description, policy;
};

// An employee the run did not post (none of his movements of the run were written), and why:
// the engine's reason (Spanish) and the same in the command's words.
struct NotPostedRef {
  std::string employee, reason, explanation;
};

// An employee the benefit-template procedure found no template row for, for a concept: the
// concept is not paid to him (the trace's " Error EMPC Empleado " row).
struct MissingTemplateRow {
  std::string code, employee;  // the concept and the employee
};

// How the run ended, when it did not end as done: what failed first and who was not posted.
// `partial`: nothing failed but the employees not posted (the others were posted); `ended`: the
// user ended the run (at a stop box) after some employees were posted.
struct RunEnding {
  std::string failure;
  std::vector<NotPostedRef> notPosted;
  bool partial = false;
  bool ended = false;
  // Stopped on the host's request (INT, TERM): `posted` of the `selected` employees were posted.
  bool interrupted = false;
  std::size_t posted = 0, selected = 0;
  // Also for a run that is done: what the clerk must fix in the benefit templates.
  std::vector<MissingTemplateRow> missingTemplateRows;
};

// Where the trace of the run about to start begins: the trace rows after it are the run's.
long long traceMark();
// The rows the benefit-template procedure found missing, from the trace rows after `mark`.
std::vector<MissingTemplateRow> missingTemplateRows(long long mark);

// Amounts in cents, as printed.
using Cents = std::int64_t;
// A money or hours amount to the cent (half away from zero); a value that is not a finite
// number is 0.
Cents toCents(double v);
// An amount as the table shows it: thousands separated by ",", two decimals.
std::string formatAmount(Cents c);
std::string formatAmount(double v);

struct ReportMovement {
  std::string code, description;
  Cents hours = 0;
  Cents value = 0;
  std::string costCentre;
  std::string kind;  // MLQ:TIPO_C: "1" earning, "2" deduction, anything else informative
  // MLQ:ESTADO "1": posted but held (a vacation-restricted concept's pending posting, to be paid
  // in a later period). Shown apart and never counted in the earnings, deductions or net.
  bool pending = false;
};

// The amounts of the pending movements, by kind.
struct PendingAmounts {
  Cents earnings = 0;
  Cents deductions = 0;
  Cents other = 0;
  bool any = false;  // some movement is pending (its amounts may add up to 0)
};

struct EmployeeReport {
  std::string code, name, costCentre;
  std::vector<ReportMovement> movements;  // the pending ones among them, flagged
  Cents earnings = 0;
  Cents deductions = 0;
  Cents other = 0;  // informative movements: employer contributions, provisions
  PendingAmounts pending;
  Cents net() const { return earnings - deductions; }
};

struct RunTotals {
  std::size_t employees = 0;
  Cents earnings = 0;
  Cents deductions = 0;
  Cents other = 0;
  PendingAmounts pending;
  Cents net() const { return earnings - deductions; }
};

enum class ReportFormat { Table, Csv, Json };

class ReportWriter;

// One printed document: a report, or (the demo) several reports as one CSV table with one
// header or one JSON array.
class ReportDocument {
 public:
  ReportDocument(std::ostream& out, ReportFormat format, bool several);
  ~ReportDocument();
  // Ends the document (the JSON array); called by the destructor when not called before. A
  // document nothing was written to stays empty.
  void close();
  ReportWriter& writer();
  std::ostream& stream() { return out_; }
  // A step taken before every write (the progress bar taken off the terminal); nullptr: none.
  void beforeWriting(std::function<void()> step) { beforeWriting_ = std::move(step); }

 private:
  std::ostream& out_;
  std::function<void()> beforeWriting_;
  std::unique_ptr<ReportWriter> writer_;
  bool begun_ = false;
  bool closed_ = false;
};

// The report of one run. Installed as the run's observer, it reads and writes each employee the
// run liquidates; `finish` writes the totals and the concepts not liquidated: "no procedure yet"
// (their policy names no procedure of this library, or one that posts only the values reported
// for the concept because its calculation is not built yet) and, with `all`, "nothing to pay" (the
// procedure exists but no employee of the run got the concept).
class RunReport : public frame::RunObserver {
 public:
  RunReport(ReportDocument& document, RunIdentity id, std::vector<ConceptRef> concepts, bool all);
  ~RunReport() override;
  // Prepares the reads; false with `error` set when the database cannot be read.
  bool open(std::string& error);
  void employeeFinished(std::string_view employee, bool liquidated) override;
  // The end of the report; `ending`, when the run did not end as done, closes it with what
  // failed and the employees not posted.
  void finish(const RunEnding& ending = {});
  // A read that failed while the run went on (the report is then incomplete).
  const std::string& error() const { return error_; }
  const RunTotals& totals() const { return totals_; }

  // The rows the run posts, as the data library adds them (see report.cpp).
  void rowAdded(const data::File& mlq);
  void rowsChanged();
  void conceptsChanged() { descriptionsRead_ = false; }

 private:
  // A movement of the run as it was added to MLQ, with what orders the report's lines; its
  // description holds the concept as stored until the report names it.
  struct PostedRow {
    long long rowid = 0;
    std::int32_t priority = 0;
    ReportMovement movement;
  };
  // The rows the run added for one employee, not yet reported. Once he is reported his place,
  // with its rows and their texts, is written over by a later employee's: a run reports
  // thousands of employees without building their rows anew.
  struct PostedEmployee {
    std::string employee;         // as stored, right-trimmed
    std::vector<PostedRow> rows;  // the first `used` are his
    std::size_t used = 0;
    bool live = false;  // his rows wait for him to be reported
  };
  // A concept's description in the concept table, whether the table holds the concept twice,
  // and whether the concept is already among those somebody got.
  struct Description {
    const std::string* text = nullptr;
    bool twice = false;
    bool counted = false;
  };
  // Codes compared as the database compares them (case and trailing blanks ignored).
  struct CodeLess {
    bool operator()(const std::string& a, const std::string& b) const;
  };

  void begin();
  bool readEmployee(std::string_view code, EmployeeReport& e);
  // The employee's movements from the rows the run posted; false when they must be read back.
  bool postedMovements(std::string_view code, EmployeeReport& e);
  bool readDescriptions();
  Description& describe(const std::string& storedConcept);
  // The employee's next line, in the room of an earlier employee's where there is one.
  static ReportMovement& nextMovement(EmployeeReport& e, std::size_t& used);
  // Counts a line the employee got: his totals, and its concept among those somebody got.
  static void countTotals(EmployeeReport& e, const ReportMovement& m);
  void countConcept(const std::string& code);
  // The employees' posted rows, matched by code as the database matches them.
  std::size_t codePlace(std::string_view employee) const;  // where in byCode_ he is, or goes
  PostedEmployee* findPosted(std::string_view employee);
  PostedEmployee& postedFor(std::string_view employee);
  void dropPosted(PostedEmployee& p);
  void forgetPosted();

  ReportDocument& document_;
  RunIdentity id_;
  std::vector<ConceptRef> concepts_;
  bool all_;
  std::string payrollName_;
  std::unique_ptr<data::Statement> employee_, movements_;
  std::vector<std::string> liquidated_;  // concept codes somebody got (sorted, few)
  RunTotals totals_;
  bool begun_ = false;
  std::string error_;
  // The movements of the employees walked and not yet reported, from the rows the run added,
  // in the order their first rows came: those in [postedFirst_, postedEnd_) that are live. A
  // group of employees is committed and then reported in walk order, so the employee reported
  // is nearly always the first live one, and his rows come one after another.
  std::vector<PostedEmployee> posted_;
  std::size_t postedFirst_ = 0, postedEnd_ = 0;
  std::vector<std::uint32_t> byCode_;      // the live places by employee code (CodeLess)
  std::vector<std::uint32_t> order_;       // an employee's posted rows in the report's order
  std::vector<Description*> named_;        // their descriptions
  EmployeeReport report_;                  // the employee being reported
  std::string key_, name_;                 // a concept code in capitals; names joined
  bool anyPosted_ = false;  // a row of the run was added (the rows before it were checked)
  bool readBack_ = false;   // the rows changed in a way the report cannot follow: read back
  bool descriptionsRead_ = false;
  std::multimap<std::string, std::string, CodeLess> descriptions_;  // CPT code -> description
  // The description found for each concept as stored (exactly those bytes) in descriptions_.
  std::unordered_map<std::string, Description> described_;
  std::unique_ptr<data::Statement> earlier_;  // rows of the payroll before the run's first
  unsigned long employeeWritesAtOpen_ = 0;  // writes to the employee table before open()
};

}  // namespace tobra::host
