// Translation of built statements for SQLite and PostgreSQL.
#include "platform/data/sql_translate.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>
#include <string>
#include <vector>

namespace tobra::data {
namespace {

struct Case {
  const char* input;
  const char* expected;
};

void expectTranslations(const std::vector<Case>& cases, Dialect dialect) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    const Translation t = translateSql(c.input, dialect);
    EXPECT_FALSE(t.refused) << t.reason;
    EXPECT_EQ(t.sql, c.expected);
  }
}

// Multi-table selects (comma joins) keep the deterministic-order rule out of the way where a
// case is about another rule.

TEST(SqlTranslateIsnull, BecomesIfnullOnSqliteOutsideLiterals) {
  expectTranslations(
      {
          {"SELECT isnull (X.A, 0) + IsNull(B,1) FROM X, Y",
           "SELECT IFNULL (X.A, 0) + IFNULL(B,1) FROM X, Y"},
          {"UPDATE T SET A = ISNULL(B, 0)", "UPDATE T SET A = IFNULL(B, 0)"},
          // Inside a literal or a quoted identifier nothing changes.
          {"SELECT 'ISNULL(', \"ISNULL(\" FROM X, Y", "SELECT 'ISNULL(', \"ISNULL(\" FROM X, Y"},
          {"SELECT 'it''s ISNULL(' FROM X, Y", "SELECT 'it''s ISNULL(' FROM X, Y"},
          // Not a call (SQLite's own postfix ISNULL), and a longer word.
          {"SELECT A FROM X, Y WHERE A ISNULL", "SELECT A FROM X, Y WHERE A ISNULL"},
          {"SELECT MYISNULL(A), ISNULLX(B) FROM X, Y", "SELECT MYISNULL(A), ISNULLX(B) FROM X, Y"},
          {"-- ISNULL(A)\nSELECT 1 /* ISNULL( */", "-- ISNULL(A)\nSELECT 1 /* ISNULL( */"},
      },
      Dialect::SQLite);
}

TEST(SqlTranslateUpdate, SetTargetsLoseTheQualifierOfTheUpdatedTable) {
  expectTranslations(
      {
          {"UPDATE NVN SET NVN.HORAS = NVN.CANTIDAD WHERE NVN.X = 1",
           "UPDATE NVN SET HORAS = NVN.CANTIDAD WHERE NVN.X = 1"},
          {"UPDATE NVN SET NVN.HORAS = NVN.CANTIDAD * 2, nvn.VALOR = ISNULL(NVN.VALOR, 0) "
           "WHERE NVN.X = 1",
           "UPDATE NVN SET HORAS = NVN.CANTIDAD * 2, VALOR = IFNULL(NVN.VALOR, 0) "
           "WHERE NVN.X = 1"},
          // Another table's qualifier stays; commas inside calls and literals split nothing.
          {"UPDATE NVN SET EMP.HORAS = 1, NVN.VALOR = 2", "UPDATE NVN SET EMP.HORAS = 1, VALOR = 2"},
          {"UPDATE NVN SET NVN.A = SUBSTR(NVN.B, 1, 2), NVN.C = 'x, NVN.D = 1' WHERE NVN.E = 1",
           "UPDATE NVN SET A = SUBSTR(NVN.B, 1, 2), C = 'x, NVN.D = 1' WHERE NVN.E = 1"},
          {"UPDATE NVN SET NVN.A = (SELECT MAX(EMP.B) FROM EMP WHERE EMP.C = NVN.C), NVN.D = 0",
           "UPDATE NVN SET A = (SELECT MAX(EMP.B) FROM EMP WHERE EMP.C = NVN.C), D = 0"},
          {"update nvn\n   set nvn.horas=0", "update nvn\n   set horas=0"},
          {"UPDATE NVN AS N SET N.HORAS = 0", "UPDATE NVN AS N SET HORAS = 0"},
          // A quoted qualifier is a quoted identifier, and those are never rewritten.
          {"UPDATE NVN SET \"NVN\".HORAS = 0", "UPDATE NVN SET \"NVN\".HORAS = 0"},
          // Qualified columns outside an UPDATE's targets are not targets.
          {"SELECT NVN.HORAS FROM NVN, EMP WHERE NVN.HORAS = 1",
           "SELECT NVN.HORAS FROM NVN, EMP WHERE NVN.HORAS = 1"},
      },
      Dialect::SQLite);
}

