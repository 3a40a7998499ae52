// Token-aware translation of built statements for SQLite and PostgreSQL (see sql_translate.h).
//
// The statement is cut into tokens (blanks, comments, words, numbers, string literals, quoted
// and bracketed identifiers, single punctuation characters). Every rule works on the list of
// significant tokens (everything but blanks and comments) and records its change as an edit of
// one token: a replacement text or a text appended after it. The output is the tokens' own text
// with those edits, so whatever no rule touches comes out byte for byte as it went in.
#include "platform/data/sql_translate.h"

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

namespace tobra::data {

namespace {

enum class Kind {
  Space,
  Comment,
  Word,       // keyword or plain identifier (also @variables and #temp names)
  Number,
  String,     // '...' with '' as an escaped quote
  Quoted,     // "identifier" or `identifier`
  Bracketed,  // [identifier]
  Punct,      // any other single character
};

struct Token {
  Kind kind;
  std::string_view text;
  bool open = false;  // a quoted run or a /* comment that the text ends before closing
};

// What each byte can be in a statement, looked up in one table (the tokenizer asks it of every
// byte of every statement a run sends).
enum CharClass : unsigned char {
  kBlank = 1,
  kLetter = 2,       // ASCII letter
  kDigit = 4,
  kStartsWord = 8,   // letters, _, @, # and bytes of UTF-8 letters (AÑO)
  kContinuesWord = 16,  // those (but @ and # as well), digits and $
};

constexpr std::array<unsigned char, 256> kCharClasses = [] {
  std::array<unsigned char, 256> t{};
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    const bool digit = c >= '0' && c <= '9';
    const bool high = b >= 0x80;
    unsigned char k = 0;
    if (blank) k |= kBlank;
    if (letter) k |= kLetter;
    if (digit) k |= kDigit;
    if (letter || c == '_' || c == '@' || c == '#' || high) k |= kStartsWord;
    if (letter || digit || c == '_' || c == '$' || c == '#' || c == '@' || high) k |= kContinuesWord;
    t[static_cast<std::size_t>(b)] = k;
  }
  return t;
}();

inline bool hasClass(char c, unsigned char k) {
  return (kCharClasses[static_cast<unsigned char>(c)] & k) != 0;
}
inline bool isBlank(char c) { return hasClass(c, kBlank); }
inline bool isAsciiLetter(char c) { return hasClass(c, kLetter); }
inline bool isDigit(char c) { return hasClass(c, kDigit); }
inline bool startsWord(char c) { return hasClass(c, kStartsWord); }
inline bool continuesWord(char c) { return hasClass(c, kContinuesWord); }

// Length of a quoted run starting at `from` (which holds `close`'s opening partner); a doubled
// closing character stands for itself. An unterminated run extends to the end of the text and
// sets `open`.
std::size_t quotedLength(std::string_view s, std::size_t from, char close, bool& open) {
  std::size_t i = from + 1;
  while (i < s.size()) {
    if (s[i] == close) {
      if (close != ']' && i + 1 < s.size() && s[i + 1] == close) {
        i += 2;
        continue;
      }
      return i + 1 - from;
    }
    ++i;
  }
  open = true;
  return s.size() - from;
}

void tokenize(std::string_view s, std::vector<Token>& out) {
  out.clear();
  std::size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    std::size_t len = 1;
    Kind kind = Kind::Punct;
    bool open = false;
    if (isBlank(c)) {
      kind = Kind::Space;
      while (i + len < s.size() && isBlank(s[i + len])) ++len;
    } else if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
      kind = Kind::Comment;
      while (i + len < s.size() && s[i + len] != '\n') ++len;
    } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
      kind = Kind::Comment;
      const std::size_t end = s.find("*/", i + 2);
      open = end == std::string_view::npos;
      len = open ? s.size() - i : end + 2 - i;
    } else if (c == '\'') {
      kind = Kind::String;
      len = quotedLength(s, i, '\'', open);
    } else if (c == '"') {
      kind = Kind::Quoted;
      len = quotedLength(s, i, '"', open);
    } else if (c == '`') {
      kind = Kind::Quoted;
      len = quotedLength(s, i, '`', open);
    } else if (c == '[') {
      kind = Kind::Bracketed;
      len = quotedLength(s, i, ']', open);
    } else if (isDigit(c) || (c == '.' && i + 1 < s.size() && isDigit(s[i + 1]))) {
      // 12, 1.5, .5, 1e-3, 0x1F: digits, letters and dots, with a sign right after an exponent.
      kind = Kind::Number;
      while (i + len < s.size()) {
        const char d = s[i + len];
        const char prev = s[i + len - 1];
        if (isDigit(d) || isAsciiLetter(d) || d == '_' || d == '.' ||
            ((d == '+' || d == '-') && (prev == 'e' || prev == 'E'))) {
          ++len;
        } else {
          break;
        }
      }
    } else if (startsWord(c)) {
      kind = Kind::Word;
      while (i + len < s.size() && continuesWord(s[i + len])) ++len;
    }
    out.push_back({kind, s.substr(i, len), open});
    i += len;
  }
}

