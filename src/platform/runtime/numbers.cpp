#include "platform/runtime/numbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>

#include "platform/runtime/text.h"

namespace tobra::rt {
namespace {

using i128 = __int128;
using u128 = unsigned __int128;

constexpr i128 kMax = static_cast<i128>(~static_cast<u128>(0) >> 1);  // 2^127 - 1
constexpr std::uint64_t kUnit = 1'000'000'000'000ULL;                  // units in 1

constexpr std::array<u128, 39> makePowers() {
  std::array<u128, 39> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}
constexpr std::array<u128, 39> kPow10 = makePowers();  // 10^0 .. 10^38

u128 magnitude(i128 v) { return v < 0 ? static_cast<u128>(0) - static_cast<u128>(v) : static_cast<u128>(v); }

// Gives the signed value of a magnitude when it lies in the decimal range (|v| <= 2^127 - 1).
std::optional<i128> signedValue(u128 mag, bool negative) {
  if (mag > static_cast<u128>(kMax)) return std::nullopt;
  const auto v = static_cast<i128>(mag);
  return negative ? -v : v;
}

// 256-bit unsigned numbers as four 64-bit limbs, least significant first: just enough for the
// intermediate products of decimal multiplication and division.
struct U256 {
  std::array<std::uint64_t, 4> limb{};
};

U256 multiply(u128 a, u128 b) {
  const std::array<std::uint64_t, 2> x{static_cast<std::uint64_t>(a), static_cast<std::uint64_t>(a >> 64)};
  const std::array<std::uint64_t, 2> y{static_cast<std::uint64_t>(b), static_cast<std::uint64_t>(b >> 64)};
  U256 r;
  for (std::size_t i = 0; i < 2; ++i) {
    u128 carry = 0;
    for (std::size_t j = 0; j < 2; ++j) {
      const u128 cur = static_cast<u128>(x[i]) * y[j] + r.limb[i + j] + carry;
      r.limb[i + j] = static_cast<std::uint64_t>(cur);
      carry = cur >> 64;
    }
    r.limb[i + 2] = static_cast<std::uint64_t>(carry);
  }
  return r;
}

// The quotient q of a division by d with remainder rem, rounded half up; nullopt when it does
// not fit 128 bits.
std::optional<u128> roundQuotient(const U256& q, u128 rem, u128 d) {
  if (q.limb[2] != 0 || q.limb[3] != 0) return std::nullopt;
  u128 out = (static_cast<u128>(q.limb[1]) << 64) | q.limb[0];
  if (rem >= d - rem) {  // 2 * rem >= d, written so that it cannot overflow
    if (out == ~static_cast<u128>(0)) return std::nullopt;
    ++out;
  }
  return out;
}

// n / d rounded half away from zero (for magnitudes: half up); nullopt when the quotient does
// not fit 128 bits.
std::optional<u128> divideRounded(const U256& n, u128 d) {
  U256 q;
  u128 rem = 0;
  if (d <= std::numeric_limits<std::uint64_t>::max()) {
    // A one-limb divisor (the scale 10^12 of every product): schoolbook division limb by limb;
    // the remainder stays below d < 2^64, so (rem << 64 | limb) fits 128 bits.
    for (std::size_t i = q.limb.size(); i-- > 0;) {
      const u128 cur = (rem << 64) | n.limb[i];
      q.limb[i] = static_cast<std::uint64_t>(cur / d);
      rem = cur % d;
    }
    return roundQuotient(q, rem, d);
  }
  // Binary long division from the highest set bit. The remainder stays below d <= 2^127, so
  // doubling it cannot overflow.
  int top = 255;
  while (top >= 0 && ((n.limb[static_cast<std::size_t>(top / 64)] >> (top % 64)) & 1U) == 0) --top;
  for (int bit = top; bit >= 0; --bit) {
    const auto idx = static_cast<std::size_t>(bit / 64);
    const std::uint64_t b = (n.limb[idx] >> (bit % 64)) & 1U;
    rem = (rem << 1) | b;
    if (rem >= d) {
      rem -= d;
      q.limb[idx] |= std::uint64_t{1} << (bit % 64);
    }
  }
  return roundQuotient(q, rem, d);
}

std::optional<i128> mulUnits(i128 a, i128 b) {
  const bool negative = (a < 0) != (b < 0);
  const auto q = divideRounded(multiply(magnitude(a), magnitude(b)), kUnit);
  if (!q) return std::nullopt;
  return signedValue(*q, negative);
}

std::optional<i128> divUnits(i128 a, i128 b) {
  if (b == 0) return std::nullopt;
  const bool negative = (a < 0) != (b < 0);
  const auto q = divideRounded(multiply(magnitude(a), kUnit), magnitude(b));
  if (!q) return std::nullopt;
  return signedValue(*q, negative);
}

std::optional<i128> addUnits(i128 a, i128 b) {
  i128 r = 0;
  if (__builtin_add_overflow(a, b, &r) || r < -kMax) return std::nullopt;
  return r;
}

// a rounded half away from zero to a multiple of step (> 0).
std::optional<i128> roundUnits(i128 a, i128 step) {
  i128 q = a / step;
  const i128 r = a % step;
  const u128 rm = magnitude(r);
  if (rm >= static_cast<u128>(step) - rm) q += a < 0 ? -1 : 1;  // 2|r| >= step
  i128 out = 0;
  if (__builtin_mul_overflow(q, step, &out) || out < -kMax) return std::nullopt;
  return out;
}

// Most amounts are whole pesos or carry a few decimals. A double that is the nearest one to a
// decimal n / 10^k of at most 15 significant digits (|n| < 10^15) and at most 12 decimals has
// that decimal as its 15-digit value (15 digits always read back from the nearest double), so
// its units are n * 10^(12 - k) without writing its digits out.
constexpr std::array<double, 13> kPow10d = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6,
                                            1e7, 1e8, 1e9, 1e10, 1e11, 1e12};

std::optional<i128> unitsOfShortDecimal(double v) {
  for (std::size_t k = 0; k < kPow10d.size(); ++k) {
    const double t = v * kPow10d[k];
    if (!(std::fabs(t) < 1e15)) return std::nullopt;  // more decimals only make it larger
    // t and 10^k are exact doubles, so the one rounding of the division is the nearest double
    // to the decimal t / 10^k: it is v exactly when v is that decimal's double.
    if (t == std::trunc(t) && t / kPow10d[k] == v)
      return static_cast<i128>(static_cast<std::int64_t>(t)) *
             static_cast<i128>(kPow10[static_cast<std::size_t>(Decimal::kScale) - k]);
  }
  return std::nullopt;
}

// The double's 15-significant-digit decimal value in units; nullopt when it is not finite or
// lies outside the decimal range. Values below half a unit become 0.
std::optional<i128> unitsOfDouble(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  if (v == 0) return i128{0};
  if (const auto units = unitsOfShortDecimal(v)) return units;
  // d.dddddddddddddde±x: 15 significant digits.
  std::array<char, 40> buf{};
  const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::scientific, 14);
  if (res.ec != std::errc()) return std::nullopt;
  const char* p = buf.data();
  const bool negative = *p == '-';
  if (negative) ++p;
  u128 mantissa = 0;
  for (; p < res.ptr && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
  }
  if (p == res.ptr) return std::nullopt;
  int exponent = 0;
  if (std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), res.ptr, exponent).ec != std::errc()) return std::nullopt;
  // value = mantissa * 10^(exponent - 14); units = value * 10^12.
  const int shift = exponent - 14 + Decimal::kScale;
  u128 mag = 0;
  if (shift >= 0) {
    if (shift >= static_cast<int>(kPow10.size())) return std::nullopt;
    if (__builtin_mul_overflow(mantissa, kPow10[static_cast<std::size_t>(shift)], &mag)) return std::nullopt;
  } else if (-shift < 17) {
    const u128 div = kPow10[static_cast<std::size_t>(-shift)];
    mag = mantissa / div;
    const u128 rem = mantissa % div;
    if (rem >= div - rem) ++mag;
  }  // else: below 10^-13 after rounding to 15 digits; it is 0
  return signedValue(mag, negative);
}

