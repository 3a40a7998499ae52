// SQL literals: every value becomes exactly one literal of the statement.
#include "platform/veks/sql_literal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/data/tables/emp.h"
#include "support/db_fixture.h"

namespace tobra::veks {
namespace {

TEST(VeksSqlLiteralTest, Texts) {
  struct Case {
    std::string in;
    const char* want;
  };
  const std::vector<Case> cases = {
      {"ABC", "'ABC'"},
      {"O'Brien", "'O''Brien'"},
      {"'", "''''"},
      {"a''b", "'a''''b'"},
      {"  lead  ", "'  lead'"},     // trailing blanks go, leading blanks stay
      {"", "''"},
      {" ", "''"},                   // a single blank equals the empty text
      {std::string("AB\0CD", 5), "'AB'"},  // cut at an embedded NUL
      {"20240107", "'20240107'"},    // a date already formatted by the caller
      {"Ñandú", "'Ñandú'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(FNSQLFMT(c.in), c.want);
  }
  rt::FText<20> fixed = "0001";
  EXPECT_EQ(FNSQLFMT(fixed), "'0001'");  // all 20 characters passed, padding trimmed
}

TEST(VeksSqlLiteralTest, Numbers) {
  EXPECT_EQ(FNSQLFMT(0), "0");
  EXPECT_EQ(FNSQLFMT(2024), "2024");
  EXPECT_EQ(FNSQLFMT(-3), "-3");
  EXPECT_EQ(FNSQLFMT(123456789012LL), "123456789012");
  EXPECT_EQ(FNSQLFMT(150000.5), "150000.5");
  EXPECT_EQ(FNSQLFMT(150000.0), "150000");
  EXPECT_EQ(FNSQLFMT(-0.25), "-0.25");
  EXPECT_EQ(FNSQLFMT(std::numeric_limits<double>::quiet_NaN()), "0");
  EXPECT_EQ(FNSQLFMT(std::numeric_limits<double>::infinity()), "0");
}

class VeksSqlLiteralDbTest : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    std::string error;
    ASSERT_TRUE(data::connection()->exec(
        "INSERT INTO EMP (EMPLEADO, APELLIDO) VALUES ('O''BRIEN', 'uno'), ('X', 'dos')", error))
        << error;
  }
  // The employees a SELECT with the literal finds, by surname, in storage order.
  std::vector<std::string> found(const std::string& literal) {
    std::vector<std::string> rows;
    EMP.clear();
    if (EMP.sql("SELECT * FROM EMP WHERE EMP.EMPLEADO = " + literal) != 0) {
      ADD_FAILURE() << "statement failed: " << data::errorText() << " " << data::fileError();
      return rows;
    }
    while (EMP.next() == 0) rows.push_back(EMP.APELLIDO.trim());
    return rows;
  }
};

TEST_F(VeksSqlLiteralDbTest, AQuoteCannotEndTheStatementEarly) {
  struct Case {
    const char* value;
    std::vector<std::string> want;
  };
  const std::vector<Case> cases = {
      {"O'Brien", {"uno"}},         // the quote is part of the value (matched without case)
      {"X   ", {"dos"}},            // trailing blanks do not matter
      {"x' OR '1'='1", {}},         // the whole text is one value: no row has it
      {"X'; DELETE FROM EMP; --", {}},
      {"X' --", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(found(FNSQLFMT(c.value)), c.want);
  }
  EXPECT_EQ(EMP.records(), 2);  // nothing removed
}

}  // namespace
}  // namespace tobra::veks