std::vector<Token> tokenize(std::string_view s) {
  std::vector<Token> out;
  tokenize(s, out);
  return out;
}

inline bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

template <std::size_t N>
bool isOneOf(std::string_view word, const std::array<std::string_view, N>& set) {
  for (std::string_view w : set) {
    if (equalsNoCase(word, w)) return true;
  }
  return false;
}

// An identifier's name as the database sees it: quotes removed, doubled quotes undone.
std::string bareName(const Token& t) {
  if (t.kind != Kind::Quoted || t.text.size() < 2) return std::string(t.text);
  const char q = t.text.front();
  std::string out;
  std::string_view inner = t.text.substr(1, t.text.size() - 2);
  for (std::size_t i = 0; i < inner.size(); ++i) {
    out += inner[i];
    if (inner[i] == q && i + 1 < inner.size() && inner[i + 1] == q) ++i;
  }
  return out;
}

// Words that can follow a table name in FROM without being its alias.
constexpr auto kNotAnAlias = std::to_array<std::string_view>(
    {"JOIN", "INNER", "LEFT", "RIGHT", "FULL", "CROSS", "OUTER", "NATURAL", "ON", "USING", "WITH",
     "INDEXED", "NOT"});

// Words that close the FROM clause of a SELECT.
constexpr auto kAfterFrom = std::to_array<std::string_view>(
    {"WHERE", "GROUP", "HAVING", "ORDER", "LIMIT", "OFFSET", "UNION", "INTERSECT", "EXCEPT",
     "WINDOW"});

// Words that close an ORDER BY clause.
constexpr auto kAfterOrderBy = std::to_array<std::string_view>(
    {"LIMIT", "OFFSET", "FETCH", "FOR", "ROWS", "RANGE", "GROUPS", "UNION", "INTERSECT", "EXCEPT",
     "WINDOW"});

constexpr auto kAggregates = std::to_array<std::string_view>({"COUNT", "SUM", "MIN", "MAX", "AVG"});

// Vendor-only functions, refused when called.
constexpr auto kVendorFunctions =
    std::to_array<std::string_view>({"NVL", "DECODE", "CONVERT", "TO_DATE", "GETDATE"});

// The statement as tokens, with the significant ones indexed and their parenthesis depth, plus
// the edits the rules have recorded.
class Statement {
 public:
  explicit Statement(std::string_view sql) : tokens_(tokenize(sql)) {
    int depth = 0;
    for (std::size_t i = 0; i < tokens_.size(); ++i) {
      const Token& t = tokens_[i];
      if (t.kind == Kind::Space || t.kind == Kind::Comment) continue;
      if (isPunctAt(t, ')')) --depth;
      sig_.push_back(i);
      depth_.push_back(depth);
      if (isPunctAt(t, '(')) ++depth;
    }
    replace_.resize(tokens_.size());
    append_.resize(tokens_.size());
  }

  // Significant tokens, addressed by position k = 0 .. size()-1.
  std::size_t size() const { return sig_.size(); }
  const Token& at(std::size_t k) const { return tokens_[sig_[k]]; }
  int depth(std::size_t k) const { return depth_[k]; }  // depth the token itself stands at

  bool isWord(std::size_t k, std::string_view w) const {
    return k < size() && at(k).kind == Kind::Word && equalsNoCase(at(k).text, w);
  }
  bool isPunct(std::size_t k, char c) const { return k < size() && isPunctAt(at(k), c); }
  bool isName(std::size_t k) const {
    return k < size() && (at(k).kind == Kind::Word || at(k).kind == Kind::Quoted);
  }

