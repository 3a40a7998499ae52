// The report of a payroll run: per employee the movements the run left in MLQ, earnings,
// deductions and net, then the totals of the run and the concepts of the concept table that
// nobody got (not liquidated).
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tobra::host {

// The payroll period a report is about, and the selection of the run.
struct RunIdentity {
  std::string type, cls, year, month, period;
  std::string criterion, from, to;  // as given by the user, not padded
};

struct ReportMovement {
  std::string code, description;
  double hours = 0;
  double value = 0;
  std::string costCentre;
  std::string kind;  // MLQ:TIPO_C: "1" earning, "2" deduction, anything else informative
};

struct EmployeeReport {
  std::string code, name, costCentre;
  std::vector<ReportMovement> movements;
  double earnings = 0;
  double deductions = 0;
  double net() const { return earnings - deductions; }
};

struct ConceptRef {
  std::string code, description, policy;
};

// An employee the run did not post, and why.
struct NotPostedRef {
  std::string employee, reason;
};

struct RunReport {
  RunIdentity id;
  std::string payrollName;
  std::vector<EmployeeReport> employees;
  double earnings = 0;
  double deductions = 0;
  double net() const { return earnings - deductions; }
  std::vector<ConceptRef> notLiquidated;
  // How the run ended when it did not end as done, and who it did not post.
  std::string failure;
  std::vector<NotPostedRef> notPosted;
};

// The employee attribute (EMP column) a selection criterion ranges over; empty for the
// criteria without a range ("NO", "WEB", "CONVENIO").
std::string criterionColumn(const std::string& criterion);

// Reads the report of the run `id` from the open payroll database; `concepts` is the concept
// table the run was given. False with `error` set when the database cannot be read.
bool buildReport(const RunIdentity& id, const std::vector<ConceptRef>& concepts, RunReport& report,
                 std::string& error);

enum class ReportFormat { Table, Csv, Json };
void printReport(const RunReport& report, ReportFormat format, std::ostream& out);

// A money or hours amount as the table shows it: thousands separated by ",", two decimals;
// a value that is not a finite number shows as 0.00.
std::string formatAmount(double v);

}  // namespace tobra::host
