// The reader of a concept's variables, with the conversions the Sunday, transport and vacation
// procedures give them.
//
// A concept variable is untyped text, kept per concept under a kind and a subkey ("No"/"No" for
// a plain value, "Ag"/"Ag" for most concept groupings and a few switches) and read through
// VARCPTGEN; an empty text means the variable is not configured. Each procedure gives a
// variable its own width (assigning the text to its fixed-width field cuts it) and, for numbers,
// its own scale. A variable does not depend on the employee: the reader resolves each one once
// per run and concept (text and numbers) and answers later reads from that, so a procedure
// reads a variable at the step that needs it, as often as it needs it, at the cost of a short
// scan. What it resolved is forgotten with the run caches (each run, and any write to the
// concept variables within the run); with the call log on, every read goes to VARCPTGEN.
//
//   asRead      the text as VARCPTGEN gives it (right-trimmed, leading blanks kept)
//   trimmed     trimmed both sides
//   code        trimmed and in upper case, as codes and switches are compared
//   whole       read as a number, truncated toward zero (a text that is not a plain decimal: 0)
//   byte        the low eight bits of the whole number, as a byte field keeps it
//   number      read as a number
//   hundredths  the number divided by 100 (a percentage read as a fraction)
//   thousandths the number divided by 1000
//
// The defaults of the tables ("6 when 0 or negative", "1.0 also for 0 or negative") are applied
// with positiveOr; "blank gives X" with orWhenBlank.
//
// By default the variables are those of the concept of the current concept entry (GLO:TAB_C),
// taken at each read: a procedure that posts under another concept for a moment and reads a
// variable meanwhile reads that concept's.
//
// The texts are handed out by reference, without a copy: what the run resolved, or the
// library's answer (call log on, a read that failed), which the reader keeps while it lives. A
// reference holds until the run caches are forgotten (a write to the concept variables): a
// caller that keeps a text past a write copies it.
#pragma once

#include <cstdint>
#include <forward_list>
#include <string>
#include <string_view>

namespace tobra::concepts {

// The kind and subkey of the common variable keys.
enum class VariableKind : std::uint8_t {
  Plain,     // "No"/"No"
  Grouping,  // "Ag"/"Ag"
};

struct ResolvedVariable;

class ConceptVariables {
 public:
  // The variables of the current concept entry's concept.
  ConceptVariables() = default;
  // The variables of a fixed concept.
  explicit ConceptVariables(std::string conceptCode) : fixed_(std::move(conceptCode)) {}

  // `flag` is the library's flag byte of the read (1 for a few variables, such as the service of
  // a contribution's enrolment); the library only logs it.
  const std::string& asRead(std::string_view name, VariableKind kind = VariableKind::Plain,
                            std::uint8_t flag = 0) const;
  // A kind and subkey of their own ("RS" with the union relation, "RL" with the labour one).
  const std::string& asRead(std::string_view name, std::string_view kind,
                            std::string_view subkey) const;

  const std::string& trimmed(std::string_view name, VariableKind kind = VariableKind::Plain) const;
  const std::string& code(std::string_view name, VariableKind kind = VariableKind::Plain) const;
  std::int32_t whole(std::string_view name, VariableKind kind = VariableKind::Plain) const;
  std::uint8_t byte(std::string_view name, VariableKind kind = VariableKind::Plain) const;
  double number(std::string_view name, VariableKind kind = VariableKind::Plain) const;
  double hundredths(std::string_view name, VariableKind kind = VariableKind::Plain) const;
  double thousandths(std::string_view name, VariableKind kind = VariableKind::Plain) const;

  // The concept whose variables are read.
  std::string conceptCode() const;

 private:
  // The variable as this run resolved it for the concept, nullptr when it is asked of the
  // library each time (see concept_variables.cpp).
  const ResolvedVariable* find(std::string_view name, VariableKind kind) const;
  // Keeps an answer of the library for as long as the reader lives.
  const std::string& kept(std::string value) const;

  std::string fixed_;
  mutable std::forward_list<std::string> answers_;
};

// The variable `name` of `conceptCode` for `kind` and `subkey` exactly as VARCPTGEN answers it,
// resolved once per run and concept as the reader above resolves its own: for a procedure that
// reads with a kind of its own.
std::string conceptVariable(std::string_view conceptCode, std::string_view kind,
                            std::string_view subkey, std::string_view name, std::uint8_t flag = 0);

// `value` when it is greater than 0, otherwise `fallback`.
template <class T>
T positiveOr(T value, T fallback) {
  return value > 0 ? value : fallback;
}

// `value` when it is not blank, otherwise `fallback`.
std::string orWhenBlank(std::string value, std::string_view fallback);

}  // namespace tobra::concepts
