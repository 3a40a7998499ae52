// Splitting a parenthesised list into GLO:QTX.
#include "platform/veks/lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/globals.h"

namespace tobra::veks {
namespace {

// Copies the texts in queue order, so a single vector comparison checks the content, the number
// and the order of the items together.
std::vector<std::string> queueTexts() {
  std::vector<std::string> out;
  for (const auto& e : GLO.QTX.entries()) out.push_back(e.TEXTO.str());
  return out;
}

TEST(VeksListsTest, SplitsIntoTheTextQueue) {
  struct Case {
    const char* list;
    int maximum;
    std::vector<std::string> want;
  };
  const std::vector<Case> cases = {
      {"(A, 'B' ,C)", 99, {"A", "B", "C"}},
      {"('01','02')", 99, {"01", "02"}},
      {" (SIND1) ", 99, {"SIND1"}},
      {"(A,,  ,'',B)", 99, {"A", "B"}},  // empty items are skipped
      {"A,B", 99, {"A", "B"}},           // no parentheses to remove
      {"()", 99, {}},
      {"", 99, {}},
      {"(A,B,C)", 2, {"A", "B"}},        // at most `maximum` items
      {"((A),B)", 99, {"(A)", "B"}},     // one pair of parentheses only
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    // O_BUSCAGR adds to whatever the queue already holds, so without this the items of one case
    // would turn up in the next.
    GLO.QTX.free();
    O_BUSCAGR(c.list, c.maximum);
    EXPECT_EQ(queueTexts(), c.want);
  }
  GLO.QTX.free();
}

TEST(VeksListsTest, AppendsWithoutEmptyingAndCutsTo60) {
  GLO.QTX.free();
  GLO.QTX.TEXTO = "PREVIA";
  GLO.QTX.add();
  const std::string longItem(70, 'Z');
  // The maximum is left to its default here. "B" after the cut item shows that the ten characters
  // over 60 are dropped, not carried into an entry of their own.
  O_BUSCAGR("(" + longItem + ",B)");
  EXPECT_EQ(queueTexts(), (std::vector<std::string>{"PREVIA", std::string(60, 'Z'), "B"}));
  GLO.QTX.free();
}

}  // namespace
}  // namespace tobra::veks
