#include "platform/runtime/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace tobra::rt {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(RuntimeNumbers, ToNumberIsStrict) {
  struct Case {
    const char* text;
    double value;
  };
  const std::vector<Case> cases = {
      {" 12.5 ", 12.5}, {"150000", 150000}, {"-.5", -0.5}, {"5.", 5}, {".5", 0.5}, {"+7", 7}, {"007", 7},
      {"", 0},          {"   ", 0},         {"12abc", 0},  {"1,000", 0}, {"NDT", 0}, {"1e5", 0}, {".", 0},
      {"-", 0},         {"1 000", 0},       {"- 5", 0},    {"0x10", 0}, {"1.2.3", 0}, {"12-", 0}, {"\t5", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    EXPECT_EQ(toNumber(c.text), c.value);
  }
  EXPECT_FALSE(std::signbit(toNumber("-0")));  // no negative zero to print as "-0"
}

TEST(RuntimeNumbers, ToIntTruncatesAndSaturates) {
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  EXPECT_EQ(toInt("12.9"), 12);
  EXPECT_EQ(toInt("-12.9"), -12);
  EXPECT_EQ(toInt("2147483647"), kMax);
  EXPECT_EQ(toInt("-2147483648"), kMin);
  EXPECT_EQ(toInt("99999999999"), kMax);
  EXPECT_EQ(toInt("-99999999999"), kMin);
  EXPECT_EQ(toInt("abc"), 0);
}

