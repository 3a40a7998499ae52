#include "platform/data/employee_rows.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/statement_cache.h"
#include "platform/data/table.h"

namespace tobra::data {

namespace {
thread_local unsigned long currentScope = 0;
thread_local unsigned long openedScopes = 0;
// Counts what made the kept rows of every thread stale; a thread's rows read before the count
// moved are not used again. An undone transaction moves `forgets` (every table's rows go); a
// write moves its own table's count only (a template row stored back keeps the employee's
// groupings).
std::atomic<unsigned long long> forgets{0};
constexpr std::size_t kCountedTables = 16;
std::atomic<unsigned long long> tableWrites[kCountedTables];

// The write count of table `d` (one of the tables of employee rows); null past the counted
// ones, whose writes move `forgets`.
std::atomic<unsigned long long>* writesOf(const TableDesc& d) {
  static const std::vector<const TableDesc*> counted = [] {
    std::vector<const TableDesc*> r;
    for (const TableEntry& e : tables())
      if (e.desc->employeeField >= 0 && r.size() < kCountedTables) r.push_back(e.desc);
    return r;
  }();
  for (std::size_t i = 0; i < counted.size(); ++i)
    if (counted[i] == &d) return &tableWrites[i];
  return nullptr;
}

// The record-operation slot of the read of one employee's rows (see File::cached).
constexpr int kSlotEmployeeRows = 5;

// The rows come in the order of the employee's key; they are put in rowid order in memory
// (an ORDER BY rowid would sort them in a temporary tree at every read).
void employeeRowsText(const TableDesc& d, int, std::string& sql) {
  sql = "SELECT rowid";
  for (const auto& f : d.fields) sql += ",\"" + f.name + "\"";
  // The employee's code is a text, never NULL on a server, which uses its index for "=" only.
  const Connection* c = connection();
  const bool server = c != nullptr && c->dialect() == Dialect::PostgreSQL;
  sql += " FROM " + d.name + " WHERE \"" +
         d.fields[static_cast<std::size_t>(d.employeeField)].name + (server ? "\" = ?" : "\" IS ?");
}

// The record-operation slot of the read of several employees' rows (on a server only).
constexpr int kSlotEmployeesRows = 7;

// The rows of kEmployeesReadTogether employees; a list of fewer repeats its last code.
void employeesRowsText(const TableDesc& d, int, std::string& sql) {
  sql = "SELECT rowid";
  for (const auto& f : d.fields) sql += ",\"" + f.name + "\"";
  sql += " FROM " + d.name + " WHERE \"" +
         d.fields[static_cast<std::size_t>(d.employeeField)].name + "\" IN (";
  for (std::size_t i = 0; i < kEmployeesReadTogether; ++i) sql += i == 0 ? "?" : ",?";
  sql += ")";
}

// The employees the walk takes next (setEmployeesAhead).
thread_local std::vector<std::string> employeesAhead;

// After this many employees read one by one since reading ahead stopped paying (what was read
// ahead went before it was used), reading ahead is tried again.
constexpr unsigned kRetryAheadAfter = 32;
// readAhead's answer when the employee is to be read alone.
constexpr int kNotAhead = -1;
}  // namespace

void setEmployeesAhead(std::vector<std::string> codes) { employeesAhead = std::move(codes); }
const std::vector<std::string>& walkEmployeesAhead() { return employeesAhead; }

unsigned long employeeScope() { return currentScope; }

unsigned long openEmployeeScope() {
  const unsigned long outer = currentScope;
  currentScope = ++openedScopes;
  return outer;
}

void closeEmployeeScope(unsigned long outer) { currentScope = outer; }

void forgetEmployeeRows() { forgets.fetch_add(1, std::memory_order_acq_rel); }

void forgetEmployeeRows(const TableDesc& table) {
  std::atomic<unsigned long long>* own = writesOf(table);
  (own != nullptr ? *own : forgets).fetch_add(1, std::memory_order_acq_rel);
}

// The rows of one employee of one table, as the database gave them.
struct EmployeeRows {
  struct Row {
    long long rowid = 0;
    void* record = nullptr;          // every field, loaded as a fetch loads them
    std::vector<std::string> texts;  // the stored text of each kept column (see columns)
    std::vector<bool> isText;        // whether that column holds a text (else it equals none)
  };

