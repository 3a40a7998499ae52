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

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <system_error>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/data/backend.h"
#include "platform/data/employee_rows.h"
#include "platform/data/table.h"
#include "platform/data/trace.h"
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

// Where a comment that begins at `i` ends (a "--" one at its line break, a "/* */" one after
// it, unnested); `i` when none begins there.
std::size_t afterComment(std::string_view sql, std::size_t i) {
  const std::size_t n = sql.size();
  if (sql[i] == '-' && i + 1 < n && sql[i + 1] == '-') {
    const std::size_t j = sql.find('\n', i);
    return j == std::string_view::npos ? n : j;
  }
  if (sql[i] == '/' && i + 1 < n && sql[i + 1] == '*') {
    const std::size_t j = sql.find("*/", i + 2);
    return j == std::string_view::npos ? n : j + 2;
  }
  return i;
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
    } else if (const std::size_t after = afterComment(sql, i); after != i) {
      i = after;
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

// The payroll tables a (translated) statement names anywhere: its words and quoted names that
// are a payroll table's name, outside literals and comments. More than the tables it reads or
// writes when a column shares a table's name: what it is used for only ever asks for more.
std::vector<std::string> namedTables(std::string_view sql) {
  std::vector<std::string> tables;
  auto note = [&](std::string name) {
    const std::string table = payrollTableNamed(std::move(name));
    if (table.empty()) return;
    for (const std::string& t : tables)
      if (t == table) return;
    tables.push_back(table);
  };
  std::size_t i = 0;
  const std::size_t n = sql.size();
  while (i < n) {
    const char c = sql[i];
    if (c == '\'') {
      std::size_t j = i + 1;
      while (j < n) {
        if (sql[j] == '\'' && j + 1 < n && sql[j + 1] == '\'') {
          j += 2;
        } else if (sql[j] == '\'') {
          break;
        } else {
          ++j;
        }
      }
      i = j + 1;
    } else if (c == '"') {
      std::size_t j = i + 1;
      std::string name;
      while (j < n && sql[j] != '"') name += sql[j++];
      note(name);
      i = j + 1;
    } else if (const std::size_t after = afterComment(sql, i); after != i) {
      i = after;
    } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      std::size_t j = i;
      while (j < n && (std::isalnum(static_cast<unsigned char>(sql[j])) || sql[j] == '_')) ++j;
      note(std::string(sql.substr(i, j - i)));
      i = j;
    } else {
      ++i;
    }
  }
  return tables;
}

// An insert of one row into a table of movements, whose rows may wait to be sent together (see
// PgConnection::deferRow): "INSERT INTO t (columns) VALUES ($1, ..., $n)" of the data library,
// into a payroll table numbered by its row number field whose only unique key is that number
// (so no later row can be refused for a duplicate the caller would want to hear of at once).
struct InsertShape {
  std::string table;        // the payroll table
  std::string head;         // "INSERT INTO t (columns) VALUES "
  int params = 0;           // the parameters of one row
  int rowNumParam = -1;     // the row number's parameter (0-based); -1: a table without one
  std::string rowNumColumn;  // its column, as the server names it
  std::vector<std::pair<std::string, std::string>> around;  // the text around each parameter
  std::string signature;    // the text of one row: shapes of one text insert together
  std::string base;         // the one-row statement's prepared name
  std::vector<std::string> multi;  // the prepared names of k rows at once (k - 1), "" not yet
};

std::string multiRowText(const InsertShape& shape, int rows);

std::shared_ptr<InsertShape> insertShapeOf(const std::string& text, int params) {
  const std::string table = insertTarget(text);
  if (table.empty() || params <= 0) return nullptr;
  const TableEntry* entry = findTable(table);
  if (entry == nullptr || entry->desc == nullptr) return nullptr;
  const TableDesc& desc = *entry->desc;
  for (const KeyDesc& key : desc.keys)
    if (key.unique && !(key.fields.size() == 1 && key.fields[0] == desc.rowNum)) return nullptr;
  // The column list, then exactly VALUES ($1,...,$n).
  const std::size_t open = text.find('(');
  const std::size_t close = open == std::string::npos ? std::string::npos : text.find(')', open);
  if (close == std::string::npos) return nullptr;
  std::size_t v = close + 1;
  while (v < text.size() && std::isspace(static_cast<unsigned char>(text[v]))) ++v;
  if (!startsWithNoCase(std::string_view(text).substr(v), "VALUES")) return nullptr;
  // Each value is its parameter, the row number's perhaps with the table's numbering for when
  // it is bound NULL: COALESCE($k,nextval('sequence')).
  std::string tuple;
  for (char ch : text.substr(v + 6))
    if (!std::isspace(static_cast<unsigned char>(ch))) tuple += ch;
  if (tuple.size() < 2 || tuple.front() != '(' || tuple.back() != ')') return nullptr;
  std::vector<std::string> values;
  {
    int depth = 0;
    std::string value;
    for (std::size_t k = 1; k + 1 < tuple.size(); ++k) {
      const char ch = tuple[k];
      if (ch == '(') ++depth;
      if (ch == ')') --depth;
      if (ch == ',' && depth == 0) {
        values.push_back(value);
        value.clear();
      } else {
        value += ch;
      }
    }
    values.push_back(value);
  }
  if (static_cast<int>(values.size()) != params) return nullptr;
  std::vector<std::pair<std::string, std::string>> around;
  for (int k = 0; k < params; ++k) {
    const std::string mark = "$" + std::to_string(k + 1);
    const std::string& value = values[static_cast<std::size_t>(k)];
    if (value == mark) {
      around.push_back({"", ""});
      continue;
    }
    const std::string open = "COALESCE(" + mark + ",nextval('";
    if (value.rfind(open, 0) != 0 || value.size() < open.size() + 3 ||
        value.compare(value.size() - 3, 3, "'))") != 0)
      return nullptr;
    const std::string sequence = value.substr(open.size(), value.size() - open.size() - 3);
    for (char ch : sequence)
      if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '_')) return nullptr;
    around.push_back({"COALESCE(", ",nextval('" + sequence + "'))"});
  }
  std::vector<std::string> columns;
  std::string column;
  for (std::size_t k = open + 1; k <= close; ++k) {
    const char ch = text[k];
    if (ch == ',' || k == close) {
      columns.push_back(column);
      column.clear();
    } else if (ch != '"' && !std::isspace(static_cast<unsigned char>(ch))) {
      column += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
  }
  if (static_cast<int>(columns.size()) != params) return nullptr;
  // A table without a row number field waits only for rows that fail apart (the trace's):
  // nobody asks for their row number.
  std::string rowNum;
  auto shape = std::make_shared<InsertShape>();
  if (desc.rowNum >= 0) {
    rowNum = desc.fields[static_cast<std::size_t>(desc.rowNum)].name;
    for (char& ch : rowNum) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (std::size_t k = 0; k < columns.size(); ++k)
      if (columns[k] == rowNum) shape->rowNumParam = static_cast<int>(k);
    if (shape->rowNumParam < 0) return nullptr;
  }
  shape->table = table;
  shape->around = std::move(around);
  shape->head = text.substr(0, v) + "VALUES ";
  shape->params = params;
  shape->rowNumColumn = rowNum;
  shape->signature = multiRowText(*shape, 1);
  return shape;
}

// The text of `shape`'s insert of `rows` rows at once.
std::string multiRowText(const InsertShape& shape, int rows) {
  std::string text = shape.head;
  int p = 0;
  for (int r = 0; r < rows; ++r) {
    text += r > 0 ? ",(" : "(";
    for (int k = 0; k < shape.params; ++k) {
      const auto& [before, after] = shape.around[static_cast<std::size_t>(k)];
      text += (k > 0 ? "," : "") + before + "$" + std::to_string(++p) + after;
    }
    text += ")";
  }
  return text;
}

