#include "host/report.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numeric>
#include <ostream>
#include <set>

#include "frame/dispatch.h"
#include "host/text_encoding.h"
#include "platform/data/concept_notices.h"
#include "platform/data/table.h"
#include "platform/data/tables/movements.h"
#include "platform/runtime/text.h"

namespace tobra::host {

Cents toCents(double v) {
  if (!std::isfinite(v)) return 0;
  const double c = std::round(v * 100.0);
  // Far beyond any payroll amount: shown as 0 rather than overflowing.
  if (std::fabs(c) > 9.0e17) return 0;
  return static_cast<Cents>(c);
}

namespace {

// A plain decimal for CSV and JSON: two decimals, no separators.
std::string plain(Cents c) {
  const bool negative = c < 0;
  const unsigned long long a =
      negative ? 0ULL - static_cast<unsigned long long>(c) : static_cast<unsigned long long>(c);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%llu.%02llu", negative ? "-" : "", a / 100, a % 100);
  return buf;
}

// An amount as the table shows it, written into `buf`: the text in it. Plain ASCII.
std::string_view formatAmountInto(Cents c, char (&buf)[40]) {
  // Written from the right: the cents, the point, the whole part grouped by threes, the sign.
  const bool negative = c < 0;
  unsigned long long a =
      negative ? 0ULL - static_cast<unsigned long long>(c) : static_cast<unsigned long long>(c);
  char* p = buf + sizeof buf;
  const unsigned cents = static_cast<unsigned>(a % 100);
  a /= 100;
  *--p = static_cast<char>('0' + cents % 10);
  *--p = static_cast<char>('0' + cents / 10);
  *--p = '.';
  int digits = 0;
  do {
    if (digits > 0 && digits % 3 == 0) *--p = ',';
    *--p = static_cast<char>('0' + a % 10);
    a /= 10;
    ++digits;
  } while (a != 0);
  if (negative) *--p = '-';
  return std::string_view(p, static_cast<std::size_t>(buf + sizeof buf - p));
}

}  // namespace

std::string formatAmount(Cents c) {
  char buf[40];
  return std::string(formatAmountInto(c, buf));
}

std::string formatAmount(double v) { return formatAmount(toCents(v)); }

// ---------------------------------------------------------------- writers

// The report's payroll, as the report holds it (nothing copied per employee).
struct PayrollHeader {
  const RunIdentity& id;
  const std::string& name;
};

// A concept a procedure could not liquidate, or liquidated short of what the law has, for a
// reason the clerk has to mend.
struct NoticeRef {
  ConceptRef what;
  std::string reason;
  int employees = 0;
};

struct Unliquidated {
  std::vector<ConceptRef> noProcedure;
  std::vector<ConceptRef> nothingToPay;
  std::vector<NoticeRef> forAReason;  // listed whatever --all says
  std::vector<NoticeRef> withNotice;  // liquidated all the same; listed whatever --all says
  // The concepts not paid for want of a benefit-template row, each with its employees.
  std::vector<std::pair<ConceptRef, std::vector<std::string>>> noTemplateRow;
  bool all = false;
  RunEnding ending;  // the run's failure and the employees it did not post
};

// One output format: the document, each payroll report's head, its employees and its end.
class ReportWriter {
 public:
  explicit ReportWriter(std::ostream& out) : out_(out) {}
  virtual ~ReportWriter() = default;
  virtual void beginDocument() {}
  virtual void endDocument() {}
  virtual void beginReport(const PayrollHeader& h) = 0;
  virtual void employee(const PayrollHeader& h, const EmployeeReport& e) = 0;
  virtual void endReport(const PayrollHeader& h, const RunTotals& t, const Unliquidated& u) = 0;

