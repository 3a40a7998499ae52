// SQLite backend of the data library.
#include <sqlite3.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/data/backend.h"
#include "platform/data/table.h"
#include "platform/data/waits.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace tobra::data {

namespace {

// The driver's message of the connection's last failure. A failure of the disk under the file
// (an input/output error, no room left) is said as such, with the file: it is not the file's
// contents that are wrong, and not the payroll's.
std::string driverMessage(sqlite3* db, const char* message = nullptr) {
  std::string text = message != nullptr ? message : sqlite3_errmsg(db);
  const int primary = sqlite3_extended_errcode(db) & 0xff;
  if (primary != SQLITE_IOERR && primary != SQLITE_FULL) return text;
  const char* file = sqlite3_db_filename(db, "main");
  const std::string where = file != nullptr && *file ? std::string(" on ") + file : std::string();
  const int sys = sqlite3_system_errno(db);
  return (primary == SQLITE_FULL ? "disk full" : "an input/output error") + where + " (" + text +
         (sys != 0 ? std::string(": ") + std::strerror(sys) : std::string()) + ")";
}

// Folds one UTF-8 character at s[i] to its upper-case form for comparison, advancing i.
// ASCII a-z and the Latin-1 lower-case letters (U+00E0..U+00FE without U+00F7) fold; the rest
// compares by code point, which for UTF-8 is byte order.
inline void foldNext(std::string_view s, std::size_t& i, unsigned char out[2], int& n) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  if (c >= 'a' && c <= 'z') {
    out[0] = static_cast<unsigned char>(c - 32);
    n = 1;
    ++i;
    return;
  }
  if (c == 0xC3 && i + 1 < s.size()) {
    unsigned char d = static_cast<unsigned char>(s[i + 1]);
    if (d >= 0xA0 && d <= 0xBE && d != 0xB7) d = static_cast<unsigned char>(d - 0x20);
    out[0] = c;
    out[1] = d;
    n = 2;
    i += 2;
    return;
  }
  out[0] = c;
  n = 1;
  ++i;
}

std::string_view rtrimBlanks(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return s.substr(0, n);
}

// The length of the longest prefix of the first `common` bytes of a and b in which they are
// equal and plain ASCII. SQLite calls the collation for every key compare of an index walk, so
// the bytes are taken a word at a time: a byte that differs, or that is beyond ASCII, marks its
// word, and the lowest marked byte is the answer (on a little-endian machine, the first one).
template <typename Word>
Word markedBytes(const char* a, const char* b) {
  constexpr Word kHigh = static_cast<Word>(0x8080808080808080ULL);
  Word x = 0, y = 0;
  std::memcpy(&x, a, sizeof x);
  std::memcpy(&y, b, sizeof y);
  return (x ^ y) | (x & kHigh);
}

std::size_t plainPrefix(const char* a, const char* b, std::size_t common) {
  if constexpr (std::endian::native == std::endian::little) {
    if (common >= 8) {
      std::size_t i = 0;
      for (; i + 8 <= common; i += 8)
        if (const std::uint64_t m = markedBytes<std::uint64_t>(a + i, b + i); m != 0)
          return i + static_cast<std::size_t>(std::countr_zero(m) / 8);
      if (i == common) return common;
      // The last eight bytes, overlapping the ones already passed (those are marked by none).
      const std::size_t at = common - 8;
      const std::uint64_t m = markedBytes<std::uint64_t>(a + at, b + at);
      return m != 0 ? at + static_cast<std::size_t>(std::countr_zero(m) / 8) : common;
    }
    if (common >= 4) {
      if (const std::uint32_t m = markedBytes<std::uint32_t>(a, b); m != 0)
        return static_cast<std::size_t>(std::countr_zero(m) / 8);
      const std::size_t at = common - 4;
      const std::uint32_t m = markedBytes<std::uint32_t>(a + at, b + at);
      return m != 0 ? at + static_cast<std::size_t>(std::countr_zero(m) / 8) : common;
    }
  }
  std::size_t i = 0;
  while (i < common && a[i] == b[i] && static_cast<unsigned char>(a[i]) < 0x80) ++i;
  return i;
}

// Pragmas a load file may run: they only read the schema or check the file.
bool readOnlyPragma(std::string_view name) {
  static const char* const names[] = {"table_info",   "table_xinfo",       "table_list",
                                      "index_list",   "index_info",        "index_xinfo",
                                      "foreign_key_list", "foreign_key_check", "integrity_check",
                                      "quick_check",  "collation_list",    "function_list",
                                      "compile_options"};
  for (const char* n : names)
    if (sqlite3_stricmp(std::string(name).c_str(), n) == 0) return true;
  return false;
}

