// LQ67T: the vacation of the month. By the vacation records ("IndVac" "P" or "M": the month's
// span of the earliest spell that meets the month, less the days already inside the payroll
// period with "RstDias" "S"), or by the hours of the vacation grouping in this run, with the
// next month's vacation days up to the return.
#include <string>

#include "concepts/socialsecurity/lq67t/lq67t_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/vacation.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/settings.h"
#include "platform/veks/sql_literal.h"

namespace tobra::concepts::lq67t_detail {

std::int32_t Lq67tModule::daysOfCalendar(Day from, Day to) const {
  if (!rt::eqCode(NOM.CALENDARIO.raw(), "C") && !rt::eqCode(VSY.S_SYS_11.raw(), "C"))
    return to - from + 1;
  // 30-day months; the day of the month is not capped at 30.
  return (rt::yearOf(to) - rt::yearOf(from)) * 360 + (rt::monthOf(to) - rt::monthOf(from)) * 30 +
         rt::dayOf(to) - rt::dayOf(from) + 1;
}

void Lq67tModule::BUSCARVACMES() {
  const std::string method = code(TBC.INDVAC.raw());
  if (method == "N") return;
  if (method == "P" || method == "M") {
    leaveDate = GLO.F_SAL_R;
    returnDate = GLO.F_REG_R;
    TOMARVACMES();
    if (statementFailed_) return;  // the vacation records are not known: nothing is posted
    POR_PER();
    return;
  }
  // By the hours of the vacation grouping, and the next month's days up to the return.
  TBC.AGRUP_CPT_VC = vars.asRead("Agrup_Cpt_VC");
  if (TBC.AGRUP_CPT_VC.blank()) return;
  vacationHours = veks::O_BASELQ(TBC.AGRUP_CPT_VC, EMP.EMPLEADO, 1, GLO.WSUMAJU);
  if (vacationHours > 0) {
    vacationDays = divide(vacationHours, TNM.HRS_DIA, "TNM:HRS_DIA");
    debug([&] { return "Dias de Vacaciones Por Tipo H " + rt::numberText(vacationDays); });
  }
  nextMonthVacationDays = 0;
  if (GLO.F_REG_R > GLO.F_F) nextMonthVacationDays = daysOfCalendar(GLO.F_F + 1, GLO.F_REG_R);
  if (nextMonthVacationDays <= 0) nextMonthVacationDays = 0;
  debug([&] { return "Dias de Mes Sgte " + rt::numberText(nextMonthVacationDays); });
}

void Lq67tModule::TOMARVACMES() {
  // The earliest leave of the records that meet the month, and the return of the last of them.
  earliestLeave = 999999;
  FILTRADO = "SELECT * FROM VAC  WHERE VAC.EMPLEADO = " + veks::FNSQLFMT(EMP.EMPLEADO) +
             " ORDER BY VAC.ANO,VAC.CNS";
  int rc = VAC.sql(FILTRADO.trim());
  if (rc != data::kNoError) {
    statementRefused("VAC");
    return;
  }
  while ((rc = VAC.next()) == data::kNoError) {
    if (!(VAC.ESTADO > "1") || VAC.F_REG_R < GLO.F_I || VAC.F_SAL_R > GLO.F_F) continue;
    if (VAC.F_SAL_R <= earliestLeave) {
      leaveDate = VAC.F_SAL_R;
      earliestLeave = VAC.F_SAL_R;
    }
    returnDate = VAC.F_REG_R;
  }
  if (rc != data::kNoCurrentRecord) statementRefused("VAC");
}

void Lq67tModule::POR_PER() {
  debug([&] {
    return "Fecha Salida Vacaciones  " + rt::dayText(leaveDate) + " Fecha Regreso Vacaciones " +
           rt::dayText(returnDate) + " Fecha Inicial " + rt::dayText(GLO.F_I) +
           " Fecha Final   " + rt::dayText(GLO.F_F);
  });
  // 1. A spell outside the month.
  if (GLO.F_I > returnDate || GLO.F_F < leaveDate) return;
  // 2. Its part inside the month, the return day not counted.
  spanStart = leaveDate < GLO.F_I ? GLO.F_I : leaveDate;
  spanEnd = returnDate - 1 > GLO.F_F ? GLO.F_F : returnDate - 1;
  // 3.
  vacationDays = daysOfCalendar(spanStart, spanEnd);
  debug([&] { return "Dias de Vacaciones " + rt::numberText(vacationDays); });
  // 4.
  vacationHours = 0;
  if (vacationDays > 0 && code(TBC.RSTDIAS.raw()) == "S") RESTAR();
}

void Lq67tModule::RESTAR() {
  // The vacation days that lie inside the payroll period are left out.
  if (leaveDate >= GLO.F_INICIAL && leaveDate <= GLO.F_FINAL) {
    vacationDays -= GLO.F_FINAL - leaveDate + 1;
    debug([&] { return "Dias a restar Por Salida " + rt::numberText(GLO.F_FINAL - leaveDate + 1); });
  }
  if (returnDate >= GLO.F_INICIAL && returnDate <= GLO.F_FINAL) {
    vacationDays -= returnDate - GLO.F_INICIAL;
    debug([&] { return "Dias a restar Por Regreso " + rt::numberText(returnDate - GLO.F_INICIAL); });
  }
}

}  // namespace tobra::concepts::lq67t_detail
