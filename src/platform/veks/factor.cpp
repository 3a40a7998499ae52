#include "platform/veks/factor.h"

#include <cmath>
#include <string>

#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/salary.h"
#include "platform/data/trace.h"
#include "platform/veks/read_failures.h"
#include "platform/veks/sql_literal.h"

namespace tobra::veks {

namespace {

bool partTime(TextArg workingDay) { return rt::upper(rt::trim(workingDay.view())) == "P"; }

// `hours` of part-time work per period against a full period of the payroll type; 1 when
// either is not a positive number.
double shareOfFullTime(double hours) {
  const double fullTime = TNM.HRS_DIA * TNM.DIAS_P;
  if (std::isfinite(hours) && std::isfinite(fullTime) && hours > 0 && fullTime > 0) {
    const double f = hours / fullTime;
    if (std::isfinite(f) && f > 0) return f;
  }
  return 1.0;
}

// HSL:N_HRS_P of the employee's row in force on `date`; 0 when there is none (or the read failed,
// which is traced and counted).
double hoursInForce(rt::Day date) {
  // The library's own cursor: the caller's HSL buffer stays on its row.
  static thread_local HSL_Table own;
  const std::string statement =
      "SELECT * FROM HSL WHERE HSL.EMPLEADO = " + FNSQLFMT(EMP.EMPLEADO) +
      " AND HSL.F_AUMENTO <= " + FNSQLFMT(rt::formatDate(date, "@D12")) +
      " ORDER BY HSL.F_AUMENTO DESC, HSL.CNSHSL DESC";
  int rc = own.sql(statement);
  if (rc == data::kNoError) rc = own.next();
  if (rc == data::kNoError) {
    const double hours = own.N_HRS_P;
    own.endRows();  // one row is all it needs
    return hours;
  }
  if (rc != data::kNoCurrentRecord)
    traceReadFailure(" O_FACTOR_HSL ERROR LEYENDO HSL " + std::to_string(data::errorCode()) + " " +
                     data::errorText() + " " + data::fileError() + " EMPLEADO " +
                     EMP.EMPLEADO.trim());
  return 0;
}

}  // namespace

double O_FACTOR(TextArg workingDay) {
  const double result = partTime(workingDay) ? shareOfFullTime(EMP.N_HRS_P) : 1.0;
  VEKS_LOG("O_FACTOR", {logArg(workingDay)}, logArg(result));
  return result;
}

double O_FACTOR_HSL(TextArg workingDay, rt::Day date) {
  double result = 1.0;
  if (partTime(workingDay)) {
    const double hours = date > 0 ? hoursInForce(date) : 0;
    result = shareOfFullTime(std::isfinite(hours) && hours > 0 ? hours : EMP.N_HRS_P);
  }
  VEKS_LOG("O_FACTOR_HSL", {logArg(workingDay), logArg(date)}, logArg(result));
  return result;
}

}  // namespace tobra::veks