// Whether t (already trimmed) is a plain decimal: [+-] digits [. digits], with at least one
// digit on either side of the point.
bool plainDecimal(std::string_view t) {
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
  }
  return digits > 0 && i == t.size();
}

std::optional<i128> unitsOfText(std::string_view s) {
  const std::string_view t = trimView(s);
  if (t.empty()) return i128{0};
  if (!plainDecimal(t)) return std::nullopt;
  std::size_t i = 0;
  const bool negative = t[0] == '-';
  if (t[0] == '+' || t[0] == '-') ++i;
  u128 whole = 0;
  for (; i < t.size() && t[i] != '.'; ++i) {
    if (__builtin_mul_overflow(whole, u128{10}, &whole)) return std::nullopt;
    whole += static_cast<unsigned>(t[i] - '0');
    if (whole > static_cast<u128>(kMax)) return std::nullopt;
  }
  u128 frac = 0;
  int places = 0;
  bool roundUp = false;
  if (i < t.size()) {
    for (++i; i < t.size(); ++i) {
      const auto digit = static_cast<unsigned>(t[i] - '0');
      if (places < Decimal::kScale) {
        frac = frac * 10 + digit;
        ++places;
      } else {
        if (places == Decimal::kScale) roundUp = digit >= 5;  // first dropped digit decides
        places = Decimal::kScale + 1;
      }
    }
  }
  for (int p = places; p < Decimal::kScale; ++p) frac *= 10;
  u128 mag = 0;
  if (__builtin_mul_overflow(whole, u128{kUnit}, &mag) || mag > static_cast<u128>(kMax)) return std::nullopt;
  mag += frac + (roundUp ? 1 : 0);  // below 2^127 + 10^12: no wrap-around
  return signedValue(mag, negative);
}