  // Text of the tokens from significant position `first` to `last`, as written.
  std::string textBetween(std::size_t first, std::size_t last) const {
    std::string out;
    for (std::size_t i = sig_[first]; i <= sig_[last]; ++i) out += tokens_[i].text;
    return out;
  }

  void replace(std::size_t k, std::string text) { replace_[sig_[k]] = std::move(text); }
  void appendAfter(std::size_t k, std::string_view text) { append_[sig_[k]] += text; }
  // Drops every token (blanks included) from significant position `first` up to, not
  // including, significant position `stop`.
  void erase(std::size_t first, std::size_t stop) {
    for (std::size_t i = sig_[first]; i < sig_[stop]; ++i) replace_[i] = std::string();
  }

  std::string render() const {
    std::string out;
    for (std::size_t i = 0; i < tokens_.size(); ++i) {
      if (replace_[i]) {
        out += *replace_[i];
      } else {
        out += tokens_[i].text;
      }
      out += append_[i];
    }
    return out;
  }

 private:
  static bool isPunctAt(const Token& t, char c) {
    return t.kind == Kind::Punct && t.text.size() == 1 && t.text[0] == c;
  }

  std::vector<Token> tokens_;
  std::vector<std::size_t> sig_;
  std::vector<int> depth_;
  std::vector<std::optional<std::string>> replace_;
  std::vector<std::string> append_;
};

// Followed (past blanks and comments) by an opening parenthesis: a function call.
bool isCall(const Statement& st, std::size_t k) { return st.isPunct(k + 1, '('); }

// The first vendor-only construct outside literals, as the reason of a refusal; "" when none.
std::string vendorConstruct(const Statement& st) {
  for (std::size_t k = 0; k < st.size(); ++k) {
    const Token& t = st.at(k);
    if (t.kind == Kind::Bracketed) return std::string(t.text);
    if (t.kind != Kind::Word) continue;
    if (equalsNoCase(t.text, "TOP") && k > 0 &&
        (st.isWord(k - 1, "SELECT") || st.isWord(k - 1, "DISTINCT") || st.isWord(k - 1, "ALL"))) {
      return "TOP";
    }
    if (equalsNoCase(t.text, "ROWNUM")) return "ROWNUM";
    if (isCall(st, k)) {
      for (std::string_view f : kVendorFunctions) {
        if (equalsNoCase(t.text, f)) return std::string(f);
      }
    }
  }
  return {};
}

// ISNULL(, N'...' and, on PostgreSQL, LIKE: rewrites of single tokens.
void rewriteWords(Statement& st, Dialect dialect) {
  for (std::size_t k = 0; k < st.size(); ++k) {
    const Token& t = st.at(k);
    if (t.kind != Kind::Word) continue;
    if (equalsNoCase(t.text, "ISNULL") && isCall(st, k)) {
      st.replace(k, dialect == Dialect::SQLite ? "IFNULL" : "COALESCE");
    } else if (equalsNoCase(t.text, "N") && k + 1 < st.size() &&
               st.at(k + 1).kind == Kind::String &&
               st.at(k + 1).text.data() == t.text.data() + t.text.size()) {
      // The national-character prefix sits right against the quote.
      st.replace(k, std::string());
    } else if (dialect == Dialect::PostgreSQL && equalsNoCase(t.text, "LIKE")) {
      // The payroll collation of the server compares without regard to case but cannot match
      // patterns: the pattern is matched byte-wise, and ILIKE leaves case out as SQLite's LIKE.
      st.replace(k, "ILIKE");
      if (k + 1 < st.size() &&
          (st.at(k + 1).kind == Kind::String || st.isPunct(k + 1, '?')))
        st.appendAfter(k + 1, " COLLATE \"C\"");
    }
  }
}

// Position just past a dotted name (a, a.b, a.b.c) starting at k; k itself when none is there.
std::size_t skipDottedName(const Statement& st, std::size_t k) {
  if (!st.isName(k)) return k;
  std::size_t p = k + 1;
  while (st.isPunct(p, '.') && st.isName(p + 1)) p += 2;
  return p;
}

