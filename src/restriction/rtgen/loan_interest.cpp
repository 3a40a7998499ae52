// RTGEN's loan method: when a loan deduction is paid in advance for the periods of a vacation,
// the interest of those periods, or the split of the advance instalments into capital and
// interest.
#include <string>

#include "platform/data/globals.h"
#include "platform/data/tables/rates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/settings.h"
#include "restriction/loans.h"
#include "restriction/rtgen/rtgen_activation.h"

namespace tobra::restriction::rtgen_detail {

namespace {

// The instalment periods of the rate-table row: TIM:VAR_IMP_01 holds them times 100.
double advancePeriods() { return rt::decDiv(TIM.VAR_IMP_01, 100); }

}  // namespace

void RtgenActivation::CALCULAR_INT() {
  switch (readLoanAndClass(W.loan, W.loanClass, "RTGEN")) {
    case LoanRead::Found:
      break;
    case LoanRead::NotFound:
      return;  // no loan or no class: the value is unchanged
    case LoanRead::Failed:
      readFailed = true;
      return;
  }
  const std::string method = rt::code(RT.CALCINT.raw());
  if (method == "K") CALCULARCAP();
  else if (method == "S" || method == "I") CALCULARINT();
  if (readFailed) return;  // nothing computed from the movements that could not be read
  RT.NOSUMA = var("Rt:Nosuma");
  if (RT.NOSUMA == "S")
    GLO.W_VLR_LIQ = GLO.W_VLR_PRO;
  else
    GLO.W_VLR_LIQ = GLO.W_VLR_LIQ + GLO.W_VLR_PRO;
}

void RtgenActivation::loanTerms() {
  RT.AMORTIZA = var("Rt:Amortiza");
  W.rate_d = RT.AMORTIZA == "D" ? W.loanClass.FACTOR_I : W.loan.I;
  W.interestDays_d = advancePeriods() * W.loan.PER_I;
  W.yearLength_d = julianCalendar(W.loan) ? 365.25 : 360;
  W.dailyFactor_d = W.rate_d / 100 / W.yearLength_d * W.interestDays_d;
}

void RtgenActivation::CALCULARINT() {
  W.interest_d = 0;
  RT.CPTOK = var("Rt:Cptok");
  if (RT.CPTOK.blank()) return;
  loanTerms();
  RESTAROTRDED();
  if (readFailed) return;
  W.balance_d = W.loan.MONTO_T - W.loan.ACUM_PAG - W.posted_d;
  W.interest_d = rt::roundTo(W.balance_d * W.dailyFactor_d, 1);
  if (W.interest_d <= 0) W.interest_d = 0;  // a balance below zero charges no interest
  GLO.W_VLR_PRO = rt::roundTo(W.interest_d, 1);
}

void RtgenActivation::CALCULARCAP() {
  W.advance_d = advancePeriods() * W.loan.CUOTA;
  if (!(W.advance_d > 0)) return;
  loanTerms();
  W.instalments_n = static_cast<std::int32_t>(rt::truncWhole(advancePeriods()));
  // Repeated substitution: the interest is charged on the balance left after the capital part,
  // and the capital part is what the interest leaves of the advance. Once the split no longer
  // moves, further rounds give the same figures.
  double capital = W.advance_d;
  W.interest_d = 0;
  for (std::int32_t i = 0; i < W.instalments_n; ++i) {
    W.balance_d = W.loan.MONTO_T - W.loan.ACUM_PAG - capital;
    W.interest_d = rt::roundTo(W.balance_d * W.dailyFactor_d, 1);
    if (W.interest_d < 0) W.interest_d = 0;
    const double next = W.advance_d - W.interest_d;
    if (next == capital) break;
    capital = next;
  }
  GLO.W_VLR_PRO = W.advance_d - W.interest_d;
}

void RtgenActivation::RESTAROTRDED() {
  W.posted_d = 0;
  if (!readLoanMovements(RT.CPTOK.raw(), W.FILTRADO, "RTGEN",
                         [this](double value) { W.posted_d += value; }))
    readFailed = true;
}

}  // namespace tobra::restriction::rtgen_detail
