// PostgreSQL backend of the data library: the payroll database of a payroll office on a server,
// behind the same connection and statement interface as the embedded SQLite file.
//
// Statements are prepared on the server with their parameters bound as text, never pasted into
// the statement. The payroll schema on the server has lower-case names (the engine writes its
// names in upper case, unquoted, and the server folds them), so the quoted names the data library
// writes are folded the same way here. A statement that fails inside a transaction fails alone
// and the transaction goes on, as it does on SQLite, instead of the server refusing every later
// statement of the transaction: inside a part of the library's transaction (an employee) the
// part is rolled back to its savepoint at once, as the library undoes a part in which something
// failed anyway; elsewhere the statement runs under a savepoint of its own, sent with it in one
// round trip.
#include <libpq-fe.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <system_error>
#include <string>
#include <vector>

#include "platform/data/backend.h"
#include "platform/data/table.h"
#include "platform/data/waits.h"

#include <poll.h>
#include <sys/socket.h>

#include <chrono>

namespace tobra::data {

namespace {

// The type OIDs of the server's built-in types the boundary converts.
constexpr Oid kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kFloat4 = 700, kFloat8 = 701,
              kNumeric = 1700;

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) !=
        std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

std::string upperAscii(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

// An SQLSTATE of five characters as a number (base 36), the driver's own error number.
int sqlstateNumber(const char* state) {
  if (state == nullptr) return 0;
  int n = 0;
  for (int i = 0; i < 5 && state[i] != '\0'; ++i) {
    const char c = state[i];
    n = n * 36 + (c >= '0' && c <= '9' ? c - '0' : (std::toupper(c) - 'A' + 10));
  }
  return n;
}
const int kUniqueViolation = sqlstateNumber("23505");
const int kSerializationFailure = sqlstateNumber("40001");
const int kDeadlock = sqlstateNumber("40P01");
const int kLockNotAvailable = sqlstateNumber("55P03");

// The server's message without its trailing line break.
std::string messageOf(const char* text) {
  std::string s = text != nullptr ? text : "";
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  if (startsWithNoCase(s, "ERROR:  ")) s = s.substr(8);
  return s;
}

// ---------------------------------------------------------------- the statement text

// One pass over a statement text that knows its literals, quoted names, dollar-quoted texts and
// comments. `onCode` gets each piece of code outside them; the rest is copied unchanged.
struct Scan {
  std::size_t end = 0;       // where the first statement ends (after its ";"), or the text's end
  bool complete = true;      // no literal, quoted name or comment left open
  bool onlyComments = true;  // nothing but blanks and comments before `end`
};

// Scans `sql` up to the first ";" outside literals and comments (the whole text when `all`).
// `out`, when given, receives the text with each "?" outside literals turned into $1, $2 ...
// and each quoted name folded to lower case; `params` counts the parameters.
Scan scanStatement(std::string_view sql, bool all, std::string* out, int* params) {
  Scan r;
  std::size_t i = 0;
  const std::size_t n = sql.size();
  // SQLite's LIKE leaves case out; the payroll collation matches no patterns: a LIKE is an
  // ILIKE whose pattern (the literal or parameter after it) is matched byte-wise.
  bool patternNext = false;
  // A quoted name right after COLLATE names a collation of the server ("C"), whose name is
  // spelled as the server spells it: it is not folded as a table's or column's name is.
  bool collationNext = false;
  auto emit = [&](std::string_view piece) {
    if (out) out->append(piece);
  };
  auto endPattern = [&] {
    if (patternNext && out) out->append(" COLLATE \"C\"");
    patternNext = false;
  };
  while (i < n) {
    const char c = sql[i];
    if (c == '\'') {
      r.onlyComments = false;
      std::size_t j = i + 1;
      for (;;) {
        if (j >= n) {
          r.complete = false;
          break;
        }
        if (sql[j] == '\'') {
          if (j + 1 < n && sql[j + 1] == '\'') {
            j += 2;
            continue;
          }
          break;
        }
        ++j;
      }
      const std::size_t stop = j < n ? j + 1 : n;
      emit(sql.substr(i, stop - i));
      endPattern();
      i = stop;
      continue;
    }
    if (c == '"') {
      r.onlyComments = false;
      std::size_t j = i + 1;
      std::string name;
      for (;;) {
        if (j >= n) {
          r.complete = false;
          break;
        }
        if (sql[j] == '"') {
          if (j + 1 < n && sql[j + 1] == '"') {
            name += '"';
            j += 2;
            continue;
          }
          break;
        }
        name += sql[j];
        ++j;
      }
      std::string folded = "\"";
      for (char ch : name) {
        if (ch == '"') folded += '"';
        folded += collationNext ? ch : static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      }
      collationNext = false;
      folded += '"';
      emit(folded);
      i = j < n ? j + 1 : n;
      continue;
    }
    if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
      std::size_t j = sql.find('\n', i);
      if (j == std::string_view::npos) j = n;
      emit(sql.substr(i, j - i));
      i = j;
      continue;
    }
    if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
      int depth = 1;
      std::size_t j = i + 2;
      while (j < n && depth > 0) {
        if (sql[j] == '/' && j + 1 < n && sql[j + 1] == '*') {
          ++depth;
          j += 2;
        } else if (sql[j] == '*' && j + 1 < n && sql[j + 1] == '/') {
          --depth;
          j += 2;
        } else {
          ++j;
        }
      }
      if (depth > 0) r.complete = false;
      emit(sql.substr(i, j - i));
      i = j;
      continue;
    }
    if (c == '$') {
      // A dollar-quoted text: $tag$ ... $tag$ (a $ after a name character is part of it).
      std::size_t j = i + 1;
      while (j < n && (std::isalnum(static_cast<unsigned char>(sql[j])) || sql[j] == '_')) ++j;
      const bool prevName = i > 0 && (std::isalnum(static_cast<unsigned char>(sql[i - 1])) ||
                                      sql[i - 1] == '_');
      if (!prevName && j < n && sql[j] == '$' &&
          !(j > i + 1 && std::isdigit(static_cast<unsigned char>(sql[i + 1])))) {
        r.onlyComments = false;
        const std::string_view tag = sql.substr(i, j - i + 1);
        const std::size_t close = sql.find(tag, j + 1);
        const std::size_t stop = close == std::string_view::npos ? n : close + tag.size();
        if (close == std::string_view::npos) r.complete = false;
        emit(sql.substr(i, stop - i));
        i = stop;
        continue;
      }
    }
    if (c == '?' && out != nullptr) {
      // ? is the next parameter, ?NNN (as SQLite numbers them) parameter NNN.
      r.onlyComments = false;
      std::size_t j = i + 1;
      while (j < n && std::isdigit(static_cast<unsigned char>(sql[j]))) ++j;
      if (j > i + 1) {
        const int number = std::atoi(std::string(sql.substr(i + 1, j - i - 1)).c_str());
        if (number > *params) *params = number;
        *out += "$" + std::string(sql.substr(i + 1, j - i - 1));
      } else {
        *out += "$" + std::to_string(++*params);
      }
      endPattern();
      i = j;
      continue;
    }
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      // A word: SQLite's IFNULL( is the server's COALESCE(.
      r.onlyComments = false;
      std::size_t j = i;
      while (j < n && (std::isalnum(static_cast<unsigned char>(sql[j])) || sql[j] == '_' || sql[j] == '$'))
        ++j;
      const std::string_view word = sql.substr(i, j - i);
      collationNext = upperAscii(word) == "COLLATE";
      std::size_t k = j;
      while (k < n && std::isspace(static_cast<unsigned char>(sql[k]))) ++k;
      if (out != nullptr && upperAscii(word) == "IFNULL" && k < n && sql[k] == '(') {
        emit("COALESCE");
      } else if (out != nullptr && upperAscii(word) == "LIKE") {
        emit("ILIKE");
        patternNext = true;
      } else {
        emit(word);
      }
      i = j;
      continue;
    }
    if (c == ';' && !all) {
      emit(";");
      r.end = i + 1;
      return r;
    }
    if (!std::isspace(static_cast<unsigned char>(c)) && c != ';') r.onlyComments = false;
    emit(sql.substr(i, 1));
    ++i;
  }
  r.end = n;
  return r;
}

