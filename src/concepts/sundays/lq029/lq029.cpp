// LQ029, rest days of one day type paid by days: the procedure, its main flow and the posting
// step.
//
// The call counts from the hiring when it falls inside the period, and to the period end (in
// February to the run's own end, GLO:FFINTEM, unless a retirement ends the stay before it), and
// puts both period dates back on every return. The main flow passes the period gate and the vacation
// exclusion, adds what was reported and carried in for the concept, and lets the handling code
// of the reported values decide whether the days are counted (day_count.cpp) or the reported
// hours valued; the result is posted when it is greater than zero, and the hours the movement
// carries join the run's Sunday-and-holiday hours.
#include "concepts/sundays/lq029/lq029.h"

#include <string>

#include "concepts/common/posting_step.h"
#include "concepts/sundays/lq029/lq029_module.h"
#include "concepts/sundays/rest_days.h"
#include "platform/data/tables/emp.h"
#include "platform/runtime/numbers.h"

namespace tobra::concepts {

namespace lq029_detail {

namespace {

using rt::eqCode;
using rt::numberText;

}  // namespace

std::string Lq029Module::conceptCode() const { return vars.conceptCode(); }

std::string Lq029Module::employee() const { return rt::trim(EMP.EMPLEADO.raw()); }

void Lq029Module::run() {
  // 1. The stay of the call (from a hiring inside the period, to the February end or an earlier
  // retirement); both period dates are put back whatever happens inside.
  RestDayPeriod periodEnd;
  LOC.F_FINT = periodEnd.lastDay();
  GLO.W_VLR_LIQ = 0;
  LIQUIDA();
}

void Lq029Module::LIQUIDA() {
  // 2. The period gate.
  TBC.RESTVAC = vars.asRead("RestVac");
  VERCONDICIONADOR();
  if (notLiquidated_) return;

  // 3. The employee away for the whole period.
  VERIFICAVAC();
  if (excluded_n == 1) return;

  // 4. What was reported and carried in for the concept.
  const ReportedValues reported = takeReportedValues(conceptCode());
  W_REP_n = reported.count;
  S_d = reported.value;
  H_d = reported.hours;
  TBC.DEBUG = vars.byte("Debug", VariableKind::Grouping);
  TBC.LIQDEF = vars.asRead("LiqDef");
  debug([&] {
    return " LQ029 Concepto " + conceptCode() + " EMPLEADO " + employee() + " w_Rep# " +
           std::to_string(W_REP_n) + " S$ " + numberText(S_d) + " H$ " + numberText(H_d) +
           " TBC:LiqDef " + TBC.LIQDEF.trim();
  });
  if (eqCode(TBC.LIQDEF.raw(), "D") && W_REP_n <= 0) return;
  if (W_REP_n > 0 && S_d <= 0 && H_d <= 0) return;

  // 5. The handling code of the reported values.
  TBC.DIASVAC = vars.asRead("DiasVac");
  TBC.PM2PS3 = vars.asRead("Pm2Ps3");
  LOC.MANEJOREP = rt::trim(TBC.PM2PS3.raw());
  TBC.MODREP = vars.asRead("ModRep");
  if (eqCode(TBC.MODREP.raw(), "V") && GLO.W_VAC == 2 && GLO.F_SAL_R > LOC.F_FINT)
    LOC.MANEJOREP = "C";
  const std::string mode = rt::code(LOC.MANEJOREP.raw());
  bool count = false;
  bool valueReportedHours = false;
  if (mode == "N") {
    count = S_d <= 0;
  } else if (mode == "R") {
    count = W_REP_n > 0 && S_d <= 0;
  } else if (mode == "C" || mode.empty()) {
    count = W_REP_n <= 0;
  } else if (mode == "S") {
    count = W_REP_n <= 0;
    valueReportedHours = W_REP_n > 0 && S_d <= 0 && H_d > 0;
  } else if (mode == "F") {
    valueReportedHours = W_REP_n > 0 && S_d <= 0 && H_d > 0;
  }
  debug([&] {
    return " LQ029 LOC:MANEJOREP " + mode + " Cuenta dias " + std::to_string(count ? 1 : 0) +
           " Valora horas reportadas " + std::to_string(valueReportedHours ? 1 : 0);
  });
  if (count) {
    DOMIC();
  } else if (valueReportedHours) {
    // Hours reported without a value, at the concept's hourly salary; the hours are already in.
    CALC_HORAS();
    SALARIO();
    GLO.W_VLR_LIQ += H_d * w_Sal_Hr_d;
  }

  // 6. The posting; the run's Sunday-and-holiday hours grow by the hours actually written.
  debug([&] {
    return " LQ029 RESULTADO GLO:W_VLR_LIQ " + numberText(GLO.W_VLR_LIQ) + " GLO:W_HRS_LIQ " +
           numberText(GLO.W_HRS_LIQ);
  });
  if (GLO.W_VLR_LIQ > 0 && MVTLIQ()) GLO.HORAS_DFS += GLO.W_HRS_LIQ;
}

void Lq029Module::VERCONDICIONADOR() {
  // The conditioner slot is never read: slot 0, which liquidates in every period.
  PeriodGate gate(GateForm::Common, VacationTestForm::Common);
  gate.VERCONDICIONADOR(TBC.N_CON_PER, TBC.RESTVAC.raw());
  notLiquidated_ = gate.notLiquidated;
}

void Lq029Module::VERIFICAVAC() {
  // Away the whole period; with several spells, away in every one of them.
  excluded_n = awayForThePeriod([&] {
                 away_n = 0;
                 VER_VACACIONES();
                 return away_n == 1;
               })
                   ? 1
                   : 0;
}

void Lq029Module::VER_VACACIONES() {
  // On vacation the whole period, leaving on its first day and back after its end, or back
  // after the period end.
  if (GLO.W_VAC == 1) away_n = 1;
  if (GLO.W_VAC == 2 && GLO.F_SAL_R == GLO.F_INICIAL && GLO.F_REG_R >= LOC.F_FINT) away_n = 1;
  if (GLO.W_VAC == 3 && GLO.F_REG_R > LOC.F_FINT) away_n = 1;
}

bool Lq029Module::MVTLIQ() {
  if (!guard_.mayPost()) return false;
  return concepts::MVTLIQ();
}

}  // namespace lq029_detail

void LQ029() {
  lq029_detail::Lq029Module procedure;
  procedure.run();
}

}  // namespace tobra::concepts