 protected:
  std::ostream& out_;
};

namespace {

std::string text(const data::Value& v) { return toValidUtf8(rt::trim(v.s)); }

double number(const data::Value& v) {
  switch (v.type) {
    case data::Value::Type::Int: return static_cast<double>(v.i);
    case data::Value::Type::Real: return v.r;
    case data::Value::Type::Text: return std::atof(v.s.c_str());
    default: return 0.0;
  }
}

// Padding and alignment by characters, so accented names keep the columns straight.
std::string pad(const std::string& s, std::size_t w) {
  const std::size_t n = displayWidth(s);
  return n >= w ? s : s + std::string(w - n, ' ');
}
std::string right(const std::string& s, std::size_t w) {
  const std::size_t n = displayWidth(s);
  return n >= w ? s : std::string(w - n, ' ') + s;
}
// The same, appended to `out`.
void padInto(std::string& out, std::string_view s, std::size_t w) {
  const std::size_t n = displayWidth(s);
  out.append(s);
  if (n < w) out.append(w - n, ' ');
}
// An amount (plain ASCII: as wide as it is long) right-aligned, appended to `out`.
void amountInto(std::string& out, std::string_view s, std::size_t w) {
  if (s.size() < w) out.append(w - s.size(), ' ');
  out.append(s);
}

const char* kindName(const std::string& kind) {
  return kind == "1" ? "earning" : kind == "2" ? "deduction" : "other";
}

// How the run ended, in one word and in one sentence; the same in every format.
const char* outcomeName(const RunEnding& e) {
  if (e.interrupted) return "interrupted";
  if (e.failure.empty() && e.notPosted.empty()) return "done";
  if (e.partial) return "partial";
  return e.ended ? "ended" : "failed";
}

std::string summaryOf(const RunTotals& t, const RunEnding& e) {
  // An interrupted run walked only part of its selection: the count is of all it selected, as
  // the command's last line says it.
  if (e.interrupted)
    return "the run was interrupted (INT or TERM): " + std::to_string(e.posted) + " of " +
           std::to_string(e.selected) +
           (e.selected == 1 ? " employee posted" : " employees posted") +
           "; the others have none of this run's movements (run again to post them)";
  const std::size_t walked = t.employees + e.notPosted.size();
  std::string s = std::to_string(t.employees) + " of " + std::to_string(walked) +
                  (walked == 1 ? " employee posted" : " employees posted");
  if (!e.notPosted.empty())
    s += "; " + std::to_string(e.notPosted.size()) + " not posted (see Not posted)";
  const std::string outcome = outcomeName(e);
  if (outcome == "ended") return "the run was ended by the user: " + s + " before it ended";
  if (outcome == "failed") return "the run failed: " + e.failure + "; " + s;
  return s;
}

// A concept's policy as the lists show it.
std::string policyText(const std::string& policy) {
  return policy.empty() ? std::string("no policy") : "policy " + policy;
}

class TableWriter final : public ReportWriter {
 public:
  using ReportWriter::ReportWriter;
  void beginReport(const PayrollHeader& h) override {
    if (reports_++ > 0) out_ << "\n";
    out_ << "Payroll " << h.id.type << "/" << h.id.cls << " " << h.name << ", period " << h.id.year
         << "-" << h.id.month << "-" << h.id.period;
    if (frame::isRangeCriterion(h.id.criterion))
      out_ << ", " << h.id.criterion << " " << h.id.from << " to "
           << (h.id.to.empty() ? h.id.from : h.id.to);
    out_ << "\n\n";
    out_ << "    " << pad("concept", 37) << right("hours", width_[0]) << right("earnings", width_[1])
         << right("deductions", width_[2]) << right("other", width_[3]) << "  cost centre\n\n";
  }
  // An employee's lines are put together in one text and written at once.
  void employee(const PayrollHeader&, const EmployeeReport& e) override {
    std::string& b = block_;
    b.clear();
    b.append(e.code).append("  ").append(e.name).append("  (cost centre ").append(e.costCentre);
    b.append(")\n");
    if (e.movements.empty())
      b.append("    no movements\n");
    else if (!hasPaidLines(e))
      b.append("    no movements paid in the period\n");
    lines(b, e, false);
    char netText[40];
    sums(b, e.earnings, e.deductions, e.other);
    b.append("   net ").append(formatAmountInto(e.net(), netText)).append("\n");
    // The pending movements, posted but held for a later period, below the totals: the totals
    // are the sum of the lines above them, and the net is what is paid now.
    if (e.pending.any) {
      b.append("    pending, posted but held (not in the totals or the net):\n");
      lines(b, e, true);
      sums(b, e.pending.earnings, e.pending.deductions, e.pending.other);
      b.append("   pending\n");
    }
    b.append("\n");
    out_.write(b.data(), static_cast<std::streamsize>(b.size()));
  }
  void endReport(const PayrollHeader&, const RunTotals& t, const Unliquidated& u) override {
    out_ << "Employees " << t.employees << "   earnings " << formatAmount(t.earnings)
         << "   deductions " << formatAmount(t.deductions) << "   net " << formatAmount(t.net())
         << "   other " << formatAmount(t.other) << "\n";
    if (t.pending.any)
      out_ << "Pending, posted but held (not in the totals or the net): earnings "
           << formatAmount(t.pending.earnings) << "   deductions "
           << formatAmount(t.pending.deductions) << "   other " << formatAmount(t.pending.other)
           << "\n";
    list("Not liquidated, no procedure yet:", u.noProcedure);
    notices("Not liquidated, for a reason:", u.forAReason);
    notices("Liquidated, with a notice:", u.withNotice);
    if (u.all) list("Not liquidated, nothing to pay:", u.nothingToPay);
    if (!u.noTemplateRow.empty()) {
      out_ << "Not paid, no row in the employee's benefit template (the trace's \"Error EMPC\"; "
              "give the employee a row for the concept in his template, of value 0 if it is not "
              "his to be paid):";
      for (const auto& [c, employees] : u.noTemplateRow) {
        out_ << "\n    " << pad(c.code, 5) << pad(c.description, 32) << " " << employees.size()
             << (employees.size() == 1 ? " employee:" : " employees:");
        for (std::size_t i = 0; i < employees.size(); ++i) out_ << (i ? ", " : " ") << employees[i];
      }
      out_ << "\n";
    }
    if (std::string(outcomeName(u.ending)) != "done")
      out_ << "The run: " << summaryOf(t, u.ending) << "\n";
    if (!u.ending.notPosted.empty()) {
      out_ << "Not posted (" << u.ending.notPosted.size()
           << " employees, none of their movements of the run written):";
      for (const auto& n : u.ending.notPosted)
        out_ << "\n    " << pad(n.employee, 12) << n.explanation << " (the engine: " << n.reason
             << ")";
      out_ << "\n";
    }
  }

