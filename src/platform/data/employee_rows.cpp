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
}  // namespace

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
    StatementLoan st = cached(kSlotEmployeeRows, 0, &employeeRowsText);
    if (!st) {
      rc = errorCode();
      return nullptr;
    }
    st->bindText(1, employee, true);
    const int firstField = st.cached()->firstField;
    for (;;) {
      const StepResult r = st->step();
      if (r == StepResult::Done) break;
      if (r == StepResult::Error) {
        kept.used = 0;
        rc = failFromStatement(*st);
        return nullptr;
      }
      if (kept.used == kMaxEmployeeRows) {
        kept.tooMany = true;
        break;
      }
      if (kept.used == kept.rows.size()) {
        kept.rows.emplace_back();
        kept.rows.back().record = desc_.makeRecord();
        kept.rows.back().texts.resize(kept.columns.size());
        kept.rows.back().isText.resize(kept.columns.size());
      }
      EmployeeRows::Row& row = kept.rows[kept.used++];
      row.rowid = st->columnInt(0);
      desc_.loadRecord(row.record, *st, firstField);
      for (std::size_t c = 0; c < kept.columns.size(); ++c) {
        const int col = firstField + kept.columns[c];
        row.isText[c] = st->columnType(col) == Value::Type::Text;
        if (row.isText[c]) row.texts[c].assign(st->columnText(col));
        else row.texts[c].clear();
      }
    }
    std::sort(kept.rows.begin(), kept.rows.begin() + static_cast<std::ptrdiff_t>(kept.used),
              [](const EmployeeRows::Row& a, const EmployeeRows::Row& b) { return a.rowid < b.rowid; });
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
