// The loan of a deduction paid in advance, as the restriction procedures that charge its
// interest read it: the loan named by the novelty reference GLO:TBW, its loan class, and the
// movements of the period already posted for it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/data/tables/loans.h"
#include "platform/runtime/text.h"

namespace tobra::restriction {

enum class LoanRead {
  Found,     // the loan and its class are in `loan` and `loanClass`
  NotFound,  // no loan of that number, or no class of the loan's class: nothing is computed
  Failed,    // the read failed (traced and counted): nothing may be paid from it
};

// The loan of the 12-character loan number of GLO:TBW (MSP by MSPLLAVE), read into the caller's
// record so the thread's MSP buffer stays where it is.
LoanRead readLoan(MSP_Record& loan, std::string_view procedure);

// The loan of the 12-character loan number of GLO:TBW (MSP by MSPLLAVE) and its class (CMP by
// CMPLLAVE), read into the caller's records so the thread's MSP and CMP buffers, which the
// loan deduction procedures position, stay where they are. `procedure` names the caller in
// the trace row of a failed read.
LoanRead readLoanAndClass(MSP_Record& loan, CMP_Record& loanClass, std::string_view procedure);

// The statement of the run identity's movements of the current employee for `conceptCode` and
// the loan number of GLO:TBW, every value quoted by FNSQLFMT.
std::string loanMovementsStatement(std::string_view conceptCode);

// Sends loanMovementsStatement(conceptCode), kept in `statement`, on the movements and calls
// `row` with MLQ:VALOR of each row. False when the statement fails: then the failure is traced
// (always, and counted as a failed read) and, on the desktop, shown in a stop box.
bool readLoanMovements(std::string_view conceptCode, rt::Text<10040>& statement,
                       std::string_view procedure, const std::function<void(double)>& row);

// The days of the interest year: 365.25 (RTGEN) or the days of the calendar year (RTPNI) when
// the loan's calendar MSP:CALENDAR is "J" (exactly), else 360 — applied by the callers.
bool julianCalendar(const MSP_Record& loan);

}  // namespace tobra::restriction