TEST(SqlTranslateOrder, SingleTableSelectGetsRowidAsLastKey) {
  expectTranslations(
      {
          {"SELECT HORAS FROM NVN", "SELECT HORAS FROM NVN ORDER BY NVN.rowid"},
          {"SELECT N.HORAS FROM NVN N WHERE N.X = 1",
           "SELECT N.HORAS FROM NVN N WHERE N.X = 1 ORDER BY N.rowid"},
          {"select n.horas from nvn as n", "select n.horas from nvn as n ORDER BY n.rowid"},
          {"SELECT HORAS FROM NVN ORDER BY HORAS DESC",
           "SELECT HORAS FROM NVN ORDER BY HORAS DESC, NVN.rowid"},
          {"SELECT * FROM NVN N ORDER BY N.X", "SELECT * FROM NVN N ORDER BY N.X, N.rowid"},
          // The key goes before LIMIT, before a closing semicolon and before a trailing comment.
          {"SELECT HORAS FROM NVN LIMIT 1", "SELECT HORAS FROM NVN ORDER BY NVN.rowid LIMIT 1"},
          {"SELECT HORAS FROM NVN ORDER BY X LIMIT 1",
           "SELECT HORAS FROM NVN ORDER BY X, NVN.rowid LIMIT 1"},
          {"SELECT HORAS FROM NVN ;", "SELECT HORAS FROM NVN ORDER BY NVN.rowid ;"},
          {"SELECT A FROM NVN -- filas", "SELECT A FROM NVN ORDER BY NVN.rowid -- filas"},
          // Sub-selects are left as they are; their aggregates do not count for the outer one.
          {"SELECT HORAS FROM NVN WHERE X IN (SELECT X FROM EMP)",
           "SELECT HORAS FROM NVN WHERE X IN (SELECT X FROM EMP) ORDER BY NVN.rowid"},
          {"SELECT HORAS FROM NVN WHERE X = (SELECT MAX(X) FROM EMP ORDER BY X)",
           "SELECT HORAS FROM NVN WHERE X = (SELECT MAX(X) FROM EMP ORDER BY X) "
           "ORDER BY NVN.rowid"},
          {"SELECT X, (SELECT COUNT(*) FROM EMP) FROM NVN",
           "SELECT X, (SELECT COUNT(*) FROM EMP) FROM NVN ORDER BY NVN.rowid"},
          // Trigger words inside literals change nothing.
          {"SELECT 'FROM X, Y' FROM NVN WHERE B = 'ORDER BY'",
           "SELECT 'FROM X, Y' FROM NVN WHERE B = 'ORDER BY' ORDER BY NVN.rowid"},
          {"SELECT A.TOP FROM T", "SELECT A.TOP FROM T ORDER BY T.rowid"},
      },
      Dialect::SQLite);
}

TEST(SqlTranslateOrder, GroupedDistinctAggregateAndMultiTableSelectsAreLeftAlone) {
  const char* unchanged[] = {
      "SELECT X FROM NVN GROUP BY X",
      "SELECT X, SUM(HORAS) FROM NVN GROUP BY X",
      "SELECT DISTINCT X FROM NVN",
      "SELECT COUNT(*) FROM NVN WHERE X = 1",
      "SELECT count (*) FROM NVN",
      "SELECT IFNULL(MAX(HORAS), 0) FROM NVN",
      "SELECT A FROM NVN INNER JOIN EMP ON NVN.E = EMP.E",
      "SELECT A FROM NVN N LEFT JOIN EMP E ON N.E = E.E",
      "SELECT A FROM NVN, EMP",
      "SELECT A FROM (SELECT A FROM NVN) Q",
      "SELECT A FROM NVN UNION SELECT A FROM EMP",
      "SELECT 1",
      "INSERT INTO T SELECT A FROM NVN",
      "DELETE FROM NVN WHERE X = 1",
  };
  for (const char* sql : unchanged) {
    SCOPED_TRACE(sql);
    const Translation t = translateSql(sql);
    EXPECT_FALSE(t.refused);
    EXPECT_EQ(t.sql, sql);
  }
}

