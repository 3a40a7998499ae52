// Texts the command reads and prints are UTF-8. Load files written by older tools are often
// Latin-1 (Windows-1252); such a file is converted on load, and whatever a database holds, the
// command never prints a byte sequence that is not UTF-8 (a JSON report stays valid JSON).
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

namespace tobra::host {

// True when `s` is well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool isUtf8(std::string_view s);

// The kind of bytes beyond ASCII a text holds: where the first byte that is not part of a
// well-formed UTF-8 sequence stands (npos when none: the text is UTF-8), and where the first
// well-formed UTF-8 sequence of two bytes or more stands (npos when none: every byte beyond
// ASCII stands alone, as in a Latin-1 text).
struct TextBytes {
  std::size_t firstNotUtf8;
  std::size_t firstUtf8Sequence;
};
TextBytes scanTextBytes(std::string_view s);

// A Windows-1252 text as UTF-8: bytes below 0x80 are kept, 0xA0-0xFF are the Latin-1 letters
// and signs, 0x80-0x9F the Windows characters (euro sign, quotes, dashes ...); the five bytes
// Windows leaves undefined keep their Latin-1 control code.
std::string fromWindows1252(std::string_view s);

// `s` with every byte that is not part of a well-formed UTF-8 sequence read as Windows-1252;
// a text that is already UTF-8 comes back unchanged.
std::string toValidUtf8(std::string_view s);
// toValidUtf8(s) into `out`, in the room `out` already has: a report fills the same fields for
// every employee. A plain ASCII text (nearly every code and name) is copied as it is, in line.
void assignValidUtf8Beyond(std::string& out, std::string_view s);  // a text not plain ASCII
inline void assignValidUtf8(std::string& out, std::string_view s) {
  unsigned char any = 0;
  for (const char c : s) any |= static_cast<unsigned char>(c);
  if ((any & 0x80) == 0) {
    out.assign(s.data(), s.size());
    return;
  }
  assignValidUtf8Beyond(out, s);
}

// The characters (code points) of a UTF-8 text: its width in a column of the table report.
std::size_t displayWidth(std::string_view s);

// A stream of the command's messages that shows every control character but the line break
// escaped: the C0 controls and DEL as "\xNN", the C1 controls (U+0080-U+009F, which a terminal
// may take for the start of a command sequence) as "\u00NN". A file name or an option given with
// an escape sequence in it is shown as written, never acted on by the terminal.
class ControlEscapingStream : public std::ostream {
 public:
  explicit ControlEscapingStream(std::ostream& raw);
  ~ControlEscapingStream() override;
  // The stream under it, for what the command draws on the terminal itself (the progress bar).
  std::ostream& raw() { return buffer_.raw; }

 private:
  struct Buffer : std::streambuf {
    explicit Buffer(std::ostream& r) : raw(r) {}
    int_type overflow(int_type c) override;
    int sync() override;
    std::ostream& raw;
    bool heldC2 = false;  // a 0xC2 byte waiting for the byte that says whether it opens a C1 code
  };
  Buffer buffer_;
};

// The stream itself, or the stream under it when it is a ControlEscapingStream.
std::ostream& rawStream(std::ostream& s);

}  // namespace tobra::host
