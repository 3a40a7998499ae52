#pragma once
// Texts of the runtime: blank trimming, case, code-point widths and fixed-width text fields.
//
// Texts are stored as UTF-8; every width, position and count here is in code points, so a
// 20-character employee name holds 20 letters whether or not they carry accents. A blank is the
// space character. Malformed UTF-8 is never rejected: each byte that does not continue a
// sequence counts as one character, so cutting never produces a broken sequence out of a
// well-formed one.

#include <compare>
#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace tobra::rt {

std::string rtrim(std::string_view s);  // removes trailing blanks only (leading kept)
std::string ltrim(std::string_view s);  // removes leading blanks only
std::string trim(std::string_view s);   // both sides
// rtrim and trim without a copy; a text of blanks only gives an empty view. In line: every
// comparison and assignment of a text field trims it.
inline std::string_view rtrimView(std::string_view s) {
  std::size_t end = s.size();
  while (end > 0 && s[end - 1] == ' ') --end;
  return end == 0 ? std::string_view() : std::string_view(s.data(), end);
}
inline std::string_view trimView(std::string_view s) {
  std::size_t begin = 0;
  while (begin < s.size() && s[begin] == ' ') ++begin;
  if (begin == s.size()) return {};
  std::size_t end = s.size();
  while (s[end - 1] == ' ') --end;  // stops at the text's first non-blank
  return std::string_view(s.data() + begin, end - begin);
}

// Upper case of ASCII letters and of the Latin-1 letters (á -> Á, ñ -> Ñ, ü -> Ü, ÿ -> Ÿ);
// ß, µ and everything else are kept.
std::string upper(std::string_view s);
void appendUpper(std::string& out, std::string_view s);  // upper(s) appended to out

std::size_t length(std::string_view s);                  // in code points
std::string cut(std::string_view s, std::size_t width);  // first `width` code points
// cut without a copy; in line, since every assignment of a text field cuts, and a text no
// longer in bytes than the width needs no counting.
std::string_view cutLongView(std::string_view s, std::size_t width);
inline std::string_view cutView(std::string_view s, std::size_t width) {
  return s.size() <= width ? s : cutLongView(s, width);  // no more code points than bytes
}
std::string pad(std::string_view s, std::size_t width);  // cut, then blank-padded to width
// Code points start..start+count-1 (start 1-based). The window is clipped to the text: a start
// beyond the end gives "", start 0 gives the first count-1 code points.
std::string sub(std::string_view s, std::size_t start, std::size_t count);
std::string left(std::string_view s, std::size_t count);  // first count code points

// Whether needle occurs within haystack, exactly (case and blanks count). An empty needle
// occurs nowhere.
bool contains(std::string_view haystack, std::string_view needle);
// Equal ignoring trailing blanks, case kept.
inline bool eqTrim(std::string_view a, std::string_view b) { return rtrimView(a) == rtrimView(b); }
// Ordering of fixed-width texts: the shorter text compares as if padded with blanks, bytes
// unsigned. Returns -1, 0 or 1; 0 exactly when eqTrim holds.
int cmpTrim(std::string_view a, std::string_view b);
// Equal as codes: trimmed both sides, upper case. In line over ASCII, which nearly every code
// is: up to the first byte beyond it both texts are single-byte characters, so a difference
// there is a difference of the whole texts; from such a byte on eqCodeRest compares whole
// characters.
bool eqCodeRest(std::string_view a, std::string_view b);
inline bool eqCode(std::string_view a, std::string_view b) {
  a = trimView(a);
  b = trimView(b);
  if (a.size() != b.size()) return false;  // an upper case takes as many bytes as its text
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (((x | y) & 0x80) != 0) return eqCodeRest(a.substr(i), b.substr(i));
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - ('a' - 'A'));
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - ('a' - 'A'));
    if (x != y) return false;
  }
  return true;
}
std::string code(std::string_view s);  // a code as it is matched: trimmed both sides, upper case
void appendCode(std::string& out, std::string_view s);  // code(s) appended to out
inline bool isBlank(std::string_view s) {  // only blanks (or empty)
  for (const char c : s)
    if (c != ' ') return false;
  return true;
}

// A text field of a record or a global, of N code points. Assignment cuts to N. A fixed
// (blank-padded) text reads back padded to N; a variable text ("text of up to N") reads back as
// assigned. Equality and ordering ignore trailing blanks (not case), so a fixed and a variable
// field holding the same code compare equal.
template <std::size_t N, bool Fixed = false>
class Text {
 public:
  static constexpr std::size_t width = N;
  static constexpr bool fixed = Fixed;

