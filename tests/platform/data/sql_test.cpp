// The SQL property of the tables: statements sent as text, rows read into the buffer by column
// name, aggregates read through WDUM, text and date comparisons, and the errors of statements.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/statement_cache.h"
#include "platform/data/table.h"
#include "platform/data/tables/core.h"
#include "support/db_fixture.h"

namespace tobra {

// A test table read and written through statements.
#define TOBRA_FIELDS_TSQ(F) \
  F(CNSTSQ, RowNum, 0)      \
  F(CODIGO, Text, 10)       \
  F(NOMBRE, FText, 20)      \
  F(VALOR, Real, 0)         \
  F(CUENTA, Long, 0)        \
  F(FECHA, Date, 0)
#define TOBRA_KEYS_TSQ(K) K(TSQLLAVE0, UNIQUE, CNSTSQ) K(TSQCODIGO, DUP, CODIGO)
TOBRA_DECLARE_TABLE(TSQ)
TOBRA_DEFINE_TABLE(TSQ)

namespace {

using data::kDriverError;
using data::kNoCurrentRecord;
using data::kNoError;
using data::kRecordNotFound;
using rt::Day;

class DataSql : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    // The failures provoked here go to no error handler; the ones in place are given back.
    savedTsq_ = TSQ.errorHandler();
    savedWdum_ = WDUM.errorHandler();
    TSQ.attachErrorHandler(nullptr);
    WDUM.attachErrorHandler(nullptr);
    TSQ.clear();
    WDUM.clear();
  }
  void TearDown() override {
    TSQ.attachErrorHandler(savedTsq_);
    WDUM.attachErrorHandler(savedWdum_);
    TSQ.clear();
    WDUM.clear();
    test::DbTest::TearDown();
  }

  static void addRow(const char* codigo, double valor = 0, Day fecha = 0) {
    TSQ.clear();
    TSQ.CODIGO = codigo;
    TSQ.VALOR = valor;
    TSQ.FECHA = fecha;
    ASSERT_EQ(TSQ.add(), kNoError) << data::fileError();
  }

  // Sends a statement to TSQ and reads every row; the codes of the rows delivered.
  static std::vector<std::string> selectCodes(const std::string& statement) {
    std::vector<std::string> codes;
    EXPECT_EQ(TSQ.sql(statement), kNoError) << data::fileError();
    while (TSQ.next() == kNoError) codes.push_back(TSQ.CODIGO.str());
    return codes;
  }

  // The first row of an aggregate statement read through WDUM: C1, C2, C3.
  static std::vector<std::string> aggregate(const std::string& statement) {
    EXPECT_EQ(WDUM.sql(statement), kNoError) << data::fileError();
    EXPECT_EQ(WDUM.next(), kNoError);
    return {WDUM.C1.str(), WDUM.C2.str(), WDUM.C3.str()};
  }

  static std::string dateLiteral(int month, int day, int year) {
    return "'" + rt::formatDate(rt::date(month, day, year), "@D12") + "'";
  }

 private:
  data::ErrorClass* savedTsq_ = nullptr;
  data::ErrorClass* savedWdum_ = nullptr;
};

TEST_F(DataSql, TextComparesWithoutCaseAndTrailingBlanksButWithAccents) {
  addRow("Abc");
  addRow("ñandú");
  addRow("á");
  struct Case {
    const char* statement;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"SELECT * FROM TSQ WHERE TSQ.CODIGO = 'ABC  '", {"Abc"}},
      {"SELECT * FROM TSQ WHERE TSQ.CODIGO = 'abc'", {"Abc"}},
      {"SELECT * FROM TSQ WHERE TSQ.CODIGO = 'AB'", {}},
      // Latin-1 letters fold too: ñ/Ñ, ú/Ú.
      {"SELECT * FROM TSQ WHERE TSQ.CODIGO = 'ÑANDÚ'", {"ñandú"}},
      {"SELECT * FROM TSQ WHERE TSQ.CODIGO = 'Á '", {"á"}},
      // An accent is not a case: a <> á.
      {"SELECT * FROM TSQ WHERE TSQ.CODIGO = 'a'", {}},
      {"SELECT * FROM TSQ WHERE TSQ.CODIGO = 'nandu'", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement);
    EXPECT_EQ(selectCodes(c.statement), c.expected);
  }
}

