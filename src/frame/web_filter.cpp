/*
 * Decides whether a condition typed for the employee table may be used as a filter, by accepting a
 * small SQL-like grammar and refusing everything outside it. The text is trimmed and measured, cut
 * into tokens, and then read by a recursive-descent parser that builds no tree and only answers
 * yes or no. The first failure ends the check; its Spanish reason is matched by its opening words
 * to an English explanation, and both go back to the caller.
 */
#include "frame/web_filter.h"

#include <cctype>
#include <vector>

#include "platform/data/tables/emp.h"
#include "platform/runtime/text.h"

namespace tobra::frame {

namespace {

enum class Tok { Name, Literal, Number, Op, LParen, RParen, Comma, End, Bad };

struct Token {
  Tok kind;
  std::string text;  // names in upper case
};

// The cast matters: isalnum has undefined behaviour for a negative char, which a byte above 127
// can be.
bool nameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// On success the list always ends with an End token, so it is never empty; an empty list therefore
// means failure, with the reason in error.
std::vector<Token> tokenize(std::string_view s, std::string& error) {
  std::vector<Token> out;
  std::size_t i = 0;
  while (i < s.size()) {
    char c = s[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') { ++i; continue; }
    if (c == '\'') {
      std::size_t j = i + 1;
      bool closed = false;
      while (j < s.size()) {
        if (s[j] == '\'') {
          // A doubled quote is a quote inside the text, so the scan jumps over both: 'a''b' is one
          // literal of six characters, kept with its quotes.
          if (j + 1 < s.size() && s[j + 1] == '\'') { j += 2; continue; }
          closed = true;
          break;
        }
        ++j;
      }
      if (!closed) { error = "literal sin cerrar"; return {}; }
      out.push_back({Tok::Literal, std::string(s.substr(i, j - i + 1))});
      i = j + 1;
      continue;
    }
    // A minus or a leading point starts a number only where a value can begin. In AREA = -5 the
    // sign follows an operator and joins the number; in 7-5 it follows a number, so it falls
    // through to the refusal of unknown characters, as do the two dashes of an SQL comment.
    if (std::isdigit(static_cast<unsigned char>(c)) ||
        ((c == '-' || c == '.') && i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1])) &&
         (out.empty() || out.back().kind == Tok::Op || out.back().kind == Tok::LParen ||
          out.back().kind == Tok::Comma || (out.back().kind == Tok::Name &&
           (out.back().text == "AND" || out.back().text == "BETWEEN"))))) {
      std::size_t j = i + 1;
      while (j < s.size() && (std::isdigit(static_cast<unsigned char>(s[j])) || s[j] == '.')) ++j;
      // Without this check 12AB would split into the number 12 and the name AB.
      if (j < s.size() && nameChar(s[j])) { error = "numero mal formado"; return {}; }
      out.push_back({Tok::Number, std::string(s.substr(i, j - i))});
      i = j;
      continue;
    }
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      // Points stay inside the name, so EMP.AREA arrives as one token and column() deals with the
      // prefix.
      std::size_t j = i;
      while (j < s.size() && (nameChar(s[j]) || s[j] == '.')) ++j;
      out.push_back({Tok::Name, rt::upper(s.substr(i, j - i))});
      i = j;
      continue;
    }
    if (c == '(') { out.push_back({Tok::LParen, "("}); ++i; continue; }
    if (c == ')') { out.push_back({Tok::RParen, ")"}); ++i; continue; }
    if (c == ',') { out.push_back({Tok::Comma, ","}); ++i; continue; }
    if (c == '=' ) { out.push_back({Tok::Op, "="}); ++i; continue; }
    if (c == '<' || c == '>' || c == '!') {
      std::string op(1, c);
      if (i + 1 < s.size() && (s[i + 1] == '=' || (c == '<' && s[i + 1] == '>'))) op += s[i + 1];
      if (op == "!") { error = "operador no permitido: !"; return {}; }
      out.push_back({Tok::Op, op});
      i += op.size();
      continue;
    }
    error = std::string("caracter no permitido: ") + c;
    return {};
  }
  out.push_back({Tok::End, ""});
  return out;
}

bool isKeyword(const std::string& n) {
  return n == "AND" || n == "OR" || n == "NOT" || n == "IN" || n == "LIKE" || n == "BETWEEN" ||
         n == "IS" || n == "NULL";
}

class Parser {
 public:
  // Expects a list closed by an End token. Each advance follows a test that the current token is
  // some other kind, so peek() cannot run past the end.
  explicit Parser(std::vector<Token> t) : t_(std::move(t)) {}
  bool parse(std::string& error) {
    if (!expr()) { error = error_; return false; }
    // A valid beginning is not enough: in AREA = '1' '2' the second literal is left unread and the
    // condition is refused.
    if (peek().kind != Tok::End) { error = "texto sobrante: " + peek().text; return false; }
    return true;
  }

