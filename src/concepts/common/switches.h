// How the calculation procedures compare the switches and codes of their concept variables.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/text.h"

namespace tobra::concepts {

// A switch or code as the rules compare it when they say "trimmed, upper case": trailing blanks
// dropped, upper case; a leading blank counts (" S" is not "S"), as the runtime trims.
inline std::string switchCode(std::string_view s) { return rt::upper(rt::rtrimView(s)); }

}  // namespace tobra::concepts