// The words of a statement before its first parenthesis, literal or name list, upper case, for
// the load guard and to know a statement's kind: comments and blanks skipped.
std::vector<std::string> leadingWords(std::string_view sql, std::size_t count) {
  std::vector<std::string> words;
  std::size_t i = 0;
  const std::size_t n = sql.size();
  while (i < n && words.size() < count) {
    const char c = sql[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
      const std::size_t j = sql.find('\n', i);
      i = j == std::string_view::npos ? n : j;
    } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
      const std::size_t j = sql.find("*/", i + 2);
      i = j == std::string_view::npos ? n : j + 2;
    } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '"' || c == '.') {
      std::string w;
      while (i < n && (std::isalnum(static_cast<unsigned char>(sql[i])) || sql[i] == '_' ||
                       sql[i] == '"' || sql[i] == '.' || static_cast<unsigned char>(sql[i]) >= 0x80)) {
        if (sql[i] != '"') w += sql[i];
        ++i;
      }
      words.push_back(upperAscii(w));
    } else {
      break;
    }
  }
  return words;
}

// The payroll table a name stands for (any case, schema-qualified or not); empty for another.
std::string payrollTableNamed(std::string name) {
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos) name = name.substr(dot + 1);
  const TableEntry* t = findTable(name);
  return t != nullptr && t->desc->physical ? t->desc->name : std::string();
}