// UPDATE T SET T.A = ..., T.B = ...: SQLite and PostgreSQL want the SET targets unqualified.
void unqualifySetTargets(Statement& st) {
  if (!st.isWord(0, "UPDATE")) return;
  std::size_t k = 1;
  if (st.isWord(k, "OR")) k += 2;  // UPDATE OR REPLACE ...
  const std::size_t nameEnd = skipDottedName(st, k);
  if (nameEnd == k) return;
  const std::string table = bareName(st.at(nameEnd - 1));
  std::string alias;
  k = nameEnd;
  if (st.isWord(k, "AS")) ++k;
  if (st.isName(k) && !st.isWord(k, "SET")) alias = bareName(st.at(k++));
  if (!st.isWord(k, "SET")) return;
  ++k;

  while (k < st.size()) {
    // One assignment: the target, '=', then the value up to a comma at the outer level.
    const std::size_t targetEnd = skipDottedName(st, k);
    if (targetEnd >= k + 3 && st.isPunct(targetEnd, '=')) {
      const std::size_t column = targetEnd - 1;
      const Token& qualifier = st.at(column - 2);
      if (qualifier.kind == Kind::Word &&
          (equalsNoCase(qualifier.text, table) ||
           (!alias.empty() && equalsNoCase(qualifier.text, alias)))) {
        st.erase(k, column);
      }
    }
    bool more = false;
    for (; k < st.size(); ++k) {
      if (st.depth(k) != 0) continue;
      if (st.isPunct(k, ',')) {
        more = true;
        ++k;
        break;
      }
      if (st.isPunct(k, ';') || st.isWord(k, "WHERE") || st.isWord(k, "FROM") ||
          st.isWord(k, "RETURNING") || st.isWord(k, "OUTPUT") || st.isWord(k, "ORDER") ||
          st.isWord(k, "LIMIT")) {
        break;
      }
    }
    if (!more) break;
  }
}

// Shape of a SELECT as the ordering rule and the table look-up need it.
struct SelectShape {
  bool singleTable = false;   // FROM one table name, optional alias, nothing else
  std::string tableAsWritten; // the table name as written in FROM (with its qualifier)
  std::string tableName;      // the bare table name
  std::string alias;          // the alias as written, "" without one
  bool distinct = false;
  bool aggregate = false;     // aggregate function in the select list
  bool grouped = false;       // GROUP BY or HAVING
  bool compound = false;      // UNION, INTERSECT, EXCEPT
  bool ordered = false;       // has ORDER BY
  bool trailingText = false;  // something follows the parenthesis closing the SELECT
  std::size_t lastOfOrderable = 0;  // last token before LIMIT (or before the end)
};

