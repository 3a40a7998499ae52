/*
 * Text is cut, trimmed and quoted, numbers stay bare, and each form logs its literal before
 * returning it.
 */
#include "platform/veks/sql_literal.h"

namespace tobra::veks {

std::string FNSQLFMT(TextArg text) {
  std::string_view v = text.view();
  // Cutting precedes trimming, so blanks before the NUL go too.
  const std::size_t nul = v.find('\0');
  if (nul != std::string_view::npos) v = v.substr(0, nul);
  v = rt::rtrimView(v);
  std::string out;
  out.reserve(v.size() + 2);
  out += '\'';
  for (char c : v) {
    out += c;
    // A quote is written twice: D'A becomes 'D''A'.
    if (c == '\'') out += '\'';
  }
  out += '\'';
  VEKS_LOG("FNSQLFMT", {text.str()}, out);
  return out;
}

std::string FNSQLFMT(double number) {
  std::string out = rt::numberText(number);
  VEKS_LOG("FNSQLFMT", {logArg(number)}, out);
  return out;
}

std::string FNSQLFMT(long long number) {
  std::string out = std::to_string(number);
  VEKS_LOG("FNSQLFMT", {out}, out);
  return out;
}

}  // namespace tobra::veks
