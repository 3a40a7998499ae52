// The fixed restriction procedures: one frame over a table of rules (internal to the
// restriction layer; the exported procedures are in fixed_procedures.h). Reachable from the
// tests, which run single routines on an instance.
//
//   frame.cpp        the rule table, the common frame (paid flag, away test, return and leave
//                    steps, the QRCALL entry), the N-times rule, the proportional return, the
//                    half-period rule and the calendar return of RTTNP
//   periods.cpp      the periods paid in advance on leaving: REG_SEC, CAMBIARFCH and the
//                    period search BUSCARCPR over the employee's payroll calendar
//   loan_interest.cpp  RTPNI's interest of the periods paid in advance (CALCULARINT and its
//                    RESTAROTRDED)
//   rtpnn.cpp        RTPNN, periods by calendar with its complete-period switch
//   procedures.cpp   the 26 exported procedures
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/text.h"

namespace tobra::restriction::fixed_detail {

using rt::Text;

// What a procedure does when the employee leaves on vacation in the period (state 2).
enum class LeaveStep : std::uint8_t {
  None,          // nothing
  Days,          // PROPORC: the value of the spell's days is added, or replaces the value
  Periods,       // REG_SEC: the value of the whole periods until the return is added
  OwnPeriods,    // RTPSN's REG_SEC: rounds to calendar periods only when it leaves after the period
  Total,         // TOTAL: the value of the days after the period until the return is added
  Times,         // VECES: the value is paid RT:N_Veces times when the return is far enough
  LoanInterest,  // RTPNI's CALCULARINT: the loan interest of the periods paid in advance
};

// How a procedure treats the states away from work (1, whole period; 4, a further state).
enum class AwayRule : std::uint8_t {
  Test,         // not paid in state 1, nor in state 4 unless VSY:S_SYS_12 is "E"
  Counts,       // paid
  LeaveFirst,   // RTPSN: state 1 not paid (tested after the leave step, whatever VSY:S_SYS_12)
  WeekFund,     // RTTNP: state 1 not paid; state 4 only when "PagaSemaCaja" is "S"
};

// What a procedure does when the employee returns in the period (state 3).
enum class ReturnStep : std::uint8_t {
  Whole,         // the value counts whole
  NotPaid,       // the value does not count
  Proportional,  // the value of the days from the return to the period end replaces it
  HalfPeriod,    // not paid when half the period or more was spent away
  Calendar,      // RTTNP: proportional, the days counted on 30-day months under "C"
};

// One fixed procedure as it behaves.
struct FixedRule {
  std::string_view name;
  LeaveStep leave;
  AwayRule away;
  ReturnStep ret;
  bool clearsProrated = true;         // GLO:W_VLR_PRO := 0 before the return step
  bool clearsProratedAfterReturn = false;  // GLO:W_VLR_PRO := 0 again after it (RTDNP, RTTNP)
  bool verdictTwoOnReturn = false;    // a paid return carries the verdict 2 (RTNSC)
  bool wholePeriodHours = false;  // half-period rule: GLO:W_HRS := the hours of a whole period
  bool leaveShareTest = false;    // RTVNN: state 4 not paid when it left in the first half
  bool ownDebugSwitch = false;    // RTTNP: "RT:Debug" sets the layer's trace switch
};

// The rule of the procedure `name` (one of the 26 codes but RTPNN), nullptr for any other.
const FixedRule* fixedRule(std::string_view name);

// The calendar periods of the employee's payroll searched by date (BUSCARCPR). The statement is
// built in this object's own buffer, never in the host's GLO:FILTRADO (which holds the web
// front's employee filter), and the rows are read through the search's own record, so the
// thread's CPR buffer keeps the run's period for the concepts and conditioners read after it.
class PeriodSearch {
 public:
  explicit PeriodSearch(std::string procedure) : procedure_(std::move(procedure)) {}

  // The first period of the employee's payroll (in year, month, period order) that ends on or
  // after FchBsq_d: a date inside a period takes that period, a date in a gap between two
  // periods the next one. Sets FchIniCPR_d and FchFnlCPR_d; when no period qualifies both keep
  // their values. A statement that fails is traced (always, and counted as a failed read),
  // shown in a stop box on the desktop, and marks `failed`.
  void BUSCARCPR();

  double FchBsq_d = 0;
  double FchIniCPR_d = 0;
  double FchFnlCPR_d = 0;
  Text<10040> FILTRADO;  // the statement sent
  bool failed = false;
  bool searched = false;   // a search has run
  double lastFinRead_d = 0;  // CPR:F_FIN of the period found (else of the calendar's last)
  Text<4> ANO;             // year, month and period of that row (traces)
  Text<2> MES;
  Text<2> PERIODO;

