#include "platform/data/table.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <atomic>
#include <limits>
#include <mutex>

#include "platform/data/employee_rows.h"
#include "platform/data/sql_translate.h"
#include "platform/data/statement_cache.h"
#include "platform/data/trace.h"

namespace tobra::data {

namespace {
std::string upperAscii(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return r;
}
std::string lowerAscii(std::string_view s) {
  std::string u(s);
  for (char& ch : u) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return u;
}
// The numbering of a row number column on the server (its identity's sequence).
std::string serverSequence(const TableDesc& d, const FieldDesc& f) {
  return lowerAscii(d.name) + "_" + lowerAscii(f.name) + "_seq";
}

}  // namespace

// ---------------------------------------------------------------- descriptors

int TableDesc::fieldIndex(std::string_view name) const {
  std::string u = upperAscii(name);
  if (!fieldsByName.empty()) {
    auto it = fieldsByName.find(u);
    return it != fieldsByName.end() ? it->second : -1;
  }
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (upperAscii(fields[i].name) == u) return static_cast<int>(i);
  return -1;
}

const KeyDesc* TableDesc::key(std::string_view name) const {
  std::string u = upperAscii(name);
  for (const auto& k : keys)
    if (upperAscii(k.name) == u) return &k;
  return nullptr;
}

TableDesc makeTableDesc(std::string name, std::vector<FieldDesc> fields,
                        std::vector<std::pair<std::string, std::pair<bool, std::string>>> keys) {
  TableDesc t;
  t.name = std::move(name);
  t.fields = std::move(fields);
  for (std::size_t i = 0; i < t.fields.size(); ++i) {
    t.fieldsByName.emplace(upperAscii(t.fields[i].name), static_cast<int>(i));
    if (t.fields[i].kind == Kind::RowNum && t.rowNum < 0) t.rowNum = static_cast<int>(i);
  }
  for (auto& [kname, def] : keys) {
    KeyDesc k;
    k.name = kname;
    k.unique = def.first;
    std::string list = def.second;
    std::size_t pos = 0;
    while (pos <= list.size()) {
      std::size_t comma = list.find(',', pos);
      if (comma == std::string::npos) comma = list.size();
      std::string f = rt::trim(list.substr(pos, comma - pos));
      if (!f.empty()) {
        int idx = t.fieldIndex(f);
        if (idx < 0) {
          std::fprintf(stderr, "table %s: key %s names unknown field %s\n", t.name.c_str(),
                       kname.c_str(), f.c_str());
          std::abort();
        }
        k.fields.push_back(idx);
      }
      pos = comma + 1;
    }
    t.keys.push_back(std::move(k));
  }
  return t;
}

Key::Key(File& file, const char* name) : file_(&file), desc_(file.desc().key(name)) {
  if (desc_ == nullptr) {
    std::fprintf(stderr, "table %s: no key %s\n", file.name().c_str(), name);
    std::abort();
  }
}

// ---------------------------------------------------------------- registry

namespace {
std::vector<TableEntry>& registry() {
  static std::vector<TableEntry> r;
  return r;
}
}  // namespace

const std::vector<TableEntry>& tables() { return registry(); }

bool registerTable(const TableDesc& desc, File& (*instance)()) {
  registry().push_back({&desc, instance});
  return true;
}

namespace {
struct Watch {
  std::string table;  // upper case
  void (*written)();  // any write (or nullptr)
  WriteWatch told;
  const TableDesc* desc = nullptr;  // the declared table of that name, once known
};
std::vector<void (*)()>& rollbackWatches() {
  static std::vector<void (*)()> w;
  return w;
}
void rolledBack() {
  forgetEmployeeRows();
  for (auto f : rollbackWatches()) f();
}
std::vector<Watch>& watches() {
  static std::vector<Watch> w;
  return w;
}

bool wordChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Whether `statement` names the table `upper` as a word (any case).
bool namesTable(std::string_view statement, std::string_view upper) {
  const std::size_t n = upper.size();
  for (std::size_t i = 0; i + n <= statement.size(); ++i) {
    if (i > 0 && wordChar(statement[i - 1])) continue;
    std::size_t k = 0;
    while (k < n) {
      char c = statement[i + k];
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
      if (c != upper[k]) break;
      ++k;
    }
    if (k == n && (i + n == statement.size() || !wordChar(statement[i + n]))) return true;
  }
  return false;
}

// The tables of employee rows (see employee_rows.h) with their names in upper case, found once
// every table has been declared.
const std::vector<std::pair<const TableDesc*, std::string>>& employeeRowTables() {
  static const std::vector<std::pair<const TableDesc*, std::string>> found = [] {
    std::vector<std::pair<const TableDesc*, std::string>> r;
    for (const TableEntry& e : registry())
      if (e.desc->employeeField >= 0) r.emplace_back(e.desc, upperAscii(e.desc->name));
    return r;
  }();
  return found;
}

// The watchers of the tables a write statement names.
void statementWritten(std::string_view statement) {
  for (const auto& [desc, upper] : employeeRowTables())
    if (namesTable(statement, upper)) forgetEmployeeRows(*desc);
  for (const Watch& w : watches()) {
    if (!namesTable(statement, w.table)) continue;
    if (w.written != nullptr) w.written();
    if (w.told.changed != nullptr) w.told.changed(statement);
  }
}
}  // namespace

namespace {
// The watches name their tables; the tables they stand for are looked up once every table has
// been declared (at the first write), and at once for a watch registered after that.
std::once_flag watchesResolved;
bool watchesKnown = false;
void resolveWatch(Watch& w) {
  if (const TableEntry* e = findTable(w.table)) w.desc = e->desc;
}
void resolveWatches() {
  std::call_once(watchesResolved, [] {
    for (Watch& w : watches()) resolveWatch(w);
    watchesKnown = true;
  });
}
void addWatch(Watch w) {
  if (watchesKnown) resolveWatch(w);
  watches().push_back(std::move(w));
}
}  // namespace

void watchWrites(std::string_view table, void (*written)()) {
  addWatch({upperAscii(table), written, {}});
}

void watchWrites(std::string_view table, WriteWatch watch) {
  addWatch({upperAscii(table), nullptr, watch});
}

void watchRollbacks(void (*undone)()) { rollbackWatches().push_back(undone); }

const TableEntry* findTable(std::string_view name) {
  std::string u = upperAscii(name);
  for (const auto& e : registry())
    if (upperAscii(e.desc->name) == u) return &e;
  return nullptr;
}

// ---------------------------------------------------------------- database and connections

namespace {
// The database every thread's connection opens. A data call only compares the generation (an
// atomic) with its connection's; the path is read, under the mutex, when a connection opens.
std::mutex dbMutex;
std::string dbPath;
bool dbCreate = true;
std::atomic<unsigned long> dbGeneration{0};

// One open level of the thread's transaction: the outer transaction, or a savepoint inside it.
struct TxLevel {
  unsigned long long id = 0;
  std::uint64_t failuresAtStart = 0;  // failureCount() when the level began
  std::uint64_t absorbed = 0;         // failures inside parts of it that were rolled back
};

struct ThreadConnection {
  std::unique_ptr<Connection> conn;
  std::unique_ptr<StatementCache> statements;  // dropped before the connection closes
  unsigned long generation = 0;
  std::vector<TxLevel> levels;  // open levels, the outer transaction first
  unsigned long long nextLevelId = 1;