 private:
  std::string block_;  // an employee's lines
  static bool hasPaidLines(const EmployeeReport& e) {
    for (const auto& m : e.movements)
      if (!m.pending) return true;
    return false;
  }
  // The employee's movement lines, the pending ones or the others.
  void lines(std::string& b, const EmployeeReport& e, bool pending) {
    char amountText[40], hoursText[40];
    for (const auto& m : e.movements) {
      if (m.pending != pending) continue;
      const std::string_view amount = formatAmountInto(m.value, amountText);
      const std::string_view hours = formatAmountInto(m.hours, hoursText);
      const bool earning = m.kind == "1", deduction = m.kind == "2";
      const std::string_view none;
      const std::string_view cells[4] = {hours, earning ? amount : none, deduction ? amount : none,
                                         !earning && !deduction ? amount : none};
      fit(cells);
      b.append("    ");
      padInto(b, m.code, 5);
      padInto(b, m.description, 32);
      for (std::size_t i = 0; i < 4; ++i) amountInto(b, cells[i], width_[i]);
      b.append("  ").append(m.costCentre).append("\n");
    }
  }
  // A line of sums under the amount columns.
  void sums(std::string& b, Cents earningsSum, Cents deductionsSum, Cents otherSum) {
    char earningsText[40], deductionsText[40], otherText[40];
    const std::string_view earnings = formatAmountInto(earningsSum, earningsText),
                           deductions = formatAmountInto(deductionsSum, deductionsText),
                           other = formatAmountInto(otherSum, otherText);
    fit({std::string_view(), earnings, deductions, other});
    b.append("    ");
    padInto(b, "", 37 + width_[0]);
    amountInto(b, earnings, width_[1]);
    amountInto(b, deductions, width_[2]);
    amountInto(b, other, width_[3]);
  }
  void list(const char* title, const std::vector<ConceptRef>& concepts) {
    if (concepts.empty()) return;
    out_ << title;
    for (const auto& c : concepts)
      out_ << "\n    " << pad(c.code, 5) << pad(c.description, 32) << " " << policyText(c.policy);
    out_ << "\n";
  }
  void notices(const char* title, const std::vector<NoticeRef>& list) {
    if (list.empty()) return;
    out_ << title;
    for (const auto& n : list)
      out_ << "\n    " << pad(n.what.code, 5) << pad(n.what.description, 32) << " " << n.reason
           << " (" << n.employees << (n.employees == 1 ? " employee)" : " employees)");
    out_ << "\n";
  }
  // The columns widen for an amount they cannot hold with two blanks before it (and stay wide
  // for the rest of the report), so big amounts never run into each other.
  // The cells are amounts (or empty): plain ASCII, as wide as they are long.
  void fit(const std::string_view (&cells)[4]) {
    for (std::size_t i = 0; i < 4; ++i) width_[i] = std::max(width_[i], cells[i].size() + 2);
  }
  int reports_ = 0;
  std::size_t width_[4] = {10, 17, 17, 15};  // hours, earnings, deductions, other
};

std::string csvField(const std::string& s) {
  if (s.find_first_of(",\"\n\r") == std::string::npos) return s;
  std::string q = "\"";
  for (char c : s) {
    if (c == '"') q += '"';
    q += c;
  }
  return q + "\"";
}

// One table for the whole document: every row carries its payroll and period, and says in its
// first column what it is. The facts and their names are those of the JSON report: a
// "movement" row per movement, an "employee" row per employee with his totals (also one who has
// no movements), then per report its "totals", the concepts not liquidated ("no_procedure",
// "nothing_to_pay" under --all, "not_liquidated" for a reason), the concepts liquidated with a
// "notice", the employees "not_posted" and the "run" row with its outcome.
class CsvWriter final : public ReportWriter {
 public:
  using ReportWriter::ReportWriter;
  void beginDocument() override {
    for (std::size_t i = 0; i < kColumns; ++i) out_ << (i ? "," : "") << kNames[i];
    out_ << '\n';
  }
  void beginReport(const PayrollHeader&) override {}
  void employee(const PayrollHeader& h, const EmployeeReport& e) override {
    for (const auto& m : e.movements) {
      start(h, m.pending ? "pending_movement" : "movement");
      set(Employee, e.code), set(Name, e.name), set(Concept, m.code);
      set(Description, m.description), set(Hours, plain(m.hours)), set(Value, plain(m.value));
      set(CostCentre, m.costCentre), set(Kind, kindName(m.kind));
      write();
    }
    start(h, "employee");
    set(Employee, e.code), set(Name, e.name), set(CostCentre, e.costCentre);
    amounts(e.earnings, e.deductions, e.other, e.net());
    write();
    // The sums of his pending movements, apart from his totals and with no net.
    if (e.pending.any) {
      start(h, "employee_pending");
      set(Employee, e.code), set(Name, e.name), set(CostCentre, e.costCentre);
      pendingAmounts(e.pending);
      write();
    }
  }
  void endReport(const PayrollHeader& h, const RunTotals& t, const Unliquidated& u) override {
    start(h, "totals");
    amounts(t.earnings, t.deductions, t.other, t.net());
    set(Employees, std::to_string(t.employees));
    write();
    if (t.pending.any) {
      start(h, "totals_pending");
      pendingAmounts(t.pending);
      write();
    }
    concepts(h, "no_procedure", u.noProcedure);
    if (u.all) concepts(h, "nothing_to_pay", u.nothingToPay);
    // The concepts a procedure could not liquidate for a reason, or liquidated with a notice,
    // whatever --all says.
    for (const NoticeRef& n : u.forAReason) notice(h, "not_liquidated", n);
    for (const NoticeRef& n : u.withNotice) notice(h, "notice", n);
    for (const auto& [c, employees] : u.noTemplateRow)
      for (const std::string& e : employees) {
        start(h, "no_template_row");
        set(Employee, e), set(Concept, c.code), set(Description, c.description);
        write();
      }
    for (const auto& n : u.ending.notPosted) {
      start(h, "not_posted");
      set(Employee, n.employee), set(Reason, n.reason), set(Explanation, n.explanation);
      write();
    }
    start(h, "run");
    set(Outcome, outcomeName(u.ending)), set(Summary, summaryOf(t, u.ending));
    set(Failure, u.ending.failure);
    write();
  }