TEST(RuntimeNumbers, NumberTextPlainForm) {
  struct Case {
    double value;
    const char* text;
  };
  const std::vector<Case> cases = {
      {150000, "150000"},
      {-3, "-3"},
      {2.67, "2.67"},
      {0.1, "0.1"},
      {0.1 + 0.2, "0.30000000000000004"},  // the shortest text that reads back as that double
      {-1234.5, "-1234.5"},
      {1e15, "1000000000000000"},
      {1e21, "1000000000000000000000"},
      {1e30, "1000000000000000000000000000000"},  // shortest digits, not the binary value's
      {1.5e-10, "0.00000000015"},
      {1e-7, "0.0000001"},
      {-0.0, "0"},
      {kNaN, "0"},
      {kInf, "0"},
      {-kInf, "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(numberText(c.value), c.text);
  }
}

TEST(RuntimeNumbers, FormatNumberPictures) {
  struct Case {
    const char* picture;
    double value;
    const char* text;
  };
  const std::vector<Case> cases = {
      // 1234567.5 rounds half away to 1234568: "1,234,568" is 9 characters, 3 blanks in front.
      {"n-12", 1234567.5, "   1,234,568"},
      {"n-12", -1234567.5, "  -1,234,568"},
      {"n-12", 999.5, "       1,000"},
      {"n-12", -0.4, "           0"},  // rounds to zero: no sign
      {"@N-12", 1000, "       1,000"},
      {"n14", 150000, "       150,000"},
      {"n14", 2.5, "             3"},
      {"n03", 1, "001"},
      {"n03", 7.5, "008"},
      {"n06", 42, "000042"},
      {"n03", -1, "-01"},
      {"n03", 1234, "1234"},  // wider than the picture: never cut
      {"n.2", 1234.5, "1,234.50"},
      {"n-12.2", -2.675, "       -2.68"},  // 2.675 is taken as its decimal value
      {"n14.2", 0.005, "          0.01"},
      {"n14.2", 1234567.891, "  1,234,567.89"},
      {"n-12", kNaN, "           0"},
      {"n", 1e30, "1,000,000,000,000,000,000,000,000,000,000"},  // beyond the decimal range
      {"x12", 2.5, "2.5"},   // not a numeric picture: plain form
      {"n12x", 2.5, "2.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.picture) + " " + numberText(c.value));
    EXPECT_EQ(formatNumber(c.value, c.picture), c.text);
  }
}

TEST(RuntimeRounding, RoundToTable) {
  struct Case {
    double amount, step, expected;
  };
  const std::vector<Case> cases = {
      // step 0.01: halves go away from zero on the decimal value
      {2.675, 0.01, 2.68}, {-2.675, 0.01, -2.68}, {2.665, 0.01, 2.67}, {1.005, 0.01, 1.01}, {-1.005, 0.01, -1.01},
      {0.285, 0.01, 0.29}, {2.674999, 0.01, 2.67}, {2.675001, 0.01, 2.68}, {0.1 + 0.2, 0.01, 0.3},
      // step 1
      {0.5, 1, 1}, {-0.5, 1, -1}, {1.5, 1, 2}, {2.5, 1, 3}, {-2.5, 1, -3}, {0.4999999, 1, 0}, {0.5000001, 1, 1},
      {149999.5, 1, 150000},
      // step 10: 1234.5 is 123.45 tens -> 123; 1235 is 123.5 tens -> 124
      {1234.5, 10, 1230}, {1235, 10, 1240}, {-1235, 10, -1240}, {-1234.9, 10, -1230}, {1235.0001, 10, 1240},
      // step 100
      {150, 100, 200}, {-150, 100, -200}, {149.99, 100, 100}, {150.01, 100, 200}, {250, 100, 300},
      // step 1000: 149999.5 is 149.9995 thousands -> 150
      {149999.5, 1000, 150000}, {1500, 1000, 2000}, {-1500, 1000, -2000}, {1499.99, 1000, 1000}, {2500, 1000, 3000},
      // other steps: 1.025 is 20.5 twentieths -> 21; 125 is 2.5 fifties -> 3
      {1.025, 0.05, 1.05}, {125, 50, 150}, {-125, 50, -150},
      // step 0, negative or not finite: unchanged
      {123.456, 0, 123.456}, {123.456, -10, 123.456}, {123.456, kNaN, 123.456}, {123.456, kInf, 123.456},
      // an amount that is not a number rounds to 0
      {kNaN, 1, 0}, {kInf, 1, 0}, {-kInf, 0.01, 0},
      // beyond the decimal range (double arithmetic)
      {1e30, 1000, 1e30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(numberText(c.amount) + " to " + numberText(c.step));
    EXPECT_EQ(roundTo(c.amount, c.step), c.expected);
  }
  EXPECT_FALSE(std::signbit(roundTo(-0.4, 1)));
}

TEST(RuntimeRounding, WholeParts) {
  struct Case {
    double value, trunc, ceil;
  };
  const std::vector<Case> cases = {
      {2.9, 2, 3}, {-2.9, -2, -2}, {3, 3, 3}, {1.2, 1, 2}, {-1.2, -1, -1}, {0.0000001, 0, 1}, {kNaN, 0, 0}, {kInf, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(truncWhole(c.value), c.trunc);
    EXPECT_EQ(ceilWhole(c.value), c.ceil);
  }
  EXPECT_FALSE(std::signbit(truncWhole(-0.5)));
  EXPECT_FALSE(std::signbit(ceilWhole(-0.5)));
}

TEST(RuntimeRounding, Divisions) {
  // 790 / 12 = 65.8333...; at 12 decimals the 13th digit (3) rounds down.
  EXPECT_EQ(decDiv(790, 12), 65.833333333333);
  // 2 / 3 = 0.6666...; the 13th digit (6) rounds up.
  EXPECT_EQ(decDiv(2, 3), 0.666666666667);
  EXPECT_EQ(decDiv(-2, 3), -0.666666666667);
  EXPECT_EQ(decDiv(1, 8), 0.125);
  EXPECT_EQ(decDiv(5, 0), 0);
  EXPECT_EQ(decDiv(kNaN, 2), 0);
  EXPECT_EQ(decDiv(2, kInf), 0);
  // Out of the decimal range: plain division.
  EXPECT_DOUBLE_EQ(decDiv(1e30, 1e-20), 1e50);
  EXPECT_DOUBLE_EQ(decDiv(1, 1e-20), 1e20);     // the divisor is below the decimal unit
  EXPECT_DOUBLE_EQ(decDiv(1e20, 1e-10), 1e30);  // the quotient is beyond the range

  EXPECT_EQ(safeDiv(7, 2), 3.5);
  EXPECT_EQ(safeDiv(1, 0), 0);
  EXPECT_EQ(safeDiv(1e308, 1e-308), 0);  // overflows to infinity
  EXPECT_EQ(safeDiv(kNaN, 1), 0);
  EXPECT_FALSE(std::signbit(safeDiv(-0.0, 5)));

  EXPECT_TRUE(isFiniteNumber(1.5));
  EXPECT_FALSE(isFiniteNumber(kNaN));
  EXPECT_FALSE(isFiniteNumber(-kInf));
}

Decimal dec(const char* s) { return Decimal::fromText(s); }

TEST(RuntimeDecimal, FromDoubleTakesFifteenDigits) {
  EXPECT_EQ(Decimal::fromDouble(2.675).text(), "2.675");
  EXPECT_EQ(Decimal::fromDouble(0.1) + Decimal::fromDouble(0.2), dec("0.3"));
  // 1/3 as a double is 0.333333333333333 at 15 digits, then 12 decimals.
  EXPECT_EQ(Decimal::fromDouble(1.0 / 3.0).text(), "0.333333333333");
  // 123456789.123456789 at 15 significant digits is 123456789.123457.
  EXPECT_EQ(Decimal::fromDouble(123456789.123456789).text(), "123456789.123457");
  EXPECT_EQ(Decimal::fromDouble(-42).text(), "-42");
  EXPECT_EQ(Decimal::fromDouble(6e-13).text(), "0.000000000001");  // 0.6 units round to 1
  EXPECT_TRUE(Decimal::fromDouble(1e-13).isZero());                 // 0.1 units round to 0
  EXPECT_TRUE(Decimal::fromDouble(kNaN).isZero());
  EXPECT_TRUE(Decimal::fromDouble(1e30).isZero());  // out of range
  EXPECT_FALSE(Decimal::representable(1e30));
  EXPECT_TRUE(Decimal::representable(1e25));
  EXPECT_EQ(Decimal::fromDouble(1e25).text(), "10000000000000000000000000");
}

// Whole amounts and amounts with few decimals take a shorter way in both directions than other
// values; both ways must give the same figures, on either side of where the short way ends
// (15 digits one way, 2^53 the other).
TEST(RuntimeDecimal, ShortAmountsConvertLikeAnyOther) {
  struct Case {
    double value;
    const char* text;
  };
  const Case from[] = {
      {1750905, "1750905"},
      {58363.5, "58363.5"},
      {-249095.25, "-249095.25"},
      {999999999999999, "999999999999999"},
      {999999999999999.9, "1000000000000000"},  // 15 digits round it up
      {1e-12, "0.000000000001"},
      {12345.678901234567, "12345.6789012346"},
  };
  for (const Case& c : from) EXPECT_EQ(Decimal::fromDouble(c.value).text(), c.text) << c.text;
  const Case to[] = {
      {1750905, "1750905"},
      {58363.5, "58363.5"},
      {-1234567.89, "-1234567.89"},
      {123456789012.000000000001, "123456789012.000000000001"},
      {9007199254740992, "9007199254740993"},  // halfway between 2^53 and 2^53 + 2: the even one
      {9007199254740992, "9007199254740991.5"},  // halfway between 2^53 - 1 and 2^53
      {1e25, "10000000000000000000000000"},
  };
  for (const Case& c : to) EXPECT_EQ(dec(c.text).toDouble(), c.value) << c.text;
}

TEST(RuntimeDecimal, FromText) {
  struct Case {
    const char* in;
    const char* text;
  };
  const std::vector<Case> cases = {
      {" 12.5 ", "12.5"}, {".5", "0.5"}, {"5.", "5"}, {"+7", "7"}, {"-0.000", "0"}, {"000123.4500", "123.45"},
      // beyond 12 decimals the 13th digit decides, half away from zero
      {"1.0000000000005", "1.000000000001"}, {"1.0000000000004999", "1"}, {"-0.0000000000005", "-0.000000000001"},
      {"abc", "0"}, {"", "0"}, {"1e5", "0"}, {"1,5", "0"},
      {"100000000000000000000000000", "100000000000000000000000000"},  // 1e26 still fits
      {"1000000000000000000000000000", "0"},                           // 1e27 does not
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(dec(c.in).text(), c.text);
  }
}

TEST(RuntimeDecimal, Arithmetic) {
  EXPECT_EQ((dec("1.5") * dec("1.5")).text(), "2.25");
  EXPECT_EQ((dec("0.000001") * dec("0.000001")).text(), "0.000000000001");
  // 5e-13 is half a unit: away from zero, on both signs; 4e-13 rounds to 0.
  EXPECT_EQ((dec("0.0000005") * dec("0.000001")).text(), "0.000000000001");
  EXPECT_EQ((dec("-0.0000005") * dec("0.000001")).text(), "-0.000000000001");
  EXPECT_TRUE((dec("0.0000004") * dec("0.000001")).isZero());
  // Products whose intermediate exceeds 128 bits stay exact:
  // (1e14 - 1e-6) * (1e11 - 1) = 1e25 - 1e14 - 1e5 + 1e-6.
  EXPECT_EQ((dec("99999999999999.999999") * dec("99999999999")).text(), "9999999999899999999900000.000001");
  EXPECT_EQ((dec("12345678901234.5") * dec("1000")).text(), "12345678901234500");
  EXPECT_EQ((dec("-3") * dec("-0.5")).text(), "1.5");

  EXPECT_EQ((dec("790") / dec("12")).text(), "65.833333333333");
  EXPECT_EQ((dec("2") / dec("3")).text(), "0.666666666667");
  EXPECT_EQ((dec("-2") / dec("3")).text(), "-0.666666666667");
  EXPECT_EQ((dec("2") / dec("-3")).text(), "-0.666666666667");
  EXPECT_EQ((dec("100000000000000") / dec("0.000000000001")).text(), "100000000000000000000000000");
  EXPECT_TRUE((dec("1") / Decimal()).isZero());

  EXPECT_EQ((dec("0.1") + dec("0.2")).text(), "0.3");
  EXPECT_EQ((dec("0.1") - dec("0.3")).text(), "-0.2");
  EXPECT_EQ((-dec("2.5")).text(), "-2.5");

  // Results beyond the range are 0, never a wrapped-around figure.
  EXPECT_TRUE((dec("100000000000000000000") * dec("100000000000000000000")).isZero());
  EXPECT_TRUE((dec("100000000000000000000000000") + dec("100000000000000000000000000")).isZero());
  EXPECT_TRUE((dec("-100000000000000000000000000") - dec("100000000000000000000000000")).isZero());
  EXPECT_TRUE((dec("100000000000000000000000000") / dec("0.1")).isZero());
}

TEST(RuntimeDecimal, RoundTruncAndCompare) {
  EXPECT_EQ(dec("2.675").round(dec("0.01")).text(), "2.68");
  EXPECT_EQ(dec("-2.675").round(dec("0.01")).text(), "-2.68");
  EXPECT_EQ(dec("2.674").round(dec("0.01")).text(), "2.67");
  EXPECT_EQ(dec("1.025").round(dec("0.05")).text(), "1.05");
  EXPECT_EQ(dec("1234.5").round(dec("10")).text(), "1230");
  EXPECT_EQ(dec("-1235").round(dec("10")).text(), "-1240");
  EXPECT_EQ(dec("2.675").round(Decimal()).text(), "2.675");
  EXPECT_EQ(dec("2.675").round(dec("-1")).text(), "2.675");

  EXPECT_EQ(dec("-3.7").trunc().text(), "-3");
  EXPECT_EQ(dec("3.999").trunc().text(), "3");
  EXPECT_TRUE(dec("0.5").trunc().isZero());

  EXPECT_EQ(dec("1.50"), dec("1.5"));
  EXPECT_LT(dec("-1"), dec("0.5"));
  EXPECT_GT(dec("0.000000000001"), Decimal());
  EXPECT_EQ(dec("-0.1").sign(), -1);
  EXPECT_EQ(Decimal().sign(), 0);
  EXPECT_EQ(dec("7").sign(), 1);
  EXPECT_EQ(Decimal::fromInt(-42), dec("-42"));
  EXPECT_EQ(Decimal::fromInt(9223372036854775807LL).text(), "9223372036854775807");
}

TEST(RuntimeDecimal, ToDoubleIsTheNearestDouble) {
  EXPECT_EQ(dec("2.675").toDouble(), 2.675);
  EXPECT_EQ(dec("0.1").toDouble(), 0.1);
  EXPECT_EQ(dec("-65.833333333333").toDouble(), -65.833333333333);
  EXPECT_EQ(dec("12345678901234567890.5").toDouble(), 12345678901234567890.5);
  EXPECT_FALSE(std::signbit(dec("-0").toDouble()));
}

}  // namespace
}  // namespace tobra::rt