  explicit EmployeeRows(const TableDesc& d) : desc(d) {
    // The text columns of the keys that start with the employee column: the columns a fetch
    // from these rows compares.
    slotOf.assign(d.fields.size(), -1);
    for (const KeyDesc& k : d.keys) {
      if (k.fields.empty() || k.fields[0] != d.employeeField) continue;
      for (int fi : k.fields) {
        if (d.fields[static_cast<std::size_t>(fi)].ops->boundText == nullptr) continue;
        if (slotOf[static_cast<std::size_t>(fi)] >= 0) continue;
        slotOf[static_cast<std::size_t>(fi)] = static_cast<int>(columns.size());
        columns.push_back(fi);
      }
    }
  }
  ~EmployeeRows() {
    for (Row& r : rows) desc.freeRecord(r.record);
    for (Ahead& a : ahead)
      for (Row& r : a.rows) desc.freeRecord(r.record);
  }

  // The next row of `list` to fill (a spare record, or a new one).
  Row& nextRow(std::vector<Row>& list, std::size_t& count) {
    if (count == list.size()) {
      list.emplace_back();
      list.back().record = desc.makeRecord();
      list.back().texts.resize(columns.size());
      list.back().isText.resize(columns.size());
    }
    return list[count++];
  }
  static void sortByRowid(std::vector<Row>& list, std::size_t count) {
    std::sort(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(count),
              [](const Row& a, const Row& b) { return a.rowid < b.rowid; });
  }
  EmployeeRows(const EmployeeRows&) = delete;
  EmployeeRows& operator=(const EmployeeRows&) = delete;

  const TableDesc& desc;
  std::vector<int> columns;  // field indexes whose stored texts each row keeps
  std::vector<int> slotOf;   // field index -> its place in `columns`, -1 when not kept

  unsigned long scope = 0;  // 0: nothing kept
  unsigned long long forgetsSeen = 0;
  unsigned long long writesSeen = 0;  // of this table (writesOf)
  const Connection* conn = nullptr;
  unsigned long generation = 0;
  std::string employee;  // the employee the rows belong to, as the first fetch asked for him
  bool tooMany = false;  // more rows than are kept: every fetch of the scope reads the database
  std::vector<Row> rows;  // rows[0, used) are his, in rowid order; the rest are spare records
  std::size_t used = 0;

  // The rows of employees still to come, read with an earlier employee's (setEmployeesAhead),
  // valid while the counts, the connection and the database are those they were read under.
  struct Ahead {
    std::string employee;
    bool waiting = false;  // read for him and not yet taken by his scope
    bool tooMany = false;
    std::vector<Row> rows;  // as `rows` above
    std::size_t used = 0;
  };
  std::vector<Ahead> ahead;
  unsigned long long aheadForgets = 0;
  unsigned long long aheadWrites = 0;
  const Connection* aheadConn = nullptr;
  unsigned long aheadGeneration = 0;
  std::size_t together = kEmployeesReadTogether;  // employees read in one statement, this one too
  unsigned singleReads = 0;  // since `together` fell to 1

