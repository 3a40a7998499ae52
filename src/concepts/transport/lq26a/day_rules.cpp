// LQ26A: the rules that fit the span of the method by days to the calendar and to the
// employee's vacations: February's 30 days on the commercial calendar, day 31 paid, the span
// trimmed by a vacation that starts or ends in the period, the days that are not working days;
// and the vacation days of a day type inside a window, with February's extra days.
#include <string>

#include "concepts/common/day31_control.h"
#include "concepts/transport/lq26a/lq26a_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/vacation.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/bases.h"
#include "platform/veks/calendar.h"
#include "platform/veks/days.h"
#include "platform/veks/sql_literal.h"
#include "platform/veks/workdays.h"

namespace tobra::concepts::lq26a_detail {

using rt::numberText;
using veks::FNSQLFMT;

void Lq26aModule::MANEJOFEBRERO() {
  sumdia_n = 0;
  const Day end = whole(f_fin_d);
  Mes_n = rt::monthOf(end);
  if (Mes_n != 2) return;
  if (rt::code(NOM.CALENDARIO.raw()) != "C" && rt::code(TBC.TIPCLD.raw()) != "C") return;
  DayF_d = veks::O_LASTDAY(end);
  const std::string base = rt::code(TBC.BASE_MES.raw());
  if (base == "Q" || base == "N") {
    // The half-month base counts from the day the span ends on: the 28th or the 29th.
    DayF_d = rt::dayOf(end);
    if (DayF_d != 28 && DayF_d != 29) return;
  }
  FechaFeb_d = rt::date(2, static_cast<int>(DayF_d), rt::yearOf(end));
  if (f_fin_d >= FechaFeb_d) sumdia_n = 30 - static_cast<std::int32_t>(DayF_d);
  debug([&] { return " LQ26A MANEJOFEBRERO " + rt::dayText(end) + " sumdia# " +
                     std::to_string(sumdia_n); });
}

void Lq26aModule::REVFEB() {
  febdias_n = 0;
  const Day hired = EMP.F_ANTIGUEDAD;
  if (rt::monthOf(hired) != 2 || rt::yearOf(hired) != rt::yearOf(whole(f_ini_d))) return;
  if (rt::code(NOM.CALENDARIO.raw()) != "C") return;
  const int last = veks::O_LASTDAY(hired);
  const Day lastDay = rt::date(2, last, rt::yearOf(hired));
  if (hired <= lastDay && f_fin_d >= lastDay) febdias_n = 30 - last;
  debug([&] { return " LQ26A REVFEB febdias# " + std::to_string(febdias_n); });
}

void Lq26aModule::VERIFICADIA_31() {
  DIA31_d = veks::O_LASTDAY(GLO.F_FINAL);
  if (DIA31_d != 31) return;
  FECHA31_d = rt::date(rt::monthOf(GLO.F_FINAL), 31, rt::yearOf(GLO.F_FINAL));
  DiaFfin_d = rt::dayOf(GLO.F_FINAL);
  if (DiaFfin_d == 30) f_fin_d = FECHA31_d;
}

void Lq26aModule::VERVAC() {
  const std::string rule = TBC.DIASVAC.raw();
  if (rule != "S" && rule != "VE" && rule != "VA") return;
  switch (GLO.W_VAC) {
    case 2:  // leaves in the period
      if (rule == "S" && GLO.F_SAL_R <= f_fin_d) f_fin_d = GLO.F_SAL_R - 1;
      if (rule == "VE" && GLO.F_SAL_R <= f_fin_d && rt::trim(MOD.TIPOPERIODO.raw()) == "V")
        f_fin_d = GLO.F_SAL_R - 1;
      if (rule == "VA" && GLO.F_SAL_R > f_fin_d) f_fin_d = GLO.F_SAL_R - 1;
      break;
    case 3:  // returns in the period
      f_ini_d = GLO.F_REG_R;
      break;
    case 1:  // on vacation
      if (rule == "VA" && !(rt::trim(GLO.BAS_PEN_V.raw()) == "S")) f_ini_d = GLO.F_REG_R;
      break;
    default:
      break;
  }
  debug([&] { return " LQ26A VERVAC DiasVac " + rule + " GLO:W_VAC " +
                     std::to_string(GLO.W_VAC) + " " + rt::dayText(whole(f_ini_d)) + " " +
                     rt::dayText(whole(f_fin_d)); });
}

void Lq26aModule::BUSDIASLAB() {
  // The days before the hiring are the procedure's own to take off, once (wDiaIng#, added to
  // the lost days after the total is found). Day classes without "P" would have the library
  // leave them out as well, and the employee would lose each of them twice (a hire on the 5th of
  // a half-month paid 7 days of the 11 he worked): the span looked at here starts at the hiring.
  // With "P" the whole span is counted and no day before the hiring is taken off at all.
  Day first = whole(f_ini_d);
  if (rt::code(TBC.DIASLAB.raw()).find('P') == std::string::npos && EMP.F_ANTIGUEDAD > first)
    first = EMP.F_ANTIGUEDAD;
  DIASTOT_d = whole(f_fin_d) - first + 1;
  if (DIASTOT_d < 0) DIASTOT_d = 0;
  Diahablab_d = veks::O_DIASLBNET(first, whole(f_fin_d), TBC.DIASLAB, TBC.DEBUG);
  if (!(Diahablab_d > 0)) Diahablab_d = 0;
  wDiaAus_d = DIASTOT_d - Diahablab_d;
  BUSDOMPER();
  if (HRSRESTDOM_d > 0) wDiaAus_d += HRSRESTDOM_d;
  debug([&] { return " LQ26A BUSDIASLAB DIASTOT$ " + numberText(DIASTOT_d) + " Diahablab$ " +
                     numberText(Diahablab_d) + " wDiaAus$ " + numberText(wDiaAus_d); });
}

void Lq26aModule::BUSDOMPER() {
  HRSRESTDOM_d = 0;
  TBC.TUMDOM = vars.trimmed("TumDom");
  if (!(TBC.TUMDOM.raw() == "S")) return;
  TBC.AGRUPDOM = vars.asRead("AgrupdOM");
  if (TBC.AGRUPDOM.blank()) return;
  const double hours = veks::O_BASELQ(TBC.AGRUPDOM, EMP.EMPLEADO, 1, GLO.WSUMAJU);
  if (hours == 0) return;
  if (!divisorOk(TNM.HRS_DIA, "BUSDOMPER", "TNM:HRS_DIA")) return;
  HRSRESTDOM_d = hours / TNM.HRS_DIA;
}

void Lq26aModule::VAC_ESP() {
  VacationDayCount state{ciclosfebrero_n, sumdiasVAC_n};
  std::string statement;
  const bool read = concepts::VAC_ESP(
      whole(f_ini_d), whole(f_fin_d), LOC.PTIPDIA.raw(), rt::code(TBC.TIPCLD.raw()) == "C", vars,
      state, wDiaVac_d, statement,
      [&](const std::string& line) { debug([&] { return " LQ26A" + line; }); });
  ciclosfebrero_n = state.februaryRuleUsed;
  sumdiasVAC_n = state.februaryDays;
  if (!read) {
    LOC.FILTRADO = statement;
    failedStatement("", false);
  }
}

void Lq26aModule::MANEJOFEBREROVAC() {
  VacationDayCount state{ciclosfebrero_n, sumdiasVAC_n};
  concepts::MANEJOFEBREROVAC(vars, state);
  ciclosfebrero_n = state.februaryRuleUsed;
  sumdiasVAC_n = state.februaryDays;
  debug([&] { return " LQ26A MANEJOFEBREROVAC " + rt::dayText(VAC.F_SAL_R) + " " +
                     rt::dayText(VAC.F_REG_R) + " " + std::to_string(sumdiasVAC_n); });
}

}  // namespace tobra::concepts::lq26a_detail
