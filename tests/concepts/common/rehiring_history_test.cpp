// The seniority procedures' reads of the re-hiring history EMR, the liquidation settings VLD and
// the absence types APT: what they leave in the record buffers, and a refused statement that
// stops the concept instead of reading as no rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concepts/common/posting_guard.h"
#include "concepts/common/rehiring_history.h"
#include "platform/data/globals.h"
#include "platform/data/tables/absences.h"
#include "platform/data/tables/liquidation_settings.h"
#include "platform/data/tables/rehiring.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::concepts {
namespace {

using test::exec;

class RehiringHistory : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    SYF.PROCESO_WEB = "Kova.exe";  // a refused statement is a trace row, not a box
    GLO.TAB_C.clearBuffer();
    GLO.TAB_C.Concepto = "0600";
  }
  void TearDown() override {
    GLO.TAB_C.free();
    test::DbTest::TearDown();
  }
};

// The employee's earlier employments in the order of their start dates (not of their rows), the
// code passed as an SQL literal: a quote in it is data, not statement.
TEST_F(RehiringHistory, WalksTheEarlierEmploymentsByStartDate) {
  exec("INSERT INTO EMR (EMPLEADO, F_ANTIGUEDAD, F_RETIRO) VALUES ('E1', '20240101', "
       "'20240630'), ('E1', '20200101', '20201231'), ('E2', '20190101', '20191231'), "
       "('O''NEIL', '20180101', '20180131')");
  PostingGuard guard("LQ092");
  std::string statement;
  ASSERT_TRUE(sendRehiringHistory("E1", statement, guard));
  EXPECT_EQ(statement,
            "SELECT * FROM EMR  WHERE  EMR.EMPLEADO = 'E1' ORDER BY EMR.F_ANTIGUEDAD");
  std::vector<rt::Day> starts;
  while (nextEmployment(guard)) starts.push_back(EMR.F_ANTIGUEDAD);
  EXPECT_EQ(starts, (std::vector<rt::Day>{rt::date(1, 1, 2020), rt::date(1, 1, 2024)}));
  ASSERT_TRUE(sendRehiringHistory("O'NEIL", statement, guard));
  ASSERT_TRUE(nextEmployment(guard));
  EXPECT_EQ(EMR.F_RETIRO, rt::date(1, 31, 2018));
  EXPECT_FALSE(nextEmployment(guard));
  // An employee without earlier employments reads nothing.
  ASSERT_TRUE(sendRehiringHistory("E9", statement, guard));
  EXPECT_FALSE(nextEmployment(guard));
  EXPECT_TRUE(guard.mayPost());
}

TEST_F(RehiringHistory, ARefusedStatementStopsTheConcept) {
  exec("DROP TABLE EMR");
  PostingGuard guard("LQ092");
  std::string statement;
  EXPECT_FALSE(sendRehiringHistory("E1", statement, guard));
  EXPECT_FALSE(guard.mayPost());
  const auto rows = traceRows();
  ASSERT_EQ(test::countContaining(rows, " LQ092 ERROR LEYENDO EMR "), 1);
  EXPECT_EQ(test::countContaining(rows, "Concepto 0600 - Concepto no liquidado"), 1);
}

// The first row of VLD, or a cleared buffer when it has none (the leaving date then does not
// count as a day worked); a refused statement stops the concept.
TEST_F(RehiringHistory, LiquidationSettingsFirstRowOrNone) {
  PostingGuard guard("LQ007");
  VLD.F_RET_INCL = "X";
  EXPECT_TRUE(readLiquidationSettings(guard));
  EXPECT_TRUE(VLD.F_RET_INCL.blank());
  exec("INSERT INTO VLD (VLDCNS, F_RET_INCL) VALUES (1, 'S'), (2, 'N')");
  EXPECT_TRUE(readLiquidationSettings(guard));
  EXPECT_EQ(VLD.F_RET_INCL.trim(), "S");
  EXPECT_TRUE(guard.mayPost());
  exec("DROP TABLE VLD");
  EXPECT_FALSE(readLiquidationSettings(guard));
  EXPECT_TRUE(VLD.F_RET_INCL.blank());
  EXPECT_FALSE(guard.mayPost());
}

// An absence type by its code: found with its concept; a code without a row is skipped.
TEST_F(RehiringHistory, AbsenceTypeByKey) {
  exec("INSERT INTO APT (AUSENCIA, DESCRIPCION, CONCEPTO) VALUES ('LN', 'LICENCIA', '0090')");
  PostingGuard guard("LQ007");
  ASSERT_TRUE(readAbsenceType("LN", guard));
  EXPECT_EQ(APT.CONCEPTO.trim(), "0090");
  EXPECT_FALSE(readAbsenceType("ZZ", guard));
  EXPECT_TRUE(APT.CONCEPTO.blank());
  EXPECT_TRUE(guard.mayPost());
}

}  // namespace
}  // namespace tobra::concepts
