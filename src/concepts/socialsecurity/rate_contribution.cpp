/*
 * Runs the shared course of a rate-table contribution, from reported values or the subclass's
 * calculation to a guarded posting, with the result passed between steps in GLO.W_VLR_LIQ. The
 * free functions are helpers for the gate, rate, refund and rounding.
 */
#include "concepts/socialsecurity/rate_contribution.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "concepts/common/concept_variables.h"
#include "concepts/common/reported_values.h"
#include "platform/data/globals.h"
#include "platform/data/tables/rates.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/messages.h"
#include "platform/veks/novelties.h"

namespace tobra::concepts::socialsecurity {

void RateContribution::run() {
  GLO.W_VLR_LIQ = 0;
  W_REP_n = veks::O_NOVREP(conceptCode());
  startFromCarriedAndReported(W_REP_n);
  // The count decides, not the amount: one reported value with a result of 0 still skips
  // calculate(), and nothing is posted.
  if (W_REP_n <= 0) calculate();
  if (GLO.W_VLR_LIQ > 0) MVTLIQ();
}

void RateContribution::MVTLIQ() {
  // The qualifier reaches the free function; unqualified, the call would recurse into this method.
  if (guard.mayPost()) concepts::MVTLIQ();
}

std::string RateContribution::conceptCode() const { return rt::trim(GLO.TAB_C.Concepto.raw()); }

bool standardGateAdmits(PeriodGate& gate, std::uint8_t slot, std::string_view restVac,
                        std::uint8_t debug) {
  return gate.admits(slot, restVac, debug);
}

double tableContribution(double base, double divisor) {
  // With VAR_IMP_01 400, divisor 100 and base 1,000,000 the result is 40,000.
  return TIM.VAR_IMP_01 / positiveOr(divisor, 100.0) * base / 100;
}

void refundNegative(std::string_view refundConcept) {
  if (GLO.W_VLR_LIQ >= 0) return;
  if (!rt::isBlank(refundConcept)) {
    // Made positive because run() posts only results above 0.
    GLO.W_VLR_LIQ = -GLO.W_VLR_LIQ;
    GLO.TAB_C.Tipo = "1";
    GLO.TAB_C.Concepto = rt::trim(refundConcept);
    return;
  }
  veks::O_CREAMG("Devolucion Seguridad Social" + rt::numberText(GLO.W_VLR_LIQ));
}

std::int32_t wholeNumber(double v) {
  if (!std::isfinite(v)) return 0;
  const double whole = rt::Decimal::representable(v) ? rt::Decimal::fromDouble(v).trunc().toDouble()
                                                     : std::trunc(v);
  // Limits are tested as doubles first, since casting an out-of-range double is undefined.
  if (whole >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  if (whole <= static_cast<double>(INT32_MIN)) return INT32_MIN;
  return static_cast<std::int32_t>(whole);
}

}  // namespace tobra::concepts::socialsecurity