// A read of one employee's rows that can be answered, for him and the employees the walk takes
// after him, by one statement (see PgStatement::readAhead): a SELECT of one table whose WHERE is
// conditions joined by AND, one of them `column = $k` (the employee's code, found by its value
// when it runs), ordered by a list that ends with the row's rowid (so each employee's rows come
// in the one order the read of him alone gives), perhaps with a LIMIT of a number. Nothing that
// groups, joins, unites, counts or reads another table.
struct AheadShape {
  struct Candidate {
    int param = 0;             // its parameter (1-based)
    std::string batchText;     // the read of kEmployeesTogether employees: the code first
  };
  std::vector<Candidate> candidates;
  long long limit = -1;        // the rows of each employee kept (-1: all)
};

// The words of a read that keep it from being answered for several employees at once.
bool blocksReadAhead(const std::string& word) {
  static const char* const blocked[] = {
      "GROUP", "HAVING", "DISTINCT", "UNION", "INTERSECT", "EXCEPT", "FOR", "OR", "JOIN", "WINDOW",
      "OVER", "FETCH", "OFFSET", "WITH", "INTO", "VALUES", "RETURNING", "COUNT", "SUM", "MIN",
      "MAX", "AVG", "EXISTS", "ANY", "ALL", "SOME", "LATERAL", "NATURAL", "USING", "TABLESAMPLE",
      "ONLY", "ROW_NUMBER", "RANK", "LAG", "LEAD", "STRING_AGG", "ARRAY_AGG", "RANDOM", "NEXTVAL",
      "SETVAL", "NOW", "CURRENT_TIMESTAMP", "CURRENT_DATE", "CLOCK_TIMESTAMP"};
  for (const char* b : blocked)
    if (word == b) return true;
  return false;
}

std::shared_ptr<AheadShape> aheadShapeOf(const std::string& text, int params, int together) {
  struct Token {
    enum Kind { Word, Quoted, Param, Literal, Punct } kind;
    std::string upper;  // a word upper case, a punctuation its character
    std::size_t begin, end;
    int depth;
  };
  std::vector<Token> t;
  int depth = 0;
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const char c = text[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (c == '\'') {
      std::size_t j = i + 1;
      while (j < n) {
        if (text[j] == '\'' && j + 1 < n && text[j + 1] == '\'') j += 2;
        else if (text[j] == '\'') break;
        else ++j;
      }
      if (j >= n) return nullptr;
      t.push_back({Token::Literal, "", i, j + 1, depth});
      i = j + 1;
    } else if (c == '"') {
      const std::size_t j = text.find('"', i + 1);
      if (j == std::string::npos) return nullptr;
      t.push_back({Token::Quoted, upperAscii(text.substr(i + 1, j - i - 1)), i, j + 1, depth});
      i = j + 1;
    } else if (c == '$') {
      std::size_t j = i + 1;
      while (j < n && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
      if (j == i + 1) return nullptr;  // a dollar-quoted text
      t.push_back({Token::Param, text.substr(i + 1, j - i - 1), i, j, depth});
      i = j;
    } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
      std::size_t j = i;
      while (j < n && (std::isalnum(static_cast<unsigned char>(text[j])) || text[j] == '_')) ++j;
      t.push_back({Token::Word, upperAscii(text.substr(i, j - i)), i, j, depth});
      i = j;
    } else if (c == '-' || c == '/' || c == ';' || c == '[' || c == ']') {
      return nullptr;  // comments, a second statement, arrays: not worth reading
    } else {
      if (c == '(') ++depth;
      t.push_back({Token::Punct, std::string(1, c), i, i + 1, c == ')' ? depth - 1 : depth});
      if (c == ')') --depth;
      if (depth < 0) return nullptr;
      ++i;
    }
  }
  if (depth != 0 || t.empty() || t[0].kind != Token::Word || t[0].upper != "SELECT") return nullptr;
  std::size_t from = 0, where = 0, order = 0, limit = 0;
  for (std::size_t k = 1; k < t.size(); ++k) {
    const Token& w = t[k];
    if (w.kind != Token::Word) continue;
    if (w.upper == "SELECT" || blocksReadAhead(w.upper)) return nullptr;
    if (w.depth != 0) continue;
    if (w.upper == "FROM" && from == 0) from = k;
    else if (w.upper == "WHERE" && where == 0) where = k;
    else if (w.upper == "ORDER" && order == 0) order = k;
    else if (w.upper == "LIMIT" && limit == 0) limit = k;
  }
  // FROM table [alias] WHERE ... ORDER BY ..., [t.]rowid [ASC] [LIMIT number]
  if (from == 0 || (where != from + 2 && where != from + 3)) return nullptr;
  for (std::size_t k = from + 1; k < where; ++k)
    if (t[k].kind != Token::Word) return nullptr;
  if (payrollTableNamed(text.substr(t[from + 1].begin, t[from + 1].end - t[from + 1].begin)).empty())
    return nullptr;
  if (order == 0 || order < where || order + 2 >= t.size() || t[order + 1].upper != "BY") return nullptr;
  const std::size_t orderEnd = limit != 0 ? limit : t.size();
  if (limit != 0 && (limit < order || limit + 2 != t.size() || t[limit + 1].kind != Token::Word ||
                     !std::all_of(t[limit + 1].upper.begin(), t[limit + 1].upper.end(),
                                  [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)); })))
    return nullptr;
  // A column named by its place in the result would name another one in the read for several.
  for (std::size_t k = order + 2; k < orderEnd; ++k)
    if (t[k].kind == Token::Word && std::isdigit(static_cast<unsigned char>(t[k].upper[0]))) return nullptr;
  {
    std::size_t last = orderEnd - 1;
    if (t[last].kind == Token::Word && t[last].upper == "ASC") --last;
    const Token& key = t[last];
    if (!((key.kind == Token::Word || key.kind == Token::Quoted) && key.upper == "ROWID")) return nullptr;
    if (last >= 2 && t[last - 1].upper == "." && t[last - 2].kind != Token::Word) return nullptr;
    if (!(last - 1 == order + 1 || t[last - 1].upper == "," ||
          (t[last - 1].upper == "." && (last - 3 == order + 1 || t[last - 3].upper == ","))))
      return nullptr;
  }
  auto shape = std::make_shared<AheadShape>();
  if (limit != 0) shape->limit = std::strtoll(t[limit + 1].upper.c_str(), nullptr, 10);
  const std::size_t selectEnd = t[from].begin;
  const std::size_t bodyEnd = limit != 0 ? t[limit].begin : n;
  // The conditions at the WHERE's own level: [q.]column = $k between WHERE/AND and AND/ORDER.
  for (std::size_t k = where + 1; k < order; ++k) {
    const Token& w = t[k];
    if (w.depth != 0 || w.kind != Token::Param) continue;
    if (k < where + 3 || t[k - 1].upper != "=") continue;
    std::size_t col = k - 2;
    if (t[col].kind != Token::Word && t[col].kind != Token::Quoted) continue;
    std::size_t first = col;
    if (col >= where + 3 && t[col - 1].upper == "." &&
        (t[col - 2].kind == Token::Word || t[col - 2].kind == Token::Quoted))
      first = col - 2;
    const Token& before = t[first - 1];
    if (!(first - 1 == where || (before.kind == Token::Word && before.upper == "AND" && before.depth == 0)))
      continue;
    if (!(k + 1 == order || (t[k + 1].kind == Token::Word && t[k + 1].upper == "AND")))
      continue;
    const std::string column = text.substr(t[first].begin, t[col].end - t[first].begin);
    AheadShape::Candidate cand;
    cand.param = std::atoi(w.upper.c_str());
    if (cand.param < 1 || cand.param > params) continue;
    // The code's parameter only there: elsewhere it would be the first employee's for all.
    std::size_t uses = 0;
    for (const Token& other : t) uses += other.kind == Token::Param && other.upper == w.upper ? 1 : 0;
    if (uses != 1) continue;
    std::string in = column + " IN ($" + w.upper;
    for (int e = 1; e < together; ++e) in += ",$" + std::to_string(params + e);
    in += ")";
    cand.batchText = "SELECT " + column + "," + text.substr(t[0].end, selectEnd - t[0].end) +
                     text.substr(selectEnd, t[first].begin - selectEnd) + in +
                     text.substr(w.end, bodyEnd - w.end);
    shape->candidates.push_back(std::move(cand));
  }
  if (shape->candidates.empty()) return nullptr;
  return shape;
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
  unsigned long long readAhead = 0;  // reads answered from a read made for several employees
};