// The name of the payroll schema's table `name` (any case); empty for another table.
std::string payrollTable(const char* name) {
  const TableEntry* t = name != nullptr ? findTable(name) : nullptr;
  return t != nullptr && t->desc->physical ? t->desc->name : std::string();
}

// The guard of a load: a file of data changes rows, never what the payroll schema guarantees.
// What is not data is refused unless it is allowed here: a trigger (any, even on a table of the
// load's own: it would fire on every later write) or a view would make a later run's statements
// do something else than they say, an index of a payroll table dropped or added takes away a key
// the run relies on (an employee paid twice) or changes what a unique key refuses. The load's
// own work tables, temporary or not, with their indexes, are its business.
int loadAuthorizer(void* refusal, int action, const char* a1, const char* a2, const char*,
                   const char*) {
  std::string& why = *static_cast<std::string*>(refusal);
  const std::string first = a1 != nullptr ? a1 : "", second = a2 != nullptr ? a2 : "";
  switch (action) {
    // Rows: read, written, removed; the functions of an expression; a recursive query.
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
    // An index rebuilt (also the last step of creating one) keeps its definition.
    case SQLITE_REINDEX:
      return SQLITE_OK;
    case SQLITE_TRANSACTION:
      why = "transaction control (" + first + ")";
      return SQLITE_DENY;
    case SQLITE_SAVEPOINT:
      // The operation (BEGIN, RELEASE, ROLLBACK) and the savepoint's name.
      why = "transaction control (" +
            (first == "BEGIN" ? "SAVEPOINT " : first == "ROLLBACK" ? "ROLLBACK TO " : first + " ") +
            second + ")";
      return SQLITE_DENY;
    case SQLITE_ATTACH:
      // VACUUM attaches its work database (outside a transaction): it is refused here too.
      why = !first.empty() ? "ATTACH of " + first : "VACUUM or ATTACH";
      return SQLITE_DENY;
    case SQLITE_DETACH:
      why = "DETACH";
      return SQLITE_DENY;
    // A payroll table dropped, altered or shadowed by a table of the load's (a temporary table of
    // the same name would take the load's rows meant for it) leaves a file that is no longer a
    // payroll database.
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_ALTER_TABLE: {
      const std::string table = payrollTable(action == SQLITE_ALTER_TABLE ? a2 : a1);
      if (table.empty()) return SQLITE_OK;
      why = (action == SQLITE_ALTER_TABLE ? "ALTER TABLE "
             : action == SQLITE_DROP_TABLE || action == SQLITE_DROP_TEMP_TABLE ? "DROP TABLE "
                                                                              : "CREATE TABLE ") +
            table + " (a payroll table)";
      return SQLITE_DENY;
    }
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TEMP_INDEX:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TEMP_INDEX: {
      const std::string table = payrollTable(a2);
      if (table.empty()) return SQLITE_OK;
      why = (action == SQLITE_CREATE_INDEX || action == SQLITE_CREATE_TEMP_INDEX ? "CREATE INDEX "
                                                                                 : "DROP INDEX ") +
            first + " (an index of the payroll table " + table + ")";
      return SQLITE_DENY;
    }
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_TEMP_TRIGGER:
      why = "CREATE TRIGGER " + first + " (on " + second + ")";
      return SQLITE_DENY;
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_TEMP_TRIGGER:
      why = "DROP TRIGGER " + first;
      return SQLITE_DENY;
    // Every view, not only one over a payroll table: the guard is not told which tables the
    // view's query reads when it is made.
    case SQLITE_CREATE_VIEW:
    case SQLITE_CREATE_TEMP_VIEW:
      why = "CREATE VIEW " + first;
      return SQLITE_DENY;
    case SQLITE_DROP_VIEW:
    case SQLITE_DROP_TEMP_VIEW:
      why = "DROP VIEW " + first;
      return SQLITE_DENY;
    case SQLITE_PRAGMA:
      if (a1 != nullptr && (a2 == nullptr || readOnlyPragma(a1)) &&
          sqlite3_stricmp(a1, "incremental_vacuum") != 0 && sqlite3_stricmp(a1, "wal_checkpoint") != 0 &&
          sqlite3_stricmp(a1, "optimize") != 0)
        return SQLITE_OK;
      why = "PRAGMA " + first + (a2 ? "=" + second : std::string());
      return SQLITE_DENY;
    case SQLITE_ANALYZE:
      why = "ANALYZE";
      return SQLITE_DENY;
    case SQLITE_CREATE_VTABLE:
    case SQLITE_DROP_VTABLE:
      why = std::string(action == SQLITE_CREATE_VTABLE ? "CREATE" : "DROP") + " VIRTUAL TABLE " +
            first;
      return SQLITE_DENY;
    default:
      why = "a statement that is not data (action " + std::to_string(action) + ")";
      return SQLITE_DENY;
  }
}

