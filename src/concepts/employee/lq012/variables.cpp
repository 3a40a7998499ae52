/*
 * Looks each field up in the descriptor table, which decides how the variable's text is converted
 * and whether it lands in the text or the number array.
 */
#include "concepts/employee/lq012/variables.h"

#include <cmath>

#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"

namespace tobra::concepts::lq012_detail {

static_assert(static_cast<std::size_t>(Tbc::LIMITAHRS_TNM) + 1 == kFields.size(),
              "every field of the group has its descriptor");

void GRPTBC_Lq012::read(Tbc f, const ConceptVariables& vars) {
  const FieldDesc& d = kFields[index(f)];
  if (d.variable.empty()) return;
  const std::string value = vars.asRead(d.variable, d.key, d.key);
  switch (d.kind) {
    case FieldKind::Text:
    case FieldKind::TextUpTo:
      set(f, value);
      return;
    case FieldKind::Byte: {
      const double n = rt::truncWhole(rt::toNumber(rt::trim(value)));
      // Bounded before the cast, since converting an out-of-range double to an integer is
      // undefined; NaN fails the comparison and gives 0.
      const auto whole = static_cast<long long>(std::fabs(n) < 9e15 ? n : 0);
      // 300 is kept as 44, and -1 as 255.
      number_[index(f)] = static_cast<double>(static_cast<std::uint8_t>(whole & 0xFF));
      return;
    }
    case FieldKind::Whole: {
      const double n = rt::truncWhole(rt::toNumber(rt::trim(value)));
      // Out of the 32-bit range gives 0, not the nearest limit.
      number_[index(f)] = (n >= -2147483648.0 && n <= 2147483647.0) ? n : 0;
      return;
    }
    case FieldKind::Double:
      number_[index(f)] = rt::finiteOrZero(rt::toNumber(rt::trim(value)));
      return;
  }
}

void GRPTBC_Lq012::set(Tbc f, std::string_view value) {
  // Cut before trimming: at width 4, "AB  C" becomes "AB".
  text_[index(f)] = rt::rtrim(rt::cut(value, kFields[index(f)].width));
}

std::string GRPTBC_Lq012::code(Tbc f) const { return rt::code(text(f)); }

bool GRPTBC_Lq012::blank(Tbc f) const { return rt::isBlank(text(f)); }

}  // namespace tobra::concepts::lq012_detail
