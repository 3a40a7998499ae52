// The database backend behind the data library: a connection per thread, prepared statements
// and plain values. SQLite is the embedded default; a server database can follow behind the same
// interface.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/data/sql_translate.h"

namespace tobra::data {

// A column value as it crosses the backend boundary.
struct Value {
  enum class Type { Null, Int, Real, Text };
  Type type = Type::Null;
  long long i = 0;
  double r = 0.0;
  std::string s;

  static Value null() { return {}; }
  static Value integer(long long v) { Value x; x.type = Type::Int; x.i = v; return x; }
  static Value real(double v) { Value x; x.type = Type::Real; x.r = v; return x; }
  static Value text(std::string v) { Value x; x.type = Type::Text; x.s = std::move(v); return x; }
  bool isNull() const { return type == Type::Null; }
};

enum class StepResult { Row, Done, Error };

struct ColumnView;

class Statement {
 public:
  virtual ~Statement() = default;
  // 1-based parameter index; by the value's type, through the calls below.
  virtual void bind(int index, const Value& v) {
    switch (v.type) {
      case Value::Type::Null: bindNull(index); return;
      case Value::Type::Int: bindInt(index, v.i); return;
      case Value::Type::Real: bindReal(index, v.r); return;
      case Value::Type::Text: bindText(index, v.s, true); return;
    }
  }
  // Binding without a Value. A text bound with `copy` false is read from the caller's memory when
  // the statement steps: the caller keeps it unchanged until the statement is reset.
  virtual void bindNull(int index) = 0;
  virtual void bindInt(int index, long long v) = 0;
  virtual void bindReal(int index, double v) = 0;
  virtual void bindText(int index, std::string_view v, bool copy = true) = 0;
  virtual StepResult step() = 0;
  virtual int columnCount() const = 0;
  virtual std::string columnName(int col) const = 0;  // 0-based
  virtual Value column(int col) const = 0;
  // A column of the current row without a Value: its type, and its value as each kind; a text
  // stays valid until the statement steps or is reset.
  virtual Value::Type columnType(int col) const = 0;
  virtual long long columnInt(int col) const = 0;
  virtual double columnReal(int col) const = 0;
  virtual std::string_view columnText(int col) const = 0;
  // The column's type and value at once (see ColumnView): a backend that can answer both from
  // one look at the column does so; by default, the calls above.
  virtual ColumnView columnView(int col) const;
  virtual void reset() = 0;  // rewind for a new execution, bindings cleared
  virtual std::string error() const = 0;
  virtual int errorNumber() const = 0;  // the driver's own error number
  virtual bool readOnly() const = 0;    // a statement that only reads (a SELECT)
  // Its failure must leave the work around it untouched even where the library would undo that
  // work anyway after a failure (a trace row: its loss is counted apart and fails nothing). A
  // server backend then gives it a savepoint of its own; SQLite needs none.
  virtual void failApart() {}
};

// A column value read in place: a text points into the statement's (or the Value's) memory.
struct ColumnView {
  Value::Type type = Value::Type::Null;
  long long i = 0;
  double r = 0.0;
  std::string_view s;

  ColumnView() = default;
  ColumnView(const Value& v) : type(v.type), i(v.i), r(v.r), s(v.s) {}  // a view of `v`
  static ColumnView of(const Statement& st, int col) { return st.columnView(col); }
};

inline ColumnView Statement::columnView(int col) const {
  ColumnView c;
  c.type = columnType(col);
  switch (c.type) {
    case Value::Type::Int: c.i = columnInt(col); break;
    case Value::Type::Real: c.r = columnReal(col); break;
    case Value::Type::Text: c.s = columnText(col); break;
    case Value::Type::Null: break;
  }
  return c;
}

class Connection {
 public:
  virtual ~Connection() = default;
  // The SQL the database speaks: the statements the engine builds are translated for it.
  virtual Dialect dialect() const { return Dialect::SQLite; }
  // nullptr and `error` set when the text does not prepare.
  virtual std::unique_ptr<Statement> prepare(std::string_view sql, std::string& error,
                                             int& errorNumber) = 0;
  virtual bool exec(std::string_view sql, std::string& error) = 0;  // one or more statements, no rows
  virtual long long lastInsertId() const = 0;
  virtual long long changes() const = 0;
  virtual bool isUniqueViolation(int errorNumber) const = 0;
  // An explicit transaction is open (the database has not ended it on its own).
  virtual bool inTransaction() const = 0;
  // The driver's error number says another connection holds the database (or a read of this
  // connection holds an old snapshot of it): the same statement may succeed later.
  virtual bool isBusy(int errorNumber) const = 0;

