/*
 * Recognises, repairs and measures UTF-8 text, and filters control characters out of a stream.
 * sequenceAt is the one judge of well-formedness: isUtf8, scanTextBytes and toValidUtf8 walk a
 * text with it, moving on by the length it returns. Bytes it rejects go through appendWindows1252
 * when a text is converted. The stream part works one byte at a time and carries a single bit of
 * state, heldC2, between bytes.
 */
#include "host/text_encoding.h"

#include <cstdint>

namespace tobra::host {

namespace {

// The length of the well-formed UTF-8 sequence at s[i], 0 when none starts there.
std::size_t sequenceAt(std::string_view s, std::size_t i) {
  // The cast matters: where char is signed, bytes from 0x80 up would be negative and fail the
  // range tests below.
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = byte(i);
  if (c < 0x80) return 1;
  std::size_t n;
  std::uint32_t cp;
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
    cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    cp = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    cp = c & 0x07;
  } else {
    return 0;  // a continuation byte, an overlong lead (C0, C1) or past U+10FFFF (F5-FF)
  }
  // A sequence cut off by the end of the text counts as malformed, and the loop below never reads
  // past the end.
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  // The lead byte alone can't rule these out: E0 80 80 decodes to 0, and F4 90 80 80 to 0x110000.
  if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return 0;
  if (cp >= 0xD800 && cp <= 0xDFFF) return 0;
  return n;
}

// Three bytes are the longest form needed, since the callers pass a single byte or an entry of
// kWindows80, all below 0x10000.
void appendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Windows-1252 bytes 0x80-0x9F; 0 where Windows defines no character.
constexpr std::uint16_t kWindows80[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void appendWindows1252(std::string& out, unsigned char c) {
  std::uint32_t cp = c;
  // 0x80 becomes U+20AC; 0x81 has a 0 entry and stays U+0081, written as C2 81.
  if (c >= 0x80 && c <= 0x9F && kWindows80[c - 0x80] != 0) cp = kWindows80[c - 0x80];
  appendUtf8(out, cp);
}

// No byte beyond ASCII: well-formed UTF-8 at once. Checked over the whole text without a
// branch per byte.
bool isAscii(std::string_view s) {
  unsigned char any = 0;
  for (const char c : s) any |= static_cast<unsigned char>(c);
  return (any & 0x80) == 0;
}

}  // namespace

bool isUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = sequenceAt(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

TextBytes scanTextBytes(std::string_view s) {
  TextBytes found{std::string_view::npos, std::string_view::npos};
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = sequenceAt(s, i);
    if (n == 0) {
      if (found.firstNotUtf8 == std::string_view::npos) found.firstNotUtf8 = i;
      // Only one byte is skipped, so a sequence right after a bad lead is still found: in 61 E9 C3
      // A9 the results are 1 and 2.
      ++i;
      continue;
    }
    if (n > 1 && found.firstUtf8Sequence == std::string_view::npos) found.firstUtf8Sequence = i;
    i += n;
  }
  return found;
}

std::string fromWindows1252(std::string_view s) {
  std::string out;
  out.reserve(s.size() + s.size() / 8);
  for (char c : s) appendWindows1252(out, static_cast<unsigned char>(c));
  return out;
}

std::string toValidUtf8(std::string_view s) {
  if (isAscii(s) || isUtf8(s)) return std::string(s);
  std::string out;
  out.reserve(s.size() + 8);
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = sequenceAt(s, i);
    if (n == 0) {
      // Just the rejected byte is converted; the bytes after it are tried afresh as UTF-8.
      appendWindows1252(out, static_cast<unsigned char>(s[i]));
      ++i;
    } else {
      out.append(s.substr(i, n));
      i += n;
    }
  }
  return out;
}

void assignValidUtf8Beyond(std::string& out, std::string_view s) {
  if (isUtf8(s)) {
    // assign can reuse the capacity of `out`, whereas the path below builds a new string.
    out.assign(s.data(), s.size());
    return;
  }
  out = toValidUtf8(s);
}

// Counts the bytes that aren't continuation bytes, so C3 B1 adds 1. The text is expected to be
// valid UTF-8 already.
std::size_t displayWidth(std::string_view s) {
  std::size_t width = 0;
  for (char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++width;
  return width;
}

namespace {
void writeEscaped(std::ostream& out, const char* prefix, unsigned char c) {
  static const char kHex[] = "0123456789ABCDEF";
  out << prefix << kHex[c >> 4] << kHex[c & 0xF];
}
}  // namespace

// The base is constructed before buffer_ exists, so it starts with no buffer and in a bad state;
// rdbuf then attaches the buffer and clears that state.
ControlEscapingStream::ControlEscapingStream(std::ostream& raw) : std::ostream(nullptr), buffer_(raw) {
  rdbuf(&buffer_);
}

ControlEscapingStream::~ControlEscapingStream() {
  // No byte can follow any more, so the held one is written as it stands. `raw` must outlive this
  // object.
  if (buffer_.heldC2) buffer_.raw.put(static_cast<char>(0xC2));
  buffer_.raw.flush();
}

ControlEscapingStream::Buffer::int_type ControlEscapingStream::Buffer::overflow(int_type ch) {
  if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
  const auto c = static_cast<unsigned char>(traits_type::to_char_type(ch));
  if (heldC2) {
    heldC2 = false;
    if (c >= 0x80 && c <= 0x9F) {
      writeEscaped(raw, "\\u00", c);
      return ch;
    }
    // Not a C1 code: the held byte goes out first to keep the order, then `c` is handled as usual,
    // even when it is another C2.
    raw.put(static_cast<char>(0xC2));
  }
  if (c == 0xC2) {
    heldC2 = true;
  } else if ((c < 0x20 && c != '\n') || c == 0x7F) {
    writeEscaped(raw, "\\x", c);
  } else {
    raw.put(static_cast<char>(c));
  }
  return raw ? ch : traits_type::eof();
}

int ControlEscapingStream::Buffer::sync() {
  // A 0xC2 still held stays held: written now, a C1 code split by the flush would reach the
  // terminal raw.
  raw.flush();
  return raw ? 0 : -1;
}

std::ostream& rawStream(std::ostream& s) {
  auto* escaping = dynamic_cast<ControlEscapingStream*>(&s);
  return escaping != nullptr ? escaping->raw() : s;
}

}  // namespace tobra::host
