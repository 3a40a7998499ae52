// Dialect adaptation of the SQL statements the engine builds as text.
//
// The payroll procedures write their statements for a server that behaves like SQL Server.
// Before such a statement is prepared on SQLite (or PostgreSQL) it passes through
// `translateSql`, a small token-aware rewriter: string literals ('...' with '' inside) and
// quoted identifiers are never touched, keywords are matched case-insensitively as whole words,
// and everything not rewritten (blanks, line breaks, comments, letter case) stays as written.
//
// What it does:
//   - ISNULL(a, b)                    -> IFNULL(a, b) on SQLite, COALESCE(a, b) on PostgreSQL
//   - UPDATE T SET T.C = ...          -> UPDATE T SET C = ...  (only the SET targets lose the
//                                        qualifier of the updated table)
//   - N'texto'                        -> 'texto'
//   - SQLite only: a plain single-table SELECT gets its rows in a deterministic order, by
//     appending " ORDER BY <t>.rowid" (or ", <t>.rowid" as the last key of its ORDER BY), so a
//     row-number query returns the rows in the order they were stored, as the old server did.
//   - PostgreSQL only: LIKE -> ILIKE, and ORDER BY keys get NULLS FIRST (ascending) or
//     NULLS LAST (descending), which is how the old server sorted empty values.
//   - Vendor-only constructs (TOP, ROWNUM, NVL(, DECODE(, CONVERT(, TO_DATE(, GETDATE( and
//     [bracketed] identifiers) are refused: the caller traces the reason and delivers no rows.
// Nothing throws.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tobra::data {

enum class Dialect { SQLite, PostgreSQL };

struct Translation {
  std::string sql;        // translated text (empty when refused)
  bool refused = false;   // a vendor-only construct; the caller traces `reason` and delivers no rows
  std::string reason;     // e.g. "construccion no soportada: TOP"
};

// Translates one statement for `dialect`.
Translation translateSql(std::string_view sql, Dialect dialect = Dialect::SQLite);

// A literal taken out of a statement: a quoted text or a whole number.
struct SqlLiteral {
  bool text = true;
  std::string_view raw;        // what stood between the quotes ('' still doubled), or the digits
  bool doubledQuotes = false;  // raw holds '' for a quote
  long long integer = 0;       // the number, for a whole number
  std::string value() const;   // the text, with its doubled quotes undone
};

// The shape of a statement: its text with every literal value replaced by a parameter '?', so
// that statements that differ only in their literals have one shape, prepared once, and take
// their literals as bound values. Blanks, comments and letter case stay as written.
//   - Literals are quoted texts ('...', N'...' without its N) and whole numbers of up to 18
//     digits. Decimals, exponents, hexadecimals and blobs (X'...') stay in the text, so the
//     database reads them exactly as before.
//   - Kept as written: the terms of an ORDER BY or GROUP BY list at its own level (ORDER BY 2
//     names a column) and a quoted text right after AS, FROM, JOIN, INTO, UPDATE or TABLE (a
//     name).
//   - Only data statements (SELECT, INSERT, UPDATE, DELETE, REPLACE, WITH, VALUES) are shaped
//     and `reusable`; any other text is its own shape and is prepared every time. A statement
//     holding parameters of its own (?, :name, @name, $name), a quoted run or comment left open,
//     or too deep a nesting is reusable as written, without parameters.
// The translator then runs once per shape: none of its rules looks into a literal.
struct SqlShape {
  std::string text;
  std::vector<SqlLiteral> literals;  // in parameter order; views into the statement's text
  bool reusable = false;
};
// Fills `out` (its buffers are reused) with the shape of `sql`.
void shapeOfSql(std::string_view sql, SqlShape& out);

// A statement's shape kept so that the next statement of the same form (the same text but for
// the values of its literals) is shaped by comparing it with the kept one instead of reading it
// token by token: the text outside its literals and the kind of each literal. A statement
// matches when its text outside the literals is the same, byte for byte, and each literal is of
// the same kind (a quoted text, a whole number of up to 18 digits); it then has the kept shape
// and exactly the literals shapeOfSql finds in it.
struct SqlShapeTemplate {
  std::string shape;                 // the shape's text
  std::string between;               // the text outside the literals, run together
  std::vector<std::uint32_t> ends;   // where each piece of `between` ends (literals + 1)
  std::vector<bool> quoted;          // each literal is a quoted text (else a whole number)
};
// Fills `t` from a statement and its shape (from shapeOfSql). False when the shape has no
// literals, is not reusable, or cannot be followed this way.
bool makeShapeTemplate(std::string_view sql, const SqlShape& shape, SqlShapeTemplate& t);
// True when `sql` has the form of `t`: `literals` then holds its literals (views into `sql`),
// as shapeOfSql gives them, and its shape is `t.shape`.
bool matchShapeTemplate(std::string_view sql, const SqlShapeTemplate& t,
                        std::vector<SqlLiteral>& literals);

// True when the first keyword of the statement, after blanks, comments and opening
// parentheses, is SELECT (any case).
bool isSelectStatement(std::string_view sql);

// The table named after FROM of the outermost SELECT when that SELECT reads a single table (one
// table name with an optional alias: no join, no comma join, no sub-select in FROM, not a
// compound select). The name comes without schema qualifier and without quotes. "" otherwise.
std::string firstTableOfSelect(std::string_view sql);

}  // namespace tobra::data
