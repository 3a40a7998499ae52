/*
 * Looks for a suspended vacation of the current employee that overlaps the period, and reports a
 * failed vacation statement. The search leaves its SQL in the caller's `statement` before running
 * it, so the text is there for the report when the search returns false.
 */
#include "concepts/common/vacation_suspension.h"

#include <cstdint>
#include <vector>

#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/vacation.h"
#include "platform/data/trace.h"
#include "platform/runtime/text.h"
#include "platform/runtime/ui.h"
#include "platform/veks/sql_literal.h"

namespace tobra::concepts {

bool readSuspendedVacation(std::string& statement, bool& suspended) {
  suspended = false;
  statement = "SELECT VAC.CNSVAC FROM VAC  WHERE  VAC.EMPLEADO  = " +
              veks::FNSQLFMT(EMP.EMPLEADO) + " ORDER BY VAC.ANO,VAC.CNS";
  if (VAC.sql(rt::trim(statement)) != data::kNoError) return false;
  // The keys are collected first because the fetches below reuse the VAC object that the cursor is
  // reading through.
  std::vector<std::int32_t> records;
  int rc = data::kNoError;
  while ((rc = VAC.next()) == data::kNoError) records.push_back(VAC.CNSVAC);
  if (rc != data::kNoCurrentRecord) return false;  // a row that cannot be read is not the end
  for (std::int32_t record : records) {
    VAC.clear();
    VAC.CNSVAC = record;
    rc = VAC.get(VAC.VACLLAVE0);
    if (rc == data::kRecordNotFound) continue;
    if (rc != data::kNoError) return false;  // the record that cannot be read may be the one
    // A return on the period's first day does not overlap, while a leave on its last day does. The
    // loop goes on after a match, so a later failed read still makes the whole answer false.
    if (VAC.F_REG_R > GLO.F_INICIAL && VAC.F_SAL_R <= GLO.F_FINAL && VAC.SUSP.raw() == "1")
      suspended = true;
  }
  return true;
}

void reportVacationStatementError(std::string_view procedure, std::string_view statement,
                                  std::string_view employee, std::string_view conceptCode) {
  const std::string text =
      data::errorText() + " " + data::fileError() + " " + rt::trim(statement);
  // The web front gets only the trace row; returning here keeps it from reaching the stop box.
  if (webMode()) {
    data::trace(" error " + text);
    return;
  }
  data::trace(" " + std::string(procedure) + " ERROR SQL " + text + " EMP:EMPLEADO " +
              std::string(employee) + " Concepto " + std::string(conceptCode));
  rt::stop(text);
}

}  // namespace tobra::concepts