 private:
  enum Column : std::size_t {
    Record, Type, Class, PayrollName, Year, Month, Period, Employee, Name, Concept, Description,
    Hours, Value, CostCentre, Kind, Policy, Earnings, Deductions, Other, Net, Employees, Outcome,
    Summary, Failure, Reason, Explanation, kColumns
  };
  static constexpr const char* kNames[kColumns] = {
      "record", "type", "class", "payroll_name", "year", "month", "period", "employee", "name",
      "concept", "description", "hours", "value", "cost_centre", "kind", "policy", "earnings",
      "deductions", "other", "net", "employees", "outcome", "summary", "failure", "reason",
      "explanation"};
  // A row begins with what it is, its payroll and period; the other cells start empty.
  void start(const PayrollHeader& h, const char* record) {
    for (auto& c : cells_) c.clear();
    set(Record, record), set(Type, h.id.type), set(Class, h.id.cls), set(PayrollName, h.name);
    set(Year, h.id.year), set(Month, h.id.month), set(Period, h.id.period);
  }
  void set(Column c, const std::string& v) { cells_[c] = v; }
  void pendingAmounts(const PendingAmounts& p) {
    set(Earnings, plain(p.earnings)), set(Deductions, plain(p.deductions));
    set(Other, plain(p.other));
  }
  void amounts(Cents earnings, Cents deductions, Cents other, Cents net) {
    set(Earnings, plain(earnings)), set(Deductions, plain(deductions)), set(Other, plain(other));
    set(Net, plain(net));
  }
  void write() {
    line_.clear();
    for (std::size_t i = 0; i < kColumns; ++i) {
      if (i) line_ += ',';
      line_ += csvField(cells_[i]);
    }
    line_ += '\n';
    out_ << line_;
  }
  void concepts(const PayrollHeader& h, const char* record, const std::vector<ConceptRef>& list) {
    for (const auto& c : list) {
      start(h, record);
      set(Concept, c.code), set(Description, c.description), set(Policy, c.policy);
      write();
    }
  }
  void notice(const PayrollHeader& h, const char* record, const NoticeRef& n) {
    start(h, record);
    set(Concept, n.what.code), set(Description, n.what.description), set(Reason, n.reason);
    set(Employees, std::to_string(n.employees));
    write();
  }
  std::string cells_[kColumns];
  std::string line_;
};

std::string jsonString(const std::string& s) {
  std::string q = "\"";
  for (unsigned char c : s) {
    switch (c) {
      case '"': q += "\\\""; break;
      case '\\': q += "\\\\"; break;
      case '\n': q += "\\n"; break;
      case '\r': q += "\\r"; break;
      case '\t': q += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          q += buf;
        } else {
          q += static_cast<char>(c);
        }
    }
  }
  return q + "\"";
}

// A report is one object; the document of several reports is one array of them.
class JsonWriter final : public ReportWriter {
 public:
  JsonWriter(std::ostream& out, bool several) : ReportWriter(out), several_(several) {}
  void beginDocument() override {
    if (several_) out_ << "[";
  }
  void endDocument() override {
    if (several_) out_ << "]\n";
  }
  void beginReport(const PayrollHeader& h) override {
    if (several_ && reports_ > 0) out_ << ",";
    ++reports_;
    employees_ = 0;
    out_ << "{\"payroll\":{\"type\":" << jsonString(h.id.type) << ",\"class\":"
         << jsonString(h.id.cls) << ",\"name\":" << jsonString(h.name)
         << ",\"year\":" << jsonString(h.id.year) << ",\"month\":" << jsonString(h.id.month)
         << ",\"period\":" << jsonString(h.id.period) << "},\"employees\":[";
  }
  void employee(const PayrollHeader& h, const EmployeeReport& e) override {
    out_ << (employees_++ ? "," : "") << "\n{\"type\":" << jsonString(h.id.type)
         << ",\"class\":" << jsonString(h.id.cls) << ",\"year\":" << jsonString(h.id.year)
         << ",\"month\":" << jsonString(h.id.month) << ",\"period\":" << jsonString(h.id.period)
         << ",\"employee\":" << jsonString(e.code) << ",\"name\":" << jsonString(e.name)
         << ",\"cost_centre\":" << jsonString(e.costCentre) << ",\"movements\":[";
    movements(e, false);
    out_ << "],\"earnings\":" << plain(e.earnings) << ",\"deductions\":" << plain(e.deductions)
         << ",\"other\":" << plain(e.other) << ",\"net\":" << plain(e.net());
    // The pending movements, posted but held, with their sums: in none of the amounts above.
    out_ << ",\"pending\":{\"movements\":[";
    movements(e, true);
    out_ << "],";
    pendingAmounts(e.pending);
    out_ << "}}";
  }
  void endReport(const PayrollHeader&, const RunTotals& t, const Unliquidated& u) override {
    out_ << "],\"totals\":{\"employees\":" << t.employees << ",\"earnings\":" << plain(t.earnings)
         << ",\"deductions\":" << plain(t.deductions) << ",\"other\":" << plain(t.other)
         << ",\"net\":" << plain(t.net()) << ",\"pending\":{";
    pendingAmounts(t.pending);
    out_ << "}}";
    list("no_procedure", u.noProcedure);
    notices("not_liquidated", u.forAReason);
    notices("notices", u.withNotice);
    if (u.all) list("nothing_to_pay", u.nothingToPay);
    out_ << ",\"no_template_row\":[";
    bool first = true;
    for (const auto& [c, employees] : u.noTemplateRow)
      for (const std::string& e : employees) {
        out_ << (first ? "" : ",") << "{\"concept\":" << jsonString(c.code)
             << ",\"description\":" << jsonString(c.description)
             << ",\"employee\":" << jsonString(e) << "}";
        first = false;
      }
    out_ << "]";
    out_ << ",\"outcome\":" << jsonString(outcomeName(u.ending))
         << ",\"summary\":" << jsonString(summaryOf(t, u.ending))
         << ",\"failure\":" << jsonString(u.ending.failure) << ",\"not_posted\":[";
    for (std::size_t i = 0; i < u.ending.notPosted.size(); ++i)
      out_ << (i ? "," : "") << "{\"employee\":" << jsonString(u.ending.notPosted[i].employee)
           << ",\"reason\":" << jsonString(u.ending.notPosted[i].reason)
           << ",\"explanation\":" << jsonString(u.ending.notPosted[i].explanation) << "}";
    out_ << "]}\n";
  }

 private:
  void movements(const EmployeeReport& e, bool pending) {
    bool first = true;
    for (const auto& m : e.movements) {
      if (m.pending != pending) continue;
      out_ << (first ? "" : ",") << "{\"concept\":" << jsonString(m.code)
           << ",\"description\":" << jsonString(m.description) << ",\"hours\":" << plain(m.hours)
           << ",\"value\":" << plain(m.value) << ",\"cost_centre\":" << jsonString(m.costCentre)
           << ",\"kind\":" << jsonString(kindName(m.kind)) << "}";
      first = false;
    }
  }
  void pendingAmounts(const PendingAmounts& p) {
    out_ << "\"earnings\":" << plain(p.earnings) << ",\"deductions\":" << plain(p.deductions)
         << ",\"other\":" << plain(p.other);
  }
  void list(const char* name, const std::vector<ConceptRef>& concepts) {
    out_ << ",\"" << name << "\":[";
    for (std::size_t i = 0; i < concepts.size(); ++i)
      out_ << (i ? "," : "") << "{\"concept\":" << jsonString(concepts[i].code)
           << ",\"description\":" << jsonString(concepts[i].description)
           << ",\"policy\":" << jsonString(concepts[i].policy) << "}";
    out_ << "]";
  }
  void notices(const char* name, const std::vector<NoticeRef>& list) {
    out_ << ",\"" << name << "\":[";
    for (std::size_t i = 0; i < list.size(); ++i) {
      const NoticeRef& n = list[i];
      out_ << (i ? "," : "") << "{\"concept\":" << jsonString(n.what.code)
           << ",\"description\":" << jsonString(n.what.description)
           << ",\"reason\":" << jsonString(n.reason) << ",\"employees\":" << n.employees << "}";
    }
    out_ << "]";
  }
  bool several_;
  int reports_ = 0;
  std::size_t employees_ = 0;
};

}  // namespace

// ---------------------------------------------------------------- document