  void drop() {
    statements.reset();
    conn.reset();
  }
  ~ThreadConnection() { drop(); }
};
thread_local ThreadConnection tlsConn;

// The Files of this thread that hold rows of a statement not read to its end.
thread_local File* openCursors = nullptr;

ConnectionWrapper& connectionWrapper() {
  static ConnectionWrapper wrapper;
  return wrapper;
}
}  // namespace

void setConnectionWrapper(ConnectionWrapper wrapper) {
  std::lock_guard<std::mutex> lock(dbMutex);
  connectionWrapper() = std::move(wrapper);
}

bool openDatabase(const std::string& path, std::string* error, bool create) {
  {
    std::lock_guard<std::mutex> lock(dbMutex);
    dbPath = path;
    dbCreate = create;
    dbGeneration.fetch_add(1, std::memory_order_acq_rel);
  }
  tlsConn.drop();
  if (connection() == nullptr) {
    if (error) *error = errorFile() + ": " + fileError();
    return false;
  }
  return true;
}

void closeDatabase() {
  {
    std::lock_guard<std::mutex> lock(dbMutex);
    dbPath.clear();
    dbGeneration.fetch_add(1, std::memory_order_acq_rel);
  }
  tlsConn.drop();
  tlsConn.levels.clear();
}

const std::string& databasePath() { return dbPath; }

unsigned long databaseGeneration() { return dbGeneration.load(std::memory_order_acquire); }

Connection* connection() {
  unsigned long gen = dbGeneration.load(std::memory_order_acquire);
  if (tlsConn.conn && tlsConn.generation == gen) return tlsConn.conn.get();
  std::string path;
  ConnectionWrapper wrap;
  bool create;
  {
    std::lock_guard<std::mutex> lock(dbMutex);
    path = dbPath;
    gen = dbGeneration.load(std::memory_order_acquire);
    wrap = connectionWrapper();
    create = dbCreate;
  }
  tlsConn.drop();
  tlsConn.levels.clear();
  if (path.empty()) return nullptr;
  std::string err;
  tlsConn.conn = openConnection(path, err, create);
  if (!tlsConn.conn) {
    // A server's address may hold a password: the error names the database without it.
    setError(kDriverError, isServerDatabase(path) ? serverDatabaseName(path) : path, err);
    return nullptr;
  }
  if (wrap) tlsConn.conn = wrap(std::move(tlsConn.conn));
  tlsConn.statements = std::make_unique<StatementCache>(*tlsConn.conn);
  tlsConn.generation = gen;
  return tlsConn.conn.get();
}

StatementCache* statementCache() {
  return connection() != nullptr ? tlsConn.statements.get() : nullptr;
}

// ---------------------------------------------------------------- DDL

namespace {
std::string columnDdl(const FieldDesc& f) {
  std::string q = "\"" + f.name + "\" ";
  switch (f.kind) {
    case Kind::Text:
    case Kind::FText: return q + "TEXT NOT NULL DEFAULT '' COLLATE PAYROLL_CI";
    case Kind::Real: return q + "REAL NOT NULL DEFAULT 0";
    case Kind::Long:
    case Kind::Short:
    case Kind::Byte: return q + "INTEGER NOT NULL DEFAULT 0";
    case Kind::RowNum: return q + "INTEGER PRIMARY KEY";
    case Kind::Date:
    case Kind::DateTime: return q + "TEXT";
    case Kind::Decimal: return q + "TEXT NOT NULL DEFAULT '0'";
  }
  return q;
}

std::string columnList(const TableDesc& d) {
  std::string s;
  for (std::size_t i = 0; i < d.fields.size(); ++i) {
    if (i) s += ",";
    s += "\"" + d.fields[i].name + "\"";
  }
  return s;
}
}  // namespace

// A column on a PostgreSQL server: the same values as on SQLite, texts compared without regard
// to case and trailing blanks (a blank-padded text in the payroll collation), integers of 64 bits,
// dates and decimals as the same texts. Names in lower case, which the engine's unquoted upper-case
// names fold to.
std::string serverColumnDdl(const FieldDesc& f) {
  std::string q = "\"" + lowerAscii(f.name) + "\" ";
  switch (f.kind) {
    case Kind::Text:
    case Kind::FText: return q + "bpchar COLLATE payroll_ci NOT NULL DEFAULT ''";
    case Kind::Real: return q + "double precision NOT NULL DEFAULT 0";
    case Kind::Long:
    case Kind::Short:
    case Kind::Byte: return q + "bigint NOT NULL DEFAULT 0";
    case Kind::RowNum: return q + "bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY";
    case Kind::Date:
    case Kind::DateTime: return q + "text COLLATE \"C\"";
    case Kind::Decimal: return q + "text COLLATE \"C\" NOT NULL DEFAULT '0'";
  }
  return q + "text";
}

// What the payroll tables of a server database need before they are made: the payroll
// collation (case not significant, accents significant, as on SQLite; the blank-padded text
// type leaves trailing blanks out of every comparison).
static bool createServerObjects(Connection& c, std::string& err) {
  return c.exec("CREATE COLLATION IF NOT EXISTS payroll_ci (provider = icu, "
                "locale = 'und-u-ks-level2', deterministic = false)",
                err);
}

std::string createTableSql(const TableDesc& d, Dialect dialect) {
  const bool server = dialect == Dialect::PostgreSQL;
  std::string s = "CREATE TABLE IF NOT EXISTS " + d.name + " (";
  for (std::size_t i = 0; i < d.fields.size(); ++i) {
    if (i) s += ", ";
    s += server ? serverColumnDdl(d.fields[i]) : columnDdl(d.fields[i]);
  }
  const std::string& extra = server ? d.extraColumnsServer : d.extraColumns;
  if (!extra.empty()) s += ", " + extra;
  if (server) {
    // The row's number, as SQLite's rowid: the row number field itself when the table has one,
    // else a number of its own given on insert.
    const int rn = d.rowNumField();
    if (rn >= 0)
      s += ", rowid bigint GENERATED ALWAYS AS (\"" +
           lowerAscii(d.fields[static_cast<std::size_t>(rn)].name) + "\") STORED";
    else
      s += ", rowid bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY";
  }
  s += ")";
  return s;
}

std::vector<std::string> createIndexSql(const TableDesc& d, Dialect dialect) {
  std::vector<std::string> r;
  for (const auto& k : d.keys) {
    if (k.fields.size() == 1 && d.fields[static_cast<std::size_t>(k.fields[0])].kind == Kind::RowNum)
      continue;  // the row number is the table's own primary key
    std::string s = std::string("CREATE ") + (k.unique ? "UNIQUE " : "") + "INDEX IF NOT EXISTS " +
                    d.name + "_" + k.name + " ON " + d.name + " (";
    for (std::size_t i = 0; i < k.fields.size(); ++i) {
      if (i) s += ",";
      const std::string& name = d.fields[static_cast<std::size_t>(k.fields[i])].name;
      s += "\"" + (dialect == Dialect::PostgreSQL ? lowerAscii(name) : name) + "\"";
    }
    r.push_back(s + ")");
  }
  if (dialect == Dialect::PostgreSQL && d.rowNumField() >= 0)
    r.push_back("CREATE UNIQUE INDEX IF NOT EXISTS " + d.name + "_ROWID ON " + d.name + " (rowid)");
  return r;
}

bool createSchema(std::string* error) {
  Connection* c = connection();
  if (c == nullptr) {
    if (error) *error = "no database";
    return false;
  }
  std::string err;
  if (!c->exec("BEGIN", err)) {
    if (error) *error = err;
    return false;
  }
  const Dialect dialect = c->dialect();
  if (dialect == Dialect::PostgreSQL && !createServerObjects(*c, err)) {
    std::string ignored;
    c->exec("ROLLBACK", ignored);
    if (error) *error = err;
    return false;
  }
  for (const auto& e : tables()) {
    if (!e.desc->physical) continue;
    bool ok = c->exec(createTableSql(*e.desc, dialect), err);
    for (const auto& ix : createIndexSql(*e.desc, dialect))
      if (ok) ok = c->exec(ix, err);
    if (!ok) {
      std::string ignored;
      c->exec("ROLLBACK", ignored);
      if (error) *error = e.desc->name + ": " + err;
      return false;
    }
  }
  return c->exec("COMMIT", err) || (error && (*error = err, false));
}

bool continueRowNumbers(std::string* error) {
  Connection* c = connection();
  if (c == nullptr || c->dialect() != Dialect::PostgreSQL) return true;
  for (const auto& e : tables()) {
    const TableDesc& d = *e.desc;
    if (!d.physical || d.rowNumField() < 0) continue;
    const std::string column = lowerAscii(d.fields[static_cast<std::size_t>(d.rowNumField())].name);
    std::string err;
    if (!c->exec("SELECT setval('" + serverSequence(d, d.fields[static_cast<std::size_t>(d.rowNumField())]) +
                     "', GREATEST(COALESCE(MAX(" + column + "), 0), 1), COALESCE(MAX(" + column +
                     "), 0) > 0) FROM " + d.name,
                 err)) {
      if (error) *error = d.name + ": " + err;
      return false;
    }
  }
  return true;
}

bool hasSchema(std::string* missing) {
  Connection* c = connection();
  if (c == nullptr) return false;
  std::string err;
  int n = 0;
  auto st = c->dialect() == Dialect::PostgreSQL
                ? c->prepare("SELECT table_name FROM information_schema.tables WHERE table_schema = "
                             "current_schema() AND lower(table_name) = lower(?)",
                             err, n)
                : c->prepare("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1 "
                             "COLLATE NOCASE",
                             err, n);
  if (!st) return false;
  for (const auto& e : tables()) {
    if (!e.desc->physical) continue;
    st->reset();
    st->bind(1, Value::text(e.desc->name));
    if (st->step() != StepResult::Row) {
      if (missing) *missing = e.desc->name;
      return false;
    }
  }
  return true;
}

// ---------------------------------------------------------------- transactions

namespace {

void closeOpenCursors() {
  while (openCursors != nullptr) openCursors->endRows();
}

// The level of `id` in the thread's open levels, or -1 when it is no longer open.
int levelOf(unsigned long long id) {
  for (std::size_t i = 0; i < tlsConn.levels.size(); ++i)
    if (tlsConn.levels[i].id == id) return static_cast<int>(i);
  return -1;
}

std::string savepointName(std::size_t level) { return "tobra_" + std::to_string(level); }

// The database undid the outer transaction on its own (it does so after some failures: a full
// disk, an I/O error): what follows would be written outside any transaction.
bool transactionLost() {
  return !tlsConn.levels.empty() && tlsConn.conn && !tlsConn.conn->inTransaction();
}

// Undoes level `i` with every part still open inside it (parts abandoned by their owner).
void undoLevel(std::size_t i) {
  rolledBack();
  const std::uint64_t inside = failureCount() - tlsConn.levels[i].failuresAtStart;
  while (tlsConn.levels.size() > i + 1) {
    tlsConn.levels.pop_back();
    traceTransactionEnded(false);
  }
  Connection* c = tlsConn.conn.get();
  std::string err;
  if (i == 0) {
    closeOpenCursors();
    if (c != nullptr && c->inTransaction()) c->exec("ROLLBACK", err);
    tlsConn.levels.clear();
    traceTransactionEnded(false);
    return;
  }
  bool undone = false;
  if (c != nullptr && !transactionLost()) {
    const std::string name = savepointName(i);
    undone = c->exec("ROLLBACK TO SAVEPOINT " + name, err) &&
             c->exec("RELEASE SAVEPOINT " + name, err);
  }
  tlsConn.levels.pop_back();
  traceTransactionEnded(false);
  // A part undone is as if it never ran: its failures no longer count against the enclosing
  // work. A part that could not be undone leaves the enclosing work failed.
  if (undone)
    tlsConn.levels.back().absorbed += inside;
  else
    setError(kDriverError, "TRANSACTION",
             err.empty() ? "the transaction was undone by the database" : err);
}

}  // namespace

Transaction::Transaction() {
  Connection* c = connection();
  if (c == nullptr) return;
  std::string err;
  if (tlsConn.levels.empty()) {
    // A statement whose rows were not read to their end keeps the snapshot it began on; the
    // write lock could then not be taken once another connection has written since. No read
    // is left open across a transaction's start or end.
    closeOpenCursors();
    // IMMEDIATE takes the write lock now, waiting up to the busy timeout while another
    // connection holds it, instead of failing later at the first write.
    if (!c->exec("BEGIN IMMEDIATE", err)) {
      setError(kDriverError, "TRANSACTION", err);
      return;
    }
    tracePendingRows();
  } else if (transactionLost() ||
             !c->exec("SAVEPOINT " + savepointName(tlsConn.levels.size()), err)) {
    setError(kDriverError, "TRANSACTION",
             err.empty() ? "the transaction was undone by the database" : err);
    return;
  }
  traceTransactionBegun();
  id_ = tlsConn.nextLevelId++;
  tlsConn.levels.push_back({id_, failureCount(), 0});
  active_ = true;
}

Transaction::~Transaction() {
  if (active_) rollback();
}

bool Transaction::failed() const {
  const int i = active_ ? levelOf(id_) : -1;
  if (i < 0) return false;
  const TxLevel& l = tlsConn.levels[static_cast<std::size_t>(i)];
  return failureCount() - l.failuresAtStart > l.absorbed || transactionLost();
}

std::string Transaction::failure() const {
  const int i = active_ ? levelOf(id_) : -1;
  if (i < 0) return "";
  const std::string first =
      failureSince(tlsConn.levels[static_cast<std::size_t>(i)].failuresAtStart);
  if (!first.empty()) return first;
  return transactionLost() ? "the transaction was undone by the database" : "";
}

bool Transaction::commit() {
  if (!active_) return false;
  const int i = levelOf(id_);
  // Work in which something failed is never kept: the failure may have left it half done.
  if (i < 0 || failed()) {
    rollback();
    return false;
  }
  active_ = false;
  const std::size_t level = static_cast<std::size_t>(i);
  if (tlsConn.levels.size() > level + 1) undoLevel(level + 1);  // abandoned parts inside
  Connection* c = tlsConn.conn.get();
  std::string err;
  if (level == 0) {
    closeOpenCursors();
    if (c == nullptr || !c->exec("COMMIT", err)) {
      rolledBack();
      std::string ignored;
      if (c != nullptr && c->inTransaction()) c->exec("ROLLBACK", ignored);
      tlsConn.levels.clear();
      traceTransactionEnded(false);
      setError(kDriverError, "TRANSACTION", c == nullptr ? "no database is open" : err);
      return false;
    }
    tlsConn.levels.clear();
    traceTransactionEnded(true);
    return true;
  }
  if (!c->exec("RELEASE SAVEPOINT " + savepointName(level), err)) {
    undoLevel(level);
    setError(kDriverError, "TRANSACTION", err);
    return false;
  }
  tlsConn.levels.pop_back();
  traceTransactionEnded(true);
  return true;
}

void Transaction::rollback() {
  if (!active_) return;
  active_ = false;
  const int i = levelOf(id_);
  if (i >= 0) undoLevel(static_cast<std::size_t>(i));
}

bool inTransaction() { return !tlsConn.levels.empty(); }

void releaseLater(bool on) {
  if (Connection* c = tlsConn.conn.get()) c->releaseLater(on);
}

std::uint64_t lastLaterRelease() {
  const Connection* c = tlsConn.conn.get();
  return c != nullptr ? c->lastLaterRelease() : 0;
}

void undoneByDatabase() { rolledBack(); }

std::vector<std::pair<std::uint64_t, std::string>> takeRefusedReleases() {
  Connection* c = tlsConn.conn.get();
  if (c == nullptr) return {};
  auto refused = c->takeRefusedReleases();
  if (!refused.empty()) rolledBack();
  return refused;
}
bool readsOpen() { return openCursors != nullptr; }
void endOpenReads() { closeOpenCursors(); }

// ---------------------------------------------------------------- file manager

struct File::Cursor {
  StatementLoan st;              // the statement being read
  std::vector<int> ownMap;       // the columns' fields, when the kept text has no map for them
  const std::vector<int>* map = nullptr;  // result column -> field index (-1 unmatched)
  int rowidCol = -1;             // result column holding the row's rowid
  int rowNumCol = -1;            // result column holding the table's row number field
  bool everyField = false;       // every field is loaded from a column: no clearing first
  int firstField = -1;           // the fields in order from this column (see CachedStatement)
};

// The shapes of the last few statement forms a File was sent. A procedure sends the same
// statement for every employee with other literals (the employee's code, the period): the next
// one is shaped by comparing it with the kept form, and its kept statement is found without
// looking its shape up by text. The kept statement is only remembered (weakly): it stays the
// connection's, and goes with its connection or when the connection's cache gives it up.
struct File::ShapeMemo {
  static constexpr std::size_t kForms = 4;
  struct Form {
    SqlShapeTemplate form;
    std::weak_ptr<CachedStatement> kept;
    const StatementCache* cache = nullptr;  // the cache `kept` belongs to
    unsigned long long lastUse = 0;
  };
  Form forms[kForms];
  unsigned long long clock = 0;