TEST(SqlTranslateNational, PrefixBeforeTheQuoteIsDropped) {
  expectTranslations(
      {
          {"SELECT A FROM X, Y WHERE B = N'JOSÉ'", "SELECT A FROM X, Y WHERE B = 'JOSÉ'"},
          {"INSERT INTO T VALUES (n'a', N'it''s',N'')", "INSERT INTO T VALUES ('a', 'it''s','')"},
          {"SELECT A FROM X, Y WHERE PLAN = N'N'", "SELECT A FROM X, Y WHERE PLAN = 'N'"},
          // The end of an identifier, a separate N, an N inside a literal: all kept.
          {"SELECT PLAN'x' FROM X, Y", "SELECT PLAN'x' FROM X, Y"},
          {"SELECT N 'x', N FROM X, Y", "SELECT N 'x', N FROM X, Y"},
          {"SELECT 'N''x' FROM X, Y", "SELECT 'N''x' FROM X, Y"},
      },
      Dialect::SQLite);
}

TEST(SqlTranslateRefusal, VendorOnlyConstructsAreRefusedByName) {
  struct Refusal {
    const char* input;
    Dialect dialect;
    const char* reason;
  };
  const std::vector<Refusal> cases = {
      {"SELECT TOP 10 A FROM T", Dialect::SQLite, "construccion no soportada: TOP"},
      {"select distinct top 5 a from t", Dialect::SQLite, "construccion no soportada: TOP"},
      {"SELECT ROWNUM, A FROM T", Dialect::SQLite, "construccion no soportada: ROWNUM"},
      {"SELECT NVL(A,0) FROM T", Dialect::SQLite, "construccion no soportada: NVL"},
      {"SELECT decode (A,1,2) FROM T", Dialect::SQLite, "construccion no soportada: DECODE"},
      {"SELECT CONVERT(VARCHAR, A) FROM T", Dialect::SQLite, "construccion no soportada: CONVERT"},
      {"SELECT A FROM T WHERE F < TO_DATE('2024','YYYY')", Dialect::SQLite,
       "construccion no soportada: TO_DATE"},
      {"UPDATE T SET F = GETDATE()", Dialect::SQLite, "construccion no soportada: GETDATE"},
      {"SELECT [NOMBRE] FROM EMP", Dialect::SQLite, "construccion no soportada: [NOMBRE]"},
      {"SELECT TOP 1 A FROM T", Dialect::PostgreSQL, "construccion no soportada: TOP"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.input);
    const Translation t = translateSql(c.input, c.dialect);
    EXPECT_TRUE(t.refused);
    EXPECT_EQ(t.reason, c.reason);
    EXPECT_EQ(t.sql, "");
  }
}

TEST(SqlTranslateRefusal, TriggerWordsInLiteralsOrAsPlainNamesAreAccepted) {
  expectTranslations(
      {
          {"SELECT '[x]', 'TOP', 'NVL(', \"CONVERT(\", 'ROWNUM' FROM X, Y",
           "SELECT '[x]', 'TOP', 'NVL(', \"CONVERT(\", 'ROWNUM' FROM X, Y"},
          {"SELECT CONVERTIDO, TOPE FROM X, Y WHERE NVL = 1",
           "SELECT CONVERTIDO, TOPE FROM X, Y WHERE NVL = 1"},
          {"-- SELECT TOP 1\nSELECT 1", "-- SELECT TOP 1\nSELECT 1"},
      },
      Dialect::SQLite);
}

