#include "concepts/common/concept_variables.h"

#include <cstdint>

#include "platform/data/globals.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/settings.h"

namespace tobra::concepts {

namespace {

const char* kindText(VariableKind kind) { return kind == VariableKind::Grouping ? "Ag" : "No"; }

}  // namespace

std::string ConceptVariables::conceptCode() const {
  return fixed_.empty() ? rt::trim(GLO.TAB_C.Concepto.raw()) : fixed_;
}

std::string ConceptVariables::asRead(std::string_view name, VariableKind kind,
                                     std::uint8_t flag) const {
  return veks::VARCPTGEN(conceptCode(), kindText(kind), kindText(kind), name, flag);
}

std::string ConceptVariables::asRead(std::string_view name, std::string_view kind,
                                     std::string_view subkey) const {
  return veks::VARCPTGEN(conceptCode(), kind, subkey, name);
}

std::string ConceptVariables::trimmed(std::string_view name, VariableKind kind) const {
  return rt::trim(asRead(name, kind));
}

std::string ConceptVariables::code(std::string_view name, VariableKind kind) const {
  return rt::upper(trimmed(name, kind));
}

std::int32_t ConceptVariables::whole(std::string_view name, VariableKind kind) const {
  return rt::toInt(asRead(name, kind));
}

std::uint8_t ConceptVariables::byte(std::string_view name, VariableKind kind) const {
  return static_cast<std::uint8_t>(static_cast<std::uint32_t>(whole(name, kind)) & 0xFFu);
}

double ConceptVariables::number(std::string_view name, VariableKind kind) const {
  return rt::toNumber(asRead(name, kind));
}

double ConceptVariables::hundredths(std::string_view name, VariableKind kind) const {
  return rt::decDiv(number(name, kind), 100);
}

double ConceptVariables::thousandths(std::string_view name, VariableKind kind) const {
  return rt::decDiv(number(name, kind), 1000);
}

std::string orWhenBlank(std::string value, std::string_view fallback) {
  if (rt::isBlank(value)) return std::string(fallback);
  return value;
}

}  // namespace tobra::concepts
