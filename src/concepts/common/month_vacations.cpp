/*
 * Walks the employee's vacation rows through the shared VAC buffer and copies out those that pass
 * the filters.
 */
#include "concepts/common/month_vacations.h"

#include "concepts/common/employee_vacations.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/vacation.h"
#include "platform/runtime/text.h"
#include "platform/veks/sql_literal.h"

namespace tobra::concepts {

bool monthVacations(std::vector<MonthVacation>& records, std::string& statement) {
  records.clear();
  statement = "SELECT * FROM VAC  WHERE  VAC.EMPLEADO = " + veks::FNSQLFMT(EMP.EMPLEADO) +
              " ORDER BY VAC.ANO,VAC.CNS";
  EmployeeVacations rows;
  // The true flag promises every row of the employee, so the state and date filters must stay in
  // the loop, not in the SQL.
  if (rows.send(statement, true) != data::kNoError) return false;
  int rc = data::kNoError;
  while ((rc = rows.next()) == data::kNoError) {
    if (rt::cmpTrim(VAC.ESTADO.raw(), "1") < 0) continue;
    // Both ends count: a return on GLO.F_I or a leave on GLO.F_F keeps the row.
    if (VAC.F_REG_R < GLO.F_I || VAC.F_SAL_R > GLO.F_F) continue;
    records.push_back({VAC.F_SAL_R, VAC.F_REG_R, VAC.ANOP.raw(), VAC.MESP.raw(), VAC.PRDP.raw()});
  }
  return rc == data::kNoCurrentRecord;
}

}  // namespace tobra::concepts
