// The records a procedure's call works on, kept by the thread between calls.
#include "concepts/common/kept_records.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/runtime/text.h"

namespace tobra::concepts {
namespace {

struct GroupForTest {
  rt::Text<4> CODE;
  std::int32_t DAYS = 30;  // a default that is not blank
  double RATE = 0;
};
struct LocalsForTest {
  rt::FText<2> KIND;
  double SHARE = 1;
};
struct CallForTest : KeptRecords<GroupForTest, LocalsForTest> {};

void expectFresh(const CallForTest& call) {
  EXPECT_TRUE(call.TBC.CODE.blank());
  EXPECT_EQ(call.TBC.DAYS, 30);
  EXPECT_EQ(call.TBC.RATE, 0);
  EXPECT_TRUE(call.LOC.KIND.blank());
  EXPECT_EQ(call.LOC.SHARE, 1);
}

void dirty(CallForTest& call, const char* code) {
  call.TBC.CODE = code;
  call.TBC.DAYS = 12;
  call.TBC.RATE = 0.5;
  call.LOC.KIND = "X";
  call.LOC.SHARE = 0.25;
}

// Every call starts from records as freshly built ones, defaults included, whatever the call
// before left in them.
TEST(KeptRecords, EachCallStartsAsFreshlyBuilt) {
  const GroupForTest* kept = nullptr;
  {
    CallForTest first;
    expectFresh(first);
    kept = &first.TBC;
    dirty(first, "0107");
  }
  CallForTest next;
  EXPECT_EQ(&next.TBC, kept);  // the thread's pair, lent again
  expectFresh(next);
}

// A call made while another runs works on its own records; a copy holds the original's values
// in records of its own.
TEST(KeptRecords, NestedCallsAndCopiesHaveTheirOwn) {
  CallForTest outer;
  dirty(outer, "0107");
  {
    CallForTest nested;
    EXPECT_NE(&nested.TBC, &outer.TBC);
    expectFresh(nested);
    dirty(nested, "0999");
    CallForTest copy = outer;
    EXPECT_NE(&copy.TBC, &outer.TBC);
    EXPECT_EQ(copy.TBC.CODE.raw(), "0107");
    EXPECT_EQ(copy.LOC.SHARE, 0.25);
    copy = nested;
    EXPECT_EQ(copy.TBC.CODE.raw(), "0999");
  }
  EXPECT_EQ(outer.TBC.CODE.raw(), "0107");
  EXPECT_EQ(outer.TBC.DAYS, 12);
  EXPECT_TRUE(outer.LOC.KIND == "X");
}

}  // namespace
}  // namespace tobra::concepts