TEST(SqlTranslatePostgres, LikeNullsOrderingAndCoalesce) {
  expectTranslations(
      {
          // LIKE matches without regard to case, the pattern byte-wise (the payroll collation
          // of the server matches no patterns).
          {"SELECT A FROM T, U WHERE B LIKE 'x%' AND C not like 'LIKE'",
           "SELECT A FROM T, U WHERE B ILIKE 'x%' COLLATE \"C\" AND C not ILIKE 'LIKE' COLLATE \"C\""},
          {"SELECT A FROM T, U WHERE B LIKE ?", "SELECT A FROM T, U WHERE B ILIKE ? COLLATE \"C\""},
          {"SELECT A FROM T, U ORDER BY A, B DESC, C ASC",
           "SELECT A FROM T, U ORDER BY A NULLS FIRST, B DESC NULLS LAST, C ASC NULLS FIRST"},
          {"SELECT A FROM T, U ORDER BY F(A, B) desc LIMIT 5",
           "SELECT A FROM T, U ORDER BY F(A, B) desc NULLS LAST LIMIT 5"},
          {"SELECT A FROM T, U WHERE A IN (SELECT A FROM U ORDER BY A) ORDER BY B",
           "SELECT A FROM T, U WHERE A IN (SELECT A FROM U ORDER BY A NULLS FIRST) "
           "ORDER BY B NULLS FIRST"},
          {"SELECT A FROM T, U ORDER BY A NULLS LAST", "SELECT A FROM T, U ORDER BY A NULLS LAST"},
          {"SELECT ISNULL(A, 0) FROM T, U", "SELECT COALESCE(A, 0) FROM T, U"},
          // A plain single-table SELECT reads its rows in the order they were stored, as on
          // SQLite: the server's tables have a rowid of their own.
          {"SELECT A FROM T", "SELECT A FROM T ORDER BY T.rowid"},
          {"SELECT A FROM T ORDER BY B", "SELECT A FROM T ORDER BY B NULLS FIRST, T.rowid"},
          {"UPDATE NVN SET NVN.HORAS = 1 WHERE NVN.B = N'x'",
           "UPDATE NVN SET HORAS = 1 WHERE NVN.B = 'x'"},
      },
      Dialect::PostgreSQL);
  // LIKE is a PostgreSQL-only rewrite.
  EXPECT_EQ(translateSql("SELECT A FROM T, U WHERE B LIKE 'x'").sql,
            "SELECT A FROM T, U WHERE B LIKE 'x'");
}

TEST(SqlTranslateHelpers, IsSelectStatement) {
  struct Row {
    const char* sql;
    bool select;
  };
  const std::vector<Row> rows = {
      {"SELECT 1", true},
      {"  select a from t", true},
      {"\n\t((  Select A FROM T))", true},
      {"-- lectura\nSELECT 1", true},
      {"UPDATE T SET A = 1", false},
      {"SELECTED", false},
      {"'SELECT'", false},
      {"WITH Q AS (SELECT 1) SELECT * FROM Q", false},
      {"", false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.sql);
    EXPECT_EQ(isSelectStatement(r.sql), r.select);
  }
}

TEST(SqlTranslateHelpers, FirstTableOfSelect) {
  const std::vector<Case> rows = {
      {"SELECT A FROM NVN WHERE X = 1", "NVN"},
      {"SELECT N.A FROM NVN N", "NVN"},
      {"SELECT A FROM main.NVN AS N ORDER BY A", "NVN"},
      {"SELECT A FROM \"NVN\"", "NVN"},
      {"SELECT COUNT(*) FROM NVN", "NVN"},
      {"SELECT A FROM NVN WHERE X IN (SELECT X FROM EMP, CPT)", "NVN"},
      {"(SELECT A FROM NVN)", "NVN"},
      {"SELECT A FROM NVN, EMP", ""},
      {"SELECT A FROM NVN JOIN EMP ON NVN.E = EMP.E", ""},
      {"SELECT A FROM (SELECT A FROM NVN) Q", ""},
      {"SELECT A FROM NVN UNION SELECT A FROM EMP", ""},
      {"UPDATE NVN SET A = 1", ""},
      {"SELECT 1", ""},
  };
  for (const Case& r : rows) {
    SCOPED_TRACE(r.input);
    EXPECT_EQ(firstTableOfSelect(r.input), r.expected);
  }
}