  Text() = default;  // blank
  // Records are copied and cleared field by field inside the employee and concept loops, and
  // most of their texts are blank: a blank source only empties this text, in line, instead of
  // calling the library's general string copy.
  Text(const Text& o) : value_(o.value_.empty() ? std::string() : o.value_) {}
  Text(Text&&) noexcept = default;
  Text& operator=(Text&&) noexcept = default;
  Text& operator=(const Text& o) {
    if (o.value_.empty())
      value_.clear();
    else
      value_ = o.value_;
    return *this;
  }
  Text(std::string_view s) { assign(s); }
  Text(const char* s) { assign(s != nullptr ? std::string_view(s) : std::string_view()); }
  Text(const std::string& s) { assign(s); }
  template <std::size_t M, bool F>
  Text(const Text<M, F>& o) {  // cuts
    assign(o.raw());
  }

  Text& operator=(std::string_view s) { return assign(s); }
  Text& operator=(const char* s) { return assign(s != nullptr ? std::string_view(s) : std::string_view()); }
  Text& operator=(const std::string& s) { return assign(s); }
  template <std::size_t M, bool F>
  Text& operator=(const Text<M, F>& o) {  // cuts
    return assign(o.raw());
  }

  // Gives this text what assigning `s` gives it, without writing when it already holds that: the
  // registers and row fields set over and over to the same run or employee value.
  void update(std::string_view s) {
    std::string_view v = cutView(s, N);
    if constexpr (Fixed) v = rtrimView(v);
    if (std::string_view(value_) != v) value_.assign(v.data(), v.size());
  }

  std::string str() const { return Fixed ? pad(value_, N) : value_; }
  std::string trim() const { return std::string(rtrimView(value_)); }
  const std::string& raw() const { return value_; }  // a fixed text is stored right-trimmed
  bool blank() const { return isBlank(value_); }
  void clear() { value_.clear(); }
  operator std::string() const { return str(); }

 private:
  Text& assign(std::string_view s) {
    std::string_view v = cutView(s, N);
    if constexpr (Fixed) v = rtrimView(v);
    value_.assign(v.data(), v.size());  // reuses the buffer; safe when `s` is this text itself
    return *this;
  }

  std::string value_;
};

template <std::size_t N>
using FText = Text<N, true>;

// Comparisons ignore trailing blanks. Both sides are deduced from Text, or one side is a plain
// text (std::string, std::string_view, literal); the reversed forms ("ABC" == t) come from the
// language's rewritten comparisons.
template <std::size_t N, bool F, std::size_t M, bool G>
bool operator==(const Text<N, F>& a, const Text<M, G>& b) {
  return eqTrim(a.raw(), b.raw());
}
template <std::size_t N, bool F>
bool operator==(const Text<N, F>& a, std::string_view b) {
  return eqTrim(a.raw(), b);
}
template <std::size_t N, bool F, std::size_t M, bool G>
std::weak_ordering operator<=>(const Text<N, F>& a, const Text<M, G>& b) {
  return cmpTrim(a.raw(), b.raw()) <=> 0;
}
template <std::size_t N, bool F>
std::weak_ordering operator<=>(const Text<N, F>& a, std::string_view b) {
  return cmpTrim(a.raw(), b) <=> 0;
}

// Concatenation reads the text as str() (a fixed text contributes its padding).
template <std::size_t N, bool F>
std::string operator+(const Text<N, F>& a, std::string_view b) {
  std::string out = a.str();
  out.append(b);
  return out;
}
template <std::size_t N, bool F>
std::string operator+(std::string_view a, const Text<N, F>& b) {
  std::string out(a);
  out += b.str();
  return out;
}
template <std::size_t N, bool F, std::size_t M, bool G>
std::string operator+(const Text<N, F>& a, const Text<M, G>& b) {
  return a.str() + b.str();
}

template <std::size_t N, bool F>
std::ostream& operator<<(std::ostream& os, const Text<N, F>& t) {
  const std::string s = t.str();
  return os.write(s.data(), static_cast<std::streamsize>(s.size()));
}

}  // namespace tobra::rt

// Hash consistent with the equality above (trailing blanks ignored).
template <std::size_t N, bool F>
struct std::hash<tobra::rt::Text<N, F>> {
  std::size_t operator()(const tobra::rt::Text<N, F>& t) const noexcept {
    return std::hash<std::string_view>{}(tobra::rt::rtrimView(t.raw()));
  }
};