// What a load file may run on the server: data statements and its own work tables. Anything
// else (transaction control, a definition or a setting of the database, COPY, a call of server
// code) is refused with what it was; empty when the statement may run.
std::string loadRefusal(std::string_view sql) {
  const std::vector<std::string> w = leadingWords(sql, 8);
  if (w.empty()) return "";
  const std::string& first = w[0];
  for (const char* data : {"SELECT", "INSERT", "UPDATE", "DELETE", "WITH", "VALUES"})
    if (first == data) return "";
  for (const char* tx : {"BEGIN", "START", "COMMIT", "END", "ROLLBACK", "ABORT", "SAVEPOINT",
                         "RELEASE", "PREPARE"})
    if (first == tx) return "transaction control (" + first + ")";
  // CREATE [GLOBAL|LOCAL] [TEMP|TEMPORARY|UNLOGGED] TABLE [IF NOT EXISTS] name, and DROP TABLE
  // [IF EXISTS] name: a table of the load's own, never a payroll table.
  if (first == "CREATE" || first == "DROP") {
    std::size_t k = 1;
    while (k < w.size() && (w[k] == "GLOBAL" || w[k] == "LOCAL" || w[k] == "TEMP" ||
                            w[k] == "TEMPORARY" || w[k] == "UNLOGGED"))
      ++k;
    if (k < w.size() && w[k] == "TABLE") {
      ++k;
      if (first == "CREATE" && k + 2 < w.size() && w[k] == "IF" && w[k + 1] == "NOT" &&
          w[k + 2] == "EXISTS")
        k += 3;
      if (first == "DROP" && k + 1 < w.size() && w[k] == "IF" && w[k + 1] == "EXISTS") k += 2;
      if (k < w.size()) {
        const std::string table = payrollTableNamed(w[k]);
        if (table.empty()) return "";
        return first + " TABLE " + table + " (a payroll table)";
      }
    }
  }
  std::string what;
  for (std::size_t k = 0; k < w.size() && k < 3; ++k) what += (k ? " " : "") + w[k];
  return what + " (not a data statement)";
}

// The statement's first word, upper case.
std::string firstWord(std::string_view sql) {
  const std::vector<std::string> w = leadingWords(sql, 1);
  return w.empty() ? std::string() : w[0];
}

// The payroll table an "INSERT INTO t ..." writes to; empty for another statement.
std::string insertTarget(std::string_view sql) {
  const std::vector<std::string> w = leadingWords(sql, 3);
  if (w.size() < 3 || w[0] != "INSERT" || w[1] != "INTO") return "";
  std::string name = w[2];
  const std::size_t paren = name.find('(');
  if (paren != std::string::npos) name = name.substr(0, paren);
  return payrollTableNamed(name);
}