 private:
  const Token& peek() const { return t_[p_]; }
  bool word(const char* w) const { return peek().kind == Tok::Name && peek().text == w; }
  bool fail(std::string why) {
    // The first reason is kept, being the one nearest the actual mistake; the false result lets
    // callers return the call directly.
    if (error_.empty()) error_ = std::move(why);
    return false;
  }
  bool expr() {
    if (!term()) return false;
    while (word("OR")) { ++p_; if (!term()) return false; }
    return true;
  }
  bool term() {
    if (!factor()) return false;
    while (word("AND")) { ++p_; if (!factor()) return false; }
    return true;
  }
  bool factor() {
    // Counts nested NOTs and parentheses plus the comparison itself, which bounds the recursion:
    // 49 parentheses around a comparison reach 50 and pass, one more is refused.
    if (++depth_ > 50) return fail("condicion demasiado anidada");
    bool ok;
    if (word("NOT")) { ++p_; ok = factor(); }
    else if (peek().kind == Tok::LParen) {
      ++p_;
      ok = expr() && (peek().kind == Tok::RParen ? (++p_, true) : fail("falta )"));
    } else ok = predicate();
    --depth_;
    return ok;
  }
  bool column() {
    if (peek().kind != Tok::Name || isKeyword(peek().text)) return fail("se esperaba una columna");
    std::string n = peek().text;
    // The table prefix is optional, and names are already in upper case. A point that remains
    // after it, as in another table's prefix, is refused.
    if (n.rfind("EMP.", 0) == 0) n = n.substr(4);
    if (n.find('.') != std::string::npos || EMP_desc().fieldIndex(n) < 0)
      return fail("columna desconocida: " + peek().text);
    ++p_;
    return true;
  }
  bool literal() {
    if (peek().kind == Tok::Literal || peek().kind == Tok::Number) { ++p_; return true; }
    return fail("se esperaba un valor");
  }
  bool operand() {
    // The right side may be another column. NULL is a keyword, so AREA = NULL ends in literal()
    // and is refused; only IS takes NULL.
    if (peek().kind == Tok::Name && !isKeyword(peek().text)) return column();
    return literal();
  }
  bool predicate() {
    if (!column()) return false;
    if (peek().kind == Tok::Op) { ++p_; return operand(); }
    if (word("IS")) {
      ++p_;
      if (word("NOT")) ++p_;
      if (!word("NULL")) return fail("se esperaba NULL");
      ++p_;
      return true;
    }
    // Operators were handled above, so after this NOT only IN, LIKE or BETWEEN can follow.
    if (word("NOT")) ++p_;
    if (word("IN")) {
      ++p_;
      if (peek().kind != Tok::LParen) return fail("se esperaba ( despues de IN");
      ++p_;
      // List items must be literals and there must be at least one, which refuses both an empty
      // list and a sub-select.
      if (!literal()) return false;
      while (peek().kind == Tok::Comma) { ++p_; if (!literal()) return false; }
      if (peek().kind != Tok::RParen) return fail("falta ) en la lista");
      ++p_;
      return true;
    }
    if (word("LIKE")) { ++p_; return literal(); }
    if (word("BETWEEN")) {
      ++p_;
      if (!operand()) return false;
      // This AND is consumed here, before term() can take it for a joining one: in AREA BETWEEN 1
      // AND 5 AND NIVEL = 2 only the second AND joins conditions.
      if (!word("AND")) return fail("se esperaba AND en BETWEEN");
      ++p_;
      return operand();
    }
    return fail("comparacion incompleta");
  }

  std::vector<Token> t_;
  std::size_t p_ = 0;
  int depth_ = 0;
  std::string error_;
};

// The engine's reasons in the host user's words, by their first words.
struct Explained {
  const char* reason;
  const char* explanation;
};
// Each key must stay the exact beginning of a reason produced above; a reason reworded on one side
// only gets the general explanation.
constexpr Explained kExplained[] = {
    {"literal sin cerrar", "a quoted text is not closed"},
    {"numero mal formado", "a number is malformed"},
    {"operador no permitido", "an operator that is not allowed"},
    {"caracter no permitido", "a character that is not allowed (;, comments, functions and "
                              "sub-selects are refused)"},
    {"filtro vacio", "the condition is empty"},
    {"texto sobrante", "text is left over after the condition"},
    {"condicion demasiado anidada", "the condition is nested more than 50 deep"},
    {"condicion demasiado larga", "the condition is too long"},
    {"falta )", "a parenthesis is not closed"},
    {"se esperaba una columna", "a column of the employee table was expected"},
    {"columna desconocida", "a name that is not a column of the employee table (EMP)"},
    {"se esperaba un valor", "a value (a quoted text or a number) was expected"},
    {"se esperaba NULL", "IS must be followed by NULL or NOT NULL"},
    {"se esperaba ( despues de IN", "IN must be followed by a list in parentheses"},
    {"se esperaba AND en BETWEEN", "BETWEEN needs AND between its two values"},
    {"comparacion incompleta", "a column is not compared with anything"},
};

WebFilterCheck refused(std::string reason) {
  WebFilterCheck r;
  r.reason = std::move(reason);
  for (const Explained& e : kExplained)
    if (r.reason.rfind(e.reason, 0) == 0) r.explanation = e.explanation;
  if (r.explanation.empty()) r.explanation = "the condition is not one the engine accepts";
  return r;
}

}  // namespace

WebFilterCheck checkWebFilter(std::string_view text) {
  std::string error;
  const std::string trimmed = rt::trim(text);
  // Measured after trimming, so outer blanks do not count, and a text of exactly the maximum
  // length passes.
  if (trimmed.size() > kWebFilterMaxLength) {
    WebFilterCheck r = refused("condicion demasiado larga: " + std::to_string(trimmed.size()) +
                               " caracteres (a lo mas " + std::to_string(kWebFilterMaxLength) +
                               ")");
    // Replaces the table's general wording with one that gives the actual length and the limit.
    r.explanation = "the condition has " + std::to_string(trimmed.size()) +
                    " characters, more than the " + std::to_string(kWebFilterMaxLength) +
                    " the run's statements have room for";
    return r;
  }
  auto tokens = tokenize(trimmed, error);
  if (tokens.empty()) return refused(error);
  // A lone End token means there was nothing to read.
  if (tokens.size() == 1) return refused("filtro vacio");
  Parser p(std::move(tokens));
  if (!p.parse(error)) return refused(error);
  WebFilterCheck r;
  r.accepted = true;
  return r;
}

}  // namespace tobra::frame
