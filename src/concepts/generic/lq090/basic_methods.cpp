// LQ090's basic base methods: sums of the concept's grouping (written AC below) in the run or in
// the period's novelties, a count of working days, the rate-table methods, the percentage held in
// a worker variable, a fixed value pro-rated by hours, and the earlier liquidations of the period
// for a code that names no method.
#include <string>

#include "concepts/common/integral_salary.h"
#include "concepts/common/switches.h"
#include "concepts/generic/lq090/lq090_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/rates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/calendar.h"
#include "platform/veks/factor.h"
#include "platform/veks/novelties.h"
#include "platform/veks/rates.h"
#include "platform/veks/settings.h"
#include "platform/veks/workdays.h"

namespace tobra::concepts::lq090_detail {

using rt::numberText;

namespace {

const std::string& AC(const GRPTBC& tbc) { return tbc.text(F::AGRUP_CPT_AC); }

}  // namespace

bool Lq090Module::tableRow(double amount) {
  TBC.read(F::TABLAIMP);
  if (TBC.blank(F::TABLAIMP)) {
    debug([&] { return " LQ090 Concepto " + conceptCode() + " sin TABLAIMP"; });
    return false;
  }
  const std::uint8_t found = veks::O_TABIMP(TBC.text(F::TABLAIMP), amount);
  if (found > 0) return true;
  debug([&] {
    return " LQ090 Tabla " + TBC.trimmed(F::TABLAIMP) + " sin fila para " + numberText(amount);
  });
  return false;
}

void Lq090Module::monthlySalary(double factor) {
  LOC.SALARIOMES = GLO.W_SALH_ACT * TNM.HORS_POR_MES * factor;
}

void Lq090Module::integralSalaryReduction() {
  TBC.read(F::MNJSALINT);
  if (TBC.code(F::MNJSALINT) != "S" || !earnsIntegralSalary()) return;
  TBC.read(F::SALEXC);
  if (!(TBC.number(F::SALEXC) > 0)) TBC.setNumber(F::SALEXC, VSY.PORC_SAL_INT);
  LOC.SALARIOMES = LOC.SALARIOMES * (1 - TBC.number(F::SALEXC) / 100);
}

Outcome Lq090Module::base_L() {
  W_VLR_d = veks::O_BASELQ(AC(TBC), EMP.EMPLEADO, 0, GLO.WSUMAJU);
  return Outcome::HandOn;
}

Outcome Lq090Module::base_N() {
  W_VLR_d = veks::O_BASENV(AC(TBC), EMP.EMPLEADO, 0);
  return Outcome::HandOn;
}

Outcome Lq090Module::base_NH() {
  W_VLR_d = veks::O_BASENV(AC(TBC), EMP.EMPLEADO, 1);
  GLO.W_HRS_LIQ = W_VLR_d;
  return Outcome::HandOn;
}

Outcome Lq090Module::base_DL() {
  TBC.read(F::DIASLAB);
  if (TBC.blank(F::DIASLAB)) return Outcome::End;
  TBC.read(F::NDIASLAB);
  Day endDay = 0;
  if (TBC.number(F::NDIASLAB) > 0) {
    // "NDiasLab" days from the period's start, its start its first day: on a calendar payroll
    // the N days that follow it; on a commercial one N days of the 30-day month (30 days from
    // 1 February end on its last day, 30 from 1 July on the 30th). Ending on the start plus N
    // would count N + 1 days: a 1-15 fortnight would also count the 16th.
    const auto days = static_cast<Day>(rt::truncWhole(TBC.number(F::NDIASLAB)));
    if (days < 1) return Outcome::End;  // a window of no days has no working day
    endDay = commercialCalendar() ? veks::O_FCHCOMERCIAL(GLO.F_INICIAL, days - 1)
                                  : GLO.F_INICIAL + days - 1;
  } else {
    // "NDiasLab" blank (or 0): the period itself. Its days per period ("TNM:DIAS_P") from the
    // start would run past a February on calendar days (30 days from 1 February reach 2 March,
    // which the March run counts again). On the commercial calendar the period ends on its
    // 30th: the 31st is no day of the 30-day month the basic salary pays, so a working 31 July
    // is not counted (July 2026 has 26 working days, Sundays left out, not 27); on calendar days
    // it is.
    endDay = commercialCalendar() && rt::dayOf(GLO.F_FINAL) > 30 ? GLO.F_FINAL - 1 : GLO.F_FINAL;
  }
  W_VLR_d = veks::O_DIASLBNET(GLO.F_INICIAL, endDay, TBC.text(F::DIASLAB),
                              static_cast<std::uint8_t>(TBC.whole(F::DEBUG)));
  return Outcome::HandOn;
}

Outcome Lq090Module::base_T() {
  monthlySalary(1);
  if (!tableRow(LOC.SALARIOMES)) return Outcome::End;
  W_VLR_d = TIM.VAR_IMP_01;
  W_HRS_d = veks::O_BASELQ(AC(TBC), EMP.EMPLEADO, 1, GLO.WSUMAJU);
  if (!(W_HRS_d > 0)) return Outcome::End;
  if (!divisible(TNM.DIAS_P, "TNM:DIAS_P") || !divisible(TNM.HRS_DIA, "TNM:HRS_DIA"))
    return Outcome::End;
  VD_d = W_VLR_d / TNM.DIAS_P;
  W_VLR_d = VD_d * W_HRS_d / TNM.HRS_DIA;
  GLO.W_HRS_LIQ = W_HRS_d;
  W_HRS_d = 0;
  return Outcome::HandOn;
}

Outcome Lq090Module::base_PT() {
  monthlySalary(1);
  integralSalaryReduction();
  if (!tableRow(LOC.SALARIOMES)) return Outcome::End;
  TBC.read(F::FACTORD, "FACTOR", Scale::Hundredths);
  const double factor = TBC.number(F::FACTORD);
  if (!(factor > 0)) return Outcome::End;
  W_VLR_d = LOC.SALARIOMES * TIM.VAR_IMP_01 / factor / 100;
  // To a daily value: the month's hours over the hours of a day.
  if (!divisible(TNM.HRS_DIA, "TNM:HRS_DIA")) return Outcome::End;
  const double daysOfMonth = TNM.HORS_POR_MES / TNM.HRS_DIA;
  if (!divisible(daysOfMonth, "TNM:HORS_POR_MES / TNM:HRS_DIA")) return Outcome::End;
  W_VLR_d = W_VLR_d / daysOfMonth;
  MANEJOFEBRERO();
  LOC.HORASLAB += sumdia_n;
  W_VLR_d = W_VLR_d * LOC.HORASLAB;
  return Outcome::HandOn;
}

Outcome Lq090Module::base_TH() {
  if (!(GLO.W_HRS_LIQ > 0)) return Outcome::End;
  if (!tableRow(GLO.W_HRS_LIQ)) return Outcome::End;
  VERAJUSTESNVN();
  W_VLR_d = GLO.W_HRS_LIQ * TIM.VAR_IMP_01 / 100 + W_VlrNVN_d;
  return Outcome::HandOn;
}

Outcome Lq090Module::base_THM() {
  // The previous calendar month of the month of the period.
  const Day monthStart = rt::date(rt::monthOf(GLO.F_I), 1, rt::yearOf(GLO.F_I));
  const Day F_fin = monthStart - 1;
  const Day F_ini = rt::date(rt::monthOf(F_fin), 1, rt::yearOf(F_fin));
  W_HrsACU_d = veks::O_SALPRO(AC(TBC), EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM, F_ini, F_fin, 1);
  GLO.W_HRS_LIQ = W_HrsACU_d;
  if (!(W_HrsACU_d > 0)) return Outcome::End;
  if (!tableRow(W_HrsACU_d)) return Outcome::End;
  W_VLR_d = TIM.VAR_IMP_01;
  return Outcome::HandOn;
}

Outcome Lq090Module::base_A() {
  W_VLR_d = veks::O_BASELQ(AC(TBC), EMP.EMPLEADO, 0, GLO.WSUMAJU);
  W_HRS_d = veks::O_BASELQ(AC(TBC), EMP.EMPLEADO, 1, GLO.WSUMAJU);
  VERTOPEHORAS();
  return Outcome::HandOn;
}

Outcome Lq090Module::base_TS() {
  Fact_d = veks::O_FACTOR(EMP.JORNADA);
  monthlySalary(Fact_d);
  integralSalaryReduction();
  if (!tableRow(LOC.SALARIOMES)) return Outcome::End;
  W_VLR_d = TIM.VAR_IMP_01;
  W_HRS_d = veks::O_BASENV(AC(TBC), EMP.EMPLEADO, 1);
  W_VLR_d = W_VLR_d * W_HRS_d;
  W_HRS_d = 0;
  return Outcome::HandOn;
}

void Lq090Module::VERTOPEHORAS() {
  TBC.read(F::TOPEHORAS);
  const double minimum = TBC.number(F::TOPEHORAS);
  if (minimum > 0 && minimum > W_HRS_d) {
    debug([&] {
      return " LQ090 TopeHoras " + numberText(minimum) + " mayor que las horas " +
             numberText(W_HRS_d);
    });
    W_VLR_d = 0;
    W_HRS_d = 0;
  }
}

void Lq090Module::VERAJUSTESNVN() {
  W_VlrNVN_d = 0;
  TBC.read(F::AGRNVNAJ);
  if (!TBC.blank(F::AGRNVNAJ)) W_VlrNVN_d = veks::O_BASENV(TBC.text(F::AGRNVNAJ), EMP.EMPLEADO, 0);
  debug([&] { return " LQ090 Ajuste de novedades " + numberText(W_VlrNVN_d); });
}

Outcome Lq090Module::base_VEMP() {
  // 1. The number of a worker variable.
  TBC.read(F::VAREMPPORC);
  const double slot = rt::truncWhole(rt::toNumber(TBC.text(F::VAREMPPORC)));
  if (!(slot > 0)) return Outcome::End;
  // Worker variables are numbered 1 to 255: a greater number names none, and its low byte would
  // read another employee datum as the percentage.
  if (slot > 255) {
    debug([&] { return " LQ090 VEMP VarEmpPorc " + TBC.trimmed(F::VAREMPPORC) + " no existe"; });
    return Outcome::End;
  }
  // 2.
  TBC.setNumber(F::EMPPORC, veks::LEERVRBTRB(static_cast<std::uint8_t>(slot)));
  if (!(TBC.number(F::EMPPORC) > 0)) return Outcome::End;
  if (TBC.number(F::EMPPORC) > 100) TBC.setNumber(F::EMPPORC, 100);
  // 3.
  W_VLR_d = veks::O_BASELQ(AC(TBC), EMP.EMPLEADO, 0, GLO.WSUMAJU);
  if (!(W_VLR_d > 0)) return Outcome::End;
  // 4.
  W_VLR_d = W_VLR_d * TBC.number(F::EMPPORC) / 100;
  return Outcome::HandOn;
}

Outcome Lq090Module::base_VFP() {
  // 1.
  TBC.read(F::VALORFIJO);
  const double fixed = TBC.number(F::VALORFIJO);
  if (!(fixed > 0)) return Outcome::End;
  // 2.
  GLO.MLQBASE = fixed;
  // 3.
  W_HRS_d = veks::O_BASELQ(AC(TBC), EMP.EMPLEADO, 1, GLO.WSUMAJU);
  // 4. The fixed value is for the period's hours.
  W_VLR_d = 0;
  if (W_HRS_d > 0) {
    const double periodHours = TNM.DIAS_P * TNM.HRS_DIA;
    if (!divisible(periodHours, "TNM:DIAS_P x TNM:HRS_DIA")) return Outcome::End;
    W_VLR_d = fixed / periodHours * W_HRS_d;
  }
  return Outcome::HandOn;
}

Outcome Lq090Module::noMatchingCode() {
  W_VLR_d = veks::O_SALPRO(AC(TBC), EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM, GLO.F_INICIAL,
                           GLO.F_FINAL, 0);
  return Outcome::HandOn;
}

}  // namespace tobra::concepts::lq090_detail