TEST_F(DataSql, KeyGetComparesTextsTheSameWay) {
  addRow("Abc", 1);
  addRow("ñandú", 2);
  struct Case {
    const char* key;
    int result;
    const char* codigoBack;
    double valorBack;
  };
  const std::vector<Case> cases = {
      {"aBC", kNoError, "Abc", 1},
      {"ÑANDÚ   ", kNoError, "ñandú", 2},
      {"nandu", kRecordNotFound, "nandu", 0},  // not found: the key stays in the buffer
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    TSQ.clear();
    TSQ.CODIGO = c.key;
    EXPECT_EQ(TSQ.get(TSQ.TSQCODIGO), c.result);
    EXPECT_EQ(TSQ.CODIGO.str(), c.codigoBack);
    EXPECT_EQ(TSQ.VALOR, c.valorBack);
  }
}

TEST_F(DataSql, OrderByCodeIgnoresCase) {
  for (const char* code : {"delta", "Bravo", "alfa", "CHARLIE"}) addRow(code);
  // In byte order upper case would come first (Bravo, CHARLIE, alfa, delta).
  EXPECT_EQ(selectCodes("SELECT * FROM TSQ ORDER BY TSQ.CODIGO"),
            (std::vector<std::string>{"alfa", "Bravo", "CHARLIE", "delta"}));
  EXPECT_EQ(selectCodes("SELECT * FROM TSQ ORDER BY TSQ.CODIGO DESC"),
            (std::vector<std::string>{"delta", "CHARLIE", "Bravo", "alfa"}));
}

TEST_F(DataSql, DateColumnsCompareWithDateLiterals) {
  addRow("mayo31", 0, rt::date(5, 31, 2024));
  addRow("junio1", 0, rt::date(6, 1, 2024));
  addRow("junio15", 0, rt::date(6, 15, 2024));
  addRow("julio1", 0, rt::date(7, 1, 2024));
  addRow("sinfecha", 0, 0);
  struct Case {
    std::string where;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"TSQ.FECHA >= " + dateLiteral(6, 1, 2024), {"junio1", "junio15", "julio1"}},
      {"TSQ.FECHA BETWEEN " + dateLiteral(6, 1, 2024) + " AND " + dateLiteral(6, 30, 2024),
       {"junio1", "junio15"}},
      // A row with no date matches no comparison.
      {"TSQ.FECHA < " + dateLiteral(6, 1, 2024), {"mayo31"}},
      {"TSQ.FECHA IS NULL", {"sinfecha"}},
  };
  ASSERT_EQ(dateLiteral(6, 1, 2024), "'20240601'");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    EXPECT_EQ(selectCodes("SELECT * FROM TSQ WHERE " + c.where), c.expected);
  }
  // The date read back from the statement's row.
  ASSERT_EQ(TSQ.sql("SELECT * FROM TSQ WHERE TSQ.CODIGO = 'junio15'"), kNoError);
  ASSERT_EQ(TSQ.next(), kNoError);
  EXPECT_EQ(TSQ.FECHA, rt::date(6, 15, 2024));
}

TEST_F(DataSql, SelectFillsTheBufferByColumnName) {
  addRow("xyz", 12.5, rt::date(1, 2, 2024));
  ASSERT_EQ(TSQ.sql("SELECT TSQ.VALOR AS codigo, TSQ.CODIGO AS CODIGO, 7 AS Valor, 'sobra' AS NADA "
                    "FROM TSQ"),
            kNoError);
  // Left in the buffer before the row arrives: fields the statement does not name are cleared.
  TSQ.CNSTSQ = 99;
  TSQ.NOMBRE = "basura";
  TSQ.CUENTA = 5;
  TSQ.FECHA = rt::date(1, 1, 2020);
  ASSERT_EQ(TSQ.next(), kNoError);
  // "codigo" is the first column named CODIGO (any case): 12.5 as text; the second is ignored.
  EXPECT_EQ(TSQ.CODIGO.str(), "12.5");
  EXPECT_EQ(TSQ.VALOR, 7.0);
  EXPECT_EQ(TSQ.CNSTSQ, 0);
  EXPECT_EQ(TSQ.NOMBRE.str(), std::string(20, ' '));
  EXPECT_EQ(TSQ.CUENTA, 0);
  EXPECT_EQ(TSQ.FECHA, 0);
  EXPECT_EQ(TSQ.next(), kNoCurrentRecord);
}

