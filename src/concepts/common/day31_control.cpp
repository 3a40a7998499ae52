/*
 * Counts an employee's vacation days in a date window and tests whether the 31st of a period's
 * last month was worked. Both public counts run the same loop over the VAC rows and differ only in
 * which days they accept. The loop leaves each row in the VAC buffer, where the February rule
 * reads it, and the caller's state stops that rule from paying twice. Days are added to the
 * caller's total, which is not reset here.
 */
#include "concepts/common/day31_control.h"

#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/vacation.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/absences.h"
#include "platform/veks/calendar.h"
#include "platform/veks/days.h"
#include "platform/veks/sql_literal.h"

namespace tobra::concepts {

void MANEJOFEBREROVAC(const ConceptVariables& vars, VacationDayCount& state) {
  // Cleared before any test because the loop adds this field after each record it counts: a record
  // that earns nothing must not repeat the previous one's days.
  state.februaryDays = 0;
  if (state.februaryRuleUsed != 0) return;
  if (rt::monthOf(GLO.F_INICIAL) != 2) return;
  const std::string rule = vars.code("RestaDiasVacFeb");
  if (rule.empty() || rule == "N") return;
  if (rt::code(NOM.CALENDARIO.raw()) != "C") return;
  const std::int32_t lastDay = veks::O_LASTDAY(GLO.F_INICIAL);
  const rt::Day february = rt::date(2, lastDay, rt::yearOf(GLO.F_INICIAL));
  // Only a vacation that spans the end of February gets its extra days, once in the call: a
  // record that does not span it leaves the rule to the next one.
  if (VAC.F_SAL_R <= february && february <= VAC.F_REG_R) {
    // Fills February up to 30 days: 2 when it ends on the 28th, 1 on the 29th.
    state.februaryDays = 30 - lastDay;
    state.februaryRuleUsed = 1;
  }
}

namespace {

// The vacation records of the employee over [from, to]: the days of each that `counts` takes,
// then its February days.
bool countVacationDays(rt::Day from, rt::Day to, const std::function<bool(rt::Day)>& counts,
                       const ConceptVariables& vars, VacationDayCount& state,
                       double& vacationDays, std::string& statement,
                       const std::function<void(const std::string&)>& trace) {
  statement = "SELECT * FROM VAC  WHERE  VAC.EMPLEADO = " + veks::FNSQLFMT(EMP.EMPLEADO) +
              " ORDER BY VAC.ANO,VAC.CNS";
  if (VAC.sql(statement) != data::kNoError) return false;
  int rc = data::kNoError;
  while ((rc = VAC.next()) == data::kNoError) {
    if (VAC.ESTADO.blank() || VAC.F_REG_R < from || VAC.F_SAL_R > to) continue;
    const rt::Day first = VAC.F_SAL_R > from ? VAC.F_SAL_R : from;
    // The return date is not a vacation day. For a window of 31 March alone, a return on 31 March
    // counts 0 days and one on 1 April counts 1.
    const rt::Day last = VAC.F_REG_R <= to ? VAC.F_REG_R - 1 : to;
    std::int32_t days = 0;
    for (rt::Day d = first; d <= last; ++d)
      if (counts(d)) ++days;
    vacationDays += days;
    // Needs this record still in the VAC buffer; its days are added whatever the window or
    // `counts` accepted.
    MANEJOFEBREROVAC(vars, state);
    vacationDays += state.februaryDays;
    if (trace)
      trace(" VAC_ESP " + rt::dayText(VAC.F_SAL_R) + " " + rt::dayText(VAC.F_REG_R) + " estado " +
            VAC.ESTADO.trim() + " dias " + std::to_string(days) + " febrero " +
            std::to_string(state.februaryDays) + " wDiaVac$ " + rt::numberText(vacationDays));
  }
  // Only the end of the rows is success; after another code the days already added stay in the
  // total.
  return rc == data::kNoCurrentRecord;
}

}  // namespace

bool VAC_ESP(rt::Day from, rt::Day to, std::string_view dayType, bool commercialCalendar,
             const ConceptVariables& vars, VacationDayCount& state, double& vacationDays,
             std::string& statement, const std::function<void(const std::string&)>& trace) {
  const std::string wanted = rt::code(dayType);
  const auto counts = [&](rt::Day d) {
    if (commercialCalendar && rt::dayOf(d) == 31) return false;  // no day of a 30-day month
    return rt::code(veks::O_TOMTIP(d)) == wanted;
  };
  return countVacationDays(from, to, counts, vars, state, vacationDays, statement, trace);
}

bool vacationDaysOn(rt::Day from, rt::Day to, const ConceptVariables& vars,
                    VacationDayCount& state, double& vacationDays, std::string& statement,
                    const std::function<void(const std::string&)>& trace) {
  return countVacationDays(from, to, [](rt::Day) { return true; }, vars, state, vacationDays,
                           statement, trace);
}

Day31 day31Worked(double factor, const ConceptVariables& vars, VacationDayCount& state,
                  const std::function<void(const std::string&)>& trace) {
  Day31 r;
  if (veks::O_LASTDAY(GLO.F_FINAL) != 31) return r;
  const rt::Day d31 = rt::date(rt::monthOf(GLO.F_FINAL), 31, rt::yearOf(GLO.F_FINAL));
  // A period of 1 to 30 March stops here, so worked() is false.
  if (!(GLO.F_INICIAL <= d31 && d31 <= GLO.F_FINAL)) return r;
  r.inPeriod = true;
  r.absenceHours = veks::O_RSTAUS(EMP.EMPLEADO, d31, d31, " ", " ", " ");
  r.incapacityDays = veks::O_RSTINC(EMP.EMPLEADO, d31, d31, " ");
  const double day = TNM.HRS_DIA * factor;
  // With 8 hours a day and factor 1, 8 absence hours give 1 day; 4 give 0.5, which the next line
  // drops to 0. A day length of 0 or less is not divided by.
  r.absenceDays = day > 0 ? r.absenceHours / day : (r.absenceHours > 0 ? 1 : 0);
  if (r.absenceDays < 1) r.absenceDays = 0;
  r.readable = vacationDaysOn(d31, d31, vars, state, r.vacationDays, r.statement, trace);
  if (trace)
    trace(" DIA 31 " + rt::dayText(d31) + " whrsAus$ " + rt::numberText(r.absenceHours) +
          " wDiaAus$ " + rt::numberText(r.absenceDays) + " wDiaInc$ " +
          rt::numberText(r.incapacityDays) + " wDiaVac$ " + rt::numberText(r.vacationDays));
  return r;
}

}  // namespace tobra::concepts