// A double as the shortest text that reads back as the same double.
std::string realText(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

class PgConnection;

// What a connection sent the server, for the bench (TOBRA_SERVER_COUNTS names a file that gets
// one line of them when the connection closes): statements run (reads and writes), round trips
// (each wait for the server's answer), savepoints sent, statements prepared.
struct ServerCounts {
  unsigned long long reads = 0, writes = 0, roundTrips = 0, savepoints = 0, prepares = 0;
};

// ---------------------------------------------------------------- statements

class PgStatement final : public Statement {
 public:
  PgStatement(PgConnection& conn, std::weak_ptr<int> alive, std::string name, int params,
              PGresult* description, bool readOnly, bool returning)
      : conn_(conn), alive_(std::move(alive)), name_(std::move(name)), values_(static_cast<std::size_t>(params)),
        readOnly_(readOnly), returning_(returning) {
    const int fields = description != nullptr ? PQnfields(description) : 0;
    for (int c = 0; c < fields; ++c) {
      names_.push_back(upperAscii(PQfname(description, c)));
      types_.push_back(typeOf(PQftype(description, c)));
    }
  }
  ~PgStatement() override;

  void bindNull(int index) override {
    if (auto* slot = at(index)) slot->reset();
  }
  void bindInt(int index, long long v) override {
    if (auto* slot = at(index)) *slot = std::to_string(v);
  }
  void bindReal(int index, double v) override {
    if (auto* slot = at(index)) *slot = realText(v);
  }
  void bindText(int index, std::string_view v, bool) override {
    // The server takes no text with a zero byte: it is cut there, as a C text would be.
    const std::size_t zero = v.find('\0');
    if (auto* slot = at(index)) *slot = std::string(zero == std::string_view::npos ? v : v.substr(0, zero));
  }
  StepResult step() override;
  int columnCount() const override { return static_cast<int>(names_.size()); }
  std::string columnName(int col) const override {
    return col >= 0 && col < columnCount() ? names_[static_cast<std::size_t>(col)] : "";
  }
  Value column(int col) const override {
    switch (columnType(col)) {
      case Value::Type::Null: return Value::null();
      case Value::Type::Int: return Value::integer(columnInt(col));
      case Value::Type::Real: return Value::real(columnReal(col));
      case Value::Type::Text: return Value::text(std::string(columnText(col)));
    }
    return Value::null();
  }
  Value::Type columnType(int col) const override {
    if (!onRow() || col < 0 || col >= columnCount() || PQgetisnull(result_, row_, col))
      return Value::Type::Null;
    return types_[static_cast<std::size_t>(col)];
  }
  long long columnInt(int col) const override {
    const char* t = cell(col);
    if (t == nullptr) return 0;
    if (types_[static_cast<std::size_t>(col)] == Value::Type::Int && (t[0] == 't' || t[0] == 'f'))
      return t[0] == 't' ? 1 : 0;  // a boolean
    if (types_[static_cast<std::size_t>(col)] == Value::Type::Real)
      return static_cast<long long>(std::strtod(t, nullptr));
    return std::strtoll(t, nullptr, 10);
  }
  double columnReal(int col) const override {
    const char* t = cell(col);
    return t != nullptr ? std::strtod(t, nullptr) : 0.0;
  }
  std::string_view columnText(int col) const override {
    const char* t = cell(col);
    return t != nullptr ? std::string_view(t, static_cast<std::size_t>(PQgetlength(result_, row_, col)))
                        : std::string_view();
  }
  void reset() override {
    clearResult();
    for (auto& v : values_) v.reset();  // the bindings count as cleared
  }
  std::string error() const override { return error_; }
  int errorNumber() const override { return errorNumber_; }
  bool readOnly() const override { return readOnly_ && columnCount() > 0; }
  void failApart() override { apart_ = true; }

 private:
  static Value::Type typeOf(Oid type) {
    switch (type) {
      case kBool:
      case kInt2:
      case kInt4:
      case kInt8: return Value::Type::Int;
      case kFloat4:
      case kFloat8:
      case kNumeric: return Value::Type::Real;
      default: return Value::Type::Text;
    }
  }
  std::optional<std::string>* at(int index) {
    if (index < 1 || index > static_cast<int>(values_.size())) return nullptr;
    return &values_[static_cast<std::size_t>(index - 1)];
  }
  bool onRow() const { return result_ != nullptr && row_ >= 0 && row_ < PQntuples(result_); }
  const char* cell(int col) const {
    if (!onRow() || col < 0 || col >= columnCount() || PQgetisnull(result_, row_, col))
      return nullptr;
    return PQgetvalue(result_, row_, col);
  }
  void clearResult() {
    if (result_ != nullptr) PQclear(result_);
    result_ = nullptr;
    row_ = -1;
    executed_ = false;
  }

  // The connection, while it is open: a statement kept past its connection (a new database
  // opened meanwhile) neither runs nor frees anything on it.
  PgConnection& conn_;
  std::weak_ptr<int> alive_;
  std::string name_;
  std::vector<std::optional<std::string>> values_;
  std::vector<std::string> names_;
  std::vector<Value::Type> types_;
  bool readOnly_;
  bool returning_;  // an INSERT that gives back the row's rowid
  bool apart_ = false;  // runs under a savepoint of its own (see failApart)
  PGresult* result_ = nullptr;
  int row_ = -1;
  bool executed_ = false;
  std::string error_;
  int errorNumber_ = 0;
};

// ---------------------------------------------------------------- the connection

// The wait for the server's answer to what was sent. It is watched: an INT or TERM cancels the
// statement on the server (which answers with its error, so the run ends as interrupted), and a
// server that has not answered within the statement timeout (a statement held by another
// session's locks, a server that stopped answering) has the statement cancelled and the
// connection given up, as if it had been lost: a run never hangs on it. False when the
// connection was given up.
bool awaitAnswer(PGconn* conn, bool stoppable = true) {
  using Clock = std::chrono::steady_clock;
  const auto began = Clock::now();
  const auto limit = serverStatementTimeout();
  bool cancelled = false, told = false;
  Clock::time_point cancelledAt{};
  auto cancel = [&] {
    if (cancelled) return;
    cancelled = true;
    cancelledAt = Clock::now();
    if (PGcancel* c = PQgetCancel(conn)) {
      char ignored[256];
      PQcancel(c, ignored, sizeof ignored);
      PQfreeCancel(c);
    }
  };
  while (PQisBusy(conn)) {
    pollfd fd{PQsocket(conn), POLLIN, 0};
    if (fd.fd < 0) return false;
    const int ready = ::poll(&fd, 1, 100);
    if (ready > 0 && PQconsumeInput(conn) == 0) return false;  // lost: libpq says why
    const auto now = Clock::now();
    if (!told && now - began >= std::chrono::seconds(2)) {
      told = true;
      tellWaiting("el servidor aun no responde (otra sesion puede tener bloqueadas las filas que "
                  "la liquidacion escribe)");
    }
    if (stoppable && waitStopRequested()) cancel();
    const bool timedOut = limit.count() > 0 && now - began >= limit;
    if (timedOut && !cancelled) cancel();
    // A cancel the server does not answer within a few seconds: the connection is given up.
    if (cancelled && now - cancelledAt >= std::chrono::seconds(5)) {
      ::shutdown(fd.fd, SHUT_RDWR);
      PQconsumeInput(conn);
      return false;
    }
    if (timedOut && !PQisBusy(conn)) {
      // Cancelled for its time: the statement's transaction is not to be trusted any more than
      // a lost connection's, and it ends the same way.
      ::shutdown(fd.fd, SHUT_RDWR);
      return false;
    }
  }
  return true;
}

// PQexec, with the wait watched: the last result of the text (the failed one when one fails).
PGresult* execWatched(PGconn* conn, const char* text) {
  if (PQsendQuery(conn, text) != 1) return nullptr;
  // The end of a transaction is not cancelled on a stop: what it keeps is whole either way, and
  // the employees it holds are then posted, as the run says.
  const bool stoppable = !startsWithNoCase(text, "COMMIT") && !startsWithNoCase(text, "ROLLBACK") &&
                         !startsWithNoCase(text, "RELEASE");
  PGresult* last = nullptr;
  for (;;) {
    if (!awaitAnswer(conn, stoppable)) break;
    PGresult* r = PQgetResult(conn);
    if (r == nullptr) break;
    if (last != nullptr) PQclear(last);
    last = r;
  }
  return last;
}

class PgConnection final : public Connection {
 public:
  explicit PgConnection(PGconn* conn) : conn_(conn) {}
  ~PgConnection() override {
    alive_.reset();
    PQfinish(conn_);
    writeCounts();
  }
  std::weak_ptr<int> aliveToken() const { return alive_; }

  Dialect dialect() const override { return Dialect::PostgreSQL; }

  std::unique_ptr<Statement> prepare(std::string_view sql, std::string& error,
                                     int& errorNumber) override {
    return prepareText(sql, error, errorNumber, /*forLoad=*/false);
  }

  bool exec(std::string_view sql, std::string& error) override {
    std::string text(sql);
    // SQLite's BEGIN IMMEDIATE takes the write lock at once; the server locks by row.
    if (startsWithNoCase(text, "BEGIN IMMEDIATE")) text = "BEGIN";
    if (guard_) {
      std::string ignored;
      const std::string why = loadRefusal(text);
      if (!why.empty()) {
        refusal_ = why;
        error = why + " is not allowed";
        return false;
      }
    }
    // A part the server undid after a failed statement is never released as if it were whole.
    const std::vector<std::string> words = leadingWords(text, 4);
    const PartStep partStep = partStepOf(text, words);
    if (partStep.kind == PartStep::Release) {
      const std::size_t at = partNamed(partStep.name);
      if (at != kNoPart)
        for (std::size_t i = at; i < parts_.size(); ++i)
          if (parts_[i].undone) {
            error = "the part was undone by the server after a failed statement: " + parts_[i].why;
            return false;
          }
    }
    if (!sendExec(text, error)) return false;
    followPart(partStep);
    return true;
  }

 private:
  // The savepoints of the transaction the library opened (its parts: an employee, a piece of
  // work inside him), innermost last. A statement inside a part runs without a savepoint of its
  // own: when it fails, the part is rolled back to its savepoint at once (the library undoes a
  // part in which a statement failed anyway) and remembered as undone until the library rolls
  // it back itself; outside every part each statement keeps its own savepoint.
  struct Part {
    std::string name;
    bool undone = false;
    std::string why;  // the failure that undid it
  };
  static constexpr std::size_t kNoPart = static_cast<std::size_t>(-1);
  struct PartStep {
    enum Kind { None, Begin, End, Savepoint, Release, RollbackTo } kind = None;
    std::string name;
  };
  // What a transaction statement sent through exec does to the parts (one statement only).
  static PartStep partStepOf(std::string_view text, const std::vector<std::string>& w) {
    PartStep p;
    if (w.empty() || scanStatement(text, false, nullptr, nullptr).end < text.size()) {
      // More than one statement: only the plain transaction ends are followed.
      return p;
    }
    const std::string& first = w[0];
    if (first == "BEGIN" || first == "START") p.kind = PartStep::Begin;
    else if (first == "COMMIT" || first == "END" || first == "ABORT" ||
             (first == "ROLLBACK" && (w.size() < 2 || w[1] != "TO")))
      p.kind = PartStep::End;
    else if (first == "SAVEPOINT" && w.size() >= 2)
      p = {PartStep::Savepoint, w[1]};
    else if (first == "RELEASE" && w.size() >= 2)
      p = {PartStep::Release, w[1] == "SAVEPOINT" && w.size() >= 3 ? w[2] : w[1]};
    else if (first == "ROLLBACK" && w.size() >= 3 && w[1] == "TO")
      p = {PartStep::RollbackTo, w[2] == "SAVEPOINT" && w.size() >= 4 ? w[3] : w[2]};
    return p;
  }
  std::size_t partNamed(const std::string& name) const {
    for (std::size_t i = parts_.size(); i-- > 0;)
      if (parts_[i].name == name) return i;
    return kNoPart;
  }
  void followPart(const PartStep& step) {
    switch (step.kind) {
      case PartStep::None: break;
      case PartStep::Begin:
      case PartStep::End: parts_.clear(); break;
      case PartStep::Savepoint: parts_.push_back({step.name, false, {}}); break;
      case PartStep::Release:
      case PartStep::RollbackTo: {
        const std::size_t at = partNamed(step.name);
        if (at == kNoPart) break;
        parts_.resize(step.kind == PartStep::Release ? at : at + 1);
        if (step.kind == PartStep::RollbackTo) {
          parts_[at].undone = false;
          parts_[at].why.clear();
        }
        break;
      }
    }
  }

  // One or more statements as one text, no rows; the parts are not followed.
  bool sendExec(const std::string& text, std::string& error) {
    ++counts_.roundTrips;
    if (startsWithNoCase(text, "SAVEPOINT")) ++counts_.savepoints;
    PGresult* r = execWatched(conn_, text.c_str());
    const ExecStatusType s = PQresultStatus(r);
    const bool ok = s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK || s == PGRES_EMPTY_QUERY;
    if (!ok) {
      error = messageOf(PQresultErrorMessage(r));
      if (error.empty()) error = messageOf(PQerrorMessage(conn_));
    }
    PQclear(r);
    return ok;
  }

 public:
  long long lastInsertId() const override { return lastInsertId_; }
  long long changes() const override { return changes_; }
  bool isUniqueViolation(int errorNumber) const override { return errorNumber == kUniqueViolation; }
  bool inTransaction() const override {
    const PGTransactionStatusType t = PQtransactionStatus(conn_);
    return t == PQTRANS_INTRANS || t == PQTRANS_INERROR || t == PQTRANS_ACTIVE;
  }
  bool isBusy(int errorNumber) const override {
    return errorNumber == kSerializationFailure || errorNumber == kDeadlock ||
           errorNumber == kLockNotAvailable;
  }

  std::unique_ptr<Statement> prepareFirst(std::string_view sql, std::size_t& used,
                                          std::string& error, int& errorNumber) override {
    used = 0;
    error.clear();
    refusal_.clear();
    const Scan scan = scanStatement(sql, false, nullptr, nullptr);
    used = scan.end;
    const std::string_view own = sql.substr(0, scan.end);
    if (!scan.complete) {
      error = scan.onlyComments ? "unclosed comment or incomplete statement" : "incomplete statement";
      errorNumber = sqlstateNumber("42601");
      return nullptr;
    }
    if (scan.onlyComments) {
      used = scan.end;
      return nullptr;
    }
    return prepareText(own, error, errorNumber, /*forLoad=*/true);
  }
  void guardLoad(bool on) override {
    guard_ = on;
    refusal_.clear();
  }
  std::string refusal() const override { return refusal_; }

  // Runs a prepared statement. Inside a part of the library's transaction it runs as it is and,
  // when it fails, the part is rolled back to its savepoint (see Part); elsewhere inside a
  // transaction, and for a statement whose failure must stay its own (`apart`), under a
  // savepoint of its own sent with it in one round trip.
  PGresult* run(const std::string& name, const std::vector<std::optional<std::string>>& values,
                bool reads, bool apart) {
    ++(reads ? counts_.reads : counts_.writes);
    ++counts_.roundTrips;
    std::vector<const char*> pointers;
    pointers.reserve(values.size());
    for (const auto& v : values) pointers.push_back(v ? v->c_str() : nullptr);
    const int n = static_cast<int>(values.size());
    if (!inTransaction()) return runAlone(name, n, pointers);
    if (!parts_.empty() && !apart) {
      PGresult* r = runAlone(name, n, pointers);
      if (PQtransactionStatus(conn_) == PQTRANS_INERROR) undoInnermostPart(r);
      return r;
    }
    if (PQenterPipelineMode(conn_) != 1) return runAlone(name, n, pointers);
    ++counts_.savepoints;
    PQsendQueryParams(conn_, "SAVEPOINT tobra_statement", 0, nullptr, nullptr, nullptr, nullptr, 0);
    PQsendQueryPrepared(conn_, name.c_str(), n, pointers.data(), nullptr, nullptr, 0);
    PQsendQueryParams(conn_, "RELEASE SAVEPOINT tobra_statement", 0, nullptr, nullptr, nullptr,
                      nullptr, 0);
    PQpipelineSync(conn_);
    // The results come query by query, each ended by a null, then the synchronisation point; a
    // query after a failed one comes back aborted. A lost connection gives nulls only.
    PGresult* statement = nullptr;
    int query = 0;
    for (;;) {
      if (!awaitAnswer(conn_)) break;
      PGresult* r = PQgetResult(conn_);
      if (r == nullptr) {
        if (++query > 3 || PQstatus(conn_) != CONNECTION_OK) break;
        continue;
      }
      const ExecStatusType s = PQresultStatus(r);
      if (s == PGRES_PIPELINE_SYNC) {
        PQclear(r);
        break;
      }
      if (query == 1 && statement == nullptr)
        statement = r;
      else
        PQclear(r);
    }
    PQexitPipelineMode(conn_);
    if (PQtransactionStatus(conn_) == PQTRANS_INERROR) {
      ++counts_.roundTrips;
      PGresult* undo =
          PQexec(conn_, "ROLLBACK TO SAVEPOINT tobra_statement; RELEASE SAVEPOINT tobra_statement");
      PQclear(undo);
    }
    return statement;
  }
  // A prepared statement sent alone, as PQexecPrepared runs it, the wait watched (an INT or
  // the server timeout ends it).
  PGresult* runAlone(const std::string& name, int n, const std::vector<const char*>& pointers) {
    if (PQsendQueryPrepared(conn_, name.c_str(), n, pointers.data(), nullptr, nullptr, 0) != 1)
      return nullptr;
    PGresult* last = nullptr;
    for (;;) {
      if (!awaitAnswer(conn_)) break;
      PGresult* r = PQgetResult(conn_);
      if (r == nullptr) break;
      if (last != nullptr) PQclear(last);
      last = r;
    }
    return last;
  }
  // A statement failed inside the innermost part: the server refuses everything after it until
  // the part is rolled back, so it is rolled back now and remembered as undone.
  void undoInnermostPart(const PGresult* failed) {
    Part& part = parts_.back();
    std::string why = failed != nullptr ? messageOf(PQresultErrorMessage(failed)) : "";
    if (why.empty()) why = connectionError();
    std::string ignored;
    if (!sendExec("ROLLBACK TO SAVEPOINT " + part.name, ignored)) return;  // the transaction is lost
    if (!part.undone) {
      part.undone = true;
      part.why = why;
    }
  }

  void written(long long changes, long long insertId, bool hasInsertId) {
    changes_ = changes;
    if (hasInsertId) lastInsertId_ = insertId;
  }
  void deallocate(const std::string& name) {
    if (PQstatus(conn_) != CONNECTION_OK) return;
    if (PQtransactionStatus(conn_) == PQTRANS_INERROR) return;  // the server drops it later
    ++counts_.roundTrips;
    PGresult* r = PQexec(conn_, ("DEALLOCATE " + name).c_str());
    PQclear(r);
  }
  std::string connectionError() const { return messageOf(PQerrorMessage(conn_)); }

 private:
  std::unique_ptr<Statement> prepareText(std::string_view sql, std::string& error,
                                         int& errorNumber, bool forLoad) {
    if (guard_ && forLoad) {
      const std::string why = loadRefusal(sql);
      if (!why.empty()) {
        refusal_ = why;
        error = why + " is not allowed";
        errorNumber = sqlstateNumber("42501");
        return nullptr;
      }
    }
    std::string text;
    int params = 0;
    const Scan scan = scanStatement(sql, true, &text, &params);
    if (!scan.complete) {
      error = "incomplete statement";
      errorNumber = sqlstateNumber("42601");
      return nullptr;
    }
    if (scan.onlyComments) {
      error = "empty statement";
      errorNumber = sqlstateNumber("42601");
      return nullptr;
    }
    // A row added to a payroll table gives back its row number, as SQLite's last insert rowid.
    bool returning = false;
    if (!forLoad && !insertTarget(text).empty() &&
        upperAscii(text).find("RETURNING") == std::string::npos) {
      while (!text.empty() && (text.back() == ';' || std::isspace(static_cast<unsigned char>(text.back()))))
        text.pop_back();
      text += " RETURNING rowid";
      returning = true;
    }
    const std::string name = "tobra_" + std::to_string(++statements_);
    // A statement the server refuses to prepare inside a transaction would end the
    // transaction: it is prepared under a savepoint there.
    const bool inside = inTransaction();
    std::string ignored;
    if (inside) sendExec("SAVEPOINT tobra_prepare", ignored);
    ++counts_.prepares;
    counts_.roundTrips += 2;  // the preparation and its description
    PGresult* r = PQprepare(conn_, name.c_str(), text.c_str(), 0, nullptr);
    if (PQresultStatus(r) != PGRES_COMMAND_OK) {
      error = messageOf(PQresultErrorMessage(r));
      if (error.empty()) error = connectionError();
      errorNumber = sqlstateNumber(PQresultErrorField(r, PG_DIAG_SQLSTATE));
      PQclear(r);
      if (inside) sendExec("ROLLBACK TO SAVEPOINT tobra_prepare; RELEASE SAVEPOINT tobra_prepare", ignored);
      return nullptr;
    }
    PQclear(r);
    if (inside) sendExec("RELEASE SAVEPOINT tobra_prepare", ignored);
    PGresult* d = PQdescribePrepared(conn_, name.c_str());
    if (PQresultStatus(d) != PGRES_COMMAND_OK) {
      error = messageOf(PQresultErrorMessage(d));
      errorNumber = sqlstateNumber(PQresultErrorField(d, PG_DIAG_SQLSTATE));
      PQclear(d);
      deallocate(name);
      return nullptr;
    }
    const std::string kind = firstWord(text);
    const bool readOnly = kind == "SELECT" || kind == "VALUES" || kind == "TABLE" ||
                          (kind == "WITH" && upperAscii(text).find("INSERT") == std::string::npos &&
                           upperAscii(text).find("UPDATE") == std::string::npos &&
                           upperAscii(text).find("DELETE") == std::string::npos);
    auto st = std::make_unique<PgStatement>(*this, aliveToken(), name, PQnparams(d),
                                            returning ? nullptr : d, readOnly, returning);
    PQclear(d);
    return st;
  }

  void writeCounts() {
    const char* file = std::getenv("TOBRA_SERVER_COUNTS");
    if (file == nullptr || *file == '\0') return;
    if (FILE* f = std::fopen(file, "a")) {
      std::fprintf(f, "reads %llu writes %llu round_trips %llu savepoints %llu prepares %llu\n",
                   counts_.reads, counts_.writes, counts_.roundTrips, counts_.savepoints,
                   counts_.prepares);
      std::fclose(f);
    }
  }

  PGconn* conn_;
  std::vector<Part> parts_;
  ServerCounts counts_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  bool guard_ = false;
  std::string refusal_;
  long long lastInsertId_ = 0;
  long long changes_ = 0;
  unsigned long long statements_ = 0;
};

PgStatement::~PgStatement() {
  clearResult();
  if (!alive_.expired()) conn_.deallocate(name_);
}

StepResult PgStatement::step() {
  if (alive_.expired()) {
    error_ = "the connection of the statement is closed";
    errorNumber_ = sqlstateNumber("08003");
    return StepResult::Error;
  }
  if (!executed_) {
    executed_ = true;
    result_ = conn_.run(name_, values_, readOnly_, apart_);
    const ExecStatusType s = result_ != nullptr ? PQresultStatus(result_) : PGRES_FATAL_ERROR;
    if (s == PGRES_TUPLES_OK && returning_) {
      const long long id = PQntuples(result_) > 0 && !PQgetisnull(result_, 0, 0)
                               ? std::strtoll(PQgetvalue(result_, 0, 0), nullptr, 10)
                               : 0;
      conn_.written(PQntuples(result_), id, true);
      clearResult();
      executed_ = true;
      return StepResult::Done;
    }
    if (s == PGRES_TUPLES_OK) {
      row_ = 0;
      return PQntuples(result_) > 0 ? StepResult::Row : StepResult::Done;
    }
    if (s == PGRES_COMMAND_OK) {
      const char* n = PQcmdTuples(result_);
      conn_.written(n != nullptr && *n != '\0' ? std::strtoll(n, nullptr, 10) : 0, 0, false);
      return StepResult::Done;
    }
    error_ = result_ != nullptr ? messageOf(PQresultErrorMessage(result_)) : conn_.connectionError();
    if (error_.empty()) error_ = conn_.connectionError();
    errorNumber_ = result_ != nullptr ? sqlstateNumber(PQresultErrorField(result_, PG_DIAG_SQLSTATE))
                                      : sqlstateNumber("08006");
    if (errorNumber_ == 0) errorNumber_ = sqlstateNumber("08006");  // the connection is gone
    clearResult();
    executed_ = true;
    return StepResult::Error;
  }
  if (result_ == nullptr) return StepResult::Done;
  ++row_;
  return row_ < PQntuples(result_) ? StepResult::Row : StepResult::Done;
}

// A notice of the server (a table that did not exist for DROP TABLE IF EXISTS ...) is not the
// command's business: it is not printed.
void ignoreNotice(void*, const char*) {}

}  // namespace