// ---------------------------------------------------------------- statements

class PgStatement final : public Statement {
 public:
  PgStatement(PgConnection& conn, std::weak_ptr<int> alive, std::string name, int params,
              PGresult* description, bool readOnly, bool returning, std::vector<std::string> tables,
              std::shared_ptr<InsertShape> shape)
      : conn_(conn), alive_(std::move(alive)), name_(std::move(name)), values_(static_cast<std::size_t>(params)),
        readOnly_(readOnly), returning_(returning), tables_(std::move(tables)), shape_(std::move(shape)) {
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
    if (!onRow() || col < 0 || col >= columnCount() || PQgetisnull(result_, physicalRow(), col + offset_))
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
    return t != nullptr ? std::string_view(t, static_cast<std::size_t>(
                                                  PQgetlength(result_, physicalRow(), col + offset_)))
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
  void readsAhead(std::shared_ptr<AheadShape> shape) {
    ahead_ = std::move(shape);
    batchNames_.assign(ahead_->candidates.size(), std::string());
  }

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
  // The rows of the result: all of them, or an employee's of a read made for several.
  int rowCount() const {
    if (result_ == nullptr) return 0;
    return rows_ != nullptr ? static_cast<int>(rows_->size()) : PQntuples(result_);
  }
  int physicalRow() const { return rows_ != nullptr ? (*rows_)[static_cast<std::size_t>(row_)] : row_; }
  bool onRow() const { return result_ != nullptr && row_ >= 0 && row_ < rowCount(); }
  const char* cell(int col) const {
    if (!onRow() || col < 0 || col >= columnCount() || PQgetisnull(result_, physicalRow(), col + offset_))
      return nullptr;
    return PQgetvalue(result_, physicalRow(), col + offset_);
  }
  void clearResult() {
    if (shared_) {
      shared_.reset();  // the read's, kept for the employees still to come
    } else if (result_ != nullptr) {
      PQclear(result_);
    }
    result_ = nullptr;
    rows_ = nullptr;
    offset_ = 0;
    row_ = -1;
    executed_ = false;
  }
  bool readAhead(StepResult& answer);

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
  std::vector<std::string> tables_;  // the payroll tables its text names
  std::shared_ptr<InsertShape> shape_;  // an insert whose rows may wait (see deferRow)
  // A read answered for several employees at once (see readAhead).
  std::shared_ptr<AheadShape> ahead_;
  struct AheadRead {
    std::size_t candidate = 0;
    std::vector<std::optional<std::string>> key;  // the values, the code's left empty
    std::vector<std::string> codes;               // the employees read, the first one first
    std::vector<bool> taken;                      // whose rows were given
    std::shared_ptr<PGresult> result;
    std::vector<std::vector<int>> rowsOf;         // each employee's rows of `result`
    unsigned long long generation = 0;            // of the connection's writes when read
  };
  std::optional<AheadRead> aheadRead_;
  std::vector<std::string> batchNames_;  // the prepared reads of several, by candidate
  std::size_t together_ = kEmployeesReadTogether;  // employees read at once, halved when it does not pay
  unsigned singleReads_ = 0;
  std::shared_ptr<PGresult> shared_;      // result_ when it is a read made for several
  const std::vector<int>* rows_ = nullptr;  // then the employee's rows of it
  int offset_ = 0;                          // and the column of his code before the others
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
PGresult* execWatched(PGconn* conn, const char* text, bool mayStop = true) {
  if (PQsendQuery(conn, text) != 1) return nullptr;
  // The end of a transaction is not cancelled on a stop: what it keeps is whole either way, and
  // the employees it holds are then posted, as the run says.
  const bool stoppable = mayStop && !startsWithNoCase(text, "COMMIT") &&
                         !startsWithNoCase(text, "ROLLBACK") && !startsWithNoCase(text, "RELEASE");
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
 private:
  // A row that waits to be sent (see deferRow), its row number given.
  struct PendingRow {
    std::shared_ptr<InsertShape> shape;
    std::vector<std::optional<std::string>> values;
    bool apart = false;  // a trace row (see canDefer)
  };
  // What a flush sent, for its answers to be read (at once, or later: see settle).
  struct Flight {
    std::vector<PendingRow> apart, rows;  // the trace's rows and the others it carries
    std::vector<std::size_t> segments;    // the statements of each segment of the pipeline
    bool savepointSent = false, apartSent = false, tailSent = false, nothing = false;
    std::size_t chunks = 0;               // the statements of the last segment before the tail
    std::function<bool()> tail;
    std::string failure;                  // it could not be sent
  };
  // A release of an employee's part sent without waiting for its answer (see settle).
  struct Later {
    Flight flight;
    std::vector<PendingRow> trace;  // every trace row written in the part
    std::string part;             // the savepoint it releases
    std::uint64_t number = 0;     // as lastLaterRelease() gave it
  };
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
    if (!(partStep.kind == PartStep::Savepoint || partStep.kind == PartStep::Release ||
          partStep.kind == PartStep::Begin ||
          (partStep.kind == PartStep::End && (words[0] == "COMMIT" || words[0] == "END"))))
      ++otherChanges_;  // an undone part, or a statement that may change anything
    // The savepoint of a part waits for the first statement sent inside it (see
    // pendingSavepoint_): the part of an employee with nothing to read or write costs nothing.
    if (partStep.kind == PartStep::Release) lastLater_ = 0;
    if (!pendingSavepoint_.empty() && !parts_.empty() && partStep.name == parts_.back().name &&
        (partStep.kind == PartStep::RollbackTo || (partStep.kind == PartStep::Release && pending_.empty()))) {
      // Nothing was sent inside the part: it is as if the savepoint had been sent and ended so.
      pending_.clear();
      if (partStep.kind == PartStep::Release) pendingSavepoint_.clear();
      followPart(partStep);
      return true;
    }
    if (partStep.kind == PartStep::Savepoint && pending_.empty() && pendingSavepoint_.empty() &&
        (later_ || PQtransactionStatus(conn_) == PQTRANS_INTRANS)) {
      pendingSavepoint_ = text;
      ++counts_.savepoints;
      followPart(partStep);
      return true;
    }
    // The release of an employee's part with what waits in it, sent without waiting for the
    // answer: the run goes on with the next employee while the server writes this one's rows.
    if (partStep.kind == PartStep::Release && releaseLater_ && !pending_.empty() && parts_.size() == 1 &&
        parts_[0].name == partStep.name && !parts_[0].undone) {
      settle();
      if (!parts_[0].undone) {
        Later l;
        l.part = partStep.name;
        l.number = ++laterReleases_;
        const std::string release = text;
        l.flight = sendFlush([this, release] {
          return PQsendQueryParams(conn_, release.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
        });
        if (!l.flight.failure.empty()) {
          std::string refused;
          finishFlush(l.flight, false, refused, true);
          error = "the part was undone by the server after a failed statement: " + refused;
          return false;
        }
        l.trace = std::move(partTrace_);
        partTrace_.clear();
        later_ = std::move(l);
        lastLater_ = laterReleases_;
        followPart(partStep);
        return true;
      }
    }
    settle();
    if (!pending_.empty() || !pendingSavepoint_.empty()) {
      const bool undoes = partStep.kind == PartStep::RollbackTo ||
                          (partStep.kind == PartStep::End && (words[0] == "ROLLBACK" || words[0] == "ABORT"));
      if (undoes && (partStep.kind == PartStep::End || partNamed(partStep.name) != kNoPart)) {
        // What waits was written in the part being undone (the savepoint that waits is of a
        // part inside it): it is as if it had been sent.
        pending_.clear();
        pendingSavepoint_.clear();
      } else if (partStep.kind != PartStep::None) {
        // One statement: it goes in the same round trip as the rows that wait before it.
        std::string refused;
        const bool stoppable = partStep.kind != PartStep::Release && partStep.kind != PartStep::End;
        if (partStep.kind == PartStep::Savepoint) ++counts_.savepoints;
        PGresult* r = flushWith(
            [&] { return PQsendQueryParams(conn_, text.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0) == 1; },
            stoppable, refused);
        if (!refused.empty() && partStep.kind == PartStep::Release) {
          error = "the part was undone by the server after a failed statement: " + refused;
          return false;
        }
        if (!refused.empty()) {
          // The part is undone (its release will say why); the statement did not run: it runs
          // now inside it, as after any failed statement in an undone part.
          countRefusal(refused);
          if (!sendExec(text, error)) return false;
          followPart(partStep);
          return true;
        }
        const ExecStatusType st = PQresultStatus(r);
        const bool ok = r != nullptr && (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK);
        if (!ok) {
          error = r != nullptr ? messageOf(PQresultErrorMessage(r)) : "";
          if (error.empty()) error = connectionError();
        }
        PQclear(r);
        if (ok) followPart(partStep);
        return ok;
      } else {
        std::string refused;
        if (!flushAlone(&refused)) countRefusal(refused);  // the employee's failure, as above
      }
    }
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
    std::size_t traceMark = 0;  // the employee's trace rows kept when it began (see partTrace_)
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
    // The trace rows of an employee's part are kept until the part ends (see settle).
    if (step.kind == PartStep::Begin || step.kind == PartStep::End ||
        ((step.kind == PartStep::Release || step.kind == PartStep::RollbackTo) && partNamed(step.name) == 0))
      partTrace_.clear();
    else if (step.kind == PartStep::RollbackTo && partNamed(step.name) != kNoPart)
      partTrace_.resize(std::min(partTrace_.size(), parts_[partNamed(step.name)].traceMark));
    switch (step.kind) {
      case PartStep::None: break;
      case PartStep::Begin:
      case PartStep::End: parts_.clear(); break;
      case PartStep::Savepoint: parts_.push_back({step.name, false, {}, partTrace_.size()}); break;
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

  // The savepoint that waits (see pendingSavepoint_), sent alone: before a statement that does
  // not go through flushWith. One the server refuses leaves its part undone.
  void sendPendingSavepoint() {
    settle();
    if (pendingSavepoint_.empty()) return;
    const std::string text = std::move(pendingSavepoint_);
    pendingSavepoint_.clear();
    ++counts_.roundTrips;
    PGresult* r = execWatched(conn_, text.c_str());
    if (PQresultStatus(r) != PGRES_COMMAND_OK && !parts_.empty()) {
      std::string why = messageOf(PQresultErrorMessage(r));
      if (why.empty()) why = connectionError();
      parts_.back().undone = true;
      parts_.back().why = why;
    }
    PQclear(r);
  }

  // One or more statements as one text, no rows; the parts are not followed.
  bool sendExec(const std::string& text, std::string& error) {
    settle();
    sendPendingSavepoint();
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
  //
  // A statement that names a table with rows waiting to be sent (see deferRow) goes after them,
  // in the same round trip when it runs as it is; when one of them was refused, the part is
  // undone, the refusal counted in it (countRefusal) and the statement runs after it.
  PGresult* run(const std::string& name, const std::vector<std::optional<std::string>>& values,
                bool reads, bool apart, const std::vector<std::string>& tables) {
    std::string refused;
    settle();
    ++(reads ? counts_.reads : counts_.writes);
    if (!reads) {
      wroteTables(tables);
      // A row numbered now takes the table's next number, past those taken beforehand: these
      // are given up, so the rows written after it are numbered after it too.
      for (const std::string& t : tables) freeIds_.erase(t);
    }
    std::vector<const char*> pointers;
    pointers.reserve(values.size());
    for (const auto& v : values) pointers.push_back(v ? v->c_str() : nullptr);
    const int n = static_cast<int>(values.size());
    if ((!pending_.empty() && namesWaitingTable(tables)) || !pendingSavepoint_.empty()) {
      if (inTransaction() && !parts_.empty() && !apart) {
        PGresult* r = flushWith(
            [&] {
              return PQsendQueryPrepared(conn_, name.c_str(), n, pointers.data(), nullptr, nullptr, 0) == 1;
            },
            true, refused);
        if (refused.empty()) {
          if (PQtransactionStatus(conn_) == PQTRANS_INERROR) undoInnermostPart(r);
          return r;
        }
        // A row that waited was refused: its part is undone (and its release will be refused
        // with the refusal, so the employee is not posted). The statement did not run; it runs
        // now, as any statement after a failure inside an undone part does: what fails is the
        // employee, as when the row had been refused at once, not this read.
        countRefusal(refused);
      } else if (!flushAlone(&refused)) {
        countRefusal(refused);  // the same: the part is undone, the statement runs
      }
    }
    ++counts_.roundTrips;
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
  // ---- releases answered later
  //
  // The release of an employee's part (the walk asks for it: releaseLater) that carries rows
  // that wait is sent with them without waiting for the server's answer, which is read before
  // anything else is sent (settle): the server writes one employee's rows while the run works
  // out the next one's. What the server refuses there was never released (the release comes
  // after the rows in the pipeline and does not run): the part is undone then (its savepoint is
  // still there), every trace row written in it is written again outside it, what the library
  // keeps of the run's writes goes (as after any undone part), and the refusal is
  // kept with the release's number (takeRefusedReleases) for the run, which does not post that
  // employee. Only the outermost part: a part inside another is undone alone, at once.
  void releaseLater(bool on) override { releaseLater_ = on; }
  std::uint64_t lastLaterRelease() const override { return lastLater_; }
  std::vector<std::pair<std::uint64_t, std::string>> takeRefusedReleases() override {
    settle();
    return std::exchange(refusedReleases_, {});
  }
  void settle() {
    if (!later_) return;
    Later l = std::move(*later_);
    later_.reset();
    // What the library wrote since waits: it belongs after the release.
    std::vector<PendingRow> waiting = std::move(pending_);
    pending_.clear();
    std::string savepoint = std::move(pendingSavepoint_);
    pendingSavepoint_.clear();
    std::string refused;
    PGresult* r = finishFlush(l.flight, false, refused, false);
    std::string why = refused;
    if (why.empty() && PQresultStatus(r) != PGRES_COMMAND_OK) {
      why = r != nullptr ? messageOf(PQresultErrorMessage(r)) : "";
      if (why.empty()) why = connectionError();
    }
    PQclear(r);
    if (!why.empty()) {
      ++otherChanges_;
      if (PQtransactionStatus(conn_) == PQTRANS_INERROR) {
        ++counts_.roundTrips;
        PGresult* undo = execWatched(
            conn_, ("ROLLBACK TO SAVEPOINT " + l.part + "; RELEASE SAVEPOINT " + l.part).c_str(), false);
        PQclear(undo);
        // Every trace row of the part went with it: written again, outside it.
        for (const PendingRow& row : l.trace) {
          PGresult* t = run(row.shape->base, row.values, false, true, {row.shape->table});
          const ExecStatusType st = PQresultStatus(t);
          if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
            std::string lost = t != nullptr ? messageOf(PQresultErrorMessage(t)) : connectionError();
            traceRowsRefused(1, lost.empty() ? why : lost);
          }
          PQclear(t);
        }
      }
      refusedReleases_.push_back({l.number, why});
      // What the library keeps of the run's writes goes, as after any undone part.
      undoneByDatabase();
    }
    pending_ = std::move(waiting);
    pendingSavepoint_ = std::move(savepoint);
  }

  // ---- rows that wait
  //
  // A row of a table of movements (MLQ, MEFT: see InsertShape) written inside an employee's part
  // of the transaction is not sent at once: it waits, with its row number taken beforehand from
  // the table's numbering (so the caller knows it, as after an insert), and the rows that wait
  // are sent together as one insert of many rows per table, in the same round trip as the next
  // statement that must come after them: the release of the employee's part, a statement that
  // names their table, any other transaction statement. A run sends its movements in a few
  // statements per employee instead of one each, and the server's work per statement (far more
  // than its work per row) is spent once for them. Only in a transaction's outermost part (an
  // employee), never inside a part of it: a part inside an employee is undone alone when
  // something in it fails, so its rows are sent as it goes. A row the server refuses undoes the
  // part as a failed statement does: the employee is not posted (the release of his part is
  // refused with the server's reason), as when the row had been refused at once. The statement
  // it went with runs after it, as any statement after a failure in an undone part (a read does
  // not fail for a movement refused before it); the release itself fails. An undone part drops
  // what waited in it.
  // A row that fails apart (a trace row) waits too, when its table needs no row number: the
  // rows that wait are sent with it under a savepoint of their own, and when the server refuses
  // them they are counted as lost trace rows (as when refused at once) and the work goes on.
  bool canDefer(bool apart, const InsertShape& shape) const {
    return releaseLater_ && (apart ? shape.rowNumParam < 0 : shape.rowNumParam >= 0) &&
           parts_.size() == 1 && !parts_[0].undone && inTransaction() &&
           (apart || pending_.size() < kMaxWaitingRows);
  }
  // Keeps the row to be sent later; its row number in `id`. False, with `error` set, when no row
  // number could be taken (the part is then undone as after a failed statement).
  bool deferRow(const std::shared_ptr<InsertShape>& shape,
                const std::vector<std::optional<std::string>>& values, long long& id,
                std::string& error) {
    if (shape->rowNumParam < 0) {
      id = 0;
      pending_.push_back({shape, values, true});
      partTrace_.push_back(pending_.back());
      ++tableWrites_[shape->table];
      return true;
    }
    const auto& given = values[static_cast<std::size_t>(shape->rowNumParam)];
    id = given && !given->empty() ? std::strtoll(given->c_str(), nullptr, 10) : 0;
    if (id == 0) {
      std::vector<long long>& free = freeIds_[shape->table];
      if (free.empty() && !reserveIds(*shape, free, error)) return false;
      id = free.back();
      free.pop_back();
    }
    pending_.push_back({shape, values, false});
    ++tableWrites_[shape->table];
    pending_.back().values[static_cast<std::size_t>(shape->rowNumParam)] = std::to_string(id);
    return true;
  }
  // The next row numbers of the shape's table, taken from its numbering in one statement (the
  // numbers it skips, as a rolled-back insert skips its own, are never given again).
  bool reserveIds(const InsertShape& shape, std::vector<long long>& free, std::string& error) {
    sendPendingSavepoint();
    ++counts_.reads;
    ++counts_.roundTrips;
    std::string table = shape.table;
    for (char& ch : table) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    const std::string count = std::to_string(kRowNumbersTaken);
    const char* params[] = {table.c_str(), shape.rowNumColumn.c_str(), count.c_str()};
    PGresult* r = nullptr;
    if (PQsendQueryParams(conn_,
                          "SELECT nextval(pg_get_serial_sequence($1, $2)) FROM generate_series(1, $3::integer)",
                          3, nullptr, params, nullptr, nullptr, 0) == 1) {
      for (;;) {
        if (!awaitAnswer(conn_)) break;
        PGresult* next = PQgetResult(conn_);
        if (next == nullptr) break;
        if (r != nullptr) PQclear(r);
        r = next;
      }
    }
    const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0;
    if (ok) {
      for (int row = 0; row < PQntuples(r); ++row)
        free.push_back(std::strtoll(PQgetvalue(r, row, 0), nullptr, 10));
      // Given from the lowest: the rows of a run are numbered in the order they are written.
      std::sort(free.begin(), free.end(), std::greater<long long>());
    } else {
      error = r != nullptr ? messageOf(PQresultErrorMessage(r)) : "";
      if (error.empty()) error = connectionError();
      if (PQtransactionStatus(conn_) == PQTRANS_INERROR && !parts_.empty()) undoInnermostPart(error);
    }
    PQclear(r);
    return ok;
  }
  // What the connection wrote, for the reads made ahead (see PgStatement::readAhead): a count
  // of the writes of each payroll table and one of everything else that may change what a read
  // gives (an undone part, a statement of unknown tables). The sum for a read's tables grows
  // with any write that may change its rows.
  unsigned long long readGeneration(const std::vector<std::string>& tables) const {
    unsigned long long g = otherChanges_;
    for (const std::string& t : tables) {
      const auto it = tableWrites_.find(t);
      if (it != tableWrites_.end()) g += it->second;
    }
    return g;
  }
  void wroteTables(const std::vector<std::string>& tables) {
    if (tables.empty()) ++otherChanges_;
    for (const std::string& t : tables) ++tableWrites_[t];
  }
  void countReadAhead() { ++counts_.readAhead; }
  // `text` prepared under a new name; empty when it does not prepare.
  std::string prepareNamed(const std::string& text) {
    const std::string name = "tobra_" + std::to_string(++statements_);
    std::string error;
    int number = 0;
    return prepareOnServer(name, text, error, number) ? name : std::string();
  }
  // A trace row written at once inside the employee's part (inside a part of it): kept with
  // those that waited, to be written again if the part is undone after its release.
  void traceWrittenInPart(const std::shared_ptr<InsertShape>& shape,
                          const std::vector<std::optional<std::string>>& values) {
    if (releaseLater_ && !parts_.empty() && shape->rowNumParam < 0) partTrace_.push_back({shape, values, true});
  }
  // A row that waited was refused before a statement that is not the release of its part: the
  // failure is the employee's (counted in the part, as when the row had been refused at once),
  // the statement's own error state untouched.
  void countRefusal(const std::string& refused) {
    ErrorStateGuard keep;
    setError(kDriverError, lastRefusedTable_.empty() ? std::string("MLQ") : lastRefusedTable_, refused);
  }
  bool namesWaitingTable(const std::vector<std::string>& tables) const {
    for (const PendingRow& row : pending_)
      for (const std::string& t : tables)
        if (t == row.shape->table) return true;
    return false;
  }
  bool waitsFor(const InsertShape* shape) const {
    for (const PendingRow& row : pending_)
      if (row.shape.get() == shape) return true;
    return false;
  }
  // Sends what waits in a round trip of its own; false, with `refused` set, when a row was
  // refused (the part is undone).
  bool flushAlone(std::string* refused = nullptr) {
    if (pending_.empty() && pendingSavepoint_.empty()) return true;
    std::string why;
    PGresult* r = flushWith(nullptr, true, why);
    PQclear(r);
    if (refused != nullptr) *refused = why;
    return why.empty();
  }
  // Sends the rows that wait, as inserts of up to kRowsTogether rows of one table, then the one
  // statement `tail` sends (when given), in one pipeline: one round trip. The tail's result, or
  // nullptr when a row was refused (`refused` says why; the innermost part is undone and the
  // tail did not run) or the connection was lost.
  PGresult* flushWith(const std::function<bool()>& tail, bool stoppable, std::string& refused,
                      bool undoPart = true) {
    settle();
    Flight f = sendFlush(tail);
    return finishFlush(f, stoppable, refused, undoPart);
  }
  Flight sendFlush(std::function<bool()> tail) {
    Flight f;
    f.tail = std::move(tail);
    std::vector<PendingRow> all = std::move(pending_);
    pending_.clear();
    // The trace's rows (each of which must fail alone) go first under a savepoint of their own;
    // the rows of one insert text together (two files of a table insert with the same text),
    // each table's in the order they were written.
    std::vector<PendingRow>& apart = f.apart;
    std::vector<PendingRow>& rows = f.rows;
    for (PendingRow& r : all) (r.apart ? apart : rows).push_back(std::move(r));
    std::stable_sort(rows.begin(), rows.end(), [](const PendingRow& a, const PendingRow& b) {
      return a.shape->signature < b.shape->signature;
    });
    struct Chunk {
      const std::vector<PendingRow>* rows;
      InsertShape* shape;
      std::size_t first, count;
    };
    // The rows in inserts of up to kRowsTogether rows, each statement of several rows prepared
    // once (outside the pipeline); a statement that does not prepare leaves its rows to the
    // one-row insert.
    auto chunksOf = [&](const std::vector<PendingRow>& list) {
      std::vector<Chunk> chunks, sent;
      for (std::size_t i = 0; i < list.size(); ++i) {
        InsertShape* shape = list[i].shape.get();
        if (!chunks.empty() && chunks.back().shape->signature == shape->signature &&
            chunks.back().count < kRowsTogether)
          ++chunks.back().count;
        else
          chunks.push_back({&list, shape, i, 1});
      }
      for (const Chunk& c : chunks) {
        if (c.count == 1 || multiRowName(*c.shape, c.count).empty()) {
          for (std::size_t k = 0; k < c.count; ++k) sent.push_back({c.rows, c.shape, c.first + k, 1});
        } else {
          sent.push_back(c);
        }
      }
      return sent;
    };
    const std::vector<Chunk> apartChunks = chunksOf(apart), chunks = chunksOf(rows);
    if (pendingSavepoint_.empty() && apartChunks.empty() && chunks.empty() && !f.tail) {
      f.nothing = true;
      return f;
    }
    ++counts_.roundTrips;
    if (PQenterPipelineMode(conn_) != 1) {
      f.failure = connectionError();
      if (f.failure.empty()) f.failure = "the rows could not be sent to the server";
      return f;
    }
    std::vector<const char*> pointers;
    auto send = [&](const Chunk& c) {
      pointers.clear();
      for (std::size_t k = 0; k < c.count; ++k)
        for (const auto& v : (*c.rows)[c.first + k].values) pointers.push_back(v ? v->c_str() : nullptr);
      const std::string& name = c.count == 1 ? c.shape->base : c.shape->multi[c.count - 1];
      ++counts_.writes;
      PQsendQueryPrepared(conn_, name.c_str(), static_cast<int>(pointers.size()), pointers.data(),
                          nullptr, nullptr, 0);
    };
    auto sendText = [&](const std::string& text) {
      PQsendQueryParams(conn_, text.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0);
    };
    // The segments of the pipeline, each ended by a synchronisation point: the savepoint the
    // library opened last (see exec), the trace's rows, then the rows and the tail.
    std::vector<std::size_t>& segments = f.segments;
    const bool savepointSent = !pendingSavepoint_.empty();
    f.savepointSent = savepointSent;
    f.apartSent = !apartChunks.empty();
    f.chunks = chunks.size();
    if (savepointSent) {
      sendText(pendingSavepoint_);
      pendingSavepoint_.clear();
      PQpipelineSync(conn_);
      segments.push_back(1);
    }
    if (!apartChunks.empty()) {
      ++counts_.savepoints;
      sendText("SAVEPOINT tobra_statement");
      for (const Chunk& c : apartChunks) send(c);
      sendText("RELEASE SAVEPOINT tobra_statement");
      PQpipelineSync(conn_);
      segments.push_back(apartChunks.size() + 2);
    }
    for (const Chunk& c : chunks) send(c);
    f.tailSent = f.tail && f.tail();
    PQpipelineSync(conn_);
    segments.push_back(chunks.size() + (f.tailSent ? 1 : 0));
    return f;
  }
  // Reads the answers of what `f` sent: the tail's result, or nullptr when a row was refused
  // (`refused` says why; with `undoPart` the innermost part is undone, and the tail did not
  // run) or the connection was lost. Trace rows refused are sent again one by one, then what
  // came after them (see flushWith).
  PGresult* finishFlush(Flight& f, bool stoppable, std::string& refused, bool undoPart) {
    refused.clear();
    if (f.nothing) return nullptr;
    if (!f.failure.empty()) {
      refused = f.failure;
      if (undoPart && !parts_.empty() && PQtransactionStatus(conn_) == PQTRANS_INERROR) undoInnermostPart(refused);
      return nullptr;
    }
    const std::vector<std::size_t>& segments = f.segments;
    const bool savepointSent = f.savepointSent, tailSent = f.tailSent;
    std::vector<PendingRow>& apart = f.apart;
    std::vector<PendingRow>& rows = f.rows;
    // The results, segment by segment: each query's results ended by a null, then the
    // synchronisation point. A lost connection gives nulls only.
    PGresult* tailResult = nullptr;
    bool lost = false;
    std::string savepointFailure, apartFailure;
    for (std::size_t seg = 0; seg < segments.size() && !lost; ++seg) {
      const bool isSavepoint = savepointSent && seg == 0;
      const bool isApart = f.apartSent && seg == (savepointSent ? 1u : 0u);
      std::size_t query = 0;
      for (;;) {
        if (!awaitAnswer(conn_, stoppable)) {
          lost = true;
          break;
        }
        PGresult* r = PQgetResult(conn_);
        if (r == nullptr) {
          if (PQstatus(conn_) != CONNECTION_OK) {
            lost = true;
            break;
          }
          if (++query > segments[seg]) break;
          continue;
        }
        const ExecStatusType st = PQresultStatus(r);
        if (st == PGRES_PIPELINE_SYNC) {
          PQclear(r);
          break;
        }
        const bool failed = st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK && st != PGRES_PIPELINE_ABORTED;
        std::string why = failed ? messageOf(PQresultErrorMessage(r)) : "";
        if (failed && why.empty()) why = "a statement was refused by the server";
        const bool isTail = !isSavepoint && !isApart && tailSent && query == f.chunks;
        if (isTail && tailResult == nullptr) {
          tailResult = r;
          continue;
        }
        PQclear(r);
        if (!failed) continue;
        if (isSavepoint && savepointFailure.empty()) savepointFailure = why;
        else if (isApart && apartFailure.empty()) apartFailure = why;
        else if (!isSavepoint && !isApart && refused.empty() && !isTail) {
          refused = why;
          if (query < f.rows.size()) lastRefusedTable_ = f.rows.front().shape->table;
        }
      }
    }
    PQexitPipelineMode(conn_);
    if (lost && refused.empty()) {
      refused = connectionError();
      if (refused.empty()) refused = "the connection to the server was lost";
    }
    // A failed segment leaves the transaction refusing what came after it: the first failure
    // is the one that counts.
    if (!savepointFailure.empty() && !lost) refused = savepointFailure;
    else if (!apartFailure.empty() && !lost) refused.clear();
    if (refused.empty() && !apartFailure.empty()) {
      // A trace row the server refused: counted as lost, the work goes on. What came after
      // it in the pipeline did not run; it is sent again once the trace's savepoint is undone.
      PQclear(tailResult);
      std::string ignored;
      if (!sendExec("ROLLBACK TO SAVEPOINT tobra_statement; RELEASE SAVEPOINT tobra_statement", ignored)) {
        refused = ignored.empty() ? connectionError() : ignored;
      } else {
        // Each of them again, alone under its savepoint: only the rows refused are lost.
        for (const PendingRow& row : apart) {
          PGresult* r = run(row.shape->base, row.values, false, true, {row.shape->table});
          const ExecStatusType st = PQresultStatus(r);
          if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
            std::string why = r != nullptr ? messageOf(PQresultErrorMessage(r)) : connectionError();
            if (why.empty()) why = apartFailure;
            traceRowsRefused(1, why);
          }
          PQclear(r);
        }
        pending_ = std::move(rows);
        return flushWith(f.tail, stoppable, refused, undoPart);
      }
    }
    if (!refused.empty()) {
      PQclear(tailResult);
      if (undoPart && !parts_.empty() && PQtransactionStatus(conn_) == PQTRANS_INERROR)
        undoInnermostPart(refused);
      return nullptr;
    }
    return tailResult;
  }
  // The prepared statement of `rows` rows of the shape at once; empty when it does not prepare.
  const std::string& multiRowName(InsertShape& shape, std::size_t rows) {
    if (shape.multi.size() < rows) shape.multi.resize(rows);
    std::string& name = shape.multi[rows - 1];
    static const std::string none;
    if (name == "-") return none;  // tried, and it did not prepare
    if (!name.empty()) return name;
    const std::string candidate = "tobra_" + std::to_string(++statements_);
    std::string error;
    int number = 0;
    name = prepareOnServer(candidate, multiRowText(shape, static_cast<int>(rows)), error, number)
               ? candidate
               : "-";
    return name == "-" ? none : name;
  }

  // A statement failed inside the innermost part: the server refuses everything after it until
  // the part is rolled back, so it is rolled back now and remembered as undone.
  void undoInnermostPart(const PGresult* failed) {
    std::string why = failed != nullptr ? messageOf(PQresultErrorMessage(failed)) : "";
    if (why.empty()) why = connectionError();
    undoInnermostPart(why);
  }
  void undoInnermostPart(const std::string& why) {
    ++otherChanges_;
    Part& part = parts_.back();
    // What waited to be sent was the part's too.
    pending_.clear();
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
    settle();
    if (PQtransactionStatus(conn_) == PQTRANS_INERROR) return;  // the server drops it later
    sendPendingSavepoint();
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
    if (!prepareOnServer(name, text, error, errorNumber)) return nullptr;
    ++counts_.roundTrips;  // its description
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
    std::shared_ptr<InsertShape> shape;
    if (returning) {
      // The shape is of the text as the library wrote it, before the rowid asked back.
      std::string plain = text.substr(0, text.size() - std::string(" RETURNING rowid").size());
      shape = insertShapeOf(plain, PQnparams(d));
      if (shape) shape->base = name;
    }
    auto st = std::make_unique<PgStatement>(*this, aliveToken(), name, PQnparams(d),
                                            returning ? nullptr : d, readOnly, returning,
                                            namedTables(text), shape);
    if (readOnly && !forLoad && PQnfields(d) > 0)
      if (auto ahead = aheadShapeOf(text, PQnparams(d), static_cast<int>(kEmployeesReadTogether)))
        st->readsAhead(std::move(ahead));
    PQclear(d);
    return st;
  }

  // Prepares `text` as `name`. A statement the server refuses to prepare inside a transaction
  // would end the transaction: it is prepared under a savepoint there.
  bool prepareOnServer(const std::string& name, const std::string& text, std::string& error,
                       int& errorNumber) {
    sendPendingSavepoint();
    const bool inside = inTransaction();
    std::string ignored;
    if (inside) sendExec("SAVEPOINT tobra_prepare", ignored);
    ++counts_.prepares;
    ++counts_.roundTrips;
    PGresult* r = PQprepare(conn_, name.c_str(), text.c_str(), 0, nullptr);
    if (PQresultStatus(r) != PGRES_COMMAND_OK) {
      error = messageOf(PQresultErrorMessage(r));
      if (error.empty()) error = connectionError();
      errorNumber = sqlstateNumber(PQresultErrorField(r, PG_DIAG_SQLSTATE));
      PQclear(r);
      if (inside) sendExec("ROLLBACK TO SAVEPOINT tobra_prepare; RELEASE SAVEPOINT tobra_prepare", ignored);
      return false;
    }
    PQclear(r);
    if (inside) sendExec("RELEASE SAVEPOINT tobra_prepare", ignored);
    return true;
  }

  void writeCounts() {
    const char* file = std::getenv("TOBRA_SERVER_COUNTS");
    if (file == nullptr || *file == '\0') return;
    if (FILE* f = std::fopen(file, "a")) {
      std::fprintf(f, "reads %llu writes %llu round_trips %llu savepoints %llu prepares %llu "
                   "read_ahead %llu\n",
                   counts_.reads, counts_.writes, counts_.roundTrips, counts_.savepoints,
                   counts_.prepares, counts_.readAhead);
      std::fclose(f);
    }
  }

  std::optional<Later> later_;
  bool releaseLater_ = false;
  std::uint64_t laterReleases_ = 0, lastLater_ = 0;
  std::vector<std::pair<std::uint64_t, std::string>> refusedReleases_;
  static constexpr std::size_t kRowsTogether = 32;     // rows of one insert at most
  static constexpr std::size_t kMaxWaitingRows = 512;  // then they are sent anyway
  static constexpr int kRowNumbersTaken = 64;          // row numbers taken at once

  PGconn* conn_;
  std::vector<Part> parts_;
  std::vector<PendingRow> pending_;
  std::vector<PendingRow> partTrace_;  // the trace rows written in the employee's part (see settle)
  std::string lastRefusedTable_;       // the table of the last row that waited and was refused
  // The savepoint the library opened last, not sent yet: it goes with the next statement that
  // must follow it (see exec); one the library releases or rolls back before anything was sent
  // inside it is never sent.
  std::string pendingSavepoint_;
  std::unordered_map<std::string, std::vector<long long>> freeIds_;  // by table, lowest last
  std::unordered_map<std::string, unsigned long long> tableWrites_;  // see readGeneration
  unsigned long long otherChanges_ = 0;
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
  if (alive_.expired()) return;
  if (shape_) {
    // Its rows that wait are sent while its statements are there to send them.
    if (conn_.waitsFor(shape_.get())) conn_.flushAlone();
    for (std::string& multi : shape_->multi) {
      if (!multi.empty() && multi != "-") conn_.deallocate(multi);
      multi.clear();
    }
  }
  conn_.deallocate(name_);
  for (const std::string& batch : batchNames_)
    if (!batch.empty() && batch != "-") conn_.deallocate(batch);
}

StepResult PgStatement::step() {
  if (alive_.expired()) {
    error_ = "the connection of the statement is closed";
    errorNumber_ = sqlstateNumber("08003");
    return StepResult::Error;
  }
  if (!executed_) {
    executed_ = true;
    if (shape_ && conn_.canDefer(apart_, *shape_)) {
      long long id = 0;
      std::string error;
      if (conn_.deferRow(shape_, values_, id, error)) {
        conn_.written(1, id, shape_->rowNumParam >= 0);
        return StepResult::Done;
      }
      error_ = error;
      errorNumber_ = sqlstateNumber("08006");
      return StepResult::Error;
    }
    if (ahead_) {
      StepResult answer = StepResult::Done;
      if (readAhead(answer)) return answer;
    }
    if (shape_ && apart_) conn_.traceWrittenInPart(shape_, values_);
    result_ = conn_.run(name_, values_, readOnly_, apart_, tables_);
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
  return row_ < rowCount() ? StepResult::Row : StepResult::Done;
}

// A read of one employee's rows (see AheadShape) whose code is that of an employee the walk takes
// now or next (setEmployeesAhead) reads, in one statement, his rows and those of the employees
// after him (up to kEmployeesReadTogether): `column IN (codes)` in place of `column = code`, the
// employee's code as a first column, the other parameters as they are. Each employee's rows are
// exactly those the read of him alone gives: the same condition names them, each row goes to the
// one code of the list it equals under the payroll's collation (a row equal to none, where the
// server's collation and ours would disagree, makes the whole read count for nothing and he is
// read alone), in the read's own order, which ends with the rowid (the same order for any
// employees read together), and the LIMIT is taken per employee. Later runs of the statement for
// those employees with the same other parameters are answered from that read, without a round
// trip, until the connection writes one of the tables the statement names (or undoes a part, or
// runs a statement of unknown effect). What is read ahead may be older than the employee's
// other reads by the time of up to 31 employees: on the server, whose transactions read what
// was committed before each statement, an employee's reads are not one snapshot anyway, and the
// run's own writes are always seen. When reads ahead go unused (a table written for every
// employee, parameters that change for every employee), fewer are read together the next time
// (halved, down to one; tried again after 32 reads alone). True with `answer` set when it
// answered the read (a read made for several that failed fails this one).
bool PgStatement::readAhead(StepResult& answer) {
  const std::vector<std::string>& walk = walkEmployeesAhead();
  if (walk.size() < 2 || conn_.namesWaitingTable(tables_)) return false;
  const unsigned long long generation = conn_.readGeneration(tables_);
  auto serve = [&](AheadRead& a, std::size_t who) {
    a.taken[who] = true;
    shared_ = a.result;
    result_ = shared_.get();
    rows_ = &a.rowsOf[who];
    offset_ = 1;
    row_ = 0;
    executed_ = true;
    conn_.countReadAhead();
    answer = rowCount() > 0 ? StepResult::Row : StepResult::Done;
    return true;
  };
  auto sameKey = [&](const AheadRead& a) {
    const int code = ahead_->candidates[a.candidate].param - 1;
    for (std::size_t k = 0; k < values_.size(); ++k)
      if (static_cast<int>(k) != code && values_[k] != a.key[k]) return false;
    return true;
  };
  auto forget = [&] {
    const AheadRead& a = *aheadRead_;
    std::size_t taken = 0;
    for (bool t : a.taken) taken += t ? 1 : 0;
    if (taken <= 1) together_ = std::max<std::size_t>(1, together_ / 2);
    else if (taken == a.codes.size() && together_ < kEmployeesReadTogether) together_ *= 2;
    aheadRead_.reset();
  };
  if (aheadRead_) {
    AheadRead& a = *aheadRead_;
    const auto& code = values_[static_cast<std::size_t>(ahead_->candidates[a.candidate].param - 1)];
    if (a.generation == generation && sameKey(a) && code) {
      for (std::size_t i = 0; i < a.codes.size(); ++i)
        if (comparePayrollCi(*code, a.codes[i]) == 0) return serve(a, i);
    }
    forget();
  }
  // A new read: the first candidate whose value is an employee of the walk's list.
  std::size_t candidate = 0, at = walk.size();
  for (; candidate < ahead_->candidates.size(); ++candidate) {
    const auto& code = values_[static_cast<std::size_t>(ahead_->candidates[candidate].param - 1)];
    if (!code) continue;
    at = 0;
    while (at < walk.size() && comparePayrollCi(walk[at], *code) != 0) ++at;
    if (at < walk.size()) break;
  }
  if (candidate == ahead_->candidates.size()) return false;
  if (together_ <= 1) {
    if (++singleReads_ < 32) return false;
    singleReads_ = 0;
    together_ = 2;
  }
  const std::string& own = *values_[static_cast<std::size_t>(ahead_->candidates[candidate].param - 1)];
  std::vector<std::string> codes{own};
  for (std::size_t i = at + 1; i < walk.size() && codes.size() < together_; ++i) {
    bool repeated = false;
    for (const std::string& c : codes) repeated = repeated || comparePayrollCi(c, walk[i]) == 0;
    if (!repeated) codes.push_back(walk[i]);
  }
  if (codes.size() < 2) return false;
  std::string& batch = batchNames_[candidate];
  if (batch.empty()) {
    batch = conn_.prepareNamed(ahead_->candidates[candidate].batchText);
    if (batch.empty()) batch = "-";
  }
  if (batch == "-") return false;
  std::vector<std::optional<std::string>> params = values_;
  for (std::size_t i = 1; i < kEmployeesReadTogether; ++i)
    params.emplace_back(codes[std::min(i, codes.size() - 1)]);
  PGresult* r = conn_.run(batch, params, true, false, tables_);
  if (PQresultStatus(r) != PGRES_TUPLES_OK) {
    // The read failed as the employee's own would have: it is his failure.
    error_ = r != nullptr ? messageOf(PQresultErrorMessage(r)) : "";
    if (error_.empty()) error_ = conn_.connectionError();
    errorNumber_ = r != nullptr ? sqlstateNumber(PQresultErrorField(r, PG_DIAG_SQLSTATE)) : 0;
    if (errorNumber_ == 0) errorNumber_ = sqlstateNumber("08006");
    PQclear(r);
    executed_ = true;
    answer = StepResult::Error;
    return true;
  }
  AheadRead a;
  a.candidate = candidate;
  a.key = values_;
  a.key[static_cast<std::size_t>(ahead_->candidates[candidate].param - 1)].reset();
  a.codes = codes;
  a.taken.assign(codes.size(), false);
  a.rowsOf.resize(codes.size());
  const int rows = PQntuples(r);
  bool placed = rows <= static_cast<int>(kEmployeesReadTogether * kMaxEmployeeRows);
  for (int row = 0; row < rows && placed; ++row) {
    const std::string_view who(PQgetvalue(r, row, 0), static_cast<std::size_t>(PQgetlength(r, row, 0)));
    std::size_t i = 0;
    while (i < codes.size() && (PQgetisnull(r, row, 0) || comparePayrollCi(who, codes[i]) != 0)) ++i;
    if (i == codes.size()) placed = false;
    else if (ahead_->limit < 0 || static_cast<long long>(a.rowsOf[i].size()) < ahead_->limit)
      a.rowsOf[i].push_back(row);
  }
  if (!placed) {
    PQclear(r);
    together_ = 1;
    singleReads_ = 0;
    return false;
  }
  a.result = std::shared_ptr<PGresult>(r, PQclear);
  a.generation = generation;
  aheadRead_ = std::move(a);
  return serve(*aheadRead_, 0);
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
