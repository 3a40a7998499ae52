// The run's memo of the blocks of concept variables a calculation procedure takes into its
// fields: a block is read once per run and concept, and never answered once what it was read
// from may have changed.
#include "platform/veks/variable_blocks.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/data/tables/settings.h"
#include "platform/veks/call_log.h"
#include "platform/veks/read_failures.h"
#include "platform/veks/settings.h"
#include "support/db_fixture.h"
#include "support/movements.h"

namespace tobra::veks {
namespace {

struct Days {
  std::string text;
  static Days of(const std::string& field) { return {field}; }
  void into(std::string& field) const { field = text; }
};

class VariableBlocksTest : public test::DbTest {
 protected:
  void TearDown() override {
    setCallLog(false);
    clearCallLog();
    invalidateRunCaches();
    test::DbTest::TearDown();
  }
  // The block of `conceptCode` as a procedure takes it into its field.
  std::string take(const std::string& conceptCode) {
    std::string field = "sin leer";
    takeBlock<Days>(conceptCode, field, [&] {
      ++reads;
      field = VARCPTGEN(conceptCode, "No", "No", "Dias");
    });
    return field;
  }
  VariableBlockMemo<Days> memo;
  int reads = 0;
};

TEST_F(VariableBlocksTest, ReadOncePerRunAndConcept) {
  test::conceptVariable("0020", "Dias", "10");
  test::conceptVariable("0021", "Dias", "7");
  EXPECT_EQ(take("0020"), "10");
  EXPECT_EQ(take("0021"), "7");
  EXPECT_EQ(take("0020"), "10");
  EXPECT_EQ(take("0021"), "7");
  EXPECT_EQ(reads, 2);
  invalidateRunCaches();  // the next run reads again
  EXPECT_EQ(take("0020"), "10");
  EXPECT_EQ(reads, 3);
}

// A write to the concept variables within the run is seen by the next employee: nobody is paid
// on the value the run itself replaced.
TEST_F(VariableBlocksTest, AWriteWithinTheRunIsSeenByTheNextRead) {
  test::conceptVariable("0020", "Dias", "10");
  ASSERT_EQ(take("0020"), "10");
  CVR_Table cvr;
  ASSERT_EQ(cvr.sql("UPDATE CVR SET DATO = '20' WHERE VARIABLE_ = 'Dias'"), 0);
  EXPECT_EQ(take("0020"), "20");
  EXPECT_EQ(reads, 2);
}

// The call log shows every read; a block read meanwhile is not kept for later either.
TEST_F(VariableBlocksTest, NothingIsKeptWhileTheCallLogIsOn) {
  test::conceptVariable("0020", "Dias", "10");
  ASSERT_EQ(take("0020"), "10");
  setCallLog(true);
  clearCallLog();
  EXPECT_EQ(take("0020"), "10");
  EXPECT_EQ(take("0020"), "10");
  EXPECT_EQ(callLog().size(), 2u);
  setCallLog(false);
  EXPECT_EQ(take("0020"), "10");  // the block read before the log is still the run's
  EXPECT_EQ(reads, 3);
}

// A block whose reading saw a failed read, or during which the run caches were forgotten, is
// read again by the next employee.
TEST_F(VariableBlocksTest, ABlockReadAcrossAFailureOrAnInvalidationIsNotKept) {
  test::conceptVariable("0020", "Dias", "10");
  {
    const VariableBlockMemo<Days>::Reading reading;
    traceReadFailure(" PRUEBA ERROR LEYENDO CVR");
    memo.keep("0020", reading, {"0"});
  }
  EXPECT_EQ(memo.find("0020"), nullptr);
  {
    const VariableBlockMemo<Days>::Reading reading;
    invalidateRunCaches();
    memo.keep("0020", reading, {"0"});
  }
  EXPECT_EQ(memo.find("0020"), nullptr);
  {
    const VariableBlockMemo<Days>::Reading reading;
    memo.keep("0020", reading, {"10"});
  }
  ASSERT_NE(memo.find("0020"), nullptr);
  EXPECT_EQ(memo.find("0020")->text, "10");
}

}  // namespace
}  // namespace tobra::veks