// The translated statements against a real SQLite database.
class SqlTranslateSqlite : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
    ASSERT_TRUE(run("CREATE TABLE NVN(HORAS REAL, CANTIDAD REAL, X INTEGER)"));
    // rowid 1: (NULL, 5, 1); rowid 2: (2, 3, 2); rowid 3: (NULL, 5, 1)
    ASSERT_TRUE(run("INSERT INTO NVN VALUES (NULL, 5, 1), (2, 3, 2), (NULL, 5, 1)"));
  }
  void TearDown() override { sqlite3_close(db_); }

  // First column of every row as text ("NULL" for a null); nullopt when SQLite refuses it.
  std::optional<std::vector<std::string>> query(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
      sqlite3_finalize(stmt);
      return std::nullopt;
    }
    std::vector<std::string> rows;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(stmt, 0);
      rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "NULL");
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return std::nullopt;
    return rows;
  }
  bool run(const std::string& sql) { return query(sql).has_value(); }

  std::optional<std::vector<std::string>> translated(const char* sql) {
    const Translation t = translateSql(sql);
    EXPECT_FALSE(t.refused) << t.reason;
    return query(t.sql);
  }

  using Rows = std::vector<std::string>;
  sqlite3* db_ = nullptr;
};

// The shape of a statement: its literal values become parameters, everything else stays as
// written. `literals` lists the values in parameter order, "#n" for a whole number n.
TEST(SqlShape, LiteralValuesBecomeParametersAndTheRestStaysAsWritten) {
  struct ShapeCase {
    const char* input;
    const char* shape;
    std::vector<std::string> literals;
  };
  const std::vector<ShapeCase> cases = {
      {"SELECT * FROM HSL WHERE HSL.EMPLEADO = '1001' ORDER BY HSL.F_AUMENTO",
       "SELECT * FROM HSL WHERE HSL.EMPLEADO = ? ORDER BY HSL.F_AUMENTO", {"1001"}},
      // blanks, line breaks, comments and letter case kept; '' undone in the value
      {"select  x\n from T -- 'not a literal'\n where a = 'It''s' and b=N'ñ' and c = 12",
       "select  x\n from T -- 'not a literal'\n where a = ? and b=? and c = ?",
       {"It's", "ñ", "#12"}},
      // decimals, exponents, hexadecimals and blobs are read by the database itself
      {"UPDATE T SET V = 1.5, W = 2e3, H = 0x1F, B = X'0A', C = -7",
       "UPDATE T SET V = 1.5, W = 2e3, H = 0x1F, B = X'0A', C = -?", {"#7"}},
      // the terms of a sort list name columns; a parameter there would sort by a constant
      {"SELECT A, B FROM T WHERE A > 0 GROUP BY 1, 2 HAVING COUNT(*) > 3 ORDER BY 2 DESC, SUBSTR(A, 1, 2) LIMIT 5",
       "SELECT A, B FROM T WHERE A > ? GROUP BY 1, 2 HAVING COUNT(*) > ? ORDER BY 2 DESC, SUBSTR(A, ?, ?) LIMIT ?",
       {"#0", "#3", "#1", "#2", "#5"}},
      // a sub-select's own ORDER BY ends with its parenthesis
      {"SELECT * FROM T WHERE A IN (SELECT A FROM U ORDER BY 1) AND B = 'x' ORDER BY 1",
       "SELECT * FROM T WHERE A IN (SELECT A FROM U ORDER BY 1) AND B = ? ORDER BY 1", {"x"}},
      // a quoted text that names something
      {"SELECT COUNT(*) AS 'C1' FROM 'T' WHERE A = 'v'", "SELECT COUNT(*) AS 'C1' FROM 'T' WHERE A = ?",
       {"v"}},
      {"INSERT INTO T (A, B) VALUES ('a', 2)", "INSERT INTO T (A, B) VALUES (?, ?)", {"a", "#2"}},
      {"DELETE FROM MLQ WHERE EMPLEADO IN ('1', '2')", "DELETE FROM MLQ WHERE EMPLEADO IN (?, ?)",
       {"1", "2"}},
      // a number too long for 64 bits stays
      {"SELECT * FROM T WHERE A = 1234567890123456789", "SELECT * FROM T WHERE A = 1234567890123456789",
       {}},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.input);
    SqlShape shape;
    shapeOfSql(c.input, shape);
    EXPECT_TRUE(shape.reusable);
    EXPECT_EQ(shape.text, c.shape);
    std::vector<std::string> values;
    for (const SqlLiteral& l : shape.literals)
      values.push_back(l.text ? l.value() : "#" + std::to_string(l.integer));
    EXPECT_EQ(values, c.literals);
  }
}