TEST_F(DataSql, NextDeliversEachRowThenEndOfRows) {
  addRow("uno", 1);
  addRow("dos", 2);
  addRow("tres", 3);
  ASSERT_EQ(TSQ.sql("SELECT * FROM TSQ WHERE TSQ.VALOR >= 2"), kNoError);
  std::vector<int> results;
  std::vector<std::string> codes;
  for (int i = 0; i < 4; ++i) {
    results.push_back(TSQ.next());
    codes.push_back(TSQ.CODIGO.str());
  }
  EXPECT_EQ(results, (std::vector<int>{kNoError, kNoError, kNoCurrentRecord, kNoCurrentRecord}));
  EXPECT_EQ(codes[0], "dos");
  EXPECT_EQ(codes[1], "tres");
  EXPECT_EQ(data::errorCode(), kNoCurrentRecord);
}

TEST_F(DataSql, OtherStatementsRunAtOnce) {
  addRow("uno", 100);
  addRow("dos", 20);
  addRow("tres", 3);
  // No next() needed: the rows are gone when sql() returns.
  ASSERT_EQ(TSQ.sql("DELETE FROM TSQ WHERE TSQ.VALOR > 50"), kNoError) << data::fileError();
  EXPECT_EQ(TSQ.records(), 2);
  EXPECT_EQ(TSQ.next(), kNoCurrentRecord);  // a DELETE delivers no rows
  // The qualified SET target is the server's form; it is translated before it runs.
  ASSERT_EQ(TSQ.sql("UPDATE TSQ SET TSQ.VALOR = 5 WHERE TSQ.CODIGO = 'dos'"), kNoError)
      << data::fileError();
  // 5 + 3 = 8
  EXPECT_EQ(aggregate("SELECT SUM(TSQ.VALOR), COUNT(*) FROM TSQ")[0], "8");
  ASSERT_EQ(TSQ.sql("UPDATE TSQ SET TSQ.VALOR = 5"), kNoError) << data::fileError();
  // 5 + 5 = 10
  EXPECT_EQ(aggregate("SELECT SUM(TSQ.VALOR) FROM TSQ")[0], "10");
}

TEST_F(DataSql, IsnullOfTheServerWorks) {
  addRow("uno", 1);
  // No row matches: SUM and MAX are NULL, ISNULL gives the replacement.
  EXPECT_EQ(aggregate("SELECT ISNULL(SUM(TSQ.VALOR), 0), ISNULL(MAX(TSQ.CODIGO), 'ninguno'), "
                      "COUNT(*) FROM TSQ WHERE TSQ.CODIGO = 'nadie'"),
            (std::vector<std::string>{"0", "ninguno", "0"}));
  ASSERT_EQ(TSQ.sql("SELECT TSQ.CODIGO, ISNULL(TSQ.FECHA, '19990131') AS FECHA FROM TSQ"), kNoError)
      << data::fileError();
  ASSERT_EQ(TSQ.next(), kNoError);
  EXPECT_EQ(TSQ.FECHA, rt::date(1, 31, 1999));
}

