// The restriction call: the single entry to the vacation restriction of concept values.
//
// Caller's protocol (the posting step of the concept procedures): when GLO:W_VAC is not 0 and
// TBC:Pol_Restric is not blank, set GLO:STRING := "1", call RCALL, and post GLO:W_VLR_LIQ only
// if GLO:STRING is then exactly "1"; otherwise post without calling RCALL. RCALL never posts a
// movement itself. The same entry serves as the liquidation policy code "RCALL".
#pragma once

#include <string_view>
#include <vector>

namespace tobra::restriction {

// Decides how much of GLO:W_VLR_LIQ may be posted for the current concept (the GLO:TAB_C
// buffer) and the employee's vacation situation; leaves the allowed value in GLO:W_VLR_LIQ and
// the verdict in GLO:STRING ("1" post, blank withhold).
//  - RT:N_RCALL 1 (vacation already paid for the employee): withheld.
//  - "Rt:RsptNRep" "S" and values reported for the concept in the period: left as the caller
//    set them (the whole value is posted).
//  - "Rt:Agrup_Cpt_BH" names a grouping (and the concept is not an association concept of
//    LQ012): value x the grouping's hours in the run / (TNM:DIAS_P x TNM:HRS_DIA); no
//    restriction procedure runs. No hours, or a payroll type without period hours: withheld.
//  - otherwise the restriction procedure named by TBC:Pol_Restric runs once, or once per spell
//    when GLO:W_VAC is 9 (several spells); the allowed value is the sum of QRCALL:W_VLR_LIQ over
//    the entries with a non-blank QRCALL:STRING and QRCALL:VERNOV not 0. A sum of 0 or less (or
//    not a finite number) withholds.
// A code that names no procedure is traced (always) and withholds the value; so does a read of
// the library or of a restriction procedure that failed while the value was restricted.
void RCALL();

// A restriction procedure: no arguments, no result; it adds its QRCALL entry.
using RestrictionProcedure = void (*)();

// The 27 restriction codes, in the order TBC:Pol_Restric is compared with them.
const std::vector<std::string_view>& restrictionCodes();

// The procedure the restriction table holds for `code` (upper case, trailing blanks not
// significant, leading blanks significant); nullptr when the code is not in the table or its
// procedure is not built.
RestrictionProcedure restrictionProcedureFor(std::string_view code);

// Puts `procedure` (nullptr removes it) into the table for `code`, one of the 27 codes; the
// previous procedure is given back through `previous`. False, and nothing changed, for a code
// that is not in the table.
bool setRestrictionProcedure(std::string_view code, RestrictionProcedure procedure,
                             RestrictionProcedure* previous = nullptr);

// For tests: registers a procedure for a code while the object lives and puts the table back
// as it was when it goes.
class ScopedRestrictionProcedure {
 public:
  ScopedRestrictionProcedure(std::string_view code, RestrictionProcedure procedure);
  ~ScopedRestrictionProcedure();
  ScopedRestrictionProcedure(const ScopedRestrictionProcedure&) = delete;
  ScopedRestrictionProcedure& operator=(const ScopedRestrictionProcedure&) = delete;
  bool registered() const { return registered_; }

 private:
  std::string_view code_;
  RestrictionProcedure previous_ = nullptr;
  bool registered_ = false;
};

}  // namespace tobra::restriction
