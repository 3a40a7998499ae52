// Whether a text lies in memory that never changes while the process lives.
#pragma once

#include <string_view>

namespace tobra::rt {

// True when all of `text` lies in the read-only memory (code and constant data, the string
// literals among them) of the program's own image or of the library holding this code: the
// same address and size then always hold the same bytes, so a caller may recognise a literal it
// saw before by its address alone.
bool inReadOnlyImage(std::string_view text);

}  // namespace tobra::rt