// True when `text` holds only blanks and complete comments.
bool onlyComments(std::string_view text) {
  // A text ended by a statement terminator on a line of its own is complete unless a comment
  // (or a literal) is still open.
  std::string probe(text);
  probe += "\n;";
  return sqlite3_complete(probe.c_str()) != 0;
}

// A prepared statement. Its parameters are bound by what changed: a statement is given back
// reset with its bindings kept, and a parameter bound again with what it already holds (the same
// number, the same text at the same address and length, a copied short text with the same
// bytes) is not handed to the database again, so a record of two hundred columns written row
// after row binds only the columns that changed. A text bound without a copy is read from its
// address when the statement steps, so the same address and length read the caller's current
// text. What the caller did not bind since the reset is NULL when the statement steps, as if
// the bindings had been cleared.
class SqliteStatement final : public Statement {
 public:
  SqliteStatement(sqlite3* db, sqlite3_stmt* st)
      : db_(db), st_(st), params_(sqlite3_bind_parameter_count(st)) {
    bound_.resize(static_cast<std::size_t>(params_) + 1);
  }
  ~SqliteStatement() override { sqlite3_finalize(st_); }

  void bindNull(int index) override {
    Bound* b = tracked(index);
    if (b != nullptr && b->kind == Bound::Null) return;
    const int rc = sqlite3_bind_null(st_, index);
    if (b != nullptr) b->kind = rc == SQLITE_OK ? Bound::Null : Bound::Other;
  }
  void bindInt(int index, long long v) override {
    Bound* b = tracked(index);
    if (b != nullptr && b->kind == Bound::Int && b->i == v) return;
    const int rc = sqlite3_bind_int64(st_, index, v);
    if (b != nullptr) {
      b->kind = rc == SQLITE_OK ? Bound::Int : Bound::Other;
      b->i = v;
    }
  }
  void bindReal(int index, double v) override {
    Bound* b = tracked(index);
    long long bits;
    std::memcpy(&bits, &v, sizeof bits);
    if (b != nullptr && b->kind == Bound::Real && b->i == bits) return;
    const int rc = sqlite3_bind_double(st_, index, v);
    if (b != nullptr) {
      b->kind = rc == SQLITE_OK ? Bound::Real : Bound::Other;
      b->i = bits;
    }
  }
  void bindText(int index, std::string_view v, bool copy) override {
    // An empty text is bound from a static empty string: a null data pointer would bind NULL.
    const char* data = v.empty() ? "" : v.data();
    const int n = static_cast<int>(v.size());
    Bound* b = tracked(index);
    if (b != nullptr && b->n == n) {
      if (!copy && b->kind == Bound::Text && b->p == data) return;
      if (copy && b->kind == Bound::Copied && std::memcmp(b->bytes, data, v.size()) == 0) return;
    }
    const int rc = sqlite3_bind_text(st_, index, data, n, copy ? SQLITE_TRANSIENT : SQLITE_STATIC);
    if (b == nullptr) return;
    b->n = n;
    if (rc != SQLITE_OK) {
      b->kind = Bound::Other;  // not known what the database holds: bound again next time
    } else if (!copy) {
      b->kind = Bound::Text;
      b->p = data;
    } else if (v.size() <= sizeof b->bytes) {
      b->kind = Bound::Copied;
      std::memcpy(b->bytes, data, v.size());
    } else {
      b->kind = Bound::Other;  // a long copied text is bound again each time
    }
  }
  StepResult step() override {
    if (stamped_ < params_) nullTheUnbound();
    int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return StepResult::Row;
    if (rc == SQLITE_DONE) return StepResult::Done;
    lastError_ = driverMessage(db_);
    lastErrorNumber_ = sqlite3_extended_errcode(db_);
    return StepResult::Error;
  }
  int columnCount() const override { return sqlite3_column_count(st_); }
  std::string columnName(int col) const override {
    const char* n = sqlite3_column_name(st_, col);
    return n ? n : "";
  }
  Value column(int col) const override {
    switch (sqlite3_column_type(st_, col)) {
      case SQLITE_INTEGER: return Value::integer(sqlite3_column_int64(st_, col));
      case SQLITE_FLOAT: return Value::real(sqlite3_column_double(st_, col));
      case SQLITE_NULL: return Value::null();
      default: {
        const unsigned char* t = sqlite3_column_text(st_, col);
        int n = sqlite3_column_bytes(st_, col);
        return Value::text(t ? std::string(reinterpret_cast<const char*>(t), static_cast<std::size_t>(n))
                             : std::string());
      }
    }
  }
  Value::Type columnType(int col) const override {
    switch (sqlite3_column_type(st_, col)) {
      case SQLITE_INTEGER: return Value::Type::Int;
      case SQLITE_FLOAT: return Value::Type::Real;
      case SQLITE_NULL: return Value::Type::Null;
      default: return Value::Type::Text;
    }
  }
  long long columnInt(int col) const override { return sqlite3_column_int64(st_, col); }
  double columnReal(int col) const override { return sqlite3_column_double(st_, col); }
  std::string_view columnText(int col) const override {
    const unsigned char* t = sqlite3_column_text(st_, col);
    int n = sqlite3_column_bytes(st_, col);
    return t ? std::string_view(reinterpret_cast<const char*>(t), static_cast<std::size_t>(n))
             : std::string_view();
  }
  // One call of the library per column (its type and value from the column's own value),
  // where asking for the type, the text and its length took three, each with its own entry and
  // exit checks.
  ColumnView columnView(int col) const override {
    ColumnView c;
    sqlite3_value* v = sqlite3_column_value(st_, col);
    switch (sqlite3_value_type(v)) {
      case SQLITE_INTEGER:
        c.type = Value::Type::Int;
        c.i = sqlite3_value_int64(v);
        break;
      case SQLITE_FLOAT:
        c.type = Value::Type::Real;
        c.r = sqlite3_value_double(v);
        break;
      case SQLITE_NULL: break;
      default: {
        c.type = Value::Type::Text;
        const unsigned char* t = sqlite3_value_text(v);
        if (t == nullptr) {
          // The text could not be made (out of memory): asked again through the column call,
          // which leaves the statement failed as before.
          c.s = columnText(col);
          break;
        }
        c.s = std::string_view(reinterpret_cast<const char*>(t),
                               static_cast<std::size_t>(sqlite3_value_bytes(v)));
        break;
      }
    }
    return c;
  }
  void reset() override {
    sqlite3_reset(st_);
    ++epoch_;  // the bindings count as cleared (see above)
    stamped_ = 0;
  }
  std::string error() const override { return lastError_; }
  int errorNumber() const override { return lastErrorNumber_; }
  bool readOnly() const override { return sqlite3_stmt_readonly(st_) != 0 && columnCount() > 0; }

