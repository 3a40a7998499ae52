// The host's extra employee filter (criterion "WEB"): a condition over employee columns that the
// web front leaves in GLO:FILTRADO and the run appends to the statements that select and remove
// its employees. It is accepted only when it is exactly such a condition.
#pragma once

#include <string>
#include <string_view>

namespace tobra::frame {

struct WebFilterCheck {
  bool accepted = false;
  std::string reason;  // why it was refused
};

// Accepts a condition made of comparisons of employee columns (EMP.NAME or NAME, names of the
// employee record) with literals, numbers or other employee columns (=, <>, !=, <, >, <=, >=),
// [NOT] IN (list of literals), [NOT] LIKE literal, [NOT] BETWEEN a AND b, IS [NOT] NULL, joined
// by AND / OR / NOT and parentheses. Anything else — a statement separator, a comment, a
// sub-select, a function, an unknown name, an unterminated literal — is refused.
WebFilterCheck checkWebFilter(std::string_view text);

}  // namespace tobra::frame
