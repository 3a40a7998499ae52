// LQ67T, the social-security contribution on a base projected to the whole month: the
// procedure's class, shared by the files of its folder (internal to the procedure; the exported
// entry point is lq67t.h).
//
//   lq67t.cpp        the body, the gates and the calculation (LIQUIDAR), the period gate
//                    (VERCONDICIONADOR, whose vacation test VERVACACIONES is the common gate's
//                    single-code form: only "I", passing when on vacation the whole period) and
//                    the posting (MVTLIQ)
//   month.cpp        the month's earlier periods (VER_ATRAS) and the cap of the month (TOPE_MAX)
//   vacations.cpp    the vacation of the month (BUSCARVACMES, TOMARVACMES, POR_PER, RESTAR)
#pragma once

#include <cstdint>
#include <string>

#include "concepts/common/switches.h"
#include "concepts/common/concept_variables.h"
#include "concepts/common/posting_step.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/text.h"
#include "platform/veks/read_failures.h"

namespace tobra::concepts::lq67t_detail {

using rt::Day;
using rt::Text;

// A switch or code as the rules compare it when they say "trimmed, upper case" (switches.h).
inline std::string code(std::string_view s) { return switchCode(s); }

// The concept variables of LQ67T (its group of TBC: fields), cleared at every call. The entity
// and service of the enrolment keep 20 characters, as the main contribution keeps them, so the
// enrolment statement compares the whole codes.
struct GRPTBC_Lq67t {
  Text<4> AGRUPBASV;          // "AgrupBasV" (kind "Ag"): the salary value
  Text<4> AGRUPBASH;          // "AgrupBasH" (kind "Ag"): the salary hours
  Text<4> AGRUPVST;           // "AgrupVST" (kind "Ag"): the non-salary value
  Text<4> AGRUP_CPT_AC;       // "Agrup_Cpt_AC" (kind "Ag"): contributions already deducted
  Text<4> AGRUP_CPT_VC;       // "Agrup_Cpt_VC": vacation hours
  Text<4> CAMPO_2;            // "Campo_2": concept of a refund
  std::uint8_t N_CON_PER = 0; // "N_Con_Per": period conditioner
  std::uint8_t N_VAR_SYS = 0; // "N_Var_Sys": system variable of the month's cap (0: none)
  Text<1> PM2PS1;             // not used by this procedure
  double VLR_1 = 0;           // "Vlr_1": percentage taken off an integral salary
  double VLR_2 = 0;           // "Vlr_2": divisor of the table rate (100 when 0 or less)
  double DIAS_PROY = 0;       // not used by this procedure
  Text<20> ESSEPR;            // "EssEpr": entity of the enrolment (blank: employee grouping)
  Text<20> ESSSRV;            // "EssSrv": service of the enrolment
  Text<1> INDVAC;             // "IndVac": "N" none; "P", "M" by the vacation records; hours
  Text<4> BUSCAMES;           // "BuscaMes": "S" the month's earlier liquidations in the first period
  std::uint8_t DEBUG = 0;     // "Debug"
  Text<1> NPAG;               // "Npag": exactly "S" the concept is not liquidated
  Text<1> VERDEVOL;           // "VerDevol": exactly "S" without a table row refunds what was paid
  Text<1> TPPLT;              // "TpPlt": exactly "U" any enrolment of the service qualifies
  std::int32_t DIASMES = 0;   // "DiasMes": days of the month
  Text<4> RSTDIAS;            // "RstDias": "S" subtracts the vacation days inside the period
  Text<1> RESTVAC;            // "RestVac": vacation rule of the period gate
};

class Lq67tModule {
 public:
  // The body, the calculation, the gate and the posting (lq67t.cpp).
  void run();
  void LIQUIDAR();
  bool enrolment();  // step 4: the enrolment of the concept's entity and service
  void VERCONDICIONADOR();
  void MVTLIQ();
  // The month (month.cpp).
  void VER_ATRAS();
  void TOPE_MAX();
  // The vacation of the month (vacations.cpp).
  void BUSCARVACMES();
  void TOMARVACMES();
  void POR_PER();
  void RESTAR();
  // Days from `from` to `to`, both counted, on the payroll's calendar: calendar days, or
  // 30-day months when the payroll (NOM:CALENDARIO) or the system (VSY:S_SYS_11) says "C".
  std::int32_t daysOfCalendar(Day from, Day to) const;

  GRPTBC_Lq67t TBC;
  ConceptVariables vars;  // the current concept's variables
  PeriodGate gate{GateForm::Common, VacationTestForm::SingleCode};
  std::int32_t W_REP_n = 0;       // W_REP#: values reported for the concept
  Day FFINACU = 0;                // LOC:FFINACU: end of the window of earlier liquidations
  Text<10040> FILTRADO;           // LOC:FILTRADO: statement buffer

  // Working values, by role (zero on entry).
  std::int32_t refund = 0;        // 1: the value is posted as a refund
  std::int32_t enrolmentFound = 0;
  std::int32_t refused = 0;       // the period gate refuses the concept
  double periodBase = 0, baseHours = 0, salaryValue = 0, nonSalaryValue = 0;
  Day monthStart = 0, monthEnd = 0;
  double earlierBase = 0;
  double baseDays = 0, vacationDays = 0, nextMonthVacationDays = 0, vacationValue = 0;
  double projectedDays = 0, projectedValue = 0;
  double totalBase = 0, liquidationBase = 0;
  std::int32_t tableAnswer = 0;
  double cap = 0, dailyCap = 0;
  Day leaveDate = 0, returnDate = 0, earliestLeave = 0;
  double vacationHours = 0;
  Day spanStart = 0, spanEnd = 0;

  // Failed reads counted by the library when the procedure started, and the procedure's own
  // refused statements: money worked out after a failed read is not posted.
  std::uint64_t readFailuresAtStart_ = veks::readFailures();
  bool statementFailed_ = false;

  template <class MakeLine>
  void debug(MakeLine&& line) const {
    if (TBC.DEBUG != 0) data::trace(line());
  }
  std::string conceptCode() const;
  std::string employee() const;
  // `a` / `b`, or 0 with an always-written trace row naming the divisor when it is 0.
  double divide(double a, double b, const char* what) const;
  // A statement the database refused: the report of it (trace row, and the stop box on the
  // desktop); nothing is posted for the concept.
  void statementRefused(const std::string& table);
  bool mayPost();
};

}  // namespace tobra::concepts::lq67t_detail
