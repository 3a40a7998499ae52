// The dispatch of a concept by its liquidation policy code: one table from code to calculation
// procedure, in the order the codes are compared. A procedure that is not built yet has no
// entry in the table, so its code is handled exactly like an unknown code.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace tobra::frame {

// A calculation procedure: no arguments, no result. It reads the current GLO:TAB_C entry, the
// employee's buffers and the run's globals and posts its own movements.
using Procedure = void (*)();

// The liquidation policy codes of the dispatch table, in comparison order (47 codes).
const std::vector<std::string_view>& policyCodes();

// The procedure the table holds for `code` (compared whole, in upper case, trailing blanks not
// significant), nullptr when the code is not in the table or its procedure is not built.
Procedure procedureFor(std::string_view code);

// True when the table holds a procedure for `code`, which calculates its concepts' values; false
// for a code without one (its concepts are listed as not liquidated).
bool procedureCalculates(std::string_view code);

// The policy code of the table row that `code` names, as the table spells it ("LQ002" for
// "lq002 "), when the row holds a procedure; empty otherwise.
std::string_view dispatchedPolicy(std::string_view code);

// Puts `procedure` (nullptr removes it) into the table for `code`, one of the 47 codes; the
// previous procedure is given back through `previous`. False, and nothing changed, for a code
// that is not in the table.
bool setProcedure(std::string_view code, Procedure procedure, Procedure* previous = nullptr);

// For tests: registers a procedure for a code while the object lives and puts the table back
// as it was when it goes.
class ScopedProcedure {
 public:
  ScopedProcedure(std::string_view code, Procedure procedure);
  ~ScopedProcedure();
  ScopedProcedure(const ScopedProcedure&) = delete;
  ScopedProcedure& operator=(const ScopedProcedure&) = delete;
  bool registered() const { return registered_; }

 private:
  std::string_view code_;
  Procedure previous_ = nullptr;
  bool registered_ = false;
};

}  // namespace tobra::frame