 private:
  // What a parameter holds in the database's statement.
  struct Bound {
    enum Kind : unsigned char { Null, Int, Real, Text, Copied, Other } kind = Null;
    int n = 0;                // a text's length
    long long i = 0;          // an integer, or a double's bits
    const char* p = nullptr;  // a text bound without a copy
    char bytes[24];           // a short text bound with a copy
    unsigned long long epoch = 0;  // the reset after which it was last bound
  };

  // The parameter `index`, stamped as bound since the last reset; nullptr for an index the
  // statement does not have (the database answers those itself).
  Bound* tracked(int index) {
    if (index < 1 || index > params_) return nullptr;
    Bound& b = bound_[static_cast<std::size_t>(index)];
    if (b.epoch != epoch_) {
      b.epoch = epoch_;
      ++stamped_;
    }
    return &b;
  }
  void nullTheUnbound() {
    for (int k = 1; k <= params_; ++k) {
      Bound& b = bound_[static_cast<std::size_t>(k)];
      if (b.epoch == epoch_) continue;
      if (b.kind != Bound::Null) sqlite3_bind_null(st_, k);
      b.kind = Bound::Null;
      b.epoch = epoch_;
    }
    stamped_ = params_;
  }

  sqlite3* db_;
  sqlite3_stmt* st_;
  std::string lastError_;
  int lastErrorNumber_ = 0;
  int params_;
  std::vector<Bound> bound_;  // by parameter index (0 unused)
  unsigned long long epoch_ = 1;
  int stamped_ = 0;  // parameters bound since the last reset
};

