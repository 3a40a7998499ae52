// LQ26A: the method by time. The subsidy of the period in proportion to the hours the employee
// worked (the hours of a concept grouping, by one of the base methods) against a control base,
// the hours of a full period or a configured ceiling; or, for the window methods, in proportion
// to the hours or the working days of a window before the period.
#include <string>

#include "concepts/common/day31_control.h"
#include "concepts/transport/lq26a/lq26a_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/absences.h"
#include "platform/veks/bases.h"
#include "platform/veks/calendar.h"
#include "platform/veks/novelties.h"
#include "platform/veks/periods.h"
#include "platform/veks/settings.h"
#include "platform/veks/vacation.h"
#include "platform/veks/workdays.h"

namespace tobra::concepts::lq26a_detail {

using rt::numberText;

bool Lq26aModule::divisorOk(double divisor, std::string_view routine, std::string_view what) {
  if (divisor > 0 && rt::isFiniteNumber(divisor)) return true;
  divisorFailed_ = true;
  data::trace(" LQ26A " + std::string(routine) + " DIVISOR " + std::string(what) + " " +
              numberText(rt::finiteOrZero(divisor)) + " NO VALIDO, W_LQ$ sin cambio " +
              numberText(W_LQ_d) + " EMPLEADO " + employee() + " CONCEPTO " + conceptCode());
  return false;
}

double Lq26aModule::timeDayHours() const {
  return TBC.PROPORFACT == "S" ? TNM.HRS_DIA * Fact_d : TNM.HRS_DIA;
}

double Lq26aModule::advanceDays() const {
  // The basic salary of a period whose employee leaves on vacation after its end pays in
  // advance the days from the period's end to the day before the leave (the vacation then takes
  // the days from the leave on, and the next period pays none of them).
  Day leave = 0;
  const auto consider = [&](std::uint8_t state, Day leaves) {
    if (state == 2 && leaves > GLO.F_FINAL && (leave == 0 || leaves < leave)) leave = leaves;
  };
  if (GLO.W_VAC == 9) {
    if (const veks::GLOQVAC_Queue* spells = veks::spellsQueue())
      for (const veks::GLOQVAC_Entry& e : spells->entries()) consider(e.W_VAC, e.RECORD.F_SAL_R);
  } else {
    consider(GLO.W_VAC, GLO.F_SAL_R);
  }
  if (leave == 0) return 0;
  if (rt::code(TBC.TIPCLD.raw()) == "C")
    return veks::commercialStayDays(GLO.F_FINAL + 1, leave - 1);
  return leave - 1 - GLO.F_FINAL;
}

void Lq26aModule::capAtPeriodSubsidy(std::string_view method, double advance) {
  // Hours above the control base (a first liquidation or a period ending on the 31st keeps them
  // above the ceiling, a whole month's hours against a half-month's base, a window longer than
  // the period) would pay again days that another period pays: the most a period pays is the
  // subsidy of the days its base hours stand for, the period's own days and the days its basic
  // salary paid in advance before a leave (`advance`), which no later period pays.
  double cap = TBC.VLR_SUB;
  if (advance > 0 && TNM.DIAS_P > 0) cap = TBC.VLR_SUB * (TNM.DIAS_P + advance) / TNM.DIAS_P;
  if (!(W_LQ_d > cap)) return;
  debug([&] {
    return " LQ26A " + std::string(method) + " W_LQ$ " + numberText(W_LQ_d) +
           " limitado al subsidio de los dias de la base " + numberText(cap) +
           " dias anticipados " + numberText(advance);
  });
  W_LQ_d = cap > 0 ? cap : 0;
}

void Lq26aModule::TIEMPO() {
  // 1. Under Ctl_min the employee must be entitled by the method by minimum first.
  if (!TBC.CTL_MIN.blank()) {
    MINIMO_();
    methodValueSet_ = true;
    if (ended_ || W_LQ_d == 0) return;
  }
  // 2.
  CTL_TIEMPO();
}

bool Lq26aModule::day31Worked() {
  VacationDayCount state{ciclosfebrero_n, sumdiasVAC_n};
  const Day31 day = concepts::day31Worked(
      Fact_d, vars, state,
      [&](const std::string& line) { debug([&] { return " LQ26A" + line; }); });
  ciclosfebrero_n = state.februaryRuleUsed;
  sumdiasVAC_n = state.februaryDays;
  whrsAus_d = day.absenceHours;
  wDiaAus_d = day.absenceDays;
  wDiaInc_d = day.incapacityDays;
  wDiaVac_d = day.vacationDays;
  DIA31_d = veks::O_LASTDAY(GLO.F_FINAL);
  if (day.inPeriod) {
    // The window of the vacation count stays on the 31st, as the count left it.
    FECHA31_d = rt::date(rt::monthOf(GLO.F_FINAL), 31, rt::yearOf(GLO.F_FINAL));
    f_ini_d = FECHA31_d;
    f_fin_d = FECHA31_d;
  }
  if (!day.readable) {
    LOC.FILTRADO = day.statement;
    failedStatement("", false);
  }
  return day.worked();
}

void Lq26aModule::CTL_TIEMPO() {
  divisorFailed_ = false;
  // 1.
  if (TBC.AGRUP_CPT_BH.blank()) {
    W_LQ_d = 0;
    methodValueSet_ = true;
    return;
  }
  // 2. The control ceiling.
  TBC.TIEMPOTOPE = vars.number("TiempoTope");
  TBC.PROPORFACT = vars.code("ProporFact");
  TBC.CTROLDIA31 = vars.code("CtrolDia31");
  if (TBC.TIEMPOTOPE > 0) {
    TBC.TIEMPOCTL = TBC.TIEMPOTOPE;
    if (TBC.PROPORFACT == "S") TBC.TIEMPOCTL = TBC.TIEMPOTOPE * Fact_d;
  }
  // 3. The hours of the grouping in this run.
  const auto runHours = [&](std::string_view grouping) {
    return veks::O_BASELQ(grouping, EMP.EMPLEADO, 1, GLO.WSUMAJU);
  };
  const auto earlierHours = [&](std::string_view grouping, Day from, Day to) {
    return veks::O_SALPRO(grouping, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM, from, to, 1);
  };
  w_Base_H_d = runHours(TBC.AGRUP_CPT_BH.raw());

  // 4. The base method.
  const std::string base = rt::code(TBC.BASE_MES.raw());
  const auto windowBeforePeriod = [&] {
    TBC.DIASANTES = vars.number("DiasAntes");
    if (!(TBC.DIASANTES > 0)) TBC.DIASANTES = TNM.DIAS_P;
    FFINACU_d = veks::O_PRDULT(GLO.F_INICIAL);
    if (rt::code(TBC.TIPCLD.raw()) == "C")
      finiacu_d = veks::O_FCHCOMERCIAL(whole(FFINACU_d), static_cast<std::int32_t>(TBC.DIASANTES),
                                       "-");
    else
      finiacu_d = FFINACU_d - TBC.DIASANTES;
  };
  if (base == "S") {
    w_Base_H_d = runHours(TBC.AGRUP_CPT_BH.raw());
    if (GLO.F_I < GLO.F_INICIAL) {
      w_Acu_H_d = earlierHours(TBC.AGRUP_CPT_BH.raw(), GLO.F_I, GLO.F_INICIAL);
      w_Base_H_d += w_Acu_H_d;
    }
  } else if (base == "T") {
    w_Acu_H_d = earlierHours(TBC.AGRUP_CPT_BH.raw(), GLO.F_I, GLO.F_F);
    w_Base_H_d = runHours(TBC.AGRUP_CPT_BH.raw()) + w_Acu_H_d;
  } else if (base == "TL") {
    TBC.AGRUPLICENCIAS = vars.asRead("AgrupLicencias", VariableKind::Grouping);
    w_Base_H_d = runHours(TBC.AGRUPLICENCIAS.raw());
    if (GLO.F_I < GLO.F_INICIAL)
      w_Base_H_d += earlierHours(TBC.AGRUPLICENCIAS.raw(), GLO.F_I, GLO.F_INICIAL);
    w_Base_H_d = TBC.TIEMPOCTL - w_Base_H_d;
    if (!(w_Base_H_d > 0)) {
      debug([&] { return " LQ26A CTL_TIEMPO TL sin horas netas " + numberText(w_Base_H_d); });
      return;
    }
  } else if (base == "PA") {
    windowBeforePeriod();
    TBC.TPVLRAUX = vars.code("TpVlrAux");
    TBC.TOPEMAX = vars.number("TopeMax");
    w_Base_H_d = earlierHours(TBC.AGRUP_CPT_BH.raw(), whole(finiacu_d), whole(FFINACU_d));
    if (TBC.TOPEMAX > 0 && w_Base_H_d > TBC.TOPEMAX) w_Base_H_d = TBC.TOPEMAX;
    BaseHoras_d = TNM.DIAS_P * TNM.HRS_DIA;
    // "D" would divide the subsidy of the period by the hours of one day, paying a full window
    // as many subsidies as it has days: the subsidy is the period's, so a day's share of it (the
    // period's days) times the window's days of hours is the same full-period divisor.
    if (TBC.TPVLRAUX == "D") BaseHoras_d = TNM.DIAS_P * TNM.HRS_DIA;
    if (TBC.TPVLRAUX == "M") BaseHoras_d = TNMHORS_POR_MES;
    debug([&] {
      return " LQ26A CTL_TIEMPO PA " + rt::dayText(whole(finiacu_d)) + " " +
             rt::dayText(whole(FFINACU_d)) + " w_Base_H$ " + numberText(w_Base_H_d) +
             " BaseHoras$ " + numberText(BaseHoras_d);
    });
    if (!divisorOk(BaseHoras_d, "CTL_TIEMPO", "BaseHoras$")) return;
    W_LQ_d = TBC.VLR_SUB * w_Base_H_d / BaseHoras_d;
    capAtPeriodSubsidy("CTL_TIEMPO PA");
    methodValueSet_ = true;
    return;
  } else if (base == "PAD" || base == "PAA") {
    TBC.DIASANTES = vars.number("DiasAntes");
    if (!(TBC.DIASANTES > 0)) TBC.DIASANTES = TNM.DIAS_P;
    TBC.TPVLRAUX = vars.code("TpVlrAux");
    if (base == "PAA") {
      finiacu_d = GLO.F_INICIAL;
      FFINACU_d = GLO.F_FINAL;
      if (GLO.F_I < GLO.F_INICIAL) {
        finiacu_d = GLO.F_I;
        FFINACU_d = GLO.F_F;
      }
    } else {
      windowBeforePeriod();
    }
    TBC.DIASLAB = orWhenBlank(vars.asRead("DiasLab"), "T");
    double net = veks::O_DIASLBNET(whole(finiacu_d), whole(FFINACU_d), TBC.DIASLAB, TBC.DEBUG);
    if (!(net > 0)) net = 0;
    // A blank "TpVlrAux" would divide by 1 and pay the subsidy of the period once per working
    // day of the window (13 to 15 subsidies a half-month): it takes the period's days, as "P".
    BaseHoras_d = TNM.DIAS_P;
    if (TBC.TPVLRAUX == "P") BaseHoras_d = TNM.DIAS_P;
    if (TBC.TPVLRAUX == "M")
      BaseHoras_d = TNM.HRS_DIA > 0 ? TNMHORS_POR_MES / TNM.HRS_DIA : 0;
    debug([&] {
      return " LQ26A CTL_TIEMPO " + base + " " + rt::dayText(whole(finiacu_d)) + " " +
             rt::dayText(whole(FFINACU_d)) + " dias " + numberText(net) + " BaseHoras$ " +
             numberText(BaseHoras_d);
    });
    if (!divisorOk(BaseHoras_d, "CTL_TIEMPO", "BaseHoras$")) return;
    W_LQ_d = TBC.VLR_SUB / BaseHoras_d * net;
    capAtPeriodSubsidy("CTL_TIEMPO " + base);
    methodValueSet_ = true;
    return;
  } else if (base == "SN") {
    w_Base_H_d = runHours(TBC.AGRUP_CPT_BH.raw());
    TBC.AGRUPLICENCIAS = vars.asRead("AgrupLicencias", VariableKind::Grouping);
    if (!TBC.AGRUPLICENCIAS.blank())
      w_Base_H_d += veks::O_BASENV(TBC.AGRUPLICENCIAS, EMP.EMPLEADO, 1);
  }

  // 5. The February days.
  w_Base_H_d += TNM.HRS_DIA * sumdia_n * Fact_d;
  // 6. A part-time employee's hours made full-time.
  if (!(TBC.PROPORFACT == "S")) {
    if (!divisorOk(Fact_d, "CTL_TIEMPO", "Fact$")) return;
    w_Base_H_d = w_Base_H_d / Fact_d;
  }
  // 7.
  TBC.LIMITAHRS_TNM = vars.trimmed("LimitaHrs_Tnm");
  if (TBC.LIMITAHRS_TNM.raw() == "S" && w_Base_H_d > TNM.HORS_POR_MES &&
      TBC.TIEMPOCTL <= TNM.HORS_POR_MES)
    w_Base_H_d = TNM.HORS_POR_MES;
  // 8. A worked day 31 is not a day of the month: one day of hours in the unit of the base
  // hours (made full-time by step 6 unless "ProporFact" is "S"; taking a part-timer's day off
  // full-time hours would leave part of the 31st paid).
  if (TBC.CTROLDIA31 == "S" && day31Worked()) w_Base_H_d -= timeDayHours();
  // 9. The absences of the period, the employee's own hours, in the unit of the base hours: made
  // full-time like them, or kept as they are under "ProporFact" "S" (dividing them there would
  // take a part-timer's absence off twice over).
  TBC.RESTAAPE = vars.code("RestaApe");
  wHorasAusencia_d = 0;
  absenceHoursOwn_ = false;
  if (TBC.RESTAAPE == "S") {
    const double unit = TBC.PROPORFACT == "S" ? 1 : Fact_d;
    if (!divisorOk(unit, "CTL_TIEMPO", "Fact$")) return;
    wHorasAusencia_d =
        veks::O_RSTAUS(EMP.EMPLEADO, GLO.F_INICIAL, GLO.F_FINAL, "", " ", " ") / unit;
  }
  w_Base_H_d -= wHorasAusencia_d;
  // 10.
  LOC.W_BASEREDO = w_Base_H_d;
  REDONDEOBASE();
  w_Base_H_d = LOC.W_BASEREDO;
  // 11.
  CONTROTBCTIEMPO();
  debug([&] {
    return " LQ26A CTL_TIEMPO Base_mes " + base + " w_Base_H$ " + numberText(w_Base_H_d) +
           " Base$ " + numberText(Base_d) + " TBC:TiempoCtl " + numberText(TBC.TIEMPOCTL) +
           " wHorasAusencia$ " + numberText(wHorasAusencia_d);
  });
  // 12.
  if (w_Base_H_d != Base_d) {
    TBC.RESTATEMPORAL = vars.number("RestaTemporal");
    w_Base_H_d -= TBC.RESTATEMPORAL;
    if (!(w_Base_H_d > 0)) w_Base_H_d = 0;
    if (!divisorOk(Base_d, "CTL_TIEMPO", "Base$")) return;
    W_LQ_d = TBC.VLR_SUB * w_Base_H_d / Base_d;
    capAtPeriodSubsidy("CTL_TIEMPO", advanceDays());
    methodValueSet_ = true;
  } else if (rt::code(TBC.TIEMPOIGUAL.raw()) == "S" || !methodValueSet_) {
    // Hours equal to the control base pay the whole subsidy of the period; with Tiempoigual
    // blank an earlier method's value stands, but with none the ratio 1 pays the whole subsidy
    // as unequal hours pay their ratio.
    W_LQ_d = TBC.VLR_SUB;
    methodValueSet_ = true;
  }
  // 13.
  if (TBC.GRBHORAS == "S") GLO.W_HRS_LIQ = w_Base_H_d;
}

void Lq26aModule::CONTROTBCTIEMPO() {
  // 1.
  if (rt::code(TBC.BUSCAPRILIQ.raw()) == "N") {
    Base_d = TBC.TIEMPOCTL > 0 ? TBC.TIEMPOCTL : TNMHORS_POR_MES;
    return;
  }
  // 2. The hours of a full period.
  if (!(TBC.TIEMPOCTL > 0)) {
    Dias_T_P_d = 0;
    if (TBC.N_VAR_PER > 0) Dias_T_P_d = veks::LEERVRBPRD(TBC.N_VAR_PER);
    if (!(Dias_T_P_d > 0)) Dias_T_P_d = TNM.DIAS_P;
    // The hours of a full period in the unit of the base hours: a part-timer's own under
    // "ProporFact" "S", full-time otherwise, since the base hours were then already divided by
    // the factor. Multiplying by the factor here as well would put it on both sides of the ratio
    // and pay a half-timer who worked all his hours twice the subsidy of the period.
    Base_d = Dias_T_P_d * timeDayHours();
    return;
  }
  // 3. The ceiling, which lowers the base hours unless this is a first liquidation or the
  // period ends on a 31st.
  Base_d = TBC.TIEMPOCTL;
  if (TBC.TIEMPOCTL < w_Base_H_d && rt::toNumber(LOC.IND_P_LIQ.raw()) != 1 &&
      rt::dayOf(GLO.F_FINAL) != 31)
    w_Base_H_d = TBC.TIEMPOCTL;
}

}  // namespace tobra::concepts::lq26a_detail