ReportDocument::ReportDocument(std::ostream& out, ReportFormat format, bool several) : out_(out) {
  switch (format) {
    case ReportFormat::Table: writer_ = std::make_unique<TableWriter>(out); break;
    case ReportFormat::Csv: writer_ = std::make_unique<CsvWriter>(out); break;
    case ReportFormat::Json: writer_ = std::make_unique<JsonWriter>(out, several); break;
  }
}

ReportDocument::~ReportDocument() { close(); }

ReportWriter& ReportDocument::writer() {
  if (beforeWriting_) beforeWriting_();
  if (!begun_) {
    begun_ = true;
    writer_->beginDocument();
  }
  return *writer_;
}

void ReportDocument::close() {
  if (closed_) return;
  closed_ = true;
  if (begun_) writer_->endDocument();
}

// ---------------------------------------------------------------- the run's report

// The report of the run going on in this thread, told of every write to MLQ and CPT and of every
// transaction undone. The report is then built from the rows the run added instead of reading
// each employee's rows back, which gives the same lines as long as the rows of the payroll are
// exactly those added: no row of it was there before the run's first (a row left by an earlier
// run is read back), and after that first row nothing but adds touched MLQ and nothing was
// undone (an update, a delete, a statement that writes MLQ or an undone transaction, and every
// later employee is read back). Failures are rare, so the read-back is the exception.
namespace {
thread_local RunReport* tapping = nullptr;
// Writes to the employee table on any thread: while there are none, an employee's name and cost
// centre are those of the row the walk read (see readEmployee).
std::atomic<unsigned long> employeeWrites{0};

const bool tapped = [] {
  data::watchWrites("MLQ", data::WriteWatch{
                               [](const data::File& f) {
                                 if (tapping != nullptr) tapping->rowAdded(f);
                               },
                               [](std::string_view) {
                                 if (tapping != nullptr) tapping->rowsChanged();
                               }});
  data::watchWrites("CPT", data::WriteWatch{
                               [](const data::File&) {
                                 if (tapping != nullptr) tapping->conceptsChanged();
                               },
                               [](std::string_view) {
                                 if (tapping != nullptr) tapping->conceptsChanged();
                               }});
  data::watchRollbacks([] {
    if (tapping != nullptr) tapping->rowsChanged();
  });
  data::watchWrites("EMP", [] { employeeWrites.fetch_add(1, std::memory_order_relaxed); });
  return true;
}();

int collate(std::string_view a, std::string_view b) {
  return data::payrollCiCollation(nullptr, static_cast<int>(a.size()), a.data(),
                                  static_cast<int>(b.size()), b.data());
}
// Equal as the database compares them; the same bytes (nearly always) without the collation.
inline bool same(std::string_view a, std::string_view b) { return a == b || collate(a, b) == 0; }
}  // namespace

bool RunReport::CodeLess::operator()(const std::string& a, const std::string& b) const {
  return collate(a, b) < 0;
}

void RunReport::rowAdded(const data::File& file) {
  if (readBack_) return;
  const auto& r = *static_cast<const MLQ_Record*>(file.record());
  // Only the payroll of the report: its rows are matched as the read-back matches them.
  if (!same(rt::rtrimView(r.TIPO_NOM.raw()), id_.type) ||
      !same(rt::rtrimView(r.CLASE_NOM.raw()), id_.cls) ||
      !same(rt::rtrimView(r.ANO.raw()), id_.year) || !same(rt::rtrimView(r.MES.raw()), id_.month) ||
      !same(rt::rtrimView(r.PERIODO.raw()), id_.period))
    return;
  if (!anyPosted_) {
    anyPosted_ = true;
    // Rows of the payroll the run did not add (an earlier run's that were kept): every
    // employee is read back. The run's rows are numbered after every row already there.
    bool none = false;
    if (earlier_) {
      earlier_->reset();
      const std::string* bound[] = {&id_.type, &id_.cls, &id_.year, &id_.month, &id_.period};
      for (int i = 0; i < 5; ++i) earlier_->bind(i + 1, data::Value::text(*bound[i]));
      earlier_->bindInt(6, file.lastRowid());
      none = earlier_->step() == data::StepResult::Done;
      earlier_->reset();
    }
    if (!none) {
      readBack_ = true;
      forgetPosted();
      return;
    }
  }
  PostedEmployee& p = postedFor(rt::rtrimView(r.EMPLEADO.raw()));
  PostedRow& row = p.used < p.rows.size() ? p.rows[p.used] : p.rows.emplace_back();
  row.rowid = file.lastRowid();
  row.priority = r.PRIORIDAD;
  ReportMovement& m = row.movement;
  // As the database keeps them (a text right-trimmed, an amount that is not a number as 0) and
  // as the read-back takes them.
  assignValidUtf8(m.code, rt::trimView(r.CONCEPTO.raw()));
  m.hours = toCents(std::isfinite(r.HORAS) ? r.HORAS : 0.0);
  m.value = toCents(std::isfinite(r.VALOR) ? r.VALOR : 0.0);
  assignValidUtf8(m.costCentre, rt::trimView(r.CCOSTO.raw()));
  assignValidUtf8(m.kind, rt::trimView(r.TIPO_C.raw()));
  m.pending = rt::trimView(r.ESTADO.raw()) == "1";
  // The concept as stored, for its description.
  m.description.assign(rt::rtrimView(r.CONCEPTO.raw()));
  ++p.used;
}

void RunReport::rowsChanged() {
  // Before the run's first row nothing can be lost: the rows already there are checked then.
  if (!anyPosted_ || readBack_) return;
  readBack_ = true;
  forgetPosted();
}

std::size_t RunReport::codePlace(std::string_view employee) const {
  // The walk goes nearly always in code order: a new employee's place is after the last.
  if (byCode_.empty() || collate(posted_[byCode_.back()].employee, employee) < 0)
    return byCode_.size();
  return static_cast<std::size_t>(
      std::lower_bound(byCode_.begin(), byCode_.end(), employee,
                       [this](std::uint32_t i, std::string_view code) {
                         return collate(posted_[i].employee, code) < 0;
                       }) -
      byCode_.begin());
}

RunReport::PostedEmployee* RunReport::findPosted(std::string_view employee) {
  // The employee reported is nearly always the first whose rows wait.
  if (postedFirst_ < postedEnd_ && same(posted_[postedFirst_].employee, employee))
    return &posted_[postedFirst_];
  const std::size_t at = codePlace(employee);
  if (at < byCode_.size() && same(posted_[byCode_[at]].employee, employee))
    return &posted_[byCode_[at]];
  return nullptr;
}

