// The routines the rate-table contributions share (LQ081, LQ021, LQ067; the table rate also
// LQ67C): the standard period gate with its trace, the rate of the concept's rate table applied
// to a base, and the refund of a negative contribution.
#pragma once

#include <cstdint>
#include <string_view>

#include "concepts/common/posting_step.h"

namespace tobra::concepts::socialsecurity {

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