  // Statements of a text run one by one (a load of SQL files): the first statement of `sql` is
  // prepared and `used` set to the characters it takes (its trailing ";" included). `sql` ends
  // where a std::string's characters end (its terminating NUL follows it): the database then
  // reads the statement in place instead of copying the rest of the text, so a load's time
  // grows with its file, not with its square. nullptr
  // with `error` empty when the text holds only blanks and comments; nullptr with `error` set
  // when the first statement does not prepare, is incomplete or an unclosed comment remains.
  virtual std::unique_ptr<Statement> prepareFirst(std::string_view sql, std::size_t& used,
                                                  std::string& error, int& errorNumber) = 0;
  // While the guard is on, only data statements run (rows read, written and removed, and the
  // load's own work tables with their indexes made and dropped): a statement that controls
  // transactions (BEGIN, COMMIT, ROLLBACK, SAVEPOINT, RELEASE), attaches or detaches a database,
  // vacuums, sets a pragma, makes or drops a trigger, a view or a virtual table, analyzes,
  // makes or drops an index of a payroll table, or makes, drops or alters a table of the payroll
  // schema's name is refused when it is prepared or run; `refusal()` then says which it was.
  virtual void guardLoad(bool on) = 0;
  virtual std::string refusal() const = 0;

  // While on (the walk, for an employee's part), rows written in the outermost part of the
  // transaction may wait to go with its release, and the release may be sent without waiting
  // for the database's answer (a server; a file answers at once). The number of
  // the last release so sent (0 when the last release was answered at once), and the releases so
  // sent that the database refused since the last call (their numbers and why): each such part
  // was undone whole, as if it had failed before its release.
  virtual void releaseLater(bool) {}
  virtual std::uint64_t lastLaterRelease() const { return 0; }
  virtual std::vector<std::pair<std::uint64_t, std::string>> takeRefusedReleases() { return {}; }
};

// How long a statement waits for another connection's write lock before it fails. Long enough
// for another writer's ordinary work (a load, a query tool); a run's own transactions are short.
inline constexpr int kBusyTimeoutMs = 30000;

// Checkpoints of a file's write-ahead log (the automatic ones and the run's last) that the disk
// refused, since the process began, and the latest one's message. A run whose rows could not be
// folded back into the file (a failed sync, say) does not end as done.
std::uint64_t checkpointFailures();
std::string lastCheckpointFailure();
void noteCheckpointFailed(const std::string& message);

// A database on a PostgreSQL server is named by a connection address, postgresql://... or
// postgres://... (the usual PG* environment variables fill what it leaves out); any other name
// is an SQLite file.
bool isServerDatabase(std::string_view name);
// The server database as a message names it: database, host, port and user, never a password.
std::string serverDatabaseName(const std::string& uri);
// Opens a connection to the server database; nullptr and `error` set when the server cannot be
// reached or refuses the login.
std::unique_ptr<Connection> openPostgres(const std::string& uri, std::string& error);
// The database `path` names: a server address or an SQLite file (`create` as for openSqlite).
std::unique_ptr<Connection> openConnection(const std::string& path, std::string& error,
                                           bool create = true);

// Opens a SQLite database (a file path or ":memory:") with the connection set-up the payroll
// statements need: the PAYROLL_CI collation, WAL journal, the busy timeout. With `create` false
// a file that does not exist is not created.
std::unique_ptr<Connection> openSqlite(const std::string& path, std::string& error,
                                       bool create = true);

// Why a look at a database file failed, beyond the driver's message: another connection kept
// it locked past the busy timeout (it may well be a payroll database), or the disk had no room
// for what reading it needs (the shared-memory file of its log).
// An input/output error is the disk's or the file system's, not the file's contents.
enum class FileProblem { None, Busy, DiskFull, IoError };

// What a database file holds, found without writing to it: the file is opened read-only, its
// tables listed and closed again. False with `error` set when it cannot be read or is not an
// SQLite database; an empty file is an SQLite database without tables. `path` is a file name or
// a "file:" URI (its %, ? and # escaped). `problem`, when given, says why a look failed.
bool readSqliteTables(const std::string& path, std::vector<std::string>& tables,
                      std::string& error, FileProblem* problem = nullptr);

// SQLite's own check of a whole database file, read-only, with its write-ahead log, under one
// snapshot: true when SQLite finds every page it needs; false with `error` set to what it found
// (or why it could not look, with `problem`).
bool checkSqliteFile(const std::string& path, std::string& error, FileProblem* problem = nullptr);

// The collation of every text column: trailing blanks ignored, ASCII and Latin-1 letters
// compared without regard to case, accents significant. Exposed for tests.
int comparePayrollCi(std::string_view a, std::string_view b);

// The collation as SQLite calls it, registered as "PAYROLL_CI" on every connection of the
// library and by the library's loadable-extension entry point (sqlite3_tobra_init), so other
// tools (the sqlite3 shell, Python) can read the payroll database.
inline constexpr const char* kPayrollCollation = "PAYROLL_CI";
int payrollCiCollation(void*, int la, const void* a, int lb, const void* b);

}  // namespace tobra::data
