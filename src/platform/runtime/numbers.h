#pragma once
// Numbers of the runtime: reading texts as numbers, writing numbers as texts, the decimal type
// used for money arithmetic, and rounding.
//
// Amounts travel as doubles, but rounding to a step and the divisions that the payroll rules
// state in decimal terms are done in decimal: a double is first taken at its 15-significant-
// digit decimal value (so 2.675 is 2.675, not 2.67499999...), and the work is exact from there.
// No function here throws, and none returns NaN or an infinity.

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace tobra::rt {

// "Read as a number": the text is trimmed of blanks; a blank text is 0; a plain decimal
// (optional sign, digits, optional '.' and digits; ".5" and "5." accepted) is its value;
// anything else is 0 ("12abc", "1,000", "1e5", "NDT", "- 5").
double toNumber(std::string_view text);
// toNumber truncated toward zero, saturating at the int32 range.
std::int32_t toInt(std::string_view text);

// The runtime's plain form: integers without a decimal point ("150000", "-3"), otherwise the
// shortest decimal that reads back as the same double; '.' separator, '-' sign, no exponent,
// no grouping. -0.0 and non-finite values -> "0".
std::string numberText(double v);

// Numeric pictures. Accepted: [@]n[-][0][width][.decimals], 'n' in either case:
//   - the value is rounded half away from zero (on its 15-digit decimal value) to `decimals`
//     places (0 when absent, at most 12);
//   - a negative result always shows a leading '-' (the '-' flag is accepted and changes
//     nothing); a result that rounds to zero shows no sign;
//   - thousands are separated by ',' unless the picture is zero-filled;
//   - a leading '0' on the width zero-fills to `width` characters ("n03": 1 -> "001",
//     -1 -> "-01"); otherwise the text is right-aligned in `width` characters;
//   - a text longer than the width is returned whole, never cut.
// Examples: "n-12" 1234567.5 -> "   1,234,568"; "n14.2" -0.005 -> "         -0.01";
// "n.2" 1234.5 -> "1,234.50". Any other picture gives numberText(v).
std::string formatNumber(double v, std::string_view picture);

// Exact fixed-point decimal: a signed 128-bit count of units of 1e-12, i.e. 12 decimals and
// 26 whole digits (magnitudes below about 1.7e26). A result out of that range is 0, like a
// division by zero: an impossible amount never turns into a posted figure.
class Decimal {
 public:
  static constexpr int kScale = 12;  // decimals kept

  Decimal() : units_(0) {}               // 0
  static Decimal fromDouble(double v);    // via 15 significant digits; non-finite or out of range -> 0
  static Decimal fromText(std::string_view s);  // strict like toNumber; beyond 12 decimals rounded half away
  static Decimal fromInt(long long v);
  double toDouble() const;                // the nearest double
  std::string text() const;               // plain form: "2.675", "-3", "0"
  Decimal operator+(Decimal o) const;
  Decimal operator-(Decimal o) const;
  Decimal operator*(Decimal o) const;     // rounded half away at the last unit
  Decimal operator/(Decimal o) const;     // rounded half away at the last unit; by 0 -> 0
  Decimal operator-() const;
  Decimal round(Decimal step) const;      // half away from zero to a multiple of step; step <= 0 -> unchanged
  Decimal trunc() const;                  // toward zero, whole number
  bool isZero() const;
  int sign() const;                       // -1, 0, 1
  auto operator<=>(const Decimal&) const = default;

  // Whether fromDouble(v) can hold v: finite and inside the decimal range.
  static bool representable(double v);

 private:
  explicit Decimal(__int128 units) : units_(units) {}
  __int128 units_;
};

// Rounds amount to a multiple of step, half away from zero, on the 15-digit decimal values:
// roundTo(2.675, 0.01) = 2.68, roundTo(-0.5, 1) = -1, roundTo(1234.5, 10) = 1230. A step of 0,
// negative or non-finite leaves the amount unchanged; a non-finite amount gives 0. Amounts
// beyond the decimal range are rounded in double arithmetic.
double roundTo(double amount, double step);
double truncWhole(double v);         // toward zero (the integer part); non-finite -> 0
double ceilWhole(double v);          // up to the next whole number when a fraction remains (-1.2 -> -1); non-finite -> 0
// A date or a count of days held as a real, as a 32-bit whole number: truncated toward zero and
// held to the 32-bit range (a configured number far out of range never overflows the conversion);
// not a number gives 0.
std::int32_t whole(double d);
// a / b in decimal on the 15-digit values, 12 decimals: decDiv(790, 12) = 65.833333333333.
// b == 0 -> 0. Operands or a quotient beyond the decimal range fall back to safeDiv.
double decDiv(double a, double b);
double safeDiv(double a, double b);  // plain a / b; 0 when b == 0 or the result is not finite
bool isFiniteNumber(double v);
double finiteOrZero(double v);  // v when it is finite, else 0 (never NaN or infinity posted)

}  // namespace tobra::rt