// Reads the SELECT whose keyword is at significant position `select`.
SelectShape analyzeSelect(const Statement& st, std::size_t select) {
  SelectShape shape;
  const int depth = st.depth(select);
  enum class Clause { List, From, Rest, Limit };
  Clause clause = Clause::List;
  std::size_t fromStart = 0;
  std::size_t fromEnd = 0;
  std::size_t end = st.size();  // first position past the SELECT
  std::size_t limit = 0;        // position of LIMIT, 0 when none

  std::size_t k = select + 1;
  if (st.isWord(k, "DISTINCT")) {
    shape.distinct = true;
  }
  for (; k < st.size(); ++k) {
    const int d = st.depth(k);
    if (d < depth || (d == depth && st.isPunct(k, ';'))) {
      end = k;
      break;
    }
    if (clause == Clause::List && st.isPunct(k, '(') && st.isWord(k + 1, "SELECT")) {
      // A sub-select in the select list: its aggregates are its own business.
      std::size_t close = k + 1;
      while (close < st.size() && !(st.depth(close) == d && st.isPunct(close, ')'))) ++close;
      k = close;
      continue;
    }
    if (clause == Clause::List && st.at(k).kind == Kind::Word && isCall(st, k) &&
        isOneOf(st.at(k).text, kAggregates) && !st.isPunct(k - 1, '.')) {
      shape.aggregate = true;
    }
    if (d != depth || st.at(k).kind != Kind::Word) continue;
    const std::string_view w = st.at(k).text;
    if (clause == Clause::List && equalsNoCase(w, "FROM")) {
      clause = Clause::From;
      fromStart = k + 1;
      continue;
    }
    if (!isOneOf(w, kAfterFrom)) continue;
    if (clause == Clause::From) fromEnd = k;
    if (clause != Clause::List) clause = Clause::Rest;
    if (equalsNoCase(w, "GROUP") || equalsNoCase(w, "HAVING")) shape.grouped = true;
    if (equalsNoCase(w, "UNION") || equalsNoCase(w, "INTERSECT") || equalsNoCase(w, "EXCEPT")) {
      shape.compound = true;
    }
    if (equalsNoCase(w, "ORDER") && st.isWord(k + 1, "BY")) shape.ordered = true;
    if (equalsNoCase(w, "LIMIT") && limit == 0) {
      limit = k;
      clause = Clause::Limit;
    }
  }
  if (clause == Clause::From) fromEnd = end;
  shape.lastOfOrderable = (limit != 0 ? limit : end) - 1;
  for (std::size_t r = end; r < st.size(); ++r) {
    if (!st.isPunct(r, ')') && !st.isPunct(r, ';')) shape.trailingText = true;
  }

  // FROM <name>[.<name>...] [[AS] <alias>] and nothing more.
  if (fromStart == 0 || fromEnd <= fromStart) return shape;
  const std::size_t nameEnd = skipDottedName(st, fromStart);
  if (nameEnd == fromStart) return shape;
  std::size_t p = nameEnd;
  std::string alias;
  if (st.isWord(p, "AS")) {
    ++p;
    if (p >= fromEnd || !st.isName(p)) return shape;
  }
  if (p < fromEnd && st.isName(p) &&
      !(st.at(p).kind == Kind::Word && isOneOf(st.at(p).text, kNotAnAlias))) {
    alias = std::string(st.at(p).text);
    ++p;
  }
  if (p != fromEnd) return shape;
  shape.singleTable = true;
  shape.tableAsWritten = st.textBetween(fromStart, nameEnd - 1);
  shape.tableName = bareName(st.at(nameEnd - 1));
  shape.alias = alias;
  return shape;
}

// Position of the outermost SELECT keyword (after opening parentheses); size() when the
// statement is not a SELECT.
std::size_t outermostSelect(const Statement& st) {
  std::size_t k = 0;
  while (st.isPunct(k, '(')) ++k;
  return st.isWord(k, "SELECT") ? k : st.size();
}

// SQLite returns rows of a plain single-table SELECT in no promised order; ordering by rowid as
// the last key gives back the order in which the rows were stored.
void orderByRowid(Statement& st) {
  if (st.size() == 0 || !st.isWord(0, "SELECT")) return;
  const SelectShape shape = analyzeSelect(st, 0);
  if (!shape.singleTable || shape.distinct || shape.aggregate || shape.grouped ||
      shape.compound || shape.trailingText) {
    return;
  }
  const std::string key = (shape.alias.empty() ? shape.tableAsWritten : shape.alias) + ".rowid";
  st.appendAfter(shape.lastOfOrderable, (shape.ordered ? ", " : " ORDER BY ") + key);
}

// PostgreSQL sorts empty values last on ascending keys; the old server sorted them first.
void nullsOrdering(Statement& st) {
  for (std::size_t k = 0; k + 1 < st.size(); ++k) {
    if (!st.isWord(k, "ORDER") || !st.isWord(k + 1, "BY")) continue;
    const int depth = st.depth(k);
    std::size_t keyStart = k + 2;
    std::size_t p = keyStart;
    for (;; ++p) {
      bool keyEnds = p >= st.size() || st.depth(p) < depth;
      bool clauseEnds = keyEnds;
      if (!keyEnds && st.depth(p) == depth) {
        if (st.isPunct(p, ',')) {
          keyEnds = true;
        } else if (st.isPunct(p, ';') ||
                   (st.at(p).kind == Kind::Word && isOneOf(st.at(p).text, kAfterOrderBy))) {
          keyEnds = clauseEnds = true;
        }
      }
      if (!keyEnds) continue;
      if (p > keyStart) {
        bool hasNulls = false;
        for (std::size_t q = keyStart; q < p; ++q) {
          if (st.depth(q) == depth && st.isWord(q, "NULLS")) hasNulls = true;
        }
        if (!hasNulls) {
          st.appendAfter(p - 1, st.isWord(p - 1, "DESC") ? " NULLS LAST" : " NULLS FIRST");
        }
      }
      if (clauseEnds) break;
      keyStart = p + 1;
    }
    // The scan goes on from the keys: an ORDER BY nested in one of them (a window) has its own.
  }
}

}  // namespace