 private:
  std::string procedure_;
};

// False, with one row written whatever the trace settings, when the payroll type has no days or
// no hours a period: nothing is then computed from them, the value counts as it came and
// nothing is added.
bool periodKnown(std::string_view procedure, std::string_view step);

// The trace row of a procedure that cannot divide by the period of a payroll type without days
// or hours (written whatever the trace settings).
void traceNoPeriod(std::string_view procedure, std::string_view step);

// One call of a fixed procedure: its rule, its work values and its routines.
class FixedProcedure {
 public:
  explicit FixedProcedure(const FixedRule& rule) : rule_(rule), search_(std::string(rule.name)) {}

  // The common frame: paid flag, away test, return step, leave step, write flag, QRCALL entry.
  void run();

  // The N-times rule on leaving: after the period, beyond RT:N_Dias days, the value is paid
  // RT:N_Veces times.
  void VECES();
  // The value of the days from the return to the period end replaces the value.
  void proportionalReturn();
  // Not paid when the share of the period spent away before the return is half or more.
  void halfPeriodRule();
  // RTTNP's return: proportional, on 30-day months when its calendar kind is "C".
  void calendarReturn();

  // Periods paid in advance on leaving (periods.cpp).
  void REG_SEC();
  void CAMBIARFCH();
  void BUSCARCPR() { search_.BUSCARCPR(); }

  // RTPNI's loan interest on leaving (loan_interest.cpp).
  void CALCULARINT();
  void RESTAROTRDED();

  // Work values of the call.
  std::int32_t VERNOV_n = 1;   // VERNOV#: 1 the value counts, 0 this call pays nothing (2: RTNSC)
  std::int32_t TBCDIAS = 0;    // "RT:N_Dias": days after the period beyond which VECES applies
  std::int32_t TBCN_VECES = 0; // "RT:N_Veces": how many times in all the value is paid
  double diasVeces_d = 0;      // VECES: the days from the period end to the return
  Text<1> SEMANACAJA;          // "PagaSemaCaja" (RTTNP, state 4)
  Text<1> TIPCLD;              // "RT:TipCld" (RTTNP, state 3); blank: the payroll's calendar
  std::int32_t DAYFI_n = 0;    // RTTNP: day of the month of the return, at most 30
  std::int32_t DAYFF_n = 0;    // RTTNP: day of the month of the period end, at most 30
  double FchIni_d = 0;         // first day of the span paid in advance
  double FchFnl_d = 0;         // last day of that span
  double DiaPrd_d = 0;         // days of the period found
  double P_d = 0;              // a share of a period, then a number of periods
  double VLRSLDTTL = 0;        // RTPNI: the loan balance that bears interest (whole units)
  std::int16_t DIAPRDINT = 0;  // RTPNI: days of interest
  double yearLength_d = 0;     // RTPNI: days of the interest year
  double dailyFactor_d = 0;    // RTPNI: the interest rate for the days of interest
  Text<10040> FILTRADO;        // RTPNI: the statement of the loan's movements
  PeriodSearch& search() { return search_; }
  bool readFailed() const { return readFailed_ || search_.failed; }

 private:
  void awayTest();
  void leaveShareTest();
  void returnStep();
  void leaveStep();
  void awayDaysCut();
  bool periodKnown(std::string_view step) { return fixed_detail::periodKnown(rule_.name, step); }
  bool debug() const;

  const FixedRule& rule_;
  PeriodSearch search_;
  bool readFailed_ = false;  // a read of the call failed: this call pays nothing
  bool awayCleared_ = false;  // the away test withheld a state-4 value (days worked unpaid)
};

// RTPNN: periods by calendar, with the complete-period switch "Rt:PerComp" and its own rules
// for several spells, for a spell that lies inside one payroll period and for the return. It
// never clears the write flag: a call that does not pay leaves its entry out of the sum by its
// verdict alone.
class RtpnnProcedure {
 public:
  void run();

  void RTPNN_REGRESO();
  void REG_SECPNN();
  void REG_NOR();
  void CAMBIARFCHPNN();
  void BUSCARCPRPNN();
  // Adds a day of hours to GLO:W_HRS for each vacation day of VECTORFECHA from VEFC_INI_d to
  // VEFC_FIN_d and clears its date, so that no later spell of the concept counts it again.
  void CONTAR_VFECDISFRUTADOS();

  std::int32_t VERNOV_n = 1;
  Text<4> PERCOMP;         // RT:PERCOMP: the concept variable "Rt:PerComp"
  double FchIni_d = 0;
  double FchFnl_d = 0;
  double DiaPrd_d = 0;
  double P_d = 0;
  double A_d = 0;           // days of the period before leaving
  double D_d = 0;           // days of the period from the return on
  std::int32_t VEFC_n = 0;  // day index 1..90 of VECTORFECHA
  double VEFC_INI_d = 0;
  double VEFC_FIN_d = 0;
  double PRDTRB_d = 0;      // share of a period
  PeriodSearch& search() { return search_; }

 private:
  bool several() const;  // one of several spells of the employee
  bool debug() const;
  PeriodSearch search_{"RTPNN"};
};


}  // namespace tobra::restriction::fixed_detail
