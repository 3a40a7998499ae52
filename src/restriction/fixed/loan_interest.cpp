// RTPNI on leaving: the deduction of a loan paid in advance for the periods the vacation covers
// also carries the interest of the loan balance for the days of those periods.
#include <string>

#include "platform/data/globals.h"
#include "platform/data/tables/settings.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "restriction/fixed/fixed_procedure.h"
#include "restriction/loans.h"

namespace tobra::restriction::fixed_detail {

void FixedProcedure::CALCULARINT() {
  VLRSLDTTL = 0;
  MSP_Record loan;
  CMP_Record loanClass;
  switch (readLoanAndClass(loan, loanClass, rule_.name)) {
    case LoanRead::Found:
      break;
    case LoanRead::NotFound:
      return;  // no loan or no class: the value is kept without interest
    case LoanRead::Failed:
      readFailed_ = true;
      return;
  }
  // The balance bearing interest: what is still owed less the part of the class that bears none,
  // less what this concept already deducted for the loan in the period.
  VLRSLDTTL = rt::roundTo(loan.MONTO_T - loan.ACUM_PAG - loanClass.VLR_I_EXC, 1);
  RESTAROTRDED();
  if (readFailed_) return;

  // The span of the periods paid in advance, in whole calendar periods when the class says so.
  FchIni_d = static_cast<double>(GLO.F_FINAL) + 1;
  FchFnl_d = GLO.F_REG_R;
  if (GLO.BAS_PEN_V == "S") CAMBIARFCH();
  if (search_.failed) return;
  if (FchIni_d == GLO.F_INICIAL || FchFnl_d == GLO.F_FINAL) return;
  DIAPRDINT = static_cast<std::int16_t>(rt::truncWhole(FchFnl_d - FchIni_d + 1));

  // Under the loan's "J" calendar the year of the period that holds the end of the span (the
  // run's period when the span was not rounded) counts its own days; otherwise 360.
  if (julianCalendar(loan)) {
    const double periodEnd = search_.searched ? search_.lastFinRead_d : CPR.F_FIN;
    yearLength_d = rt::isLeapYear(rt::yearOf(static_cast<rt::Day>(periodEnd))) ? 366 : 365;
  } else {
    yearLength_d = 360;
  }
  dailyFactor_d = loan.I / 100 / yearLength_d * DIAPRDINT;
  // A balance below zero (or a span without days) charges no interest.
  double interest = rt::roundTo(VLRSLDTTL * dailyFactor_d, 1);
  if (!(interest > 0)) interest = 0;
  GLO.W_VLR_LIQ = GLO.W_VLR_LIQ + interest;
}

void FixedProcedure::RESTAROTRDED() {
  const bool ok = readLoanMovements(GLO.TAB_C.Concepto.raw(), FILTRADO, rule_.name,
                                    [this](double value) {
                                      VLRSLDTTL = rt::roundTo(VLRSLDTTL - value, 1);
                                    });
  if (!ok) readFailed_ = true;
}

}  // namespace tobra::restriction::fixed_detail