Translation translateSql(std::string_view sql, Dialect dialect) {
  Translation result;
  Statement st(sql);
  const std::string vendor = vendorConstruct(st);
  if (!vendor.empty()) {
    result.refused = true;
    result.reason = "construccion no soportada: " + vendor;
    return result;
  }
  rewriteWords(st, dialect);
  unqualifySetTargets(st);
  // A plain single-table SELECT reads its rows in the order they were stored on both: the
  // server's payroll tables have a rowid of their own for it.
  if (dialect == Dialect::PostgreSQL) nullsOrdering(st);
  orderByRowid(st);
  result.sql = st.render();
  return result;
}

// ---------------------------------------------------------------- statement shapes

namespace {

// Words after which a quoted text names something (an alias, a table) rather than being a value.
constexpr auto kNamingWords =
    std::to_array<std::string_view>({"AS", "FROM", "JOIN", "INTO", "UPDATE", "TABLE"});

// Words that end an ORDER BY or GROUP BY list at its own level.
constexpr auto kAfterSortList = std::to_array<std::string_view>(
    {"LIMIT", "OFFSET", "HAVING", "WINDOW", "UNION", "INTERSECT", "EXCEPT", "FETCH", "FOR"});

// Statements whose literals may become parameters: the data statements. Definitions (CREATE,
// ALTER, DROP), pragmas and transaction control take no parameters.
constexpr auto kDataStatements = std::to_array<std::string_view>(
    {"SELECT", "INSERT", "UPDATE", "DELETE", "REPLACE", "WITH", "VALUES"});

// A whole number the database reads as a 64-bit integer: up to 18 digits, nothing else.
bool wholeNumber(std::string_view digits, long long& value) {
  if (digits.empty() || digits.size() > 18) return false;
  long long v = 0;
  for (char c : digits) {
    if (!isDigit(c)) return false;
    v = v * 10 + (c - '0');
  }
  value = v;
  return true;
}

}  // namespace

std::string SqlLiteral::value() const {
  if (!doubledQuotes) return std::string(raw);
  std::string out;
  out.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    out += raw[i];
    if (raw[i] == '\'' && i + 1 < raw.size() && raw[i + 1] == '\'') ++i;
  }
  return out;
}

namespace {

// Where a statement's tokens end, as the tokenizer above cuts them. Each returns the position
// just past the token that starts at `i`; `open` is set for a quoted run or comment the text
// ends before closing.
std::size_t pastBlanks(std::string_view s, std::size_t i) {
  while (i < s.size() && isBlank(s[i])) ++i;
  return i;
}
std::size_t pastLineComment(std::string_view s, std::size_t i) {
  while (i < s.size() && s[i] != '\n') ++i;
  return i;
}
std::size_t pastBlockComment(std::string_view s, std::size_t i, bool& open) {
  const std::size_t end = s.find("*/", i + 2);
  open = end == std::string_view::npos;
  return open ? s.size() : end + 2;
}
std::size_t pastNumber(std::string_view s, std::size_t i) {
  std::size_t j = i + 1;
  while (j < s.size()) {
    const char d = s[j];
    const char prev = s[j - 1];
    if (isDigit(d) || isAsciiLetter(d) || d == '_' || d == '.' ||
        ((d == '+' || d == '-') && (prev == 'e' || prev == 'E')))
      ++j;
    else
      break;
  }
  return j;
}
std::size_t pastWord(std::string_view s, std::size_t i) {
  std::size_t j = i + 1;
  while (j < s.size() && continuesWord(s[j])) ++j;
  return j;
}
bool startsNumber(std::string_view s, std::size_t i) {
  return isDigit(s[i]) || (s[i] == '.' && i + 1 < s.size() && isDigit(s[i + 1]));
}

}  // namespace