class SqliteConnection final : public Connection {
 public:
  explicit SqliteConnection(sqlite3* db) : db_(db) {}
  ~SqliteConnection() override {
    for (auto& [text, st] : kept_) sqlite3_finalize(st);
    sqlite3_close_v2(db_);
  }

  std::unique_ptr<Statement> prepare(std::string_view sql, std::string& error,
                                     int& errorNumber) override {
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &st, &tail);
    if (rc != SQLITE_OK) {
      error = driverMessage(db_);
      errorNumber = sqlite3_extended_errcode(db_);
      return nullptr;
    }
    if (st == nullptr) {  // only blanks or a comment
      error = "empty statement";
      errorNumber = SQLITE_MISUSE;
      return nullptr;
    }
    // A second statement after the first one is refused: one statement text, one statement.
    if (tail != nullptr) {
      std::string_view rest(tail, static_cast<std::size_t>(sql.data() + sql.size() - tail));
      for (char c : rest) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != ';') {
          sqlite3_finalize(st);
          error = "more than one statement in one text";
          errorNumber = SQLITE_MISUSE;
          return nullptr;
        }
      }
    }
    return std::make_unique<SqliteStatement>(db_, st);
  }
  bool exec(std::string_view sql, std::string& error) override {
    // The transaction statements of every employee (BEGIN, COMMIT ...) are prepared once and
    // kept; a text of several statements runs through sqlite3_exec.
    if (sqlite3_stmt* st = keptStatement(sql)) {
      int rc;
      while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      }
      sqlite3_reset(st);
      if (rc != SQLITE_DONE) {
        error = driverMessage(db_);
        return false;
      }
      return true;
    }
    std::string text(sql);
    char* msg = nullptr;
    int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
      error = driverMessage(db_, msg);
      sqlite3_free(msg);
      return false;
    }
    return true;
  }
  long long lastInsertId() const override { return sqlite3_last_insert_rowid(db_); }

 private:
  // The kept statement of a short text of one statement without parameters; nullptr for any
  // other text (it then runs as written).
  sqlite3_stmt* keptStatement(std::string_view sql) {
    if (sql.size() > 64) return nullptr;
    auto it = kept_.find(std::string(sql));
    if (it != kept_.end()) return it->second;
    if (kept_.size() >= 32) return nullptr;
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &st, &tail);
    if (rc != SQLITE_OK || st == nullptr)
      return nullptr;  // run as written: sqlite3_exec reports the error
    const std::string_view rest(tail, static_cast<std::size_t>(sql.data() + sql.size() - tail));
    if (rest.find_first_not_of(" \t\r\n;") != std::string_view::npos ||
        sqlite3_bind_parameter_count(st) != 0) {
      sqlite3_finalize(st);
      return nullptr;
    }
    kept_.emplace(std::string(sql), st);
    return st;
  }

 public:
  long long changes() const override { return sqlite3_changes64(db_); }
  bool isUniqueViolation(int errorNumber) const override {
    return errorNumber == SQLITE_CONSTRAINT_UNIQUE || errorNumber == SQLITE_CONSTRAINT_PRIMARYKEY;
  }
  bool inTransaction() const override { return sqlite3_get_autocommit(db_) == 0; }
  bool isBusy(int errorNumber) const override { return (errorNumber & 0xff) == SQLITE_BUSY; }

  std::unique_ptr<Statement> prepareFirst(std::string_view sql, std::size_t& used,
                                          std::string& error, int& errorNumber) override {
    used = 0;
    error.clear();
    refusal_.clear();
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    // The length given counts the terminating NUL: SQLite copies a text that is not
    // NUL-terminated whole before it prepares its first statement, once per statement of a load.
    if (sql.size() >= static_cast<std::size_t>(INT32_MAX)) {
      error = "the text is too long (2 GB or more)";
      errorNumber = SQLITE_TOOBIG;
      return nullptr;
    }
    int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()) + 1, &st, &tail);
    used = tail != nullptr ? static_cast<std::size_t>(tail - sql.data()) : sql.size();
    if (rc != SQLITE_OK) {
      error = refusal_.empty() ? sqlite3_errmsg(db_) : refusal_ + " is not allowed";
      errorNumber = sqlite3_extended_errcode(db_);
      return nullptr;
    }
    if (st == nullptr) {
      // Nothing but blanks and comments: an unclosed comment still hides text.
      if (!onlyComments(sql)) {
        error = "unclosed comment or incomplete statement";
        errorNumber = SQLITE_ERROR;
      }
      used = sql.size();
      return nullptr;
    }
    // The statement must end with ";" or be the end of the text, and be complete: a statement
    // cut short at the end of a file is an error, not a shorter statement.
    std::string own(sql.substr(0, used));
    if (sqlite3_complete((own + "\n;").c_str()) == 0) {
      sqlite3_finalize(st);
      error = "incomplete statement";
      errorNumber = SQLITE_ERROR;
      return nullptr;
    }
    return std::make_unique<SqliteStatement>(db_, st);
  }
  void guardLoad(bool on) override {
    refusal_.clear();
    sqlite3_set_authorizer(db_, on ? loadAuthorizer : nullptr, on ? &refusal_ : nullptr);
  }
  std::string refusal() const override { return refusal_; }

 private:
  sqlite3* db_;
  std::string refusal_;
  std::unordered_map<std::string, sqlite3_stmt*> kept_;
};

}  // namespace

