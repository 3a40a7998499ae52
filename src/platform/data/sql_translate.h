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

#include <string>
#include <string_view>

namespace tobra::data {

enum class Dialect { SQLite, PostgreSQL };

struct Translation {
  std::string sql;        // translated text (empty when refused)
  bool refused = false;   // a vendor-only construct; the caller traces `reason` and delivers no rows
  std::string reason;     // e.g. "construccion no soportada: TOP"
};

// Translates one statement for `dialect`.
Translation translateSql(std::string_view sql, Dialect dialect = Dialect::SQLite);

// True when the first keyword of the statement, after blanks, comments and opening
// parentheses, is SELECT (any case).
bool isSelectStatement(std::string_view sql);

// The table named after FROM of the outermost SELECT when that SELECT reads a single table (one
// table name with an optional alias: no join, no comma join, no sub-select in FROM, not a
// compound select). The name comes without schema qualifier and without quotes. "" otherwise.
std::string firstTableOfSelect(std::string_view sql);

}  // namespace tobra::data