// One pass over the text: each token is cut where the tokenizer would cut it, and the shape and
// its literals are written as the pass goes, with no list of tokens in between (a run shapes a
// statement for every read of every employee).
void shapeOfSql(std::string_view sql, SqlShape& out) {
  out.text.clear();
  out.literals.clear();
  out.reusable = false;
  auto whole = [&](bool reusable) {
    out.text.assign(sql);
    out.literals.clear();
    out.reusable = reusable;
  };
  const std::size_t n = sql.size();

  // The first keyword (after blanks, comments and opening parentheses) says whether it is a
  // data statement.
  std::size_t i = 0;
  for (;;) {
    if (i == n) return whole(false);
    const char c = sql[i];
    bool open = false;
    if (isBlank(c)) {
      i = pastBlanks(sql, i);
    } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
      i = pastLineComment(sql, i);
    } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
      i = pastBlockComment(sql, i, open);
    } else if (c == '(') {
      ++i;
    } else {
      break;
    }
  }
  {
    if (!startsWord(sql[i]) || !isOneOf(sql.substr(i, pastWord(sql, i) - i), kDataStatements))
      return whole(false);
  }

  out.text.reserve(n);
  // One flag per parenthesis level: inside an ORDER BY or GROUP BY list at that level.
  constexpr std::size_t kLevels = 64;
  bool sortList[kLevels] = {};
  std::size_t depth = 0;
  // The previous significant token: its text, and whether it is a word.
  std::string_view previous;
  bool previousWord = false;
  std::size_t copied = 0;  // the statement's text up to here is in the shape
  i = 0;
  while (i < n) {
    const char c = sql[i];
    const std::size_t start = i;
    bool open = false;
    if (isBlank(c)) {
      i = pastBlanks(sql, i);
      continue;
    }
    if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
      i = pastLineComment(sql, i);
      continue;
    }
    if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
      i = pastBlockComment(sql, i, open);
      if (open) return whole(true);  // a comment left open keeps the statement whole
      continue;
    }
    bool word = false;
    bool candidate = false;  // a quoted text or a number: perhaps a literal
    if (c == '\'' || c == '"' || c == '`' || c == '[') {
      i = start + quotedLength(sql, start, c == '[' ? ']' : c, open);
      if (open) return whole(true);  // a quoted run left open keeps the statement whole
      candidate = c == '\'';
    } else if (startsNumber(sql, i)) {
      i = pastNumber(sql, i);
      candidate = true;
    } else if (startsWord(c)) {
      i = pastWord(sql, i);
      word = true;
      if (c == '@') return whole(true);  // a parameter of the caller's own
    } else {
      ++i;
      if (c == '?' || c == ':' || c == '$') return whole(true);  // the caller's own parameters
      if (c == '(') {
        if (++depth >= kLevels) return whole(true);  // too deep to follow: kept whole
        sortList[depth] = false;
      } else if (c == ')') {
        if (depth > 0) --depth;
      } else if (c == ';') {
        sortList[depth] = false;
      }
    }
    const std::string_view t = sql.substr(start, i - start);
    if (word) {
      if (t.size() == 2 && equalsNoCase(t, "BY") && previousWord &&
          (equalsNoCase(previous, "ORDER") || equalsNoCase(previous, "GROUP")))
        sortList[depth] = true;
      else if (sortList[depth] && isOneOf(t, kAfterSortList))
        sortList[depth] = false;
    } else if (candidate && !sortList[depth] && !(previousWord && isOneOf(previous, kNamingWords))) {
      // A term of a sort list stays as written (ORDER BY 2 sorts by the second column; a
      // parameter there would sort by a constant), and so does a quoted name.
      SqlLiteral l;
      bool literal = true;
      std::size_t from = start;
      if (c == '\'') {
        // X'..' is a blob and stays; N'..' is the same text as '..'.
        const bool prefixed = previousWord && previous.data() + previous.size() == t.data();
        if (prefixed && !equalsNoCase(previous, "N")) literal = false;
        if (literal && prefixed) from -= previous.size();
        l.raw = t.substr(1, t.size() - 2);
        l.doubledQuotes = l.raw.find('\'') != std::string_view::npos;
      } else if (wholeNumber(t, l.integer)) {
        l.text = false;
        l.raw = t;
      } else {
        literal = false;  // decimals, exponents and hexadecimals are read by the database itself
      }
      if (literal) {
        out.text.append(sql.substr(copied, from - copied));
        out.text += '?';
        copied = i;
        out.literals.push_back(l);
      }
    }
    previous = t;
    previousWord = word;
  }
  out.text.append(sql.substr(copied));
  // SQLite takes at most 32766 parameters in one statement.
  if (out.literals.size() > 32000) return whole(true);
  out.reusable = true;
}

