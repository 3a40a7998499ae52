// SQL literals of the payroll statements.
//
// Every value a statement builder pastes into a statement goes through FNSQLFMT, which gives a
// complete literal: the caller adds no quotes. No value can change what the statement does: a
// text always becomes one quoted string, a number a bare numeral.
#pragma once

#include <string>
#include <type_traits>

#include "platform/veks/call_log.h"

namespace tobra::veks {

// A text: quoted, right-trimmed (leading blanks kept), every quote doubled, cut at an embedded
// NUL. The empty text and a blank both give ''. Dates are passed already formatted, as texts.
std::string FNSQLFMT(TextArg text);
// A number: the bare numeral in the runtime's plain form (2024, 150000.5, -3); a value that is
// not finite gives 0.
std::string FNSQLFMT(double number);
std::string FNSQLFMT(long long number);
template <class I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, char> &&
                                        !std::is_same_v<I, bool> && !std::is_same_v<I, long long>,
                                    int> = 0>
std::string FNSQLFMT(I number) {
  return FNSQLFMT(static_cast<long long>(number));
}

}  // namespace tobra::veks
