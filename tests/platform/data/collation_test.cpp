// The collation of every text column: the order of pairs of texts, worked out from its rules
// (trailing blanks ignored, ASCII and Latin-1 small letters read as their capitals, everything
// else by its UTF-8 bytes).
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/data/backend.h"

namespace tobra::data {
namespace {

struct Pair {
  std::string_view a;
  std::string_view b;
  int order;  // of a against b: -1, 0 or 1
};

int sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

TEST(PayrollCollation, OrdersPairsOfTexts) {
  const Pair pairs[] = {
      // Plain ASCII and case.
      {"ABC", "ABC", 0},
      {"abc", "ABC", 0},
      {"ABC", "ABD", -1},
      {"a", "B", -1},  // 'a' is read as 'A'
      {"_", "a", 1},   // '_' (0x5F) lies after 'A' (0x41), though before 'a' (0x61)
      {"ABC", "AB", 1},
      // Trailing blanks, and only they, are ignored.
      {"abc  ", "ABC", 0},
      {"", "   ", 0},
      {"", "A", -1},
      {"AB", "AB C", -1},
      {"A B", "A", 1},
      {"A ", "A\t", -1},  // "A" is a prefix of "A\t"
      {" A", "A", -1},    // a leading blank counts
      // Long keys: equal for more than eight bytes, a case or a last-digit difference after.
      {"EMP0000000012345", "EMP0000000012346", -1},
      {"emp0000000012345", "EMP0000000012345", 0},
      {"EMP00000000ABCDEFGH", "EMP00000000abcdefgh", 0},
      {"ABCDEFGH", "ABCDEFGHI", -1},
      {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP", 0},
      {"ABCDEFGHIJKLMNOP ", "abcdefghijklmnop", 0},
      {"ABCDEFGhIJ", "ABCDEFGHIJ", 0},
      {"ABCDEFGHIJKLMNOQ", "ABCDEFGHIJKLMNOP", 1},
      // Accented letters: the small one is its capital; an accent is not its plain letter.
      {"\xC3\xA1", "\xC3\x81", 0},                                // á, Á
      {"\xC3\xB1" "and\xC3\xBA", "\xC3\x91" "AND\xC3\x9A", 0},    // ñandú, ÑANDÚ
      {"\xC3\xA9", "\xC3\x89  ", 0},                              // é, "É  "
      {"\xC3\xA1", "a", 1},                                       // á after every ASCII letter
      {"\xC3\xA1", "b", 1},
      {"PE\xC3\x91" "A", "PENA", 1},                              // PEÑA after PENA
      {"\xC3\xA9", "\xC3\xAA", -1},                               // é before ê
      {"\xC3\xBF", "\xC5\xB8", -1},                               // ÿ is not folded to Ÿ
      {"\xC3\xB7", "\xC3\x97", 1},                                // ÷ is not folded to ×
      {"JOS\xC3\x89", "JOS\xC3\x89 MAR\xC3\x8D" "A", -1},         // JOSÉ before JOSÉ MARÍA
      {"jos\xC3\xA9 mar\xC3\xAD" "a", "JOS\xC3\x89 MAR\xC3\x8D" "A", 0},
      {"ABCDEFG\xC3\x81" "B", "ABCDEFG\xC3\xA1" "A", 1},          // ABCDEFGÁB, ABCDEFGáA
      {"A\xC3\x81" "AAAAAAAAZ", "A\xC3\xA1" "AAAAAAAAY", 1},
      // A lead byte cut off at the end sorts before the whole character.
      {"\xC3", "\xC3\xA1", -1},
  };
  for (const Pair& p : pairs) {
    EXPECT_EQ(sign(comparePayrollCi(p.a, p.b)), p.order) << '"' << p.a << "\" / \"" << p.b << '"';
    EXPECT_EQ(sign(comparePayrollCi(p.b, p.a)), -p.order) << '"' << p.b << "\" / \"" << p.a << '"';
  }
}

}  // namespace
}  // namespace tobra::data
