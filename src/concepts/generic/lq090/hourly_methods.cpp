// LQ090's hourly-salary methods: hours or quantities of the concept's grouping (written AC below)
// valued at the employee's hourly salary GLO:W_SALH_ACT: the period's novelty hours (NB, NH1),
// a novelty quantity of monthly salaries (NBM), the hours paid since the seniority date or the
// start of the month (HS), the run's hours with the flexible part of the salary (HB), novelty
// hours at a configured monthly divisor with its own rounding (PP), and the salary of the days of
// the month before the period set against what AC paid for them (AJH).
#include <algorithm>
#include <string>

#include "concepts/common/switches.h"
#include "concepts/generic/lq090/lq090_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/salary.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/factor.h"
#include "platform/veks/novelties.h"
#include "platform/veks/salary.h"

namespace tobra::concepts::lq090_detail {

using rt::numberText;

namespace {

const std::string& AC(const GRPTBC& tbc) { return tbc.text(F::AGRUP_CPT_AC); }

// `value` less 10^-10 (so that an exact half rounds down), in decimal arithmetic, rounded to a
// multiple of `step`.
double roundHalfDown(double value, long long step) {
  const rt::Decimal nudged = rt::Decimal::fromDouble(value) - rt::Decimal::fromText("0.0000000001");
  return nudged.round(rt::Decimal::fromInt(step)).toDouble();
}

}  // namespace

Outcome Lq090Module::base_NB() {
  W_VLR_d = veks::O_BASENV(AC(TBC), EMP.EMPLEADO, 1) * GLO.W_SALH_ACT;
  return Outcome::HandOn;
}

Outcome Lq090Module::base_NBM() {
  W_VlrNVN_d = veks::O_BASENV(AC(TBC), EMP.EMPLEADO, 1);
  Fact_d = veks::O_FACTOR(EMP.JORNADA);
  monthlySalary(Fact_d);
  W_VLR_d = W_VlrNVN_d * LOC.SALARIOMES;
  debug([&] {
    return " LQ090 NBM Cantidad " + numberText(W_VlrNVN_d) + " SALARIO MENSUAL " +
           numberText(LOC.SALARIOMES);
  });
  return Outcome::HandOn;
}

Outcome Lq090Module::base_NH1() {
  W_HRS_d = veks::O_BASENV(AC(TBC), EMP.EMPLEADO, 1);
  W_VLR_d = W_HRS_d * GLO.W_SALH_ACT;
  return Outcome::HandOn;
}

Outcome Lq090Module::base_HS() {
  // 1.
  TBC.read(F::TIPACU);
  const Day from = TBC.code(F::TIPACU) == "M" ? GLO.F_I : EMP.F_ANTIGUEDAD;
  // 2.
  W_HRS_d = veks::O_SALPRO(AC(TBC), EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM, from, GLO.F_FINAL,
                           1);
  // 3.
  W_VLR_d = GLO.W_SALH_ACT * W_HRS_d * GLO.TAB_C.Factor;
  debug([&] {
    return " LQ090 HS desde " + rt::dayText(from) + " horas " + numberText(W_HRS_d) +
           " factor " + numberText(GLO.TAB_C.Factor);
  });
  return Outcome::HandOn;
}

Outcome Lq090Module::base_HB() {
  // 1.
  W_HRS_d = veks::O_BASELQ(AC(TBC), EMP.EMPLEADO, 1, GLO.WSUMAJU);
  if (!(W_HRS_d > 0)) return Outcome::End;
  // 2.
  LOC.FLEXIBLE = 0;
  if (!FLEXIBLE()) return Outcome::End;
  // 3.
  Fact_d = veks::O_FACTOR(EMP.JORNADA);
  GLO.MLQBASE = GLO.W_SALH_ACT * TNM.HORS_POR_MES * Fact_d;
  // 4.
  W_VLR_d = W_HRS_d * (GLO.W_SALH_ACT + LOC.FLEXIBLE);
  debug([&] {
    return " LQ090 HB horas " + numberText(W_HRS_d) + " SALARIO MENSUAL " +
           numberText(GLO.MLQBASE) + " LOC:FLEXIBLE " + numberText(LOC.FLEXIBLE);
  });
  return Outcome::HandOn;
}

bool Lq090Module::FLEXIBLE() {
  // 1.
  TBC.read(F::AGRUPEMPC);
  if (TBC.blank(F::AGRUPEMPC)) return true;
  // 2.
  if (switchCode(HSL.TPSALARIO.raw()) != "F") return true;
  // 3. The flexible amount is for the period's hours; without them it has no hourly value, and
  // the hours are not paid at the salary alone either.
  const double periodHours = TNM.HRS_DIA * TNM.DIAS_P;
  if (!divisible(periodHours, "TNM:HRS_DIA x TNM:DIAS_P")) return false;
  LOC.FLEXIBLE = veks::O_SALEMPC(EMP.EMPLEADO, HSL.CNSEMPB, HSL.TPSALARIO,
                                 TBC.trimmed(F::AGRUPEMPC)) / periodHours;
  debug([&] { return " LQ090 FLEXIBLE LOC:FLEXIBLE " + numberText(LOC.FLEXIBLE); });
  return true;
}

Outcome Lq090Module::base_PP() {
  // 1.
  W_VLR_d = veks::O_BASENV(AC(TBC), EMP.EMPLEADO, 1);
  if (!(W_VLR_d > 0)) return Outcome::End;
  // 2.
  LOC.SALARIOMES = GLO.W_SALH_ACT * TNM.HORS_POR_MES;
  // 3.
  TBC.read(F::FACTORD, "FACTOR", Scale::Hundredths);
  TBC.read(F::REDONDEOB);
  const double divisor = TBC.number(F::FACTORD);
  if (!(divisor > 0)) {
    W_VLR_d = 0;
    return Outcome::End;
  }
  // 4.
  W_VLR_d = W_VLR_d * LOC.SALARIOMES / divisor;
  // 5.
  const std::string rounding = TBC.code(F::REDONDEOB);
  if (rounding == "M")
    W_VLR_d = roundHalfDown(W_VLR_d, 1000);
  else if (rounding != "T")
    W_VLR_d = roundHalfDown(W_VLR_d, 1);
  debug([&] {
    return " LQ090 PP SALARIO MENSUAL " + numberText(LOC.SALARIOMES) + " FACTOR " +
           numberText(divisor) + " RedondeoB " + rounding + " valor " + numberText(W_VLR_d);
  });
  return Outcome::HandOn;
}

Outcome Lq090Module::base_AJH() {
  // 1. The days of the month before the period: from the first day of the month of the day
  // before the period (a window from day 0 would take every earlier payment and count days
  // from the beginning of time).
  const Day F_fin = GLO.F_INICIAL - 1;
  const Day F_ini = rt::date(rt::monthOf(F_fin), 1, rt::yearOf(F_fin));
  // 2.
  const double w_vlrPago = veks::O_SALPRO(AC(TBC), EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM,
                                          F_ini, F_fin, 0);
  // 3. Days from the seniority date when the employee started in the window; an employee who
  // started after it has no days before the period. On a commercial-calendar payroll the month
  // is paid as 30 days: its 31st is no day of salary owed (a fully paid May owes nothing more),
  // and a February counts 30; on a calendar payroll the month's own days.
  const Day first = std::max(F_ini, static_cast<Day>(EMP.F_ANTIGUEDAD));
  const double DIAMES = first <= F_fin ? stayDays(first, F_fin) : 0.0;
  // 4.
  LOC.SALARIOMES = GLO.W_SALH_ACT * TNM.HRS_DIA * DIAMES;
  // 5.
  W_VLR_d = 0;
  const double paid = w_vlrPago > 0 ? w_vlrPago : 0.0;
  if (paid < LOC.SALARIOMES) W_VLR_d = LOC.SALARIOMES - paid;
  debug([&] {
    return " LQ090 AJH del " + rt::dayText(F_ini) + " al " + rt::dayText(F_fin) + " DIAMES$ " +
           numberText(DIAMES) + " SALARIO MENSUAL " + numberText(LOC.SALARIOMES) + " pagado " +
           numberText(w_vlrPago);
  });
  // 6.
  if (!(W_VLR_d > 0)) return Outcome::End;
  return Outcome::HandOn;
}

}  // namespace tobra::concepts::lq090_detail
