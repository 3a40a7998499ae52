// Concept groupings: members, signs and percentages.
#include <gtest/gtest.h>

#include "platform/data/globals.h"
#include "platform/data/tables/groupings.h"
#include "platform/veks/groupings.h"
#include "support/db_fixture.h"

namespace tobra::veks {
namespace {

// Concept look-ups answer from GLO.QCAD, a global queue filled from table CAD at the first look-up
// and then kept. Because it outlives a test, the fixture empties it and calls groupingsChanged()
// on both sides of each test, so the next look-up loads again.
class VeksGroupings : public test::DbTest {
 protected:
  void SetUp() override {
    test::DbTest::SetUp();
    GLO.QCAD.free();
    groupingsChanged();
  }
  void TearDown() override {
    GLO.QCAD.free();
    groupingsChanged();
    test::DbTest::TearDown();
  }
  std::string error_;
  // Writes to the table only, not to the queue: a row added after the first look-up stays unseen
  // until a reload.
  static void member(const char* grouping, const char* concept_, const char* sign, double pct) {
    CAD.clear();
    CAD.AGRUPACION = grouping;
    CAD.CONCEPTO = concept_;
    CAD.SIGNO = sign;
    CAD.PORCENT = pct;
    ASSERT_EQ(CAD.add(), data::kNoError);
  }
};

TEST_F(VeksGroupings, MemberFactorsBySignAndPercentage) {
  member("BA", "0001", "+", 100);
  member("BA", "0002", "-", 50);
  member("ba", "0003", " ", 100);   // a sign other than "+" counts minus
  member("BH", "0001", "+", 40);
  member("XX", "0005", "+", 100);
  member("XX", "0005", "+", 25);    // a concept listed twice counts with both rows
  struct Case {
    const char* grouping;
    const char* concept_;
    std::optional<double> factor;
  };
  // A factor is the signed sum of PORCENT / 100 over the matching rows: "-" 50 gives -0.5, and 100
  // with 25 gives 1.25. No matching row gives nullopt, not 0.
  std::vector<Case> cases{
      {"BA", "0001", 1.0},   {"ba  ", "0001", 1.0}, {"BA", "0002", -0.5}, {"BA", "0003", -1.0},
      {"BH", "0001", 0.4},   {"XX", "0005", 1.25},  {"BA", "0005", std::nullopt},
      {"", "0001", std::nullopt}, {"ZZ", "0001", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.grouping) + "/" + c.concept_);
    EXPECT_EQ(groupingFactor(c.grouping, c.concept_), c.factor);
  }
  EXPECT_TRUE(groupingHasMembers("bh"));
  EXPECT_FALSE(groupingHasMembers("ZZ"));
  EXPECT_FALSE(groupingHasMembers(" "));
  // The queue holds the members in grouping and concept order.
  ASSERT_EQ(GLO.QCAD.records(), 6u);
  // Six records for six inserted rows: the two of XX/0005 stay separate in the queue.
  ASSERT_EQ(GLO.QCAD.get(1), 0);
  EXPECT_EQ(GLO.QCAD.AGRUPACION, "BA");
  EXPECT_EQ(GLO.QCAD.CONCEPTO, "0001");
}

TEST_F(VeksGroupings, ReloadSeesChangedMembers) {
  member("BA", "0001", "+", 100);
  EXPECT_EQ(groupingFactor("BA", "0001"), 1.0);
  member("BA", "0002", "+", 100);
  EXPECT_EQ(groupingFactor("BA", "0002"), std::nullopt);  // loaded once: the queue stands
  O_CARGARCAD();
  EXPECT_EQ(groupingFactor("BA", "0002"), 1.0);
}

TEST_F(VeksGroupings, TheGroupingLastAskedForIsForgottenAtAReload) {
  member("BA", "0001", "+", 100);
  // One miss and one hit before the reload, so that neither answer may survive it.
  EXPECT_FALSE(groupingHasMembers("BB"));
  EXPECT_EQ(groupingFactor("BA", "0001"), 1.0);
  member("BB", "0001", "-", 100);
  member("BA", "0001", "+", 50);
  O_CARGARCAD();
  EXPECT_TRUE(groupingHasMembers("BB"));
  EXPECT_EQ(groupingFactor("BB", "0001"), -1.0);
  // Both rows now count: 1.0 + 0.5. A kept answer would still be 1.0.
  EXPECT_EQ(groupingFactor("BA", "0001"), 1.5);
  // Here O_CARGARCAD is not called: the next look-up itself loads the queue, after the delete.
  GLO.QCAD.free();
  groupingsChanged();
  ASSERT_TRUE(data::connection()->exec("DELETE FROM CAD WHERE AGRUPACION = 'BA'", error_));
  EXPECT_EQ(groupingFactor("BA", "0001"), std::nullopt);
  EXPECT_FALSE(groupingHasMembers("BA"));
}

TEST_F(VeksGroupings, AFailedReadLeavesNoMembersAndIsTraced) {
  std::string error;
  ASSERT_TRUE(data::connection()->exec("DROP TABLE CAD", error)) << error;
  EXPECT_EQ(groupingFactor("BA", "0001"), std::nullopt);
  // nullopt alone would look like a concept that is not listed; this flag tells the failure apart.
  EXPECT_TRUE(groupingsLoadFailed());
  EXPECT_EQ(groupingFactor("BA", "0002"), std::nullopt);  // not read again for every look-up
  EXPECT_EQ(GLO.QCAD.records(), 0u);
  auto rows = traceRows();
  // One trace row after two look-ups shows that the second did not read.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_NE(rows[0].find("O_CARGARCAD ERROR LEYENDO CAD"), std::string::npos);
}

}  // namespace
}  // namespace tobra::veks