TEST_F(DataSql, AggregatesReadThroughWdumInPlainForm) {
  struct Row {
    const char* codigo;
    double valor;
  };
  struct Case {
    const char* name;
    std::vector<Row> rows;
    std::vector<std::string> expected;  // SUM(VALOR), COUNT(*), MAX(CODIGO)
  };
  const std::vector<Case> cases = {
      // 100000.0 + 50000.0 = 150000.0, written without a decimal point. MAX compares without
      // case: ABD > abc (in byte order 'a' > 'A' would make abc the greater).
      {"whole sum", {{"abc", 100000.0}, {"ABD", 50000.0}}, {"150000", "2", "ABD"}},
      // 1234.5 + 0.25 - 10 = 1224.75
      {"fractional sum", {{"x", 1234.5}, {"y", 0.25}, {"z", -10}}, {"1224.75", "3", "z"}},
      // No rows: SUM and MAX are empty, COUNT is 0.
      {"no rows", {}, {"", "0", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(TSQ.empty(), kNoError);
    for (const Row& r : c.rows) addRow(r.codigo, r.valor);
    EXPECT_EQ(aggregate("SELECT SUM(TSQ.VALOR), COUNT(*), MAX(TSQ.CODIGO) FROM TSQ"), c.expected);
    EXPECT_TRUE(WDUM.C4.blank());
    EXPECT_TRUE(WDUM.C10.blank());
    EXPECT_EQ(WDUM.next(), kNoCurrentRecord);  // one row per aggregate
  }
  // An empty sum reads as the number 0.
  EXPECT_EQ(rt::toNumber(WDUM.C1.str()), 0.0);
}

TEST_F(DataSql, BadStatementSetsTheDriverErrorAndDeliversNoRow) {
  addRow("uno");
  // A statement left open is abandoned by the failing one.
  ASSERT_EQ(TSQ.sql("SELECT * FROM TSQ"), kNoError);
  TSQ.clear();
  TSQ.CODIGO = "antes";
  EXPECT_EQ(TSQ.sql("SELECT * FROM NOPE"), kDriverError);
  EXPECT_EQ(data::errorCode(), kDriverError);
  EXPECT_FALSE(data::errorText().empty());
  EXPECT_NE(data::fileError().find("NOPE"), std::string::npos) << data::fileError();
  EXPECT_EQ(data::errorFile(), "TSQ");
  EXPECT_NE(TSQ.next(), kNoError);
  EXPECT_EQ(TSQ.CODIGO.str(), "antes");

  // The same through WDUM.
  EXPECT_EQ(WDUM.sql("SELECT SUM(X) FROM NOPE"), kDriverError);
  EXPECT_NE(WDUM.next(), kNoError);
}

TEST_F(DataSql, RefusedVendorConstructIsAnErrorAndAlwaysTraced) {
  addRow("uno");
  const std::string statement = "SELECT TOP 1 * FROM TSQ";
  EXPECT_EQ(TSQ.sql(statement), kDriverError);
  EXPECT_EQ(data::errorCode(), kDriverError);
  EXPECT_FALSE(data::errorText().empty());
  EXPECT_NE(data::fileError().find("TOP"), std::string::npos) << data::fileError();
  EXPECT_NE(TSQ.next(), kNoError);
  const std::vector<std::string> rows = traceRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_NE(rows[0].find("TOP"), std::string::npos) << rows[0];
  EXPECT_NE(rows[0].find(statement), std::string::npos) << rows[0];
}

// Statements that differ only in their literals are one shape: prepared once, each delivering
// the rows of its own literals.
TEST_F(DataSql, StatementsThatDifferOnlyInLiteralsShareOnePreparedShape) {
  addRow("uno", 1);
  addRow("dos", 2);
  addRow("It's", 3);
  const std::size_t before = data::statementCache()->shapes();
  EXPECT_EQ(selectCodes("SELECT * FROM TSQ WHERE TSQ.CODIGO = 'uno'"), std::vector<std::string>{"uno"});
  EXPECT_EQ(selectCodes("SELECT * FROM TSQ WHERE TSQ.CODIGO = 'DOS  '"), std::vector<std::string>{"dos"});
  EXPECT_EQ(selectCodes("SELECT * FROM TSQ WHERE TSQ.CODIGO = 'it''s'"), std::vector<std::string>{"It's"});
  EXPECT_EQ(selectCodes("SELECT * FROM TSQ WHERE TSQ.CODIGO = 'tres'"), std::vector<std::string>{});
  EXPECT_EQ(data::statementCache()->shapes(), before + 1);
  // A number is bound as a number: 2 and 3 are above 1.5, compared as numbers, not as texts.
  EXPECT_EQ(selectCodes("SELECT * FROM TSQ WHERE TSQ.VALOR > 1 AND TSQ.VALOR < 10"),
            (std::vector<std::string>{"dos", "It's"}));
  EXPECT_EQ(selectCodes("SELECT * FROM TSQ WHERE TSQ.VALOR > 2 AND TSQ.VALOR < 10"),
            std::vector<std::string>{"It's"});
  // ORDER BY 2 names the second column: VALOR descending.
  EXPECT_EQ(selectCodes("SELECT CODIGO, VALOR FROM TSQ ORDER BY 2 DESC"),
            (std::vector<std::string>{"It's", "dos", "uno"}));
}

// A File remembers the form of the statements it was sent with their kept statements; another
// database has statements of its own, so the same form read there delivers that database's rows.
TEST_F(DataSql, AFormKeptByAFileIsForgottenWithItsDatabase) {
  addRow("uno", 1);
  EXPECT_EQ(selectCodes("SELECT * FROM TSQ WHERE TSQ.VALOR = 1"), std::vector<std::string>{"uno"});
  EXPECT_EQ(selectCodes("SELECT * FROM TSQ WHERE TSQ.VALOR = 2"), std::vector<std::string>{});
  std::string error;
  ASSERT_TRUE(data::openDatabase(":memory:", &error)) << error;
  ASSERT_TRUE(data::createSchema(&error)) << error;
  addRow("dos", 2);
  EXPECT_EQ(selectCodes("SELECT * FROM TSQ WHERE TSQ.VALOR = 1"), std::vector<std::string>{});
  EXPECT_EQ(selectCodes("SELECT * FROM TSQ WHERE TSQ.VALOR = 2"), std::vector<std::string>{"dos"});
  // A statement of the same form but for a literal the form does not take (a decimal) is
  // shaped anew and read as written.
  EXPECT_EQ(selectCodes("SELECT * FROM TSQ WHERE TSQ.VALOR = 2.0"), std::vector<std::string>{"dos"});
}

// Two readers of one shape at the same time each keep their own rows: the second one is lent a
// statement of its own.
TEST_F(DataSql, TwoReadersOfOneShapeAtOnceReadTheirOwnRows) {
  addRow("a", 1);
  addRow("b", 1);
  addRow("c", 2);
  TSQ_Table other;
  ASSERT_EQ(TSQ.sql("SELECT * FROM TSQ WHERE TSQ.VALOR = 1"), kNoError);
  ASSERT_EQ(other.sql("SELECT * FROM TSQ WHERE TSQ.VALOR = 2"), kNoError);
  std::vector<std::string> first, second;
  for (int i = 0; i < 3; ++i) {
    if (TSQ.next() == kNoError) first.push_back(TSQ.CODIGO.str());
    if (other.next() == kNoError) second.push_back(other.CODIGO.str());
  }
  EXPECT_EQ(first, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(second, std::vector<std::string>{"c"});
  // A positioning left open and a read by key of the same table do not disturb each other.
  TSQ.clear();
  ASSERT_EQ(TSQ.set(TSQ.TSQCODIGO), kNoError);
  ASSERT_EQ(TSQ.next(), kNoError);
  other.clear();
  other.CODIGO = "c";
  ASSERT_EQ(other.get(other.TSQCODIGO), kNoError);
  other.clear();
  ASSERT_EQ(other.set(other.TSQCODIGO), kNoError);
  ASSERT_EQ(other.next(), kNoError);
  EXPECT_EQ(other.CODIGO.str(), "a");
  ASSERT_EQ(TSQ.next(), kNoError);
  EXPECT_EQ(TSQ.CODIGO.str(), "b");
}

// A shape whose parameters would stand where the database takes none is prepared with its
// literals as written, every time; a statement that does not prepare at all reports the driver's
// own message for the statement as written.
TEST_F(DataSql, AShapeThatTakesNoParametersRunsWithItsLiteralsAsWritten) {
  addRow("uno", 12.345);
  for (const char* width : {"10", "12"}) {
    SCOPED_TRACE(width);
    const std::vector<std::string> row =
        aggregate(std::string("SELECT CAST(TSQ.VALOR AS DECIMAL(") + width + ", 2)), 'x' FROM TSQ");
    EXPECT_EQ(rt::toNumber(row[0]), 12.345);
    EXPECT_EQ(row[1], "x");
  }
  EXPECT_EQ(TSQ.sql("SELECT * FROM TSQ WHERE NOPE = 'a'"), kDriverError);
  EXPECT_NE(data::fileError().find("NOPE"), std::string::npos) << data::fileError();
}

// One shape read through two tables: each gets the columns mapped to its own fields.
TEST_F(DataSql, OneShapeReadThroughTwoTablesMapsItsColumnsForEach) {
  addRow("uno", 4);
  const std::string statement = "SELECT TSQ.VALOR, TSQ.CODIGO FROM TSQ WHERE TSQ.CODIGO = 'uno'";
  EXPECT_EQ(aggregate(statement)[0], "4");  // by position
  ASSERT_EQ(TSQ.sql(statement), kNoError);
  ASSERT_EQ(TSQ.next(), kNoError);          // by name
  EXPECT_EQ(TSQ.CODIGO.str(), "uno");
  EXPECT_EQ(TSQ.VALOR, 4.0);
  EXPECT_EQ(aggregate(statement)[1], "uno");
}

TEST_F(DataSql, AnOperationThatSucceedsClearsThePreviousError) {
  addRow("uno");
  struct Case {
    const char* name;
    void (*before)();  // run before the failure, nullptr for nothing
    int (*operation)();
  };
  const std::vector<Case> cases = {
      {"sql", nullptr, [] { return TSQ.sql("SELECT * FROM TSQ"); }},
      {"next", [] { TSQ.sql("SELECT * FROM TSQ"); }, [] { return TSQ.next(); }},
      {"get", nullptr, [] {
         TSQ.clear();
         TSQ.CODIGO = "uno";
         return TSQ.get(TSQ.TSQCODIGO);
       }},
      {"add", nullptr, [] {
         TSQ.clear();
         TSQ.CODIGO = "otro";
         return TSQ.add();
       }},
      {"records", nullptr, [] { return TSQ.records() > 0 ? kNoError : -1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.before != nullptr) c.before();
    // The error state belongs to the thread: another table's failure is the pending error.
    ASSERT_EQ(WDUM.sql("SELECT * FROM NOPE"), kDriverError);
    ASSERT_EQ(c.operation(), kNoError);
    EXPECT_EQ(data::errorCode(), kNoError);
    EXPECT_EQ(data::errorText(), "");
    EXPECT_EQ(data::fileError(), "");
  }
}

// A table kept in memory by an upper layer is watched: every write to it through the library
// is told, and no other table's (a name is matched as a whole word, in any case).
namespace watched {
int writes = 0;
int adds = 0;
std::vector<std::string> statements;
}  // namespace watched

TEST_F(DataSql, WritesToAWatchedTableAreTold) {
  static const bool once = [] {
    data::watchWrites("TSQ", [] { ++watched::writes; });
    data::watchWrites("tsq", data::WriteWatch{[](const data::File& f) {
                                               EXPECT_GT(f.lastRowid(), 0);
                                               ++watched::adds;
                                             },
                                             [](std::string_view st) {
                                               watched::statements.emplace_back(st);
                                             }});
    return true;
  }();
  (void)once;
  watched::writes = watched::adds = 0;
  watched::statements.clear();
  addRow("A", 1);                                   // add
  ASSERT_EQ(TSQ.sql("SELECT * FROM TSQ"), kNoError);  // a read is no write
  ASSERT_EQ(TSQ.next(), kNoError);
  TSQ.VALOR = 2;
  ASSERT_EQ(TSQ.put(), kNoError);                           // put
  ASSERT_EQ(TSQ.sql("update tsq set VALOR = 3"), kNoError);  // a statement naming it
  ASSERT_EQ(WDUM.sql("UPDATE RRU SET NOMBRE = 'TSQX' WHERE NOMBRE = 'TSQ_'"), kNoError);
  ASSERT_EQ(TSQ.sql("SELECT * FROM TSQ"), kNoError);
  ASSERT_EQ(TSQ.next(), kNoError);
  ASSERT_EQ(TSQ.del(), kNoError);  // del
  EXPECT_EQ(watched::writes, 4);
  EXPECT_EQ(watched::adds, 1);
  EXPECT_EQ(watched::statements,
            (std::vector<std::string>{"", "update tsq set VALOR = 3", ""}));
}

// A table knows its watches from its first write on: one registered after that is told of the
// table's later writes all the same.
TEST_F(DataSql, AWatchRegisteredLaterIsToldToo) {
  static int late = 0;
  addRow("A", 1);  // the table has written before the watch exists
  static const bool once = (data::watchWrites("TSQ", [] { ++late; }), true);
  (void)once;
  late = 0;
  addRow("B", 2);
  EXPECT_EQ(late, 1);
  ASSERT_EQ(TSQ.sql("SELECT * FROM TSQ WHERE CODIGO = 'B'"), kNoError);
  ASSERT_EQ(TSQ.next(), kNoError);
  ASSERT_EQ(TSQ.del(), kNoError);
  EXPECT_EQ(late, 2);
}

}  // namespace
}  // namespace tobra