RunReport::PostedEmployee& RunReport::postedFor(std::string_view employee) {
  // The employee of the row before, nearly always.
  if (postedEnd_ > postedFirst_) {
    PostedEmployee& last = posted_[postedEnd_ - 1];
    if (last.live && same(last.employee, employee)) return last;
  }
  std::size_t at = codePlace(employee);
  if (at < byCode_.size() && same(posted_[byCode_[at]].employee, employee))
    return posted_[byCode_[at]];
  if (postedEnd_ == posted_.size()) {
    // The places of the employees reported give room to the live ones, in their order.
    std::size_t to = 0;
    bool moved = false;
    for (std::size_t i = postedFirst_; i < postedEnd_; ++i) {
      if (!posted_[i].live) continue;
      if (i != to) {
        std::swap(posted_[i], posted_[to]);
        moved = true;
      }
      ++to;
    }
    postedFirst_ = 0;
    postedEnd_ = to;
    if (postedEnd_ == posted_.size()) posted_.emplace_back();
    if (moved) {
      // The live places moved: in code order again (their codes are distinct as the database
      // compares them, so the order is one).
      byCode_.resize(postedEnd_);
      std::iota(byCode_.begin(), byCode_.end(), std::uint32_t{0});
      std::sort(byCode_.begin(), byCode_.end(), [this](std::uint32_t x, std::uint32_t y) {
        return collate(posted_[x].employee, posted_[y].employee) < 0;
      });
      at = codePlace(employee);
    }
  }
  const auto index = static_cast<std::uint32_t>(postedEnd_++);
  PostedEmployee& p = posted_[index];
  p.employee.assign(employee);
  p.used = 0;
  p.live = true;
  byCode_.insert(byCode_.begin() + static_cast<std::ptrdiff_t>(at), index);
  return p;
}

void RunReport::dropPosted(PostedEmployee& p) {
  // His rows stay where they are until a later employee's are written over them.
  p.live = false;
  p.used = 0;
  const auto index = static_cast<std::uint32_t>(&p - posted_.data());
  // Reported in code order, he is nearly always the first.
  std::size_t at = 0;
  if (byCode_.empty() || byCode_.front() != index) at = codePlace(p.employee);
  if (at < byCode_.size() && byCode_[at] == index)
    byCode_.erase(byCode_.begin() + static_cast<std::ptrdiff_t>(at));
  while (postedFirst_ < postedEnd_ && !posted_[postedFirst_].live) ++postedFirst_;
  if (postedFirst_ == postedEnd_) postedFirst_ = postedEnd_ = 0;
}

void RunReport::forgetPosted() {
  for (std::size_t i = 0; i < postedEnd_; ++i) {
    posted_[i].live = false;
    posted_[i].used = 0;
  }
  postedFirst_ = postedEnd_ = 0;
  byCode_.clear();
}

bool RunReport::readDescriptions() {
  if (descriptionsRead_) return true;
  described_.clear();
  descriptions_.clear();
  data::Connection* c = data::connection();
  if (c == nullptr) return false;
  std::string err;
  int num = 0;
  auto st = c->prepare("SELECT CONCEPTO, IFNULL(DESCRIPCION, '') FROM CPT", err, num);
  if (!st) return false;
  data::StepResult r;
  while ((r = st->step()) == data::StepResult::Row)
    descriptions_.emplace(std::string(st->columnText(0)), text(st->column(1)));
  if (r == data::StepResult::Error) return false;
  descriptionsRead_ = true;
  return true;
}

RunReport::Description& RunReport::describe(const std::string& storedConcept) {
  auto [at, fresh] = described_.try_emplace(storedConcept);
  if (fresh) {
    auto [from, to] = descriptions_.equal_range(storedConcept);
    if (from != to) {
      at->second.text = &from->second;
      at->second.twice = std::next(from) != to;
    }
  }
  return at->second;
}

ReportMovement& RunReport::nextMovement(EmployeeReport& e, std::size_t& used) {
  if (used == e.movements.size()) e.movements.emplace_back();
  return e.movements[used++];
}

void RunReport::countTotals(EmployeeReport& e, const ReportMovement& m) {
  if (m.pending) {
    e.pending.any = true;
    if (m.kind == "1")
      e.pending.earnings += m.value;
    else if (m.kind == "2")
      e.pending.deductions += m.value;
    else
      e.pending.other += m.value;
  } else if (m.kind == "1")
    e.earnings += m.value;
  else if (m.kind == "2")
    e.deductions += m.value;
  else
    e.other += m.value;
}

void RunReport::countConcept(const std::string& code) {
  key_.clear();
  rt::appendUpper(key_, code);
  auto at = std::lower_bound(liquidated_.begin(), liquidated_.end(), key_);
  if (at == liquidated_.end() || *at != key_) liquidated_.insert(at, key_);
}

bool RunReport::postedMovements(std::string_view code, EmployeeReport& e) {
  if (readBack_) return false;
  PostedEmployee* p = findPosted(rt::rtrimView(code));
  if (p == nullptr) return false;  // nothing of his was added: read back
  // His place is given up now; its rows stay as they are while he is reported (nothing is
  // posted meanwhile).
  const std::vector<PostedRow>& rows = p->rows;
  const std::size_t n = p->used;
  dropPosted(*p);
  if (!readDescriptions()) return false;
  // The read-back's order: priority, concept, row number (and the order they came in).
  order_.resize(n);
  std::iota(order_.begin(), order_.end(), std::uint32_t{0});
  std::sort(order_.begin(), order_.end(), [&rows](std::uint32_t x, std::uint32_t y) {
    const PostedRow& a = rows[x];
    const PostedRow& b = rows[y];
    if (a.priority != b.priority) return a.priority < b.priority;
    const int c = collate(a.movement.description, b.movement.description);
    if (c != 0) return c < 0;
    if (a.rowid != b.rowid) return a.rowid < b.rowid;
    return x < y;
  });
  named_.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    // The concept's description as the read-back joins it; a concept the table holds twice
    // would give its row twice there: read back.
    Description& d = describe(rows[order_[i]].movement.description);
    if (d.twice) return false;
    named_[i] = &d;
  }
  std::size_t used = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const ReportMovement& from = rows[order_[i]].movement;
    ReportMovement& m = nextMovement(e, used);
    m.code.assign(from.code);
    Description& d = *named_[i];
    if (d.text != nullptr)
      m.description.assign(*d.text);
    else
      m.description.clear();
    m.hours = from.hours;
    m.value = from.value;
    m.costCentre.assign(from.costCentre);
    m.kind.assign(from.kind);
    m.pending = from.pending;
    countTotals(e, m);
    // One concept as stored is one code somebody got: looked for once per run (and again after
    // a write to the concept table).
    if (!d.counted) {
      countConcept(m.code);
      d.counted = true;
    }
  }
  e.movements.resize(used);
  return true;
}

