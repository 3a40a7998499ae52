#include "platform/runtime/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <concepts>
#include <map>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

namespace tobra::rt {
namespace {

TEST(RuntimeText, Trimming) {
  EXPECT_EQ(rtrim("  a b  "), "  a b");
  EXPECT_EQ(ltrim("  a b  "), "a b  ");
  EXPECT_EQ(trim("  a b  "), "a b");
  EXPECT_EQ(trim("    "), "");
  EXPECT_EQ(rtrim(""), "");
  EXPECT_TRUE(isBlank(""));
  EXPECT_TRUE(isBlank("   "));
  EXPECT_FALSE(isBlank("  x "));
}

TEST(RuntimeText, UpperCaseOfLatinLetters) {
  struct Case {
    const char* in;
    const char* out;
  };
  const std::vector<Case> cases = {
      {"abc xyz 019", "ABC XYZ 019"},
      {"año ñandú", "AÑO ÑANDÚ"},
      {"àéíóú üç øþ", "ÀÉÍÓÚ ÜÇ ØÞ"},
      {"ÿ", "Ÿ"},                     // its capital lies outside Latin-1
      {"ß ÷ µ", "ß ÷ µ"},             // no single capital / not letters
      {"ÁÑ already", "ÁÑ ALREADY"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(upper(c.in), c.out);
  }
}

TEST(RuntimeText, WidthsCountCodePoints) {
  // "ñandú" is 5 letters in 7 bytes.
  EXPECT_EQ(length("ñandú"), 5U);
  EXPECT_EQ(length(""), 0U);
  EXPECT_EQ(cut("ñandú", 3), "ñan");
  EXPECT_EQ(cut("ñandú", 9), "ñandú");
  EXPECT_EQ(pad("ñ", 3), "ñ  ");
  EXPECT_EQ(pad("ñandú", 2), "ña");
  EXPECT_EQ(left("ñandú", 2), "ña");
  // A malformed sequence is never split further: a lone lead byte counts as one character.
  const std::string broken = std::string("a") + static_cast<char>(0xC3) + "b";
  EXPECT_EQ(length(broken), 3U);
}

TEST(RuntimeText, SubWindows) {
  struct Case {
    std::size_t start, count;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {1, 3, "ñan"}, {2, 3, "and"}, {5, 1, "ú"}, {4, 9, "dú"}, {6, 1, ""}, {99, 2, ""}, {2, 0, ""}, {0, 2, "ñ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + "," + std::to_string(c.count));
    EXPECT_EQ(sub("ñandú", c.start, c.count), c.expected);
  }
}

TEST(RuntimeText, ComparisonsIgnoringTrailingBlanks) {
  EXPECT_TRUE(contains("LQ001 LQ002", "Q00"));
  EXPECT_FALSE(contains("LQ001", "lq"));
  EXPECT_FALSE(contains("LQ001", ""));
  EXPECT_TRUE(eqTrim("AB  ", "AB"));
  EXPECT_FALSE(eqTrim(" AB", "AB"));  // leading blanks count
  EXPECT_FALSE(eqTrim("ab", "AB"));   // case counts
  EXPECT_EQ(cmpTrim("AB  ", "AB"), 0);
  EXPECT_LT(cmpTrim("AB", "AC"), 0);
  EXPECT_GT(cmpTrim("B", "AZZ"), 0);
  EXPECT_LT(cmpTrim("A", "AB"), 0);
  // The shorter text is read as blank-padded: a control character sorts below the blank.
  EXPECT_GT(cmpTrim("A", "A\t"), 0);
  // Bytes are unsigned: accented letters sort after ASCII.
  EXPECT_GT(cmpTrim("Ñ", "Z"), 0);
  EXPECT_TRUE(eqCode("  s ", "S"));
  EXPECT_TRUE(eqCode("kova.exe", "KOVA.EXE  "));
  EXPECT_TRUE(eqCode("ñ", "Ñ"));
  EXPECT_FALSE(eqCode("N", "Ñ"));
  // ÿ (C3 BF) folds to Ÿ (C5 B8), a different lead byte of the same length.
  EXPECT_TRUE(eqCode("ÿa", "ŸA"));
  EXPECT_FALSE(eqCode("éa", "ÉB"));
  EXPECT_FALSE(eqCode("ab", "abc"));
  EXPECT_FALSE(eqCode("aB", "Ac"));
}

// The comparisons must compile in every spelling that callers use, both ways round and
// without ambiguity against the implicit conversions.
template <class A, class B>
concept ComparesBothWays = requires(const A& a, const B& b) {
  { a == b } -> std::same_as<bool>;
  { b == a } -> std::same_as<bool>;
  { a != b } -> std::same_as<bool>;
  { b != a } -> std::same_as<bool>;
  { a < b } -> std::same_as<bool>;
  { b < a } -> std::same_as<bool>;
  { a <= b } -> std::same_as<bool>;
  { a > b } -> std::same_as<bool>;
  { b >= a } -> std::same_as<bool>;
};
static_assert(ComparesBothWays<Text<4>, Text<4>>);
static_assert(ComparesBothWays<Text<4>, FText<8>>);
static_assert(ComparesBothWays<Text<4>, const char*>);
static_assert(ComparesBothWays<Text<4>, std::string>);
static_assert(ComparesBothWays<Text<4>, std::string_view>);

TEST(RuntimeTextField, AssignmentCutsToWidth) {
  Text<4> code = "ABCDEF";
  EXPECT_EQ(code.str(), "ABCD");
  code = std::string("LQ74A");
  EXPECT_EQ(code.str(), "LQ74");
  code = std::string_view("X");
  EXPECT_EQ(code.str(), "X");
  Text<3> name = "ñandú";
  EXPECT_EQ(name.str(), "ñan");
  const Text<8> wide = "12345678";
  Text<2> narrow;
  narrow = wide;
  EXPECT_EQ(narrow.str(), "12");
  const Text<5> converted = wide;
  EXPECT_EQ(converted.str(), "12345");
  const char* none = nullptr;
  Text<4> fromNull = none;
  EXPECT_TRUE(fromNull.blank());
}

TEST(RuntimeTextField, FixedAndVariableReadBack) {
  FText<5> fixed = "AB ";
  EXPECT_EQ(fixed.str(), "AB   ");
  EXPECT_EQ(fixed.trim(), "AB");
  EXPECT_EQ(fixed.raw(), "AB");
  EXPECT_EQ(std::string(fixed), "AB   ");
  Text<5> variable = "AB ";
  EXPECT_EQ(variable.str(), "AB ");
  EXPECT_EQ(variable.trim(), "AB");
  // A blank fixed text still reads back as its full width.
  FText<3> empty;
  EXPECT_TRUE(empty.blank());
  EXPECT_EQ(empty.str(), "   ");
  fixed.clear();
  EXPECT_TRUE(fixed.blank());
  // Cutting happens before trimming: "AB   CD" cut to 4 is "AB  ".
  FText<4> cutFirst = "AB   CD";
  EXPECT_EQ(cutFirst.str(), "AB  ");
}

TEST(RuntimeTextField, EqualityAndOrdering) {
  const Text<4> code = "AB";
  const FText<6> fixed = "AB";
  EXPECT_TRUE(code == "AB");
  EXPECT_TRUE("AB" == code);
  EXPECT_TRUE(code == "AB   ");
  EXPECT_TRUE(code == std::string("AB"));
  EXPECT_TRUE(std::string("AB ") == code);
  EXPECT_TRUE(code == fixed);
  EXPECT_TRUE(fixed == code);
  EXPECT_FALSE(code != fixed);
  EXPECT_TRUE(code != "ab");
  EXPECT_TRUE(code < "AC");
  EXPECT_TRUE("AA" < code);
  EXPECT_TRUE(code <= fixed);
  EXPECT_FALSE(code < fixed);

  std::vector<Text<4>> codes = {"C", "A  ", "B", "AA"};
  std::sort(codes.begin(), codes.end());
  ASSERT_EQ(codes.size(), 4U);
  EXPECT_EQ(codes[0], "A");
  EXPECT_EQ(codes[1], "AA");
  EXPECT_EQ(codes[2], "B");
  EXPECT_EQ(codes[3], "C");

  std::map<Text<4>, int> byCode;
  byCode["LQ01"] = 1;
  byCode[Text<4>("LQ01  ")] += 1;
  EXPECT_EQ(byCode.size(), 1U);
  EXPECT_EQ(byCode.at("LQ01"), 2);

  std::unordered_set<Text<4>> seen = {Text<4>("X "), Text<4>("X")};
  EXPECT_EQ(seen.size(), 1U);
}

TEST(RuntimeTextField, ConcatenationAndPrinting) {
  const FText<4> fixed = "AB";
  const Text<4> variable = "CD";
  EXPECT_EQ(fixed + "|", "AB  |");
  EXPECT_EQ("|" + variable, "|CD");
  EXPECT_EQ(std::string("<") + fixed, "<AB  ");
  EXPECT_EQ(fixed + variable, "AB  CD");
  std::ostringstream os;
  os << fixed << variable;
  EXPECT_EQ(os.str(), "AB  CD");
}

// Copies carry the value exactly, whether the source is blank or not and whatever the target
// held before (records are cleared by copying a blank one over them).
TEST(RuntimeTextField, CopiesTakeTheSourceValue) {
  const Text<20> blank;
  const Text<20> longName = "RODRIGUEZ MARTINEZ J";  // beyond a short string's own room
  Text<20> target = longName;
  EXPECT_EQ(target.raw(), "RODRIGUEZ MARTINEZ J");
  target = blank;
  EXPECT_EQ(target.raw(), "");
  EXPECT_TRUE(target.blank());
  target = longName;
  EXPECT_EQ(target.raw(), "RODRIGUEZ MARTINEZ J");
  const Text<20>& self = target;
  target = self;
  EXPECT_EQ(target.raw(), "RODRIGUEZ MARTINEZ J");

  const Text<20> copyOfBlank(blank);
  EXPECT_EQ(copyOfBlank.raw(), "");
  const Text<20> copyOfName(longName);
  EXPECT_EQ(copyOfName.raw(), "RODRIGUEZ MARTINEZ J");

  FText<4> fixed = "AB";
  const FText<4> blankFixed;
  fixed = blankFixed;
  EXPECT_EQ(fixed.str(), "    ");
}

}  // namespace
}  // namespace tobra::rt