int comparePayrollCi(std::string_view a, std::string_view b) {
  a = rtrimBlanks(a);
  b = rtrimBlanks(b);
  // Equal ASCII bytes fold alike: a common plain prefix (most of two codes) is passed over at
  // once, and the comparison goes on from a character boundary.
  const std::size_t common = a.size() < b.size() ? a.size() : b.size();
  std::size_t i = plainPrefix(a.data(), b.data(), common);
  std::size_t j = i;
  while (i < a.size() && j < b.size()) {
    unsigned char x[2] = {0, 0}, y[2] = {0, 0};
    int nx = 0, ny = 0;
    foldNext(a, i, x, nx);
    foldNext(b, j, y, ny);
    int m = nx < ny ? nx : ny;
    for (int k = 0; k < m; ++k)
      if (x[k] != y[k]) return x[k] < y[k] ? -1 : 1;
    if (nx != ny) return nx < ny ? -1 : 1;  // a truncated sequence sorts first
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

int payrollCiCollation(void*, int la, const void* a, int lb, const void* b) {
  return comparePayrollCi(std::string_view(static_cast<const char*>(a), static_cast<std::size_t>(la)),
                          std::string_view(static_cast<const char*>(b), static_cast<std::size_t>(lb)));
}

namespace {
// SQLite's page cache, wrapped: a cache made while one of the library's connections opens holds
// that database's pages and keeps the size the connection asks for; any other one (the
// temporary tables a statement makes for itself: the list of an IN (SELECT ...), a DISTINCT, a
// materialized subquery) keeps at most kStatementCachePages pages in memory and writes the rest
// to its temporary file. A statement over every employee of a large payroll (the look-up of an
// earlier run of the payroll's employees, say) would otherwise hold up to two megabytes of them.
constexpr int kStatementCachePages = 64;
thread_local bool openingConnection = false;
sqlite3_pcache_methods2 sqlitePageCache{};

struct PageCache {
  sqlite3_pcache* base;
  bool database;  // the pages of a database file, not of a statement's temporary table
};
sqlite3_pcache* baseOf(sqlite3_pcache* p) { return reinterpret_cast<PageCache*>(p)->base; }

const sqlite3_pcache_methods2 kPageCache = {
    1,
    nullptr,
    [](void*) { return sqlitePageCache.xInit(sqlitePageCache.pArg); },
    [](void*) {
      if (sqlitePageCache.xShutdown != nullptr) sqlitePageCache.xShutdown(sqlitePageCache.pArg);
    },
    [](int szPage, int szExtra, int bPurgeable) -> sqlite3_pcache* {
      auto* c = static_cast<PageCache*>(sqlite3_malloc(sizeof(PageCache)));
      if (c == nullptr) return nullptr;
      c->base = sqlitePageCache.xCreate(szPage, szExtra, bPurgeable);
      c->database = openingConnection;
      if (c->base == nullptr) {
        sqlite3_free(c);
        return nullptr;
      }
      return reinterpret_cast<sqlite3_pcache*>(c);
    },
    [](sqlite3_pcache* p, int nCachesize) {
      const PageCache* c = reinterpret_cast<PageCache*>(p);
      sqlitePageCache.xCachesize(
          c->base, c->database || nCachesize < kStatementCachePages ? nCachesize
                                                                     : kStatementCachePages);
    },
    [](sqlite3_pcache* p) { return sqlitePageCache.xPagecount(baseOf(p)); },
    [](sqlite3_pcache* p, unsigned key, int createFlag) {
      return sqlitePageCache.xFetch(baseOf(p), key, createFlag);
    },
    [](sqlite3_pcache* p, sqlite3_pcache_page* page, int discard) {
      sqlitePageCache.xUnpin(baseOf(p), page, discard);
    },
    [](sqlite3_pcache* p, sqlite3_pcache_page* page, unsigned oldKey, unsigned newKey) {
      sqlitePageCache.xRekey(baseOf(p), page, oldKey, newKey);
    },
    [](sqlite3_pcache* p, unsigned limit) { sqlitePageCache.xTruncate(baseOf(p), limit); },
    [](sqlite3_pcache* p) {
      sqlitePageCache.xDestroy(baseOf(p));
      sqlite3_free(p);
    },
    [](sqlite3_pcache* p) { sqlitePageCache.xShrink(baseOf(p)); },
};

// Set-up of SQLite itself, once, before it starts (afterwards refused, and harmless): no memory
// statistics (they take a process-wide lock on every allocation, and nothing here reads them),
// and the page cache above.
void configureSqlite() {
  static const bool done = [] {
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    if (sqlite3_config(SQLITE_CONFIG_GETPCACHE2, &sqlitePageCache) == SQLITE_OK &&
        sqlitePageCache.xCreate != nullptr)
      sqlite3_config(SQLITE_CONFIG_PCACHE2, &kPageCache);
    return true;
  }();
  (void)done;
}

// The caches made while a connection of the library opens are its database's.
class OpeningConnection {
 public:
  OpeningConnection() { openingConnection = true; }
  ~OpeningConnection() { openingConnection = false; }
};
}  // namespace

namespace {

// The look at a file without writing to it, as readSqliteTables and checkSqliteFile make it.
// `path` may be a "file:" URI.
class FileLook {
 public:
  FileLook(const std::string& path, FileProblem* problem) : problem_(problem) {
    configureSqlite();
    if (problem_) *problem_ = FileProblem::None;
    rc_ = sqlite3_open_v2(path.c_str(), &db_,
                          SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI, nullptr);
    // Another run may hold the file for a moment (opening it in WAL mode, checkpointing as it
    // closes): the look waits for it as every connection of the library does, instead of taking
    // a busy payroll database for a file that is not one.
    if (rc_ == SQLITE_OK) {
      sqlite3_busy_timeout(db_, kBusyTimeoutMs);
      // The check reads the indexes, whose texts are ordered by the payroll collation.
      sqlite3_create_collation_v2(db_, kPayrollCollation, SQLITE_UTF8, nullptr, payrollCiCollation,
                                  nullptr);
    }
  }
  ~FileLook() { sqlite3_close_v2(db_); }
  sqlite3* db() const { return rc_ == SQLITE_OK ? db_ : nullptr; }

  // False with `error` set when the look failed (rc is SQLite's code), and what kind of failure.
  bool failed(int rc, std::string& error) {
    if (rc == SQLITE_OK || rc == SQLITE_DONE) return false;
    error = db_ ? sqlite3_errmsg(db_) : "cannot open the file";
    const int primary = rc & 0xff;
    const int sys = db_ ? sqlite3_system_errno(db_) : 0;
    if (problem_) {
      if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) *problem_ = FileProblem::Busy;
      // The shared-memory file of the log, or the log itself, could not be given its room.
      else if (primary == SQLITE_FULL || sys == ENOSPC || sys == EDQUOT) *problem_ = FileProblem::DiskFull;
      else if (primary == SQLITE_IOERR || sys == EIO) *problem_ = FileProblem::IoError;
    }
    return true;
  }
  int openResult() const { return rc_; }

 private:
  sqlite3* db_ = nullptr;
  int rc_ = SQLITE_OK;
  FileProblem* problem_;
};

// Steps `st` to its end, giving each row's first column as text to `row`; SQLite's result.
template <class Row>
int eachRow(sqlite3_stmt* st, Row row) {
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(st, 0);
    row(text ? reinterpret_cast<const char*>(text) : "");
  }
  return rc;
}

}  // namespace