RunReport::RunReport(ReportDocument& document, RunIdentity id, std::vector<ConceptRef> concepts,
                     bool all)
    : document_(document), id_(std::move(id)), concepts_(std::move(concepts)), all_(all) {
  // What the user typed is printed in the report's head: UTF-8 like everything else in it.
  for (std::string* field : {&id_.type, &id_.cls, &id_.year, &id_.month, &id_.period,
                             &id_.criterion, &id_.from, &id_.to})
    *field = toValidUtf8(*field);
  // The concepts the procedures could not liquidate are this run's.
  data::clearConceptNotices();
}

RunReport::~RunReport() {
  if (tapping == this) tapping = nullptr;
}

bool RunReport::open(std::string& error) {
  data::Connection* c = data::connection();
  if (c == nullptr) {
    error = "no connection to the payroll database";
    return false;
  }
  int num = 0;
  auto name = c->prepare("SELECT DESCRIPCION FROM NOM WHERE TIPO_NOM = ?1 AND CLASE_NOM = ?2",
                         error, num);
  if (!name) return false;
  name->bind(1, data::Value::text(id_.type));
  name->bind(2, data::Value::text(id_.cls));
  if (name->step() == data::StepResult::Row) payrollName_ = text(name->column(0));
  employee_ = c->prepare(
      "SELECT TRIM(NOMBRE || ' ' || APELLIDO), CCOSTO FROM EMP WHERE EMPLEADO = ?1", error, num);
  if (!employee_) return false;
  movements_ = c->prepare(
      "SELECT M.CONCEPTO, IFNULL(P.DESCRIPCION, ''), M.HORAS, M.VALOR, M.CCOSTO, M.TIPO_C, "
      "IFNULL(M.ESTADO, '') FROM MLQ M LEFT JOIN CPT P ON P.CONCEPTO = M.CONCEPTO WHERE M.TIPO_NOM = ?1 AND "
      "M.CLASE_NOM = ?2 AND M.ANO = ?3 AND M.MES = ?4 AND M.PERIODO = ?5 AND M.EMPLEADO = ?6 "
      "ORDER BY M.PRIORIDAD, M.CONCEPTO, M.CNSMLQ",
      error, num);
  if (!movements_) return false;
  employeeWritesAtOpen_ = employeeWrites.load(std::memory_order_relaxed);
  earlier_ = c->prepare(
      "SELECT 1 FROM MLQ WHERE TIPO_NOM = ?1 AND CLASE_NOM = ?2 AND ANO = ?3 AND MES = ?4 AND "
      "PERIODO = ?5 AND rowid < ?6 LIMIT 1",
      error, num);
  if (!earlier_) return false;
  tapping = this;
  return true;
}

void RunReport::begin() {
  if (begun_) return;
  begun_ = true;
  document_.writer().beginReport({id_, payrollName_});
}

bool RunReport::readEmployee(std::string_view code, EmployeeReport& e) {
  // `e` is the report's, as the employee before left it: every field is set anew.
  assignValidUtf8(e.code, code);
  e.name.clear();
  e.costCentre.clear();
  e.earnings = e.deductions = e.other = 0;
  e.pending = {};
  data::StepResult r;
  // The row the walk read of him is the stored row as long as nothing wrote the employee table
  // since the report opened: his name and cost centre come from it, as the statement below
  // gives them (TRIM removes the spaces at both ends).
  const frame::WalkedEmployeeRow* walked = frame::walkedEmployeeRow();
  if (walked != nullptr && walked->code == code &&
      employeeWrites.load(std::memory_order_relaxed) == employeeWritesAtOpen_) {
    name_.assign(walked->nombre).append(1, ' ').append(walked->apellido);
    assignValidUtf8(e.name, rt::trimView(name_));
    assignValidUtf8(e.costCentre, rt::trimView(walked->ccosto));
  } else {
    employee_->reset();
    employee_->bind(1, data::Value::text(std::string(code)));
    r = employee_->step();
    if (r == data::StepResult::Row) {
      e.name = text(employee_->column(0));
      e.costCentre = text(employee_->column(1));
    } else if (r == data::StepResult::Error) {
      error_ = employee_->error();
      return false;
    }
    employee_->reset();
  }
  if (postedMovements(code, e)) return true;
  e.earnings = e.deductions = e.other = 0;
  e.pending = {};
  std::size_t used = 0;
  movements_->reset();
  const std::string* bound[] = {&id_.type, &id_.cls, &id_.year, &id_.month, &id_.period};
  for (int i = 0; i < 5; ++i) movements_->bind(i + 1, data::Value::text(*bound[i]));
  movements_->bind(6, data::Value::text(std::string(code)));
  while ((r = movements_->step()) == data::StepResult::Row) {
    ReportMovement& m = nextMovement(e, used);
    m.code = text(movements_->column(0));
    m.description = text(movements_->column(1));
    m.hours = toCents(number(movements_->column(2)));
    m.value = toCents(number(movements_->column(3)));
    m.costCentre = text(movements_->column(4));
    m.kind = text(movements_->column(5));
    m.pending = text(movements_->column(6)) == "1";
    countTotals(e, m);
    countConcept(m.code);
  }
  e.movements.resize(used);
  movements_->reset();
  if (r == data::StepResult::Error) {
    error_ = movements_->error();
    return false;
  }
  return true;
}

