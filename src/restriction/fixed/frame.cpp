// The fixed restriction procedures' rule table and common frame, the N-times rule, the
// proportional return, the half-period rule and RTTNP's calendar return.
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
  if (share < 0.5) VERNOV_n = 0;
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
  GLO.W_HRS = (static_cast<double>(GLO.F_FINAL) - GLO.F_REG_R + 1) * TNM.HRS_DIA;
  VLR_NETO();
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
    // Months of 30 days: day 31 counts as day 30.
    DAYFI_n = std::min(rt::dayOf(GLO.F_REG_R), 30);
    DAYFF_n = std::min(rt::dayOf(GLO.F_FINAL), 30);
    const double days = (rt::yearOf(GLO.F_FINAL) - rt::yearOf(GLO.F_REG_R)) * 360.0 +
                        (rt::monthOf(GLO.F_FINAL) - rt::monthOf(GLO.F_REG_R)) * 30.0 + DAYFF_n -
                        DAYFI_n + 1;
    GLO.W_HRS = days * TNM.HRS_DIA;
  }
  VLR_NETO();
  GLO.W_VLR_LIQ = GLO.W_VLR_PRO;
  if (debug())
    data::trace(" RT:TipCld " + TIPCLD.raw() + " DAYFF# " + std::to_string(DAYFF_n) +
                " DAYFI# " + std::to_string(DAYFI_n) + " GLO:w_Hrs " + numberText(GLO.W_HRS) +
                " GLO:w_Vlr_Liq " + numberText(GLO.W_VLR_LIQ) + " (TNM:Hrs_Dia * TNM:Dias_P) " +
                numberText(TNM.HRS_DIA * TNM.DIAS_P) + " GLO:w_Vlr " + numberText(GLO.W_VLR));
}


}  // namespace tobra::restriction::fixed_detail