std::string digitsOf(u128 v) {
  if (v == 0) return "0";
  std::string out;
  while (v > 0) {
    out.insert(out.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
    v /= 10;
  }
  return out;
}

// Whole part and the 12 decimal digits of a magnitude in units.
void splitUnits(u128 mag, std::string& whole, std::string& frac12) {
  whole = digitsOf(mag / kUnit);
  std::string f = digitsOf(mag % kUnit);
  frac12 = std::string(static_cast<std::size_t>(Decimal::kScale) - f.size(), '0') + f;
}

std::string groupThousands(const std::string& digits) {
  std::string out;
  const std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

struct NumberPicture {
  bool zeroFill = false;
  std::size_t width = 0;
  int decimals = 0;
};

std::optional<NumberPicture> readNumberPicture(std::string_view p) {
  p = trimView(p);
  if (!p.empty() && p.front() == '@') p.remove_prefix(1);
  if (p.empty() || (p.front() != 'n' && p.front() != 'N')) return std::nullopt;
  p.remove_prefix(1);
  if (!p.empty() && p.front() == '-') p.remove_prefix(1);
  NumberPicture out;
  std::size_t n = 0;
  while (n < p.size() && p[n] >= '0' && p[n] <= '9') ++n;
  if (n > 3) return std::nullopt;  // widths beyond 999 characters are not pictures
  out.zeroFill = n > 1 && p[0] == '0';
  for (std::size_t i = 0; i < n; ++i) out.width = out.width * 10 + static_cast<std::size_t>(p[i] - '0');
  p.remove_prefix(n);
  if (!p.empty() && p.front() == '.') {
    p.remove_prefix(1);
    if (p.empty() || p.size() > 2) return std::nullopt;
    for (const char c : p) {
      if (c < '0' || c > '9') return std::nullopt;
      out.decimals = out.decimals * 10 + (c - '0');
    }
    if (out.decimals > Decimal::kScale) out.decimals = Decimal::kScale;
    p = {};
  }
  if (!p.empty()) return std::nullopt;
  return out;
}

double normalZero(double v) { return v == 0 ? 0.0 : v; }

// Plain form of a value in units: "2.675", "-3", "0".
std::string unitsText(i128 units) {
  std::string whole, frac12;
  splitUnits(magnitude(units), whole, frac12);
  const std::size_t last = frac12.find_last_not_of('0');
  std::string out = units < 0 ? "-" : "";
  out += whole;
  if (last != std::string::npos) {
    out += '.';
    out.append(frac12, 0, last + 1);
  }
  return out;
}

// The double nearest to a value in units.
double unitsToDouble(i128 units) {
  constexpr u128 kExact = static_cast<u128>(1) << 53;  // every integer below is an exact double
  u128 mag = magnitude(units);
  if (mag < kExact) {
    // Both operands are exact doubles, so the one rounding of the division gives the nearest.
    return normalZero(static_cast<double>(units) / static_cast<double>(kUnit));
  }
  // An amount with few decimals (whole pesos most of the time) is m * 10^k units with m an
  // exact double: the nearest double is then the one rounding of m / 10^(12 - k).
  std::size_t k = 0;
  while (mag >= kExact && k < static_cast<std::size_t>(Decimal::kScale)) {
    if (mag <= std::numeric_limits<std::uint64_t>::max()) {
      auto m = static_cast<std::uint64_t>(mag);  // a 64-bit division by a constant is cheap
      while (m >= kExact && k < static_cast<std::size_t>(Decimal::kScale) && m % 10 == 0) {
        m /= 10;
        ++k;
      }
      mag = m;
      break;
    }
    if (mag % 10 != 0) break;
    mag /= 10;
    ++k;
  }
  if (mag < kExact) {
    const double v = static_cast<double>(mag) / kPow10d[static_cast<std::size_t>(Decimal::kScale) - k];
    return units < 0 ? -v : v;
  }
  const std::string t = unitsText(units);
  double v = 0;
  std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::fixed);
  return v;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Text <-> number

double toNumber(std::string_view text) {
  std::string_view t = trimView(text);
  if (t.empty() || !plainDecimal(t)) return 0;
  if (t.front() == '+') t.remove_prefix(1);
  double v = 0;
  const auto res = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::fixed);
  if (res.ec != std::errc() || res.ptr != t.data() + t.size() || !std::isfinite(v)) return 0;
  return normalZero(v);
}

std::int32_t toInt(std::string_view text) {
  const double v = std::trunc(toNumber(text));
  if (v >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
  if (v <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}

std::string numberText(double v) {
  if (!std::isfinite(v) || v == 0) return "0";
  // The shortest significant digits that read back as v, then written out without exponent
  // (1e30 is "1" and 30 zeros, not the binary value's 31 exact digits).
  std::array<char, 40> buf{};
  const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::scientific);
  if (res.ec != std::errc()) return "0";
  const char* p = buf.data();
  std::string out;
  if (*p == '-') out.push_back(*p++);
  std::string digits;
  for (; p < res.ptr && *p != 'e'; ++p) {
    if (*p != '.') digits.push_back(*p);
  }
  int exponent = 0;
  if (p < res.ptr) std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), res.ptr, exponent);
  // value = 0.d1d2d3... * 10^(exponent + 1): the point goes after `point` digits.
  const int point = exponent + 1;
  const auto n = static_cast<int>(digits.size());
  if (point <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-point), '0');
    out += digits;
  } else if (point >= n) {
    out += digits;
    out.append(static_cast<std::size_t>(point - n), '0');
  } else {
    out += digits.substr(0, static_cast<std::size_t>(point));
    out += '.';
    out += digits.substr(static_cast<std::size_t>(point));
  }
  return out;
}

