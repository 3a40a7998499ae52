// The routines the rate-table contributions share (LQ081, LQ021, LQ067; the table rate also
// LQ67C): the standard skeleton of the procedure and its posting step, the standard period gate
// with its trace, the rate of the concept's rate table applied to a base, and the refund of a
// negative contribution.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "concepts/common/concept_variables.h"
#include "concepts/common/posting_guard.h"
#include "concepts/common/posting_step.h"

namespace tobra::concepts::socialsecurity {

// The frame of a rate-table contribution's class: what the three procedures do alike around their
// own calculation, and the objects every step of theirs uses.
class RateContribution {
 public:
  virtual ~RateContribution() = default;

  // The standard skeleton: GLO:W_VLR_LIQ := 0 (the hours as the driver reset them); a value
  // carried in for the concept is the starting result, the values reported for it are added and
  // replace the calculation; otherwise the procedure's calculation runs. A result above 0 (the
  // contribution, or a refund under "Campo_2") is posted by MVTLIQ.
  void run();
  // The standard posting step, unless a read of the liquidation failed.
  void MVTLIQ();
  // The current entry's concept code, trimmed.
  std::string conceptCode() const;

  ConceptVariables vars;
  PeriodGate gate;
  PostingGuard guard;
  std::int32_t W_REP_n = 0;  // values reported for the concept

 protected:
  // `procedure` names the procedure in the trace rows ("LQ081").
  explicit RateContribution(std::string procedure) : guard(std::move(procedure)) {}
  // The procedure's own calculation (LIQUIDAR, O_LIQUIDAR).
  virtual void calculate() = 0;
};

// The standard period gate of the rate-table contributions: the period conditioner of `slot`
// (N_Con_Per) allows the period, or else the vacation rule `restVac` (RestVac) lets the concept
// through ("I" the employee leaves on vacation in the period, "E" he is away the whole period,
// any other letter passes, blank or "N" refuses; spell by spell under several spells). A refused
// period is traced with `debug` ("No Liquidado por Condicionador " and the slot). True when the
// concept is liquidated in this period.
bool standardGateAdmits(PeriodGate& gate, std::uint8_t slot, std::string_view restVac,
                        std::uint8_t debug);

// The contribution of `base` at the rate of the rate-table row that O_TABIMP left in TIM:
// TIM:VAR_IMP_01 / divisor x base / 100, where `divisor` (the concept's Vlr_2) reads as 100 when
// it is 0 or less.
double tableContribution(double base, double divisor);

// A negative contribution in GLO:W_VLR_LIQ is a refund. With `refundConcept` (Campo_2) not blank
// it is made positive and the current entry becomes that concept, of type "1" (an earning), for
// the posting that follows (the entry is not put back: the driver loads the next one afresh).
// With it blank the run message "Devolucion Seguridad Social" immediately followed by the value
// in the runtime's plain number form is recorded for the employee, and the value stays negative,
// so nothing is posted. A value of 0 or more is left alone.
void refundNegative(std::string_view refundConcept);

// `v` truncated toward zero to a whole number, as the runtime keeps a number in a 32-bit field:
// on its 15-significant-digit decimal value, so that 15 x 7.333... hours are 110, not 109;
// saturating at the 32-bit range, 0 for a value that is not finite.
std::int32_t wholeNumber(double v);

}  // namespace tobra::concepts::socialsecurity