bool isServerDatabase(std::string_view name) {
  if (startsWithNoCase(name, "postgresql://") || startsWithNoCase(name, "postgres://"))
    return true;
  // A keyword string ("host=dbserver dbname=nominas user=clerk") is a server address too, as
  // the server's own tools take it: never a file name, which would be echoed in the messages
  // with the password it may hold. Only a text that libpq reads whole as keywords is one.
  if (name.find('=') == std::string_view::npos) return false;
  char* err = nullptr;
  PQconninfoOption* options = PQconninfoParse(std::string(name).c_str(), &err);
  if (err != nullptr) PQfreemem(err);
  if (options == nullptr) return false;
  PQconninfoFree(options);
  return true;
}

std::string serverDatabaseName(const std::string& uri) {
  char* err = nullptr;
  PQconninfoOption* options = PQconninfoParse(uri.c_str(), &err);
  if (options == nullptr) {
    if (err != nullptr) PQfreemem(err);
    return "the PostgreSQL server";
  }
  std::string host, port, db, user;
  for (PQconninfoOption* o = options; o->keyword != nullptr; ++o) {
    if (o->val == nullptr) continue;
    const std::string k = o->keyword;
    if (k == "host") host = o->val;
    if (k == "port") port = o->val;
    if (k == "dbname") db = o->val;
    if (k == "user") user = o->val;
  }
  PQconninfoFree(options);
  // The environment fills what the address leaves out, as the connection itself does.
  if (host.empty() && std::getenv("PGHOST") != nullptr) host = std::getenv("PGHOST");
  if (port.empty() && std::getenv("PGPORT") != nullptr) port = std::getenv("PGPORT");
  if (db.empty() && std::getenv("PGDATABASE") != nullptr) db = std::getenv("PGDATABASE");
  if (user.empty() && std::getenv("PGUSER") != nullptr) user = std::getenv("PGUSER");
  std::string name = "PostgreSQL database " + (db.empty() ? std::string("(default)") : db) +
                     " on " + (host.empty() ? std::string("the local server") : host);
  if (!port.empty()) name += " port " + port;
  if (!user.empty()) name += " as " + user;
  return name;  // never the password
}

std::unique_ptr<Connection> openPostgres(const std::string& uri, std::string& error) {
  PGconn* conn = PQconnectdb(uri.c_str());
  if (conn == nullptr) {
    error = "cannot reach the server";
    return nullptr;
  }
  if (PQstatus(conn) != CONNECTION_OK) {
    error = messageOf(PQerrorMessage(conn));
    PQfinish(conn);
    return nullptr;
  }
  PQsetNoticeProcessor(conn, ignoreNotice, nullptr);
  auto c = std::make_unique<PgConnection>(conn);
  std::string ignored;
  // Texts in UTF-8; doubles printed exactly; dates and texts as the file keeps them.
  if (!c->exec("SET client_encoding = 'UTF8'; SET extra_float_digits = 1; "
               "SET standard_conforming_strings = on",
               error))
    return nullptr;
  return c;
}

std::unique_ptr<Connection> openConnection(const std::string& path, std::string& error,
                                           bool create) {
  if (isServerDatabase(path)) return openPostgres(path, error);
  return openSqlite(path, error, create);
}

}  // namespace tobra::data
