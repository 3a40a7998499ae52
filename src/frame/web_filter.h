// The host's extra employee filter (criterion "WEB"): a condition over employee columns that the
// web front leaves in GLO:FILTRADO and the run appends to the statements that select and remove
// its employees. It is accepted only when it is exactly such a condition.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tobra::frame {

struct WebFilterCheck {
  bool accepted = false;
  std::string reason;       // why it was refused, as the engine's trace says it (Spanish)
  std::string explanation;  // the same for the host's user, in English
};

// The longest condition accepted. The statements that select or remove the run's employees
// embed the employee filter (the payroll, the one employee of a reliquidation, the range, the
// first-liquidation part and this condition in parentheses) inside at most about 400
// characters of their own, the filter's other parts take at most about 300, and no statement
// may pass the data library's buffer of 10039 characters: 9000 leaves room for all of them.
inline constexpr std::size_t kWebFilterMaxLength = 9000;

// Accepts a condition made of comparisons of employee columns (EMP.NAME or NAME, names of the
// employee record) with literals, numbers or other employee columns (=, <>, !=, <, >, <=, >=),
// [NOT] IN (list of literals), [NOT] LIKE literal, [NOT] BETWEEN a AND b, IS [NOT] NULL, joined
// by AND / OR / NOT and parentheses. Anything else — a statement separator, a comment, a
// sub-select, a function, an unknown name, an unterminated literal, a text longer than
// kWebFilterMaxLength — is refused.
WebFilterCheck checkWebFilter(std::string_view text);

}  // namespace tobra::frame