void RunReport::employeeFinished(std::string_view employee, bool liquidated) {
  if (!liquidated || !error_.empty()) {
    // His rows were not kept.
    if (PostedEmployee* p = findPosted(rt::rtrimView(employee))) dropPosted(*p);
    return;
  }
  try {
    EmployeeReport& e = report_;
    if (!readEmployee(employee, e)) return;
    begin();
    document_.writer().employee({id_, payrollName_}, e);
    ++totals_.employees;
    totals_.earnings += e.earnings;
    totals_.deductions += e.deductions;
    totals_.other += e.other;
    if (e.pending.any) {
      totals_.pending.any = true;
      totals_.pending.earnings += e.pending.earnings;
      totals_.pending.deductions += e.pending.deductions;
      totals_.pending.other += e.pending.other;
    }
  } catch (const std::exception& ex) {
    error_ = ex.what();  // the run goes on; the command reports the incomplete report
  }
}

void RunReport::finish(const RunEnding& ending) {
  begin();
  Unliquidated u;
  u.all = all_;
  u.ending = ending;
  for (const data::ConceptNotice& n : data::conceptNotices()) {
    NoticeRef ref{{n.code, "", ""}, toValidUtf8(n.reason), n.employees};
    for (const auto& c : concepts_)
      if (rt::upper(rt::trim(c.code)) == rt::upper(n.code)) ref.what = c;
    (n.liquidated ? u.withNotice : u.forAReason).push_back(std::move(ref));
  }
  for (const auto& c : concepts_) {
    // A concept whose policy names no procedure is not liquidated at all.
    if (!rt::trim(c.policy).empty() && !frame::procedureCalculates(c.policy)) {
      u.noProcedure.push_back(c);
    } else if (!std::binary_search(liquidated_.begin(), liquidated_.end(),
                                   rt::upper(rt::trim(c.code)))) {
      u.nothingToPay.push_back(c);
    }
  }
  // The employees without a template row, by concept in the concept table's order.
  for (const auto& c : concepts_) {
    std::vector<std::string> employees;
    for (const MissingTemplateRow& m : ending.missingTemplateRows)
      if (same(m.code, rt::trim(c.code))) employees.push_back(m.employee);
    if (!employees.empty()) u.noTemplateRow.emplace_back(c, std::move(employees));
  }
  document_.writer().endReport({id_, payrollName_}, totals_, u);
}

long long traceMark() {
  data::Connection* c = data::connection();
  if (c == nullptr) return 0;
  std::string error;
  int num = 0;
  auto st = c->prepare("SELECT IFNULL(MAX(rowid), 0) FROM RRU", error, num);
  if (!st || st->step() != data::StepResult::Row) return 0;
  return st->column(0).i;
}

std::vector<MissingTemplateRow> missingTemplateRows(long long mark) {
  std::vector<MissingTemplateRow> found;
  data::Connection* c = data::connection();
  if (c == nullptr) return found;
  std::string error;
  int num = 0;
  // The run's rows only (after the mark, by the row number the table is kept in).
  auto st = c->prepare(
      "SELECT NOMBRE FROM RRU WHERE rowid > ?1 AND NOMBRE LIKE ' Error EMPC Empleado %' "
      "ORDER BY rowid",
      error, num);
  if (!st) return found;
  st->bindInt(1, mark);
  // " Error EMPC Empleado <employee> LOC:HSLCNMED <template> TBC:CONCEPTOO <concept>"
  const std::string employeeAt = " Error EMPC Empleado ", templateAt = " LOC:HSLCNMED ",
                    conceptAt = " TBC:CONCEPTOO ";
  std::set<std::string> seen;
  std::vector<MissingTemplateRow> asked;
  while (st->step() == data::StepResult::Row) {
    const std::string row(st->columnText(0));
    const std::size_t t = row.find(templateAt), k = row.rfind(conceptAt);
    if (t == std::string::npos || k == std::string::npos || t < employeeAt.size()) continue;
    MissingTemplateRow m{rt::trim(row.substr(k + conceptAt.size())),
                         rt::trim(row.substr(employeeAt.size(), t - employeeAt.size()))};
    // A second cycle of the run asks again: each employee once per concept.
    if (seen.insert(m.code + '\x1f' + m.employee).second) asked.push_back(std::move(m));
  }
  st.reset();
  // A concept that names the employees it is meant for (its employee grouping and datum) is no
  // fault of the templates of the others: the template procedure asks every employee's
  // template, and only a member without a row is one to mend. Each concept's grouping and each
  // grouping's members are read once (a company's list has a row for most of its employees).
  auto grouping = c->prepare(
      "SELECT IFNULL(AGRUP_TRAB, ''), IFNULL(DATO, '') FROM CPT WHERE CONCEPTO = ?1", error, num);
  auto members = c->prepare("SELECT OFICIO FROM OGR WHERE AGRUPACION = ?1 AND DATO = ?2", error, num);
  struct CodeOrder {  // as the database compares codes
    bool operator()(const std::string& a, const std::string& b) const { return collate(a, b) < 0; }
  };
  struct Grouping {
    bool named = false;  // the concept names a grouping
    const std::set<std::string, CodeOrder>* members = nullptr;
  };
  std::map<std::string, Grouping, CodeOrder> groupingOf;
  std::map<std::pair<std::string, std::string>, std::set<std::string, CodeOrder>> membersOf;
  for (MissingTemplateRow& m : asked) {
    if (grouping && members) {
      auto g = groupingOf.find(m.code);
      if (g == groupingOf.end()) {
        Grouping got;
        grouping->reset();
        grouping->bindText(1, m.code);
        if (grouping->step() == data::StepResult::Row && !rt::trim(grouping->columnText(0)).empty()) {
          got.named = true;
          std::pair<std::string, std::string> key{rt::trim(grouping->columnText(0)),
                                                  rt::trim(grouping->columnText(1))};
          auto in = membersOf.find(key);
          if (in == membersOf.end()) {
            std::set<std::string, CodeOrder> codes;
            members->reset();
            members->bindText(1, key.first);
            members->bindText(2, key.second);
            while (members->step() == data::StepResult::Row) codes.insert(std::string(members->columnText(0)));
            in = membersOf.emplace(std::move(key), std::move(codes)).first;
          }
          got.members = &in->second;
        }
        g = groupingOf.emplace(m.code, got).first;
      }
      if (g->second.named && g->second.members->count(m.employee) == 0) continue;
    }
    found.push_back({toValidUtf8(m.code), toValidUtf8(m.employee)});
  }
  return found;
}

}  // namespace tobra::host