  // The kept form `sql` has, its literals into `literals`; nullptr when none.
  Form* match(std::string_view sql, std::vector<SqlLiteral>& literals) {
    for (Form& f : forms) {
      if (f.form.ends.empty() || !matchShapeTemplate(sql, f.form, literals)) continue;
      f.lastUse = ++clock;
      return &f;
    }
    return nullptr;
  }
  // Keeps the form of `sql` in place of the one least recently used.
  Form* keep(std::string_view sql, const SqlShape& shape) {
    Form* oldest = &forms[0];
    for (Form& f : forms)
      if (f.lastUse < oldest->lastUse) oldest = &f;
    if (!makeShapeTemplate(sql, shape, oldest->form)) return nullptr;
    oldest->kept.reset();
    oldest->cache = nullptr;
    oldest->lastUse = ++clock;
    return oldest;
  }
};

File::File(const TableDesc& desc, void* record) : desc_(desc), record_(record) {}
File::~File() { dropCursor(); }

void File::attachCursor(std::unique_ptr<Cursor> cursor) {
  dropCursor();
  rowsEnded_ = false;
  cursor_ = std::move(cursor);
  cursorNext_ = openCursors;
  if (openCursors != nullptr) openCursors->cursorPrev_ = this;
  openCursors = this;
}

void File::dropCursor() {
  if (!cursor_) return;
  // The statement goes back to the connection's kept statements rewound (see StatementLoan), so
  // it holds no snapshot either.
  cursor_.reset();
  if (cursorPrev_ != nullptr) cursorPrev_->cursorNext_ = cursorNext_;
  else if (openCursors == this) openCursors = cursorNext_;
  if (cursorNext_ != nullptr) cursorNext_->cursorPrev_ = cursorPrev_;
  cursorPrev_ = cursorNext_ = nullptr;
}

void File::endRows() {
  dropCursor();
  rowsEnded_ = true;
}

void File::interruptRows() {
  if (cursor_) endRows();
}

bool File::writable() {
  if (transactionLost()) {
    fail(kDriverError, "the transaction was undone by the database");
    return false;
  }
  return true;
}

void File::written(bool added) {
  if (desc_.employeeField >= 0) forgetEmployeeRows(desc_);
  resolveWatches();
  const std::vector<Watch>& all = watches();
  if (watchesSeen_ != all.size()) {
    watchers_.clear();
    for (std::size_t k = 0; k < all.size(); ++k)
      if (all[k].desc == &desc_) watchers_.push_back(k);
    watchesSeen_ = all.size();
  }
  for (const std::size_t k : watchers_) {
    const Watch& w = all[k];
    if (w.written != nullptr) w.written();
    if (added && w.told.added != nullptr) w.told.added(*this);
    if (!added && w.told.changed != nullptr) w.told.changed({});
  }
}

void File::clear() {
  if (desc_.clearRecord != nullptr) {
    desc_.clearRecord(record_);
    return;
  }
  for (const auto& f : desc_.fields) f.ops->clear(f.ref(record_));
}

void File::clearLow() {
  for (const auto& f : desc_.fields) f.ops->lowest(f.ref(record_));
}

std::string File::fieldText(int index) const {
  const auto& f = desc_.fields[static_cast<std::size_t>(index)];
  return f.ops->text(f.ref(const_cast<void*>(record_)));
}

int File::fail(int code, std::string_view driverMessage, int driverCode) {
  setError(code, desc_.name, driverMessage, driverCode);
  if (handler_ != nullptr && code != kNoCurrentRecord && code != kRecordNotFound)
    handler_->report(lastError());
  return code;
}

int File::failFromStatement(const Statement& st) {
  return fail(kDriverError, st.error(), st.errorNumber());
}

bool File::ready() {
  Connection* c = connection();
  if (c == nullptr) {
    fail(kDriverError, "no database is open");
    return false;
  }
  unsigned long gen = databaseGeneration();
  if (c != cacheConn_ || gen != cacheGeneration_) {
    dropCursor();
    cacheConn_ = c;
    cacheGeneration_ = gen;
    lastRowid_ = 0;
    shapeMemo_.reset();  // its statements were the other connection's
  }
  if (!open_) {
    fail(kFileNotOpen);
    return false;
  }
  return true;
}

namespace {
// Slots of the record operations' statements.
constexpr int kSlotInsert = 0, kSlotUpdate = 1, kSlotDelete = 2, kSlotCount = 3, kSlotEmpty = 4;
constexpr int kSlotKeys = 8;  // then two per key: get, set
// Slot 5 is the read of one employee's rows (employee_rows.cpp).

// The texts of the record operations' statements, built once per table and connection.
// The statements are written for the thread's database: a server compares with "=" where it
// can use its index (only dates may be NULL there) and has no IFNULL.
bool onServer() {
  Connection* c = connection();
  return c != nullptr && c->dialect() == Dialect::PostgreSQL;
}

void keyReadText(const TableDesc& d, int key, std::string& sql) {
  const KeyDesc& k = d.keys[static_cast<std::size_t>(key)];
  const bool server = onServer();
  sql = "SELECT rowid," + columnList(d) + " FROM " + d.name + " WHERE ";
  for (std::size_t i = 0; i < k.fields.size(); ++i) {
    if (i) sql += " AND ";
    const auto& f = d.fields[static_cast<std::size_t>(k.fields[i])];
    const bool nullable = f.kind == Kind::Date || f.kind == Kind::DateTime;
    sql += "\"" + f.name + "\"" +
           (!server ? " IS ?" : nullable ? " IS NOT DISTINCT FROM ?" : " = ?");
  }
  sql += " ORDER BY rowid LIMIT 1";
}

void positioningText(const TableDesc& d, int key, std::string& sql) {
  const KeyDesc& k = d.keys[static_cast<std::size_t>(key)];
  std::string lhs, rhs, order;
  for (std::size_t i = 0; i < k.fields.size(); ++i) {
    const auto& f = d.fields[static_cast<std::size_t>(k.fields[i])];
    std::string col = "\"" + f.name + "\"";
    bool nullable = f.kind == Kind::Date || f.kind == Kind::DateTime;
    if (i) { lhs += ","; rhs += ","; order += ","; }
    const char* ifNull = onServer() ? "COALESCE(" : "IFNULL(";
    lhs += nullable ? ifNull + col + ",'')" : col;
    rhs += nullable ? std::string(ifNull) + "?,'')" : "?";
    order += col;
  }
  sql = "SELECT rowid," + columnList(d) + " FROM " + d.name + " WHERE (" + lhs + ") >= (" + rhs +
        ") ORDER BY " + order + ",rowid";
}

void insertText(const TableDesc& d, int, std::string& sql) {
  std::string marks;
  const bool server = onServer();
  for (std::size_t i = 0; i < d.fields.size(); ++i) {
    if (i) marks += ",";
    // A row number of 0 (bound as NULL) is the next one of the column's own numbering, as
    // the rows a load adds without one are numbered.
    if (server && d.fields[i].kind == Kind::RowNum)
      marks += "COALESCE(?, nextval('" + serverSequence(d, d.fields[i]) + "'))";
    else
      marks += "?";
  }
  sql = "INSERT INTO " + d.name + " (" + columnList(d) + ") VALUES (" + marks + ")";
}

void updateText(const TableDesc& d, int, std::string& sql) {
  std::string sets;
  for (std::size_t i = 0; i < d.fields.size(); ++i)
    sets += (i ? ",\"" : "\"") + d.fields[i].name + "\"=?";
  sql = "UPDATE " + d.name + " SET " + sets + " WHERE rowid=?";
}

void deleteText(const TableDesc& d, int, std::string& sql) {
  sql = "DELETE FROM " + d.name + " WHERE rowid=?";
}

void countText(const TableDesc& d, int, std::string& sql) { sql = "SELECT COUNT(*) FROM " + d.name; }

void emptyText(const TableDesc& d, int, std::string& sql) { sql = "DELETE FROM " + d.name; }

// The result columns of a record operation's SELECT: the rowid, then every field in order.
void mapRowidAndFields(CachedStatement& s, const TableDesc& d) {
  s.mappedFor = &d;
  s.map.assign(d.fields.size() + 1, -1);
  for (std::size_t i = 0; i < d.fields.size(); ++i) s.map[i + 1] = static_cast<int>(i);
  s.rowNumColumn = d.rowNumField() >= 0 ? d.rowNumField() + 1 : -1;
  s.mapsEveryField = true;
  s.firstField = 1;
}

// The column from which `map` holds every field of `d` in declaration order with no other column
// mapped; -1 when it does not.
int sequentialFrom(const std::vector<int>& map, const TableDesc& d) {
  const std::size_t n = d.fields.size();
  std::size_t c = 0;
  while (c < map.size() && map[c] < 0) ++c;
  if (map.size() - c < n) return -1;
  for (std::size_t i = 0; i < n; ++i)
    if (map[c + i] != static_cast<int>(i)) return -1;
  for (std::size_t k = c + n; k < map.size(); ++k)
    if (map[k] >= 0) return -1;
  return static_cast<int>(c);
}

// The result columns of a statement as fields of `d`: by position for a positional table,
// else by name (the first column of a name wins).
bool mapColumns(const Statement& st, const TableDesc& d, std::vector<int>& map, int& rowNumCol) {
  const int n = st.columnCount();
  map.assign(static_cast<std::size_t>(n), -1);
  rowNumCol = -1;
  if (d.positional) {
    for (int i = 0; i < n && i < static_cast<int>(d.fields.size()); ++i)
      map[static_cast<std::size_t>(i)] = i;
  } else {
    std::vector<bool> taken(d.fields.size(), false);
    for (int i = 0; i < n; ++i) {
      // A "SELECT *" names the columns in declaration order: no lookup needed.
      const std::string column = st.columnName(i);
      int fi = i < static_cast<int>(d.fields.size()) &&
                       column == d.fields[static_cast<std::size_t>(i)].name
                   ? i
                   : d.fieldIndex(column);
      if (fi >= 0 && !taken[static_cast<std::size_t>(fi)]) {
        map[static_cast<std::size_t>(i)] = fi;
        taken[static_cast<std::size_t>(fi)] = true;
      }
    }
  }
  std::size_t mapped = 0;
  for (int i = 0; i < n; ++i) {
    if (map[static_cast<std::size_t>(i)] < 0) continue;
    ++mapped;
    if (map[static_cast<std::size_t>(i)] == d.rowNumField()) rowNumCol = i;
  }
  return mapped == d.fields.size();  // each field is taken by one column at most
}
}  // namespace

StatementLoan File::cached(int slot, int arg, void (*text)(const TableDesc&, int, std::string&)) {
  StatementCache* cache = statementCache();
  if (cache == nullptr) {
    fail(kDriverError, "no database is open");
    return {};
  }
  const auto& s = cache->record(&desc_, slot, [&](CachedStatement& c) {
    text(desc_, arg, c.sql);
    mapRowidAndFields(c, desc_);
  });
  std::string err;
  int num = 0;
  StatementLoan st = cache->lend(s, err, num);
  if (!st) fail(kDriverError, err, num);
  return st;
}

void File::bindFields(Statement& st, const std::vector<int>& fields, bool copyTexts) const {
  int index = 1;
  for (int fi : fields) {
    const auto& f = desc_.fields[static_cast<std::size_t>(fi)];
    f.ops->bind(st, index++, f.ref(const_cast<void*>(record_)), copyTexts);
  }
}

void File::bindAll(Statement& st) const {
  // Texts are read from the buffer while the statement steps: add and put step at once and
  // reset the statement before the buffer can change.
  if (desc_.bindRecord != nullptr) {
    desc_.bindRecord(st, 1, record_);
    return;
  }
  int index = 1;
  for (const auto& f : desc_.fields)
    f.ops->bind(st, index++, f.ref(const_cast<void*>(record_)), false);
}

void File::loadRow(const Statement& st, const std::vector<int>& map, int rowidCol, int rowNumCol,
                   bool everyField, int firstField) {
  if (firstField >= 0 && desc_.loadRecord != nullptr) {
    desc_.loadRecord(record_, st, firstField);  // every field, in order
  } else {
    if (!everyField) clear();
    for (std::size_t c = 0; c < map.size(); ++c) {
      int fi = map[c];
      if (fi < 0) continue;
      const auto& f = desc_.fields[static_cast<std::size_t>(fi)];
      f.ops->load(f.ref(record_), ColumnView::of(st, static_cast<int>(c)));
    }
  }
  if (rowidCol >= 0) {
    lastRowid_ = st.columnInt(rowidCol);
  } else if (rowNumCol >= 0) {
    const auto& rowNum = desc_.fields[static_cast<std::size_t>(desc_.rowNumField())];
    lastRowid_ = *static_cast<std::int32_t*>(rowNum.ref(record_));
  } else {
    lastRowid_ = 0;
  }
}

int File::get(const Key& key) {
  clearError();
  interruptRows();
  lastRowid_ = 0;  // a fetch that finds nothing leaves no row to store back or delete
  if (!desc_.physical) return fail(kFileNotOpen);
  if (!ready()) return errorCode();
  const KeyDesc& k = key.desc();
  if (desc_.employeeField >= 0) {
    int rc;
    if (getFromEmployeeRows(k, rc)) return rc;
  }
  const int keyIndex = static_cast<int>(&k - desc_.keys.data());
  StatementLoan st = cached(kSlotKeys + 2 * keyIndex, keyIndex, &keyReadText);
  if (!st) return errorCode();
  bindFields(*st, k.fields, true);
  StepResult r = st->step();
  if (r == StepResult::Error) return failFromStatement(*st);
  if (r == StepResult::Done) return fail(kRecordNotFound);
  const CachedStatement& c = *st.cached();
  loadRow(*st, c.map, 0, -1, true, c.firstField);
  return kNoError;
}

int File::set(const Key& key) {
  clearError();
  interruptRows();
  lastRowid_ = 0;
  if (!desc_.physical) return fail(kFileNotOpen);
  if (!ready()) return errorCode();
  const KeyDesc& k = key.desc();
  const int keyIndex = static_cast<int>(&k - desc_.keys.data());
  StatementLoan st = cached(kSlotKeys + 2 * keyIndex + 1, keyIndex, &positioningText);
  if (!st) return errorCode();
  // The key values are copied: the rows read afterwards overwrite the buffer while the
  // positioning still compares with them.
  int index = 1;
  for (int fi : k.fields) {
    const auto& f = desc_.fields[static_cast<std::size_t>(fi)];
    // A row number of 0 is stored as NULL (numbered on add), but as a starting value it is the
    // lowest number: compared as NULL it would match no row at all.
    if (f.kind == Kind::RowNum && *static_cast<const std::int32_t*>(f.ref(record_)) == 0)
      st->bindInt(index++, 0);
    else
      f.ops->bind(*st, index++, f.ref(record_), true);
  }
  auto cursor = std::make_unique<Cursor>();
  cursor->map = &st.cached()->map;
  cursor->rowidCol = 0;
  cursor->everyField = true;
  cursor->firstField = st.cached()->firstField;
  cursor->st = std::move(st);
  attachCursor(std::move(cursor));
  return kNoError;
}

int File::next() {
  clearError();
  if (!cursor_) {
    if (rowsEnded_)
      return fail(kDriverError,
                  "the rows were ended by the start or end of a transaction before they were read");
    return fail(kNoCurrentRecord);
  }
  StepResult r = cursor_->st->step();
  if (r == StepResult::Row) {
    loadRow(*cursor_->st, *cursor_->map, cursor_->rowidCol, cursor_->rowNumCol,
            cursor_->everyField, cursor_->firstField);
    return kNoError;
  }
  int code = r == StepResult::Done ? fail(kNoCurrentRecord) : failFromStatement(*cursor_->st);
  dropCursor();
  return code;
}

int File::rowsReadFromMemory(long long lastRowid) {
  clearError();
  interruptRows();
  lastRowid_ = 0;
  if (connection() == nullptr) return fail(kDriverError, "no database is open");
  if (!ready()) return errorCode();
  rowsEnded_ = false;  // as a statement sent now: its rows were read to their end
  lastRowid_ = lastRowid;
  return fail(kNoCurrentRecord);
}

int File::fetchedFromMemory(long long rowid) {
  clearError();
  interruptRows();
  lastRowid_ = 0;
  if (!desc_.physical) return fail(kFileNotOpen);
  if (!ready()) return errorCode();
  lastRowid_ = rowid;
  return kNoError;
}

int File::sql(std::string_view statement) {
  clearError();
  interruptRows();
  lastRowid_ = 0;
  Connection* c = connection();
  if (c == nullptr) return fail(kDriverError, "no database is open");
  if (!ready()) return errorCode();
  StatementCache& cache = *statementCache();

  // Statements that differ only in their literals share one shape, translated and prepared
  // once; the literals are bound as its parameters.
  thread_local SqlShape shaped;
  if (!shapeMemo_) shapeMemo_ = std::make_unique<ShapeMemo>();
  ShapeMemo::Form* form = shapeMemo_->match(statement, shaped.literals);
  const std::string* shapeText = nullptr;
  std::shared_ptr<CachedStatement> kept;
  if (form != nullptr) {
    shapeText = &form->form.shape;
    if (form->cache == &cache) kept = form->kept.lock();
  } else {
    shapeOfSql(statement, shaped);
    if (shaped.reusable) {
      shapeText = &shaped.text;
      form = shapeMemo_->keep(statement, shaped);
    }
  }
  if (shapeText != nullptr && !kept) {
    kept = cache.shape(*shapeText, [&](CachedStatement& s) {
      Translation t = translateSql(*shapeText, c->dialect());
      s.refused = t.refused;
      s.reason = std::move(t.reason);
      s.sql = std::move(t.sql);
    });
    if (form != nullptr) {
      form->kept = kept;
      form->cache = &cache;
    }
  }
  if (kept && kept->refused) {
    {
      ErrorStateGuard keep;
      trace(" SQL NO SOPORTADO " + kept->reason + " " + rt::rtrim(statement));
    }
    return fail(kDriverError, kept->reason);
  }

  StatementLoan st;
  std::string err;
  int num = 0;
  if (kept && !kept->literalsInText) {
    st = cache.lend(kept, err, num);
    if (st) {
      int index = 1;
      for (const SqlLiteral& l : shaped.literals) {
        if (!l.text) st->bindInt(index++, l.integer);
        else if (!l.doubledQuotes) st->bindText(index++, l.raw, true);
        else st->bindText(index++, l.value(), true);
      }
    } else if (shaped.literals.empty()) {
      return fail(kDriverError, err, num);
    }
  }
  if (!st) {
    // Prepared with its literals as written: a text that is not a data statement, or a shape
    // whose parameters stand where the database takes none.
    Translation t = translateSql(statement, c->dialect());
    if (t.refused) {
      {
        ErrorStateGuard keep;
        trace(" SQL NO SOPORTADO " + t.reason + " " + rt::rtrim(statement));
      }
      return fail(kDriverError, t.reason);
    }
    err.clear();
    auto own = c->prepare(t.sql, err, num);
    if (!own) return fail(kDriverError, err, num);
    if (kept) kept->literalsInText = true;  // the text prepares with its literals: keep doing so
    st = StatementLoan(std::move(own));
  }

  CachedStatement* from = st.cached();
  const bool readOnly = from != nullptr ? from->readOnly : st->readOnly();
  if (readOnly) {
    auto cursor = std::make_unique<Cursor>();
    if (from != nullptr && from->mappedFor == nullptr) {
      from->mapsEveryField = mapColumns(*st, desc_, from->map, from->rowNumColumn);
      from->firstField = sequentialFrom(from->map, desc_);
      from->mappedFor = &desc_;
    }
    // The kept map is the first table's that read the shape, and never changes (a cursor of
    // another File may be using it); another table's File maps the columns for itself.
    if (from != nullptr && from->mappedFor == &desc_) {
      cursor->map = &from->map;
      cursor->rowNumCol = from->rowNumColumn;
      cursor->everyField = from->mapsEveryField;
      cursor->firstField = from->firstField;
    } else {
      cursor->everyField = mapColumns(*st, desc_, cursor->ownMap, cursor->rowNumCol);
      cursor->firstField = sequentialFrom(cursor->ownMap, desc_);
      cursor->map = &cursor->ownMap;
    }
    cursor->st = std::move(st);
    attachCursor(std::move(cursor));
    return kNoError;
  }
  if (!writable()) return errorCode();
  for (;;) {
    StepResult r = st->step();
    if (r == StepResult::Done) {
      st = StatementLoan();
      statementWritten(statement);
      return kNoError;
    }
    if (r == StepResult::Error) {
      // A statement that failed part-way may have changed rows all the same.
      const int code = failFromStatement(*st);
      st = StatementLoan();
      statementWritten(statement);
      return code;
    }
  }
}

int File::add() {
  clearError();
  interruptRows();
  if (!desc_.physical) return fail(kFileNotOpen);
  if (!ready()) return errorCode();
  if (!writable()) return errorCode();
  StatementLoan st = cached(kSlotInsert, 0, &insertText);
  if (!st) return errorCode();
  bindAll(*st);
  StepResult r = st->step();
  if (r == StepResult::Error) {
    int num = st->errorNumber();
    std::string msg = st->error();
    st = StatementLoan();
    return fail(connection()->isUniqueViolation(num) ? kDuplicateKey : kDriverError, msg, num);
  }
  st = StatementLoan();
  lastRowid_ = connection()->lastInsertId();
  int rn = desc_.rowNumField();
  if (rn >= 0)
    *static_cast<std::int32_t*>(desc_.fields[static_cast<std::size_t>(rn)].ref(record_)) =
        static_cast<std::int32_t>(lastRowid_);
  written(true);
  return kNoError;
}

int File::put() {
  clearError();
  if (!desc_.physical) return fail(kFileNotOpen);
  if (!ready()) return errorCode();
  if (!writable()) return errorCode();
  if (lastRowid_ == 0) return fail(kNoCurrentRecord);
  StatementLoan st = cached(kSlotUpdate, 0, &updateText);
  if (!st) return errorCode();
  bindAll(*st);
  st->bindInt(static_cast<int>(desc_.fields.size()) + 1, lastRowid_);
  StepResult r = st->step();
  if (r == StepResult::Error) {
    int num = st->errorNumber();
    std::string msg = st->error();
    st = StatementLoan();
    return fail(connection()->isUniqueViolation(num) ? kDuplicateKey : kDriverError, msg, num);
  }
  st = StatementLoan();
  if (connection()->changes() == 0) return fail(kNoCurrentRecord);
  written(false);
  return kNoError;
}

int File::del() {
  clearError();
  if (!desc_.physical) return fail(kFileNotOpen);
  if (!ready()) return errorCode();
  if (!writable()) return errorCode();
  if (lastRowid_ == 0) return fail(kNoCurrentRecord);
  StatementLoan st = cached(kSlotDelete, 0, &deleteText);
  if (!st) return errorCode();
  st->bindInt(1, lastRowid_);
  StepResult r = st->step();
  if (r == StepResult::Error) return failFromStatement(*st);
  st = StatementLoan();
  lastRowid_ = 0;
  written(false);
  return kNoError;
}

long long File::records() {
  clearError();
  if (!desc_.physical) return 0;
  if (!ready()) return 0;
  StatementLoan st = cached(kSlotCount, 0, &countText);
  if (!st) return 0;
  long long n = 0;
  if (st->step() == StepResult::Row) n = st->columnInt(0);
  return n;
}

int File::empty() {
  clearError();
  interruptRows();
  if (!desc_.physical) return fail(kFileNotOpen);
  if (!ready()) return errorCode();
  if (!writable()) return errorCode();
  StatementLoan st = cached(kSlotEmpty, 0, &emptyText);
  if (!st) return errorCode();
  StepResult r = st->step();
  if (r == StepResult::Error) return failFromStatement(*st);
  st = StatementLoan();
  lastRowid_ = 0;
  written(false);
  return kNoError;
}

int File::open() {
  clearError();
  open_ = true;
  return kNoError;
}

int File::close() {
  clearError();
  interruptRows();
  open_ = false;
  lastRowid_ = 0;
  return kNoError;
}

}  // namespace tobra::data
