// How the calculation procedures compare the switches and codes of their concept variables.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/runtime/text.h"

namespace tobra::concepts {

// A switch or code as the rules compare it when they say "trimmed, upper case": trailing blanks
// dropped, upper case; a leading blank counts (" S" is not "S"), as the runtime trims.
inline std::string switchCode(std::string_view s) { return rt::upper(rt::rtrimView(s)); }
// Whether switchCode(s) is `upperCode` (a code in upper case), without making the text: an upper
// case takes as many bytes as its text, and a byte beyond ASCII is left to switchCode itself.
inline bool isCode(std::string_view s, std::string_view upperCode) {
  s = rt::rtrimView(s);
  if (s.size() != upperCode.size()) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if ((c & 0x80) != 0) return switchCode(s) == upperCode;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - ('a' - 'A'));
    if (c != upperCode[i]) return false;
  }
  return true;
}

}  // namespace tobra::concepts