std::string formatNumber(double v, std::string_view picture) {
  const auto pic = readNumberPicture(picture);
  if (!pic) return numberText(v);
  if (!std::isfinite(v)) v = 0;

  bool negative = false;
  std::string whole, frac;
  const auto units = unitsOfDouble(v);
  const auto rounded = units ? roundUnits(*units, static_cast<i128>(kPow10[static_cast<std::size_t>(Decimal::kScale - pic->decimals)]))
                             : std::nullopt;
  if (rounded) {
    negative = *rounded < 0;
    std::string frac12;
    splitUnits(magnitude(*rounded), whole, frac12);
    frac = frac12.substr(0, static_cast<std::size_t>(pic->decimals));
  } else {
    // Beyond the decimal range every double is a whole number: its shortest digits.
    negative = v < 0;
    whole = numberText(std::fabs(v));
    frac.assign(static_cast<std::size_t>(pic->decimals), '0');
  }

  std::string body = pic->zeroFill ? whole : groupThousands(whole);
  if (pic->decimals > 0) {
    body += '.';
    body += frac;
  }
  std::string out = negative ? "-" : "";
  if (pic->zeroFill) {
    const std::size_t used = out.size() + body.size();
    if (used < pic->width) out.append(pic->width - used, '0');
    out += body;
  } else {
    out += body;
    if (out.size() < pic->width) out.insert(0, pic->width - out.size(), ' ');
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Decimal

Decimal Decimal::fromDouble(double v) { return Decimal(unitsOfDouble(v).value_or(0)); }

Decimal Decimal::fromText(std::string_view s) { return Decimal(unitsOfText(s).value_or(0)); }

Decimal Decimal::fromInt(long long v) { return Decimal(static_cast<i128>(v) * static_cast<i128>(kUnit)); }

bool Decimal::representable(double v) { return unitsOfDouble(v).has_value(); }

double Decimal::toDouble() const { return unitsToDouble(units_); }

std::string Decimal::text() const { return unitsText(units_); }

Decimal Decimal::operator+(Decimal o) const { return Decimal(addUnits(units_, o.units_).value_or(0)); }
Decimal Decimal::operator-(Decimal o) const { return Decimal(addUnits(units_, -o.units_).value_or(0)); }
Decimal Decimal::operator*(Decimal o) const { return Decimal(mulUnits(units_, o.units_).value_or(0)); }
Decimal Decimal::operator/(Decimal o) const { return Decimal(divUnits(units_, o.units_).value_or(0)); }
Decimal Decimal::operator-() const { return Decimal(-units_); }

Decimal Decimal::round(Decimal step) const {
  if (step.units_ <= 0) return *this;
  return Decimal(roundUnits(units_, step.units_).value_or(0));
}

Decimal Decimal::trunc() const { return Decimal(units_ / static_cast<i128>(kUnit) * static_cast<i128>(kUnit)); }

bool Decimal::isZero() const { return units_ == 0; }
int Decimal::sign() const { return units_ < 0 ? -1 : (units_ > 0 ? 1 : 0); }

// ---------------------------------------------------------------------------------------------
// Rounding and division of doubles

double roundTo(double amount, double step) {
  if (!std::isfinite(amount)) return 0;
  if (!std::isfinite(step) || step <= 0) return amount;
  const auto a = unitsOfDouble(amount);
  const auto s = unitsOfDouble(step);
  if (a && s && *s > 0) {
    if (const auto r = roundUnits(*a, *s)) return unitsToDouble(*r);
  }
  const double r = std::round(amount / step) * step;
  return std::isfinite(r) ? normalZero(r) : amount;
}

double truncWhole(double v) { return std::isfinite(v) ? normalZero(std::trunc(v)) : 0; }
double ceilWhole(double v) { return std::isfinite(v) ? normalZero(std::ceil(v)) : 0; }

std::int32_t whole(double d) {
  if (!(d == d)) return 0;
  if (d >= 2147483647.0) return 2147483647;
  if (d <= -2147483648.0) return -2147483647 - 1;
  return static_cast<std::int32_t>(d);
}

double decDiv(double a, double b) {
  if (b == 0 || !std::isfinite(a) || !std::isfinite(b)) return 0;
  const auto x = unitsOfDouble(a);
  const auto y = unitsOfDouble(b);
  if (x && y && *y != 0) {
    if (const auto q = divUnits(*x, *y)) return unitsToDouble(*q);
  }
  return safeDiv(a, b);
}

double safeDiv(double a, double b) {
  if (b == 0) return 0;
  const double r = a / b;
  return std::isfinite(r) ? normalZero(r) : 0;
}

bool isFiniteNumber(double v) { return std::isfinite(v); }
double finiteOrZero(double v) { return std::isfinite(v) ? v : 0.0; }

}  // namespace tobra::rt