bool readSqliteTables(const std::string& path, std::vector<std::string>& tables,
                      std::string& error, FileProblem* problem) {
  tables.clear();
  FileLook look(path, problem);
  if (look.db() == nullptr) return !look.failed(look.openResult(), error);
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(look.db(), "SELECT name FROM sqlite_master WHERE type = 'table'", -1,
                              &st, nullptr);
  if (rc == SQLITE_OK) rc = eachRow(st, [&](const char* name) { tables.emplace_back(name); });
  sqlite3_finalize(st);
  return !look.failed(rc, error);
}

bool checkSqliteFile(const std::string& path, std::string& error, FileProblem* problem) {
  FileLook look(path, problem);
  if (look.db() == nullptr) return !look.failed(look.openResult(), error);
  // One read of the whole file under one snapshot (its read lock held, the log read with it):
  // pages another connection writes meanwhile are not half seen.
  sqlite3_stmt* st = nullptr;
  std::string verdict;
  int rc = sqlite3_prepare_v2(look.db(), "PRAGMA quick_check(1)", -1, &st, nullptr);
  if (rc == SQLITE_OK) rc = eachRow(st, [&](const char* line) { if (verdict.empty()) verdict = line; });
  sqlite3_finalize(st);
  if (look.failed(rc, error)) return false;
  if (verdict == "ok") return true;
  error = verdict.empty() ? "its own check gave no answer" : verdict;
  return false;
}