TEST(SqlShape, StatementsThatTakeNoParametersOrHoldTheirOwnStayWhole) {
  struct WholeCase {
    const char* input;
    bool reusable;
  };
  const std::vector<WholeCase> cases = {
      {"CREATE TABLE X (A TEXT DEFAULT 'a')", false},  // definitions take no parameters
      {"PRAGMA journal_mode = 'WAL'", false},
      {"BEGIN", false},
      {"SELECT * FROM T WHERE A = ? AND B = 'b'", true},  // parameters of the caller's own
      {"SELECT * FROM T WHERE A = :a AND B = 'b'", true},
      {"SELECT * FROM T WHERE A = @a AND B = 'b'", true},
      {"SELECT * FROM T WHERE A = 'open", true},         // a text left open
      {"SELECT * FROM T WHERE A = 'a' /* open", true},   // a comment left open
  };
  for (const WholeCase& c : cases) {
    SCOPED_TRACE(c.input);
    SqlShape shape;
    shapeOfSql(c.input, shape);
    EXPECT_EQ(shape.text, c.input);
    EXPECT_TRUE(shape.literals.empty());
    EXPECT_EQ(shape.reusable, c.reusable);
  }
}

// A statement compared with a kept form: when it matches, it has exactly the shape and the
// literals that shaping it gives; a literal of another kind, a literal that stays in the text or
// any other difference outside the literals does not match.
TEST(SqlShape, AStatementOfAKeptFormTakesItsShapeAndItsOwnLiterals) {
  const char* kept = "SELECT * FROM HSL WHERE HSL.EMPLEADO = '1001' AND A = 12 ORDER BY 2";
  struct FormCase {
    const char* input;
    bool matches;
  };
  const std::vector<FormCase> cases = {
      {"SELECT * FROM HSL WHERE HSL.EMPLEADO = 'It''s' AND A = 7 ORDER BY 2", true},
      {"SELECT * FROM HSL WHERE HSL.EMPLEADO = '' AND A = 007 ORDER BY 2", true},
      // a quoted text holding what would be words and sort lists outside quotes
      {"SELECT * FROM HSL WHERE HSL.EMPLEADO = ') ORDER BY (' AND A = 1 ORDER BY 2", true},
      {"SELECT * FROM HSL WHERE HSL.EMPLEADO = '1001' AND A = 12 ORDER BY 3", false},
      {"SELECT * FROM HSL WHERE HSL.EMPLEADO = '1001' AND A = 1.5 ORDER BY 2", false},
      {"SELECT * FROM HSL WHERE HSL.EMPLEADO = '1001' AND A = 1234567890123456789 ORDER BY 2", false},
      {"SELECT * FROM HSL WHERE HSL.EMPLEADO = 1001 AND A = 12 ORDER BY 2", false},
      {"SELECT * FROM HSL WHERE HSL.EMPLEADO = '1001' AND A = '12' ORDER BY 2", false},
      {"SELECT * FROM HSL WHERE HSL.EMPLEADO  = '1001' AND A = 12 ORDER BY 2", false},
      {"SELECT * FROM HSL WHERE HSL.EMPLEADO = '1001 AND A = 12 ORDER BY 2", false},
      {"SELECT * FROM HSL WHERE HSL.EMPLEADO = '1001' AND A = 12 ORDER BY 2 ", false},
  };
  SqlShape shape;
  shapeOfSql(kept, shape);
  SqlShapeTemplate form;
  ASSERT_TRUE(makeShapeTemplate(kept, shape, form));
  EXPECT_EQ(form.shape, "SELECT * FROM HSL WHERE HSL.EMPLEADO = ? AND A = ? ORDER BY 2");
  for (const FormCase& c : cases) {
    SCOPED_TRACE(c.input);
    std::vector<SqlLiteral> literals;
    ASSERT_EQ(matchShapeTemplate(c.input, form, literals), c.matches);
    if (!c.matches) continue;
    SqlShape own;
    shapeOfSql(c.input, own);
    EXPECT_EQ(own.text, form.shape);
    ASSERT_EQ(literals.size(), own.literals.size());
    for (std::size_t k = 0; k < literals.size(); ++k) {
      EXPECT_EQ(literals[k].text, own.literals[k].text);
      EXPECT_EQ(literals[k].value(), own.literals[k].value());
      EXPECT_EQ(literals[k].doubledQuotes, own.literals[k].doubledQuotes);
      EXPECT_EQ(literals[k].integer, own.literals[k].integer);
    }
  }
  // A form is not kept for a statement without literals, nor where the shape took more than a
  // literal's quotes (N'..').
  shapeOfSql("SELECT * FROM T", shape);
  EXPECT_FALSE(makeShapeTemplate("SELECT * FROM T", shape, form));
  shapeOfSql("SELECT * FROM T WHERE A = N'x'", shape);
  EXPECT_FALSE(makeShapeTemplate("SELECT * FROM T WHERE A = N'x'", shape, form));
}

