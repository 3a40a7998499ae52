// The fixed restriction procedures' rule table and common frame, the N-times rule, the
// proportional return, the half-period rule and RTTNP's calendar return.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/settings.h"
#include "restriction/fixed/fixed_procedure.h"
#include "restriction/helpers.h"
#include "restriction/restriction_values.h"

namespace tobra::restriction::fixed_detail {

namespace {

using rt::numberText;

constexpr LeaveStep kDays = LeaveStep::Days;
constexpr LeaveStep kPeriods = LeaveStep::Periods;
constexpr LeaveStep kTimes = LeaveStep::Times;
constexpr LeaveStep kNone = LeaveStep::None;
constexpr AwayRule kTest = AwayRule::Test;
constexpr AwayRule kCounts = AwayRule::Counts;
constexpr ReturnStep kWhole = ReturnStep::Whole;
constexpr ReturnStep kNotPaid = ReturnStep::NotPaid;
constexpr ReturnStep kProp = ReturnStep::Proportional;
constexpr ReturnStep kHalf = ReturnStep::HalfPeriod;

// Every fixed procedure but RTPNN (rtpnn.cpp), as it behaves. The three letters give the rule;
// the flags give where a procedure departs from them:
// - RTNNC, RTNNN, RTNSC and RTNSN leave GLO:W_VLR_PRO as they found it;
// - RTDNP and RTTNP clear GLO:W_VLR_PRO again after the return step;
// - RTNSC marks a paid return with the verdict 2;
// - the P procedures (and RTVNN) apply the half-period rule on return whatever their third
//   letter; RTPNI counts while away although its second letter is N; RTVNN has no N-times rule
//   and tests, in state 4, whether the employee left in the first half of the period.
const std::array<FixedRule, 25> kRules{{
    // name, leave, away, return [, clearsProrated, clearsProratedAfterReturn,
    //  verdictTwoOnReturn, wholePeriodHours, leaveShareTest, ownDebugSwitch]
    {"RTDNC", kDays, kTest, kWhole},
    {"RTDNN", kDays, kTest, kNotPaid},
    {"RTDNP", kDays, kTest, kProp, true, true},
    {"RTDSC", kDays, kCounts, kWhole},
    {"RTDSN", kDays, kCounts, kNotPaid},
    {"RTDSP", kDays, kCounts, kProp},
    {"RTNNC", kNone, kTest, kWhole, false},
    {"RTNNN", kNone, kTest, kNotPaid, false},
    {"RTNNP", kNone, kTest, kProp},
    {"RTNSC", kNone, kCounts, kWhole, false, false, true},
    {"RTNSN", kNone, kCounts, kNotPaid, false},
    {"RTNSP", kNone, kCounts, kProp},
    {"RTPNC", kPeriods, kTest, kHalf, true, false, false, true},
    {"RTPNI", LeaveStep::LoanInterest, kCounts, kHalf, true, false, false, true},
    {"RTPNP", kPeriods, kTest, kHalf, true, false, false, true},
    {"RTPSC", kPeriods, kCounts, kHalf, true, false, false, true},
    {"RTPSN", LeaveStep::OwnPeriods, AwayRule::LeaveFirst, kHalf, true, false, false, true},
    {"RTPSP", kPeriods, kCounts, kHalf, true, false, false, true},
    {"RTTNP", LeaveStep::Total, AwayRule::WeekFund, ReturnStep::Calendar, true, true, false,
     false, false, true},
    {"RTVNC", kTimes, kTest, kNotPaid},
    {"RTVNN", kNone, kTest, kHalf, true, false, false, false, true},
    {"RTVNP", kTimes, kTest, kProp},
    {"RTVSC", kTimes, kCounts, kWhole},
    {"RTVSN", kTimes, kCounts, kNotPaid},
    {"RTVSP", kTimes, kCounts, kProp},
}};

std::string conceptCode() { return GLO.TAB_C.Concepto.raw(); }

// A byte-wide switch from a concept variable's text (the low byte of its whole value).
std::uint8_t byteOf(const std::string& text) {
  return static_cast<std::uint8_t>(static_cast<std::uint32_t>(rt::toInt(text)));
}

}  // namespace

const FixedRule* fixedRule(std::string_view name) {
  for (const FixedRule& rule : kRules)
    if (rule.name == name) return &rule;
  return nullptr;
}

void traceNoPeriod(std::string_view procedure, std::string_view step) {
  data::trace(" " + std::string(procedure) + " " + std::string(step) + " TIPO DE NOMINA " +
              TNM.TIPO_NOM.trim() + " SIN DIAS U HORAS POR PERIODO (TNM:DIAS_P " +
              numberText(TNM.DIAS_P) + " TNM:HRS_DIA " + numberText(TNM.HRS_DIA) +
              "): VALOR SIN RESTRINGIR CONCEPTO " + GLO.TAB_C.Concepto.trim() + " EMPLEADO " +
              EMP.EMPLEADO.trim());
}

bool periodKnown(std::string_view procedure, std::string_view step) {
  if (std::isfinite(TNM.DIAS_P) && std::isfinite(TNM.HRS_DIA) && TNM.DIAS_P > 0 &&
      TNM.HRS_DIA > 0)
    return true;
  traceNoPeriod(procedure, step);
  return false;
}

bool FixedProcedure::debug() const { return RT.DEBUG != 0; }

void FixedProcedure::run() {
  const double received = GLO.W_VLR_LIQ;
  VERNOV_n = 1;
  if (rule_.ownDebugSwitch) {
    RT.DEBUG = byteOf(veks::O_VARCPT(conceptCode(), "No", "No", "RT:Debug", 0));
    if (debug()) data::trace(" GLO:W_VAC " + std::to_string(GLO.W_VAC));
  }
  if (rule_.away == AwayRule::LeaveFirst && debug())
    data::trace(" INICIA RTPSN GLO:W_VAC " + std::to_string(GLO.W_VAC));

  awayTest();
  if (rule_.leaveShareTest) leaveShareTest();
  if (rule_.clearsProrated) GLO.W_VLR_PRO = 0;
  if (GLO.W_VAC == 3) returnStep();
  if (rule_.clearsProratedAfterReturn) GLO.W_VLR_PRO = 0;
  if (GLO.W_VAC == 2) leaveStep();
  awayDaysCut();
  // RTPSN tests the whole period away after its leave step, whatever VSY:S_SYS_12 says.
  if (rule_.away == AwayRule::LeaveFirst && GLO.W_VAC == 1) VERNOV_n = 0;
  // Nothing is paid from a read that failed.
  if (readFailed()) VERNOV_n = 0;
  if (VERNOV_n == 0) GLO.STRING = "";
  addSpellEntry(VERNOV_n, received);
}

void FixedProcedure::awayTest() {
  switch (rule_.away) {
    case AwayRule::Test:
      // "E" (exactly, case kept) lets state 4 count.
      if (VSY.S_SYS_12 == "E") {
        if (GLO.W_VAC == 1) VERNOV_n = 0;
      } else if (GLO.W_VAC == 1 || GLO.W_VAC == 4) {
        VERNOV_n = 0;
        awayCleared_ = GLO.W_VAC == 4;
      }
      break;
    case AwayRule::WeekFund:
      if (GLO.W_VAC == 1) VERNOV_n = 0;
      if (GLO.W_VAC == 4) {
        SEMANACAJA = veks::O_VARCPT(conceptCode(), "No", "No", "PagaSemaCaja", 0);
        if (!(SEMANACAJA == "S")) VERNOV_n = 0;
      }
      break;
    case AwayRule::Counts:
    case AwayRule::LeaveFirst:
      break;
  }
}

// RTVNN in state 4 under whole calendar periods: not paid when the employee left in the first
// half of the period.
void FixedProcedure::leaveShareTest() {
  if (!(GLO.BAS_PEN_V == "S") || GLO.W_VAC != 4) return;
  if (!(TNM.DIAS_P > 0)) {
    traceNoPeriod(rule_.name, "SALIDA EN EL PERIODO");
    return;
  }
  const double share =
      rt::roundTo(rt::decDiv(static_cast<double>(GLO.F_SAL_R) - GLO.F_INICIAL, TNM.DIAS_P), 1);
  if (share < 0.5) {
    VERNOV_n = 0;
    awayCleared_ = false;  // not paid for the leave's share: no days worked are paid either
  }
}

// The days the employee is away inside the period, for the procedures that pay nothing while
// away (second letter N):
// - states 2, 5 and 7 (a spell due here, a spell paid earlier that lies inside the period, a
//   late one): a procedure that pays nothing on leaving (first letter N, and RTVNN) would
//   otherwise pay the whole period whatever the days away, since its leave step only looks
//   after the period; the value is cut to the days of the period not spent on the spell. A
//   spell due here that returns inside the period is such a spell too: its return is paid by
//   the days after it, not by the return letter (which is for a spell paid by an earlier
//   period, state 3). The procedures that pay the vacation days in advance on leaving (D, P,
//   T, V) pay the days away through that rule and are not cut.
// - state 4 (paid by an earlier period, leaving in this one, VSY:S_SYS_12 not "E"): the away
//   test withholds the value, but the days before the leave are worked in this period and
//   paid here (the basic salary pays them): the value of those days is paid instead of
//   nothing.
// Under the commercial calendar the days are counted on 30-day months, as the basic salary
// counts them. Each day worked is worth the value of the period over the days of a period
// (TNM:DIAS_P: the month's value / 30, the half-month's / 15, the month's / 30 again), as the
// basic salary values a day, and the days worked are paid up to the period's value: on a
// calendar payroll a 31-day March with 16 days worked pays 16 of 30, February with 15 worked
// 15 of 30, not shares of the month's 31 or 28 days. The hours posted with the value are cut in
// the same proportion (the concept's hours for the whole period to those of the days paid).
void FixedProcedure::awayDaysCut() {
  if (rule_.away != AwayRule::Test) return;
  const std::uint8_t state = GLO.W_VAC;
  if (state == 4) {
    if (!awayCleared_) return;
  } else if (state == 2 || state == 5 || state == 7) {
    if (rule_.leave != LeaveStep::None || VERNOV_n == 0) return;
  } else {
    return;
  }
  if (GLO.F_SAL_R <= 0 || GLO.F_REG_R <= GLO.F_SAL_R) return;
  if (!periodKnown("DIAS FUERA")) return;
  const bool commercial = commercialCalendar();
  const rt::Day from = std::max<rt::Day>(GLO.F_SAL_R, GLO.F_INICIAL);
  const rt::Day to = std::min<rt::Day>(GLO.F_REG_R - 1, GLO.F_FINAL);
  const double length = payableDays(GLO.F_INICIAL, GLO.F_FINAL, commercial);
  const double away = payableDays(from, to, commercial);
  if (!(length > 0) || (away <= 0 && state != 4)) return;
  const double worked = std::max(0.0, length - away);
  // The share of the period's value the days worked earn, at most the whole value.
  const double workedShare = std::min(1.0, worked / TNM.DIAS_P);
  // The days away are valued on the concept's value for the whole period: with several spells
  // each spell works on what the previous one left (another spell's return may already have
  // cut it to the days after that return), and takes off only its own days.
  const double received = GLO.W_VLR_LIQ;
  const double periodValue = RLOC.W_VAC == 9 ? RCAL.W_VLR_LIQ : received;
  double awayValue = periodValue * (1.0 - workedShare);
  if (!rt::isFiniteNumber(awayValue)) awayValue = 0;
  const double exact = state == 4 ? received * workedShare : std::max(0.0, received - awayValue);
  const double left = rt::roundTo(exact, 1);
  // The hours in the proportion of the value kept (before rounding to the peso: the days' own
  // hours, 8 days of 30 keep 8 x 220 / 30 hours of 220).
  const double kept = received > 0 ? std::min(1.0, exact / received) : 0.0;
  if (rt::isFiniteNumber(kept) && rt::isFiniteNumber(GLO.W_HRS_LIQ))
    GLO.W_HRS_LIQ = GLO.W_HRS_LIQ * kept;
  GLO.W_HRS = std::min(worked, TNM.DIAS_P) * TNM.HRS_DIA;
  GLO.W_VLR_PRO = rt::isFiniteNumber(left) ? left : 0;
  GLO.W_VLR_LIQ = GLO.W_VLR_PRO;
  VERNOV_n = worked > 0 && GLO.W_VLR_LIQ > 0 ? 1 : 0;
  if (debug())
    data::trace(" " + std::string(rule_.name) + " DIAS FUERA " + numberText(away) +
                " DIAS TRABAJADOS " + numberText(worked) + " DE " + numberText(length) +
                " GLO:w_Vlr_Liq " + numberText(GLO.W_VLR_LIQ) + " GLO:w_Hrs_Liq " +
                numberText(GLO.W_HRS_LIQ));
}

void FixedProcedure::returnStep() {
  switch (rule_.ret) {
    case ReturnStep::Whole:
      if (rule_.verdictTwoOnReturn) VERNOV_n = 2;
      break;
    case ReturnStep::NotPaid:
      VERNOV_n = 0;
      break;
    case ReturnStep::Proportional:
      proportionalReturn();
      break;
    case ReturnStep::HalfPeriod:
      halfPeriodRule();
      break;
    case ReturnStep::Calendar:
      calendarReturn();
      break;
  }
}

void FixedProcedure::leaveStep() {
  switch (rule_.leave) {
    case LeaveStep::None:
      break;
    case LeaveStep::Days:
      if (periodKnown("PROPORC")) PROPORC();
      break;
    case LeaveStep::Periods:
    case LeaveStep::OwnPeriods:
      REG_SEC();
      break;
    case LeaveStep::Total:
      if (periodKnown("TOTAL")) TOTAL();
      break;
    case LeaveStep::Times:
      VECES();
      break;
    case LeaveStep::LoanInterest:
      CALCULARINT();
      break;
  }
}

void FixedProcedure::VECES() {
  TBCDIAS = rt::toInt(veks::O_VARCPT(conceptCode(), "No", "No", "RT:N_Dias", 1));
  TBCN_VECES = rt::toInt(veks::O_VARCPT(conceptCode(), "No", "No", "RT:N_Veces", 1));
  if (GLO.F_REG_R <= GLO.F_FINAL) return;
  diasVeces_d = static_cast<double>(GLO.F_REG_R) - GLO.F_FINAL;
  if (TBCDIAS >= diasVeces_d) return;
  // Paid TBCN_VECES times in all: the value once, and TBCN_VECES - 1 times more.
  GLO.W_VLR_PRO = rt::roundTo(GLO.W_VLR_LIQ * (static_cast<double>(TBCN_VECES) - 1), 1);
  GLO.W_VLR_LIQ = GLO.W_VLR_LIQ + GLO.W_VLR_PRO;
}

void FixedProcedure::proportionalReturn() {
  if (!periodKnown("REGRESO PROPORCIONAL")) return;
  // On a commercial payroll the days from the return to the period end are those of the 30-day
  // month the basic salary pays (a return on the 16th of a 31-day month leaves 15, one on the
  // 31st none; one on 20 February 11); otherwise calendar days.
  GLO.W_HRS = payableDays(GLO.F_REG_R, GLO.F_FINAL, commercialCalendar()) * TNM.HRS_DIA;
  if (GLO.W_HRS > 0)
    VLR_NETO();
  else
    GLO.W_VLR_PRO = 0;
  GLO.W_VLR_LIQ = GLO.W_VLR_PRO;
}

void FixedProcedure::halfPeriodRule() {
  if (!(TNM.DIAS_P > 0)) {
    traceNoPeriod(rule_.name, "MEDIO PERIODO");
    return;
  }
  const double share =
      rt::decDiv(static_cast<double>(GLO.F_REG_R) - GLO.F_INICIAL, TNM.DIAS_P);
  if (share >= 0.5) {
    VERNOV_n = 0;
    return;
  }
  // Back in the first half: the value counts whole (the hours of a whole period, for the
  // procedures that pay by periods).
  if (rule_.wholePeriodHours) GLO.W_HRS = TNM.DIAS_P * TNM.HRS_DIA;
}

void FixedProcedure::calendarReturn() {
  TIPCLD = veks::O_VARCPT(conceptCode(), "No", "No", "RT:TipCld", 0);
  if (TIPCLD.blank()) TIPCLD = NOM.CALENDARIO.raw();
  if (!periodKnown("REGRESO")) return;
  GLO.W_HRS = (static_cast<double>(GLO.F_FINAL) - GLO.F_REG_R + 1) * TNM.HRS_DIA;
  if (rt::eqCode(TIPCLD.raw(), "C")) {
    // Months of 30 days, counted as the basic salary counts them: a period ending on the 31st
    // ends on the 30th, the last day of February completes the month to 30, and a return on
    // the 31st leaves no day of its month (the 31st is not a day of the 30-day month).
    DAYFI_n = std::min(rt::dayOf(GLO.F_REG_R), 30);
    DAYFF_n = std::min(rt::dayOf(GLO.F_FINAL), 30);
    GLO.W_HRS = payableDays(GLO.F_REG_R, GLO.F_FINAL, true) * TNM.HRS_DIA;
  }
  if (GLO.W_HRS > 0)
    VLR_NETO();
  else
    GLO.W_VLR_PRO = 0;
  GLO.W_VLR_LIQ = GLO.W_VLR_PRO;
  if (debug())
    data::trace(" RT:TipCld " + TIPCLD.raw() + " DAYFF# " + std::to_string(DAYFF_n) +
                " DAYFI# " + std::to_string(DAYFI_n) + " GLO:w_Hrs " + numberText(GLO.W_HRS) +
                " GLO:w_Vlr_Liq " + numberText(GLO.W_VLR_LIQ) + " (TNM:Hrs_Dia * TNM:Dias_P) " +
                numberText(TNM.HRS_DIA * TNM.DIAS_P) + " GLO:w_Vlr " + numberText(GLO.W_VLR));
}


}  // namespace tobra::restriction::fixed_detail
