// Rate tables: which bracket holds an amount, and the TIM buffer the lookup leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/data/tables/rates.h"
#include "platform/veks/rates.h"
#include "platform/veks/settings.h"
#include "support/db_fixture.h"

namespace tobra::veks {
namespace {

class VeksRates : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    // A withholding table in tax units, with a class code longer than two characters, stored
    // out of bracket order.
    row("RTEFTE01", 150, 360, 28);
    row("RTEFTE01", 0, 95, 0);
    row("RTEFTE01", 95, 150, 19);
    // Contribution brackets in minimum salaries: 4 belongs to the lower one.
    row("SMLV", 0, 4, 4);
    row("SMLV", 4, 16, 4.5);
    // Overlapping brackets (stored higher first): the lowest lower limit wins.
    row("OV", 50, 200, 2);
    row("OV", 0, 100, 1);
  }
  void TearDown() override {
    TIM.clear();
    invalidateRunCaches();
    test::DbTest::TearDown();
  }
  static void row(const char* cls, double inf, double sup, double rate) {
    TIM.clear();
    TIM.CLASE_TIMP = cls;
    TIM.LIMITE_INF = inf;
    TIM.LIMITE_SUP = sup;
    TIM.VAR_IMP_01 = rate;
    TIM.CAMPO_IMP_01 = "TASA";
    ASSERT_EQ(TIM.add(), data::kNoError);
  }
};

TEST_F(VeksRates, BracketOfTheAmount) {
  struct Case {
    const char* cls;
    double amount;
    std::uint8_t found;
    double inf;   // LIMITE_INF of the row in the buffer (0 when cleared)
    double rate;  // its VAR_IMP_01
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<Case> cases{
      {"RTEFTE01", 150, 1, 95, 19},       // exactly on the upper limit: 95 < 150 <= 150
      {"RTEFTE01", 149.9999, 1, 95, 19},
      {"RTEFTE01", 150.004, 1, 150, 28},  // a whole limit is exact: above 150 is the next one
      {"RTEFTE01", 150.005, 1, 150, 28},
      {"RTEFTE01", 95, 1, 0, 0},          // 0 < 95 <= 95
      {"RTEFTE01", 0, 1, 0, 0},           // 0 matches the bracket that starts at 0
      {"RTEFTE01", 360, 1, 150, 28},
      {"RTEFTE01", 360.01, 0, 0, 0},      // above the last bracket
      {"RTEFTE01", -5, 0, 0, 0},
      {" rtefte01 ", 100, 1, 95, 19},     // class trimmed, any case
      {"RTEFTE0", 100, 0, 0, 0},          // classes match whole
      {"SMLV", 4, 1, 0, 4},               // 4 itself: lower bracket
      {"SMLV", 4.004, 1, 4, 4.5},         // above 4: upper bracket
      {"OV", 75, 1, 0, 1},                // in both: lowest lower limit
      {"OV", 150, 1, 50, 2},
      {"RTEFTE01", nan, 0, 0, 0},
      {"", 10, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cls) + " " + std::to_string(c.amount));
    TIM.clear();
    TIM.VAR_IMP_01 = 99;  // left over from an earlier lookup
    TIM.CAMPO_IMP_01 = "OLD";
    EXPECT_EQ(O_TABIMP(c.cls, c.amount), c.found);
    EXPECT_EQ(TIM.LIMITE_INF, c.inf);
    EXPECT_EQ(TIM.VAR_IMP_01, c.rate);
    EXPECT_EQ(TIM.CAMPO_IMP_01.str(), c.found ? "TASA" : "");
    EXPECT_EQ(TIM.CLASE_TIMP.blank(), c.found == 0);
  }
}

// The demo's pension table, written to two decimals (each bracket closing at .99 below the next
// one, the 1.8 % bracket up to 20 itself), by the base in minimum salaries of 1,750,905: the
// solidarity fund is due from 4 minimum salaries (Ley 100 art. 27), 1.2 % from 16, 1.4 % from
// 17, 1.6 % from 18, 1.8 % from 19 to 20 and 2 % above 20; the rate is 4 % plus the fund's share.
// One peso is 1 / 1,750,905 = 0.00000057 minimum salaries: never enough to round to a bracket.
TEST_F(VeksRates, ContributionBracketsStartAtTheirLegalLimits) {
  const std::vector<std::vector<double>> pension{{0, 3.99, 4},       {3.99, 15.99, 5},
                                                 {15.99, 16.99, 5.2}, {16.99, 17.99, 5.4},
                                                 {17.99, 18.99, 5.6}, {18.99, 20, 5.8},
                                                 {20, 999999, 6}};
  for (const auto& r : pension) row("PEDEMO", r[0], r[1], r[2]);
  const double minimum = 1750905;
  struct Case {
    double pesos;
    double rate;
  };
  const std::vector<Case> cases{
      {4 * minimum - 1, 4},  {4 * minimum, 5},        {16 * minimum - 1, 5},
      {16 * minimum, 5.2},   {17 * minimum - 1, 5.2}, {17 * minimum, 5.4},
      {18 * minimum - 1, 5.4}, {18 * minimum, 5.6},   {19 * minimum - 1, 5.6},
      {19 * minimum, 5.8},   {20 * minimum - 1, 5.8}, {20 * minimum, 5.8},
      {20 * minimum + 1, 6}, {1750905, 4},            {0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pesos));
    ASSERT_EQ(O_TABIMP("PEDEMO", c.pesos / minimum), 1);
    EXPECT_EQ(TIM.VAR_IMP_01, c.rate);
  }
  // A table in pesos closing at a cent (the ICBF's exoneration below 10 minimum salaries): the
  // last peso below the limit stays exonerated, the limit itself pays.
  row("IBDEMO", 0, 17509049.99, 0);
  row("IBDEMO", 17509049.99, 9999999999.0, 3);
  invalidateRunCaches();
  ASSERT_EQ(O_TABIMP("IBDEMO", 17509049), 1);
  EXPECT_EQ(TIM.VAR_IMP_01, 0);
  ASSERT_EQ(O_TABIMP("IBDEMO", 17509050), 1);
  EXPECT_EQ(TIM.VAR_IMP_01, 3);
}

TEST_F(VeksRates, TableIsReadOncePerRun) {
  EXPECT_EQ(O_TABIMP("NEW", 10), 0);
  row("NEW", 0, 100, 7);
  EXPECT_EQ(O_TABIMP("NEW", 10), 0);  // same run: the rows as they stood when it began
  invalidateRunCaches();
  EXPECT_EQ(O_TABIMP("NEW", 10), 1);
  EXPECT_EQ(TIM.VAR_IMP_01, 7);
}

TEST_F(VeksRates, FailedReadIsTracedAndClearsTheBuffer) {
  std::string error;
  ASSERT_TRUE(data::connection()->exec("DROP TABLE TIM", error)) << error;
  TIM.VAR_IMP_01 = 99;
  EXPECT_EQ(O_TABIMP("RTEFTE01", 100), 0);
  EXPECT_EQ(TIM.VAR_IMP_01, 0);
  auto rows = traceRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].rfind(" O_TABIMP ERROR LEYENDO TIM ", 0), 0u) << rows[0];
}

}  // namespace
}  // namespace tobra::veks
