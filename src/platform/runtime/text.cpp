#include "platform/runtime/text.h"

#include <algorithm>

namespace tobra::rt {
namespace {

constexpr char kBlank = ' ';

bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Byte offset just past the code point that starts at byte i. The lead byte says how many
// continuation bytes to take; only those actually present are taken, so every byte belongs to
// exactly one code point even in malformed text.
std::size_t nextCodePoint(std::string_view s, std::size_t i) {
  const auto lead = static_cast<unsigned char>(s[i]);
  std::size_t len = 1;
  if (lead >= 0xF0 && lead < 0xF8) len = 4;
  else if (lead >= 0xE0 && lead < 0xF0) len = 3;
  else if (lead >= 0xC0 && lead < 0xE0) len = 2;
  std::size_t j = i + 1;
  while (j < i + len && j < s.size() && continuation(static_cast<unsigned char>(s[j]))) ++j;
  return j;
}

// Byte offset after the first n code points (the whole text when it is shorter).
std::size_t offsetAfter(std::string_view s, std::size_t n) {
  std::size_t i = 0;
  while (n > 0 && i < s.size()) {
    i = static_cast<unsigned char>(s[i]) < 0x80 ? i + 1 : nextCodePoint(s, i);  // ASCII: one byte
    --n;
  }
  return i;
}

}  // namespace

std::string rtrim(std::string_view s) { return std::string(rtrimView(s)); }

std::string ltrim(std::string_view s) {
  const std::size_t begin = s.find_first_not_of(kBlank);
  return begin == std::string_view::npos ? std::string() : std::string(s.substr(begin));
}

std::string trim(std::string_view s) { return std::string(trimView(s)); }

namespace {
// The upper case of the character at byte i of s into out (`made` bytes, as many as it takes);
// answers the bytes it takes. U+00C0..U+00FF are C3 80..C3 BF; the small letters à..þ (but ÷)
// sit 0x20 above their capitals, and ÿ's capital Ÿ lies outside Latin-1 (U+0178, C5 B8).
std::size_t upperAt(std::string_view s, std::size_t i, char out[2], std::size_t& made) {
  const auto c = static_cast<unsigned char>(s[i]);
  if (c >= 'a' && c <= 'z') {
    out[0] = static_cast<char>(c - ('a' - 'A'));
    made = 1;
    return 1;
  }
  if (c == 0xC3 && i + 1 < s.size()) {
    const auto n = static_cast<unsigned char>(s[i + 1]);
    out[0] = s[i];
    out[1] = s[i + 1];
    if (n >= 0xA0 && n <= 0xBE && n != 0xB7) {
      out[1] = static_cast<char>(n - 0x20);
    } else if (n == 0xBF) {
      out[0] = static_cast<char>(0xC5);
      out[1] = static_cast<char>(0xB8);
    }
    made = 2;
    return 2;
  }
  out[0] = s[i];
  made = 1;
  return 1;
}
}  // namespace

void appendUpper(std::string& out, std::string_view s) {
  // A character's upper case takes as many bytes as the character: the text is copied at once
  // and cased in place, ASCII (nearly every code) byte by byte.
  const std::size_t start = out.size();
  out.append(s);
  char* to = out.data() + start;
  char u[2];
  std::size_t made = 0;
  for (std::size_t i = 0; i < s.size();) {
    const char c = s[i];
    if ((c & 0x80) == 0) {
      if (c >= 'a' && c <= 'z') to[i] = static_cast<char>(c - ('a' - 'A'));
      ++i;
      continue;
    }
    const std::size_t took = upperAt(s, i, u, made);
    for (std::size_t k = 0; k < made; ++k) to[i + k] = u[k];
    i += took;
  }
}

std::string upper(std::string_view s) {
  std::string out;
  appendUpper(out, s);
  return out;
}

std::size_t length(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++n)
    i = static_cast<unsigned char>(s[i]) < 0x80 ? i + 1 : nextCodePoint(s, i);  // ASCII: one byte
  return n;
}

std::string_view cutLongView(std::string_view s, std::size_t width) {
  if (s.size() <= width) return s;  // no more code points than bytes
  return s.substr(0, offsetAfter(s, width));
}

std::string cut(std::string_view s, std::size_t width) { return std::string(cutView(s, width)); }

std::string pad(std::string_view s, std::size_t width) {
  const std::size_t end = offsetAfter(s, width);
  std::string out(s.substr(0, end));
  const std::size_t have = length(out);
  if (have < width) out.append(width - have, kBlank);
  return out;
}

std::string sub(std::string_view s, std::size_t start, std::size_t count) {
  if (start == 0) {
    // Position 0 lies before the text: the window keeps only the positions from 1 on.
    if (count == 0) return "";
    start = 1;
    --count;
  }
  const std::size_t from = offsetAfter(s, start - 1);
  const std::string_view rest = s.substr(from);
  return std::string(rest.substr(0, offsetAfter(rest, count)));
}

std::string left(std::string_view s, std::size_t count) { return cut(s, count); }

bool contains(std::string_view haystack, std::string_view needle) {
  return !needle.empty() && haystack.find(needle) != std::string_view::npos;
}

int cmpTrim(std::string_view a, std::string_view b) {
  const std::size_t n = std::max(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto ca = static_cast<unsigned char>(i < a.size() ? a[i] : kBlank);
    const auto cb = static_cast<unsigned char>(i < b.size() ? b[i] : kBlank);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return 0;
}

bool eqCodeRest(std::string_view a, std::string_view b) {
  // The upper case of each text, compared as it is made (no text is built); both texts are
  // trimmed, of one length, and start at a character.
  char ua[2], ub[2];
  std::size_t i = 0, j = 0, na = 0, nb = 0, pa = 0, pb = 0;
  for (;;) {
    if (pa == na) {
      if (i == a.size()) break;
      i += upperAt(a, i, ua, na);
      pa = 0;
    }
    if (pb == nb) {
      if (j == b.size()) break;
      j += upperAt(b, j, ub, nb);
      pb = 0;
    }
    if (ua[pa++] != ub[pb++]) return false;
  }
  return i == a.size() && j == b.size() && pa == na && pb == nb;
}
std::string code(std::string_view s) { return upper(trimView(s)); }
void appendCode(std::string& out, std::string_view s) { appendUpper(out, trimView(s)); }


}  // namespace tobra::rt