namespace {

// The wait for another connection's lock, as SQLite's busy timeout waits, but told to the wait's
// watcher once it lasts (a writer's short transaction is no news) and given up at once when the
// host asks the run to stop: a run that cannot have the lock it waits for fails that statement
// instead of waiting on for up to the whole timeout.
constexpr auto kToldAfter = std::chrono::milliseconds(250);
thread_local std::chrono::steady_clock::time_point waitBegan;
thread_local bool waitTold = false;

int busyWait(void*, int count) {
  const auto now = std::chrono::steady_clock::now();
  if (count == 0) {
    waitBegan = now;
    waitTold = false;
  }
  if (waitStopRequested()) return 0;
  const auto waited = now - waitBegan;
  if (waited >= std::chrono::milliseconds(kBusyTimeoutMs)) return 0;
  if (!waitTold && waited >= kToldAfter) {
    waitTold = true;
    tellWaiting("otro proceso esta escribiendo en la base de datos (su bloqueo de escritura)");
  }
  // Short sleeps first, as SQLite's own handler: most waits end within a few milliseconds.
  std::this_thread::sleep_for(std::chrono::milliseconds(count < 10 ? 1 : count < 40 ? 5 : 20));
  return 1;
}

// The log is folded back into the file as SQLite's automatic checkpoint does (from 1000 pages
// on), but a checkpoint that fails (a write or a sync of the disk refused) is counted instead of
// passed over: the rows it could not make safe belong to a run that must not end as done.
constexpr int kCheckpointPages = 1000;
std::atomic<std::uint64_t> checkpointFailed{0};
std::mutex checkpointMutex;
std::string checkpointMessage;

void noteCheckpointFailure(const std::string& message) {
  {
    std::lock_guard<std::mutex> lock(checkpointMutex);
    checkpointMessage = message;
  }
  ++checkpointFailed;
}

int walHook(void*, sqlite3* db, const char* name, int pages) {
  if (pages < kCheckpointPages) return SQLITE_OK;
  const int rc = sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY && (rc & 0xff) != SQLITE_LOCKED)
    noteCheckpointFailure(std::string(sqlite3_errmsg(db)) + " (" + sqlite3_errstr(rc) + ")");
  return SQLITE_OK;
}

}  // namespace

std::uint64_t checkpointFailures() { return checkpointFailed.load(); }
std::string lastCheckpointFailure() {
  std::lock_guard<std::mutex> lock(checkpointMutex);
  return checkpointMessage;
}
void noteCheckpointFailed(const std::string& message) { noteCheckpointFailure(message); }

std::unique_ptr<Connection> openSqlite(const std::string& path, std::string& error, bool create) {
  configureSqlite();
  const OpeningConnection opening;
  sqlite3* db = nullptr;
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
  if (create) flags |= SQLITE_OPEN_CREATE;
  int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    error = db ? sqlite3_errmsg(db) : "cannot open database";
    sqlite3_close_v2(db);
    return nullptr;
  }
  sqlite3_create_collation_v2(db, kPayrollCollation, SQLITE_UTF8, nullptr, payrollCiCollation,
                              nullptr);
  sqlite3_busy_handler(db, busyWait, nullptr);
  auto conn = std::make_unique<SqliteConnection>(db);
  std::string ignored;
  if (path != ":memory:" && path.rfind("file::memory:", 0) != 0)
    conn->exec("PRAGMA journal_mode=WAL", ignored);
  conn->exec("PRAGMA synchronous=NORMAL", ignored);
  sqlite3_wal_hook(db, walHook, nullptr);
  return conn;
}

}  // namespace tobra::data
