// The dates of the employee a run pays on: the seniority and retirement dates of the employee
// master (EMP), the dates of his salary history (HSL), and the day his first liquidation starts.
//
// A stored date that is not one (0, 99999999, a text) reads as no date at all, so a run would
// pay on it as if it were missing: a seniority date that is no date, a salary-history row
// without its date, a retirement date that is no date are told apart from an empty field by
// their stored text, found once for the run by one read of each table (only the rows that hold
// such a text come back).
#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "frame/run_context.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/core.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/salary.h"
#include "platform/veks/sql_literal.h"

namespace tobra::frame {

namespace {

using veks::FNSQLFMT;

std::string ymd(Day d) {
  char text[rt::kYmdRoom] = {};
  rt::formatDateYmd(d, text);
  return text;
}

// The condition that the stored value of `column` is there (not NULL, not blank) and is not a
// date as the data library reads one ('YYYYMMDD', possibly followed by a time): shorter than
// eight characters, a character of the eight that is not a digit, a month out of range, a day
// after the 28th (it comes back to be checked against its month's length: 31 February is no
// date), a year before the calendar's. Written with the functions both databases share.
std::string notADate(const std::string& column) {
  const std::string text = "CAST(" + column + " AS TEXT)";
  std::string c = "(" + column + " IS NOT NULL AND TRIM(" + text + ") <> " + FNSQLFMT("") +
                  " AND (LENGTH(" + text + ") < 8";
  for (int k = 1; k <= 8; ++k)
    c += " OR SUBSTR(" + text + ", " + std::to_string(k) + ", 1) NOT BETWEEN " + FNSQLFMT("0") +
         " AND " + FNSQLFMT("9");
  c += " OR SUBSTR(" + text + ", 5, 2) NOT BETWEEN " + FNSQLFMT("01") + " AND " + FNSQLFMT("12") +
       " OR SUBSTR(" + text + ", 7, 2) NOT BETWEEN " + FNSQLFMT("01") + " AND " + FNSQLFMT("28") +
       " OR SUBSTR(" + text + ", 1, 4) < " + FNSQLFMT("1801") + "))";
  return c;
}

// True when `stored` (a column's text, trimmed) is there and does not read as a date.
bool storedNotADate(const std::string& stored) {
  if (stored.empty()) return false;
  return stored.size() < 8 || rt::parseDateYmd(std::string_view(stored).substr(0, 8)) == 0;
}

}  // namespace

void RunContext::readStoredDates() {
  if (storedDatesRead_) return;
  // A failed read undoes the employee by itself (never paid on rows nobody checked); the next
  // employee reads again.
  const std::string employees = "SELECT EMP.EMPLEADO, CAST(EMP.F_ANTIGUEDAD AS TEXT), "
                                "CAST(EMP.F_RETIRO AS TEXT) FROM EMP WHERE " +
                                notADate("EMP.F_ANTIGUEDAD") + " OR " + notADate("EMP.F_RETIRO");
  if (!send(WDUM, employees)) return;
  std::unordered_map<std::string, StoredDates> found;
  while (WDUM.next() == 0) {
    StoredDates& d = found[rt::upper(WDUM.C1.trim())];
    if (const std::string s = WDUM.C2.trim(); storedNotADate(s)) d.seniority = s;
    if (const std::string s = WDUM.C3.trim(); storedNotADate(s)) d.retirement = s;
  }
  WDUM.endRows();
  const std::string history =
      "SELECT HSL.EMPLEADO, CAST(HSL.F_AUMENTO AS TEXT), CASE WHEN HSL.F_AUMENTO IS NULL THEN " +
      FNSQLFMT("1") + " ELSE " + FNSQLFMT("0") + " END FROM HSL WHERE HSL.F_AUMENTO IS NULL OR TRIM(CAST(HSL.F_AUMENTO AS TEXT)) = " +
      FNSQLFMT("") + " OR " + notADate("HSL.F_AUMENTO");
  if (!send(WDUM, history)) return;
  while (WDUM.next() == 0) {
    StoredDates& d = found[rt::upper(WDUM.C1.trim())];
    if (!d.salaryChange.empty()) continue;  // the first row found names the fault
    const std::string s = WDUM.C2.trim();
    if (WDUM.C3.trim() == "1") d.salaryChange = "NULL";
    else if (s.empty() || storedNotADate(s)) d.salaryChange = "'" + s + "'";
  }
  WDUM.endRows();
  storedDates_ = std::move(found);
  storedDatesRead_ = true;
}

std::string RunContext::unpayableEmployeeDates() {
  readStoredDates();
  const auto it = storedDates_.find(rt::upper(EMP.EMPLEADO.trim()));
  if (it == storedDates_.end()) return {};
  const StoredDates& d = it->second;
  // A seniority date that is no date would start a first liquidation, or count the years of a
  // seniority premium, from nowhere.
  if (!d.seniority.empty())
    return "fecha de antiguedad (EMP.F_ANTIGUEDAD) que no es una fecha valida ('" + d.seniority +
           "')";
  // A salary-history row without a date cannot be placed before or after a salary change.
  if (!d.salaryChange.empty())
    return "registro del historial de salarios (HSL) con fecha de aumento (F_AUMENTO) que no es "
           "una fecha valida (" + d.salaryChange + ")";
  // An active employee's retirement date is empty; one that is there and no date is a fault of
  // the record (a retirement mistyped), not an employee without a retirement.
  if (!d.retirement.empty() && EMP.ESTADO.blank())
    return "fecha de retiro (EMP.F_RETIRO) que no es una fecha valida ('" + d.retirement + "')";
  return {};
}

bool RunContext::hasNoveltiesOfPeriod() {
  // The employees with novelties of the period, read once for each payroll period the walk is
  // in (an alias period is another); a failed read is reported, fails the employee (the checks
  // below then still name a retirement that cannot be paid on) and is read again next time.
  const std::string identity = GLO.TIPO_NOM.trim() + '\x1f' + GLO.CLASE_NOM.trim() + '\x1f' +
                               GLO.ANO.trim() + '\x1f' + GLO.MES.trim() + '\x1f' + GLO.PRD.trim();
  if (noveltyEmployeesPeriod_ != identity) {
    const std::string statement =
        "SELECT DISTINCT NVN.EMPLEADO FROM NVN WHERE NVN.TIPO_NOM = " + FNSQLFMT(GLO.TIPO_NOM) +
        "  AND NVN.CLASE_NOM = " + FNSQLFMT(GLO.CLASE_NOM) + "  AND NVN.ANO = " +
        FNSQLFMT(GLO.ANO) + "  AND NVN.MES = " + FNSQLFMT(GLO.MES) + "  AND NVN.PERIODO = " +
        FNSQLFMT(GLO.PRD) + "  AND NVN.OPERACION <> " + FNSQLFMT("5");
    if (!send(WDUM, statement)) return true;
    std::unordered_set<std::string> employees;
    int rc;
    while ((rc = WDUM.next()) == 0) employees.insert(rt::upper(WDUM.C1.trim()));
    WDUM.endRows();
    if (readFailed(rc)) return true;
    noveltyEmployees_ = std::move(employees);
    noveltyEmployeesPeriod_ = identity;
  }
  return noveltyEmployees_.count(rt::upper(EMP.EMPLEADO.trim())) != 0;
}

std::string RunContext::retiredEmployeeFault(bool liquidated) {
  // Only a retired employee the walk took for something to pay: her novelties of the period, or
  // her vacations in a run of vacation staff. An old retiree with nothing to pay is passed over
  // as the continuation check has it, whatever her dates.
  const bool vacationStaff = rt::upper(rt::trim(GLO.TIPNMN.raw())) == "P";
  const bool novelties = hasNoveltiesOfPeriod();
  // Marked retired with a retirement after the period, and not liquidated by it: she still
  // works in the period, whose pay she would lose without a word.
  const bool retiresLater = !liquidated && GLO.F_FINAL > 0 && EMP.F_RETIRO > GLO.F_FINAL;
  if (!vacationStaff && !novelties && !retiresLater) return {};
  readStoredDates();
  const auto it = storedDates_.find(rt::upper(EMP.EMPLEADO.trim()));
  const std::string stored = it != storedDates_.end() ? it->second.retirement : std::string();
  if (EMP.F_RETIRO <= 0)
    return "fecha de retiro (EMP.F_RETIRO) de un empleado retirado vacia o que no es una fecha "
           "valida" + (stored.empty() ? std::string() : " ('" + stored + "')");
  if (EMP.F_INGRESO > 0 && EMP.F_RETIRO < EMP.F_INGRESO)
    return "fecha de retiro " + ymd(EMP.F_RETIRO) + " anterior a la fecha de ingreso " +
           ymd(EMP.F_INGRESO);
  // A retirement the continuation check liquidates (against its settlement, or retiring inside
  // the period under the retirement control) is paid as the rules say.
  if (retiresLater)
    return "fecha de retiro " + ymd(EMP.F_RETIRO) + " posterior al fin del periodo " +
           ymd(GLO.F_FINAL) + (novelties ? ": sus novedades del periodo no se pueden pagar"
                                         : ": retirada (ESTADO R) antes de su retiro, el "
                                           "periodo no le paga los dias que trabaja en el");
  if (liquidated || !novelties) return {};
  if (EMP.F_RETIRO < GLO.F_INICIAL)
    return "fecha de retiro " + ymd(EMP.F_RETIRO) + " anterior al periodo, sin liquidacion "
           "final (LQE) que la liquide en el: sus novedades del periodo no se pueden pagar";
  return {};
}

void RunContext::startFirstLiquidationAtHire() {
  MOD.SENIORITY = 0;
  MOD.SENIORITYMOVED = 0;
  // Only a first liquidation starts on a day of its own; the agreement cycle takes the dates of
  // the agreement's row.
  if (LOC.LIQCONV == 1 || rt::toNumber(EMP.IND_P_LIQ.raw()) != 0) return;
  // The first day he can be paid: his hire date, or the first day of his salary history when
  // that starts later (no salary is known for the days before it).
  Day start = EMP.F_INGRESO;
  const Day historyStart = veks::firstSalaryDay();
  if (historyStart > start) start = historyStart;
  // A seniority date recognised from an earlier contract (before the hire) counts for the
  // seniority premiums, the anniversary and the vacation entitlement, which keep it
  // (MOD.SENIORITY, put back for them by the dispatch); the days of the first liquidation, which
  // the procedures count from the seniority date while the first-liquidation indicator is blank,
  // start on the first day he can be paid instead, never before the hire.
  if (start <= 0 || EMP.F_ANTIGUEDAD >= start) return;
  MOD.SENIORITY = EMP.F_ANTIGUEDAD;
  MOD.SENIORITYMOVED = 1;
  EMP.F_ANTIGUEDAD = start;
  data::trace(" PRIMERA LIQUIDACION EMPLEADO " + EMP.EMPLEADO.trim() + " DESDE " + ymd(start) +
              " (FECHA DE ANTIGUEDAD " + ymd(MOD.SENIORITY) + ", FECHA DE INGRESO " +
              ymd(EMP.F_INGRESO) + ", HISTORIAL DE SALARIOS DESDE " + ymd(historyStart) +
              "): NO SE PAGAN DIAS ANTERIORES");
}

void RunContext::endFirstLiquidationAtHire() {
  if (MOD.SENIORITYMOVED != 0) EMP.F_ANTIGUEDAD = MOD.SENIORITY;
  MOD.SENIORITY = 0;
  MOD.SENIORITYMOVED = 0;
}

}  // namespace tobra::frame