  // Forgets what was read ahead; when some of it went unused, fewer are read together next
  // time (a table the run writes for every employee loses its rows ahead at every write).
  void dropAhead() {
    bool unused = false;
    for (Ahead& a : ahead) {
      unused = unused || a.waiting;
      a.waiting = false;
    }
    if (unused && together > 1) together /= 2;
  }
};

void EmployeeRowsDeleter::operator()(EmployeeRows* rows) const { delete rows; }

EmployeeRows* File::keptEmployeeRows(std::string_view employee, int& rc) {
  rc = kNoError;
  const unsigned long scope = currentScope;
  if (scope == 0 || desc_.employeeField < 0 || desc_.copyRecord == nullptr) return nullptr;
  if (!employeeRows_) employeeRows_.reset(new EmployeeRows(desc_));
  EmployeeRows& kept = *employeeRows_;

  const unsigned long long seen = forgets.load(std::memory_order_acquire);
  const std::atomic<unsigned long long>* own = writesOf(desc_);
  const unsigned long long written = own != nullptr ? own->load(std::memory_order_acquire) : 0;
  const bool current = kept.scope == scope && kept.forgetsSeen == seen &&
                       kept.writesSeen == written &&
                       kept.conn == cacheConn_ && kept.generation == cacheGeneration_ &&
                       comparePayrollCi(kept.employee, employee) == 0;
  if (!current) {
    kept.scope = 0;
    kept.used = 0;
    kept.tooMany = false;
    const int got = cacheConn_ != nullptr && cacheConn_->dialect() == Dialect::PostgreSQL
                        ? readAhead(kept, employee, seen, written)
                        : kNotAhead;
    if (got != kNotAhead && got != kNoError) {
      rc = got;
      return nullptr;
    }
    if (got == kNotAhead && !readOneEmployee(kept, employee, rc)) return nullptr;
    kept.employee.assign(employee);
    kept.scope = scope;
    kept.forgetsSeen = seen;
    kept.writesSeen = written;
    kept.conn = cacheConn_;
    kept.generation = cacheGeneration_;
    if (kept.tooMany) kept.used = 0;
  }
  return kept.tooMany ? nullptr : &kept;
}

// The rows of `employee` alone, one statement. False with `rc` set when the read failed.
bool File::readOneEmployee(EmployeeRows& kept, std::string_view employee, int& rc) {
  {
    StatementLoan st = cached(kSlotEmployeeRows, 0, &employeeRowsText);
    if (!st) {
      rc = errorCode();
      return false;
    }
    st->bindText(1, employee, true);
    const int firstField = st.cached()->firstField;
    for (;;) {
      const StepResult r = st->step();
      if (r == StepResult::Done) break;
      if (r == StepResult::Error) {
        kept.used = 0;
        rc = failFromStatement(*st);
        return false;
      }
      if (kept.used == kMaxEmployeeRows) {
        kept.tooMany = true;
        break;
      }
      EmployeeRows::Row& row = kept.nextRow(kept.rows, kept.used);
      row.rowid = st->columnInt(0);
      desc_.loadRecord(row.record, *st, firstField);
      for (std::size_t c = 0; c < kept.columns.size(); ++c) {
        const int col = firstField + kept.columns[c];
        row.isText[c] = st->columnType(col) == Value::Type::Text;
        if (row.isText[c]) row.texts[c].assign(st->columnText(col));
        else row.texts[c].clear();
      }
    }
    EmployeeRows::sortByRowid(kept.rows, kept.used);
  }
  return true;
}

// The rows of `employee` taken from those read ahead with an earlier employee, or read now with
// those of the employees after him in the walk (setEmployeesAhead), one statement for all. The
// rows of each are his exactly as the read of him alone gives them: the statement names the same
// rows by the same comparison, every row is put with the one employee of the list its code
// equals (a row that equals none of them, which the comparison on the server and here would
// disagree on, makes the whole read count for nothing) and each employee's rows are put in rowid
// order. kNotAhead when he is not read ahead (not in the list, reading ahead does not pay):
// the caller reads him alone; else kNoError, or the failure of the read, which keeps nothing.
int File::readAhead(EmployeeRows& kept, std::string_view employee, unsigned long long seen,
                    unsigned long long written) {
  if (kept.aheadForgets != seen || kept.aheadWrites != written || kept.aheadConn != cacheConn_ ||
      kept.aheadGeneration != cacheGeneration_)
    kept.dropAhead();
  for (EmployeeRows::Ahead& a : kept.ahead) {
    if (!a.waiting || comparePayrollCi(a.employee, employee) != 0) continue;
    a.waiting = false;
    std::swap(kept.rows, a.rows);
    kept.used = a.used;
    kept.tooMany = a.tooMany;
    bool more = false;
    for (const EmployeeRows::Ahead& b : kept.ahead) more = more || b.waiting;
    if (!more && kept.together < kEmployeesReadTogether) kept.together *= 2;
    return kNoError;
  }
  if (kept.together <= 1) {
    if (++kept.singleReads < kRetryAheadAfter) return kNotAhead;
    kept.singleReads = 0;
    kept.together = 2;
  }
  // Him first, then the distinct employees after him in the walk.
  const std::vector<std::string>& walk = employeesAhead;
  std::size_t at = 0;
  while (at < walk.size() && comparePayrollCi(walk[at], employee) != 0) ++at;
  if (at == walk.size()) return kNotAhead;
  std::vector<std::string_view> codes{employee};
  for (std::size_t i = at + 1; i < walk.size() && codes.size() < kept.together; ++i) {
    bool repeated = false;
    for (std::string_view c : codes) repeated = repeated || comparePayrollCi(c, walk[i]) == 0;
    if (!repeated) codes.push_back(walk[i]);
  }
  if (codes.size() < 2) return kNotAhead;
  kept.dropAhead();
  if (kept.ahead.size() < codes.size() - 1) kept.ahead.resize(codes.size() - 1);
  for (std::size_t i = 1; i < codes.size(); ++i) {
    EmployeeRows::Ahead& a = kept.ahead[i - 1];
    a.employee.assign(codes[i]);
    a.used = 0;
    a.tooMany = false;
  }

  StatementLoan st = cached(kSlotEmployeesRows, 0, &employeesRowsText);
  if (!st) return errorCode();
  for (std::size_t i = 0; i < kEmployeesReadTogether; ++i)
    st->bindText(static_cast<int>(i + 1), codes[std::min(i, codes.size() - 1)], true);
  const int firstField = st.cached()->firstField;
  const int codeColumn = firstField + desc_.employeeField;
  bool sorted = true;  // every row belongs to one employee of the list
  for (;;) {
    const StepResult r = st->step();
    if (r == StepResult::Done) break;
    if (r == StepResult::Error) {
      kept.used = 0;
      kept.tooMany = false;
      return failFromStatement(*st);
    }
    std::size_t who = codes.size();
    if (st->columnType(codeColumn) == Value::Type::Text) {
      const std::string_view code = st->columnText(codeColumn);
      for (std::size_t i = 0; i < codes.size() && who == codes.size(); ++i)
        if (comparePayrollCi(code, codes[i]) == 0) who = i;
    }
    if (who == codes.size()) {
      sorted = false;
      continue;
    }
    std::vector<EmployeeRows::Row>& list = who == 0 ? kept.rows : kept.ahead[who - 1].rows;
    std::size_t& count = who == 0 ? kept.used : kept.ahead[who - 1].used;
    bool& tooMany = who == 0 ? kept.tooMany : kept.ahead[who - 1].tooMany;
    if (tooMany) continue;
    if (count == kMaxEmployeeRows) {
      tooMany = true;
      continue;
    }
    EmployeeRows::Row& row = kept.nextRow(list, count);
    row.rowid = st->columnInt(0);
    desc_.loadRecord(row.record, *st, firstField);
    for (std::size_t c = 0; c < kept.columns.size(); ++c) {
      const int col = firstField + kept.columns[c];
      row.isText[c] = st->columnType(col) == Value::Type::Text;
      if (row.isText[c]) row.texts[c].assign(st->columnText(col));
      else row.texts[c].clear();
    }
  }
  if (!sorted) {
    kept.used = 0;
    kept.tooMany = false;
    kept.together = 1;
    kept.singleReads = 0;
    return kNotAhead;
  }
  EmployeeRows::sortByRowid(kept.rows, kept.used);
  for (std::size_t i = 1; i < codes.size(); ++i) {
    EmployeeRows::Ahead& a = kept.ahead[i - 1];
    EmployeeRows::sortByRowid(a.rows, a.used);
    a.waiting = true;
  }
  kept.aheadForgets = seen;
  kept.aheadWrites = written;
  kept.aheadConn = cacheConn_;
  kept.aheadGeneration = cacheGeneration_;
  return kNoError;
}

bool File::getFromEmployeeRows(const KeyDesc& key, int& rc) {
  if (currentScope == 0 || desc_.employeeField < 0 || key.fields.empty() ||
      key.fields[0] != desc_.employeeField || desc_.copyRecord == nullptr)
    return false;
  for (int fi : key.fields)
    if (desc_.fields[static_cast<std::size_t>(fi)].ops->boundText == nullptr) return false;
  auto bound = [&](int fi) {
    const auto& f = desc_.fields[static_cast<std::size_t>(fi)];
    return f.ops->boundText(f.ref(record_));
  };
  EmployeeRows* rows = keptEmployeeRows(bound(desc_.employeeField), rc);
  if (rows == nullptr) return rc != kNoError;  // a failed read answers; too many rows do not
  const EmployeeRows& kept = *rows;

  // The first row in rowid order whose key fields equal the buffer's. Every kept row has the
  // employee; the other fields are compared as the database compares the column with the
  // bound text.
  for (std::size_t i = 0; i < kept.used; ++i) {
    const EmployeeRows::Row& row = kept.rows[i];
    bool match = true;
    for (std::size_t k = 1; k < key.fields.size() && match; ++k) {
      const int slot = kept.slotOf[static_cast<std::size_t>(key.fields[k])];
      match = row.isText[static_cast<std::size_t>(slot)] &&
              comparePayrollCi(row.texts[static_cast<std::size_t>(slot)], bound(key.fields[k])) == 0;
    }
    if (!match) continue;
    desc_.copyRecord(record_, row.record);
    lastRowid_ = row.rowid;
    rc = kNoError;
    return true;
  }
  rc = fail(kRecordNotFound);
  return true;
}

bool File::eachKeptEmployeeRow(std::string_view employee, int field, std::string_view value,
                               int& rc, void (*onRow)(void*), void* context) {
  rc = kNoError;
  if (currentScope == 0 || desc_.employeeField < 0 || field < 0 ||
      static_cast<std::size_t>(field) >= desc_.fields.size())
    return false;
  // Only a field the kept rows hold as stored text can be compared as the database compares it.
  if (employeeRows_ == nullptr) employeeRows_.reset(new EmployeeRows(desc_));
  const int slot = employeeRows_->slotOf[static_cast<std::size_t>(field)];
  if (slot < 0) return false;
  clearError();
  interruptRows();
  lastRowid_ = 0;
  if (!desc_.physical) {
    rc = fail(kFileNotOpen);
    return true;
  }
  if (!ready()) {
    rc = errorCode();
    return true;
  }
  EmployeeRows* rows = keptEmployeeRows(employee, rc);
  if (rows == nullptr) return rc != kNoError;
  // The rows are copied out one at a time; what the caller does with each may read this table
  // again (and so read the kept rows afresh), so each next row is looked up by rowid.
  // The row last read is what such a statement's rows give: the row number field where the
  // table has one, else none (its rowid is not among the columns).
  const auto s = static_cast<std::size_t>(slot);
  const int rowNum = desc_.rowNumField();
  long long walked = 0;
  long long last = 0;
  for (;;) {
    const EmployeeRows& now = *employeeRows_;
    const auto end = now.rows.begin() + static_cast<std::ptrdiff_t>(now.used);
    auto at = std::upper_bound(now.rows.begin(), end, walked,
                               [](long long id, const EmployeeRows::Row& r) { return id < r.rowid; });
    while (at != end && (!at->isText[s] || comparePayrollCi(at->texts[s], value) != 0)) ++at;
    if (at == end) break;
    desc_.copyRecord(record_, at->record);
    walked = at->rowid;
    last = rowNum < 0 ? 0
                      : *static_cast<const std::int32_t*>(
                            desc_.fields[static_cast<std::size_t>(rowNum)].ref(record_));
    lastRowid_ = last;
    onRow(context);
  }
  rc = rowsReadFromMemory(last);
  return true;
}

}  // namespace tobra::data