bool makeShapeTemplate(std::string_view sql, const SqlShape& shape, SqlShapeTemplate& t) {
  t.shape.clear();
  t.between.clear();
  t.ends.clear();
  t.quoted.clear();
  if (!shape.reusable || shape.literals.empty()) return false;
  const char* const base = sql.data();
  std::size_t at = 0;  // the statement's text up to here is taken
  for (const SqlLiteral& l : shape.literals) {
    // Where the literal stands in the statement: between its quotes, or its digits.
    if (l.raw.data() < base || l.raw.data() + l.raw.size() > base + sql.size()) return false;
    std::size_t from = static_cast<std::size_t>(l.raw.data() - base);
    std::size_t to = from + l.raw.size();
    if (l.text) {
      if (from == 0 || to >= sql.size() || sql[from - 1] != '\'' || sql[to] != '\'') return false;
      --from;
      ++to;
    } else if (l.raw.empty() || !isDigit(l.raw.front())) {
      return false;
    }
    if (from < at) return false;
    t.between.append(sql.substr(at, from - at));
    t.ends.push_back(static_cast<std::uint32_t>(t.between.size()));
    t.quoted.push_back(l.text);
    at = to;
  }
  t.between.append(sql.substr(at));
  t.ends.push_back(static_cast<std::uint32_t>(t.between.size()));
  // The pieces with a parameter between them must be the shape itself: a literal whose shape
  // took more than its quotes (the N of N'..') is not followed this way.
  std::size_t size = t.between.size() + shape.literals.size();
  if (size != shape.text.size()) return false;
  std::size_t p = 0, k = 0;
  for (std::size_t piece = 0; piece < t.ends.size(); ++piece) {
    const std::size_t end = t.ends[piece];
    if (shape.text.compare(k, end - p, t.between, p, end - p) != 0) return false;
    k += end - p;
    p = end;
    if (piece + 1 < t.ends.size() && shape.text[k++] != '?') return false;
  }
  t.shape = shape.text;
  return true;
}

bool matchShapeTemplate(std::string_view sql, const SqlShapeTemplate& t,
                        std::vector<SqlLiteral>& literals) {
  if (t.ends.empty()) return false;
  const std::size_t pieces = t.ends.size();
  // The text outside the literals is the template's, of the same length, so the statement is
  // at least that long.
  if (sql.size() < t.between.size()) return false;
  literals.clear();
  std::size_t pos = 0, p = 0;
  for (std::size_t piece = 0; piece < pieces; ++piece) {
    const std::size_t end = t.ends[piece];
    const std::size_t len = end - p;
    if (pos + len > sql.size() || sql.compare(pos, len, t.between, p, len) != 0) return false;
    pos += len;
    p = end;
    if (piece + 1 == pieces) break;
    // The literal: read as the shaping reads it, at a place where the shaping of the same text
    // before it takes a literal of this kind.
    SqlLiteral l;
    if (t.quoted[piece]) {
      if (pos >= sql.size() || sql[pos] != '\'') return false;
      bool open = false;
      const std::size_t q = quotedLength(sql, pos, '\'', open);
      if (open) return false;
      l.raw = sql.substr(pos + 1, q - 2);
      l.doubledQuotes = l.raw.find('\'') != std::string_view::npos;
      pos += q;
    } else {
      if (pos >= sql.size() || !isDigit(sql[pos])) return false;
      const std::size_t j = pastNumber(sql, pos);
      l.text = false;
      l.raw = sql.substr(pos, j - pos);
      if (!wholeNumber(l.raw, l.integer)) return false;
      pos = j;
    }
    literals.push_back(l);
  }
  return pos == sql.size();
}

bool isSelectStatement(std::string_view sql) {
  const Statement st(sql);
  return outermostSelect(st) < st.size();
}

std::string firstTableOfSelect(std::string_view sql) {
  const Statement st(sql);
  const std::size_t select = outermostSelect(st);
  if (select >= st.size()) return {};
  const SelectShape shape = analyzeSelect(st, select);
  if (!shape.singleTable || shape.compound || shape.trailingText) return {};
  return shape.tableName;
}

}  // namespace tobra::data