TEST_F(SqlTranslateSqlite, QualifiedUpdateRunsOnceTranslated) {
  const char* update = "UPDATE NVN SET NVN.HORAS = NVN.CANTIDAD WHERE NVN.X = 1";
  ASSERT_FALSE(run(update));  // SQLite does not take a qualified SET target
  ASSERT_EQ(translated(update), Rows{});
  // Rows with X = 1 (rowids 1 and 3) take their CANTIDAD 5; rowid 2 keeps 2. In rowid order.
  EXPECT_EQ(translated("SELECT HORAS FROM NVN"), (Rows{"5.0", "2.0", "5.0"}));
}

TEST_F(SqlTranslateSqlite, IsnullAndNationalLiteralsRun) {
  EXPECT_EQ(translated("SELECT ISNULL(NULL, 7.5)"), Rows{"7.5"});
  // NULL counts 1: 1 + 2 + 1 = 4.
  EXPECT_EQ(translated("SELECT SUM(ISNULL(HORAS, 1)) FROM NVN"), Rows{"4.0"});
  // Both X = 1 rows match the national literal.
  EXPECT_EQ(translated("SELECT COUNT(*) FROM NVN WHERE X = 1 AND N'a' = 'a'"), Rows{"2"});
}

TEST_F(SqlTranslateSqlite, OrderedSelectsRunWithRowidAsTieBreak) {
  // CANTIDAD descending: rowid 1 (5), rowid 3 (5), rowid 2 (3); the tie goes by rowid.
  EXPECT_EQ(translated("SELECT N.rowid FROM NVN N ORDER BY N.CANTIDAD DESC"),
            (Rows{"1", "3", "2"}));
  // Largest CANTIDAD is 5: rowids 1 and 3, both X = 1.
  EXPECT_EQ(translated("SELECT X FROM NVN WHERE CANTIDAD = (SELECT MAX(CANTIDAD) FROM NVN)"),
            (Rows{"1", "1"}));
  EXPECT_EQ(translated("SELECT X FROM NVN LIMIT 1"), Rows{"1"});
}

}  // namespace
}  // namespace tobra::data
