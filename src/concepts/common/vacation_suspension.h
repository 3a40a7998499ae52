// Suspended vacations (VAC_SUS) of the procedures that fit the period to the employee's
// vacations, and their report of a vacation-record statement that failed.
#pragma once

#include <string>
#include <string_view>

namespace tobra::concepts {

// Whether a vacation record of the current employee (EMP) that overlaps the period is suspended:
// its return VAC:F_REG_R after GLO:F_INICIAL, its leave VAC:F_SAL_R not after GLO:F_FINAL and
// VAC:SUSP "1". The records are selected by " SELECT VAC.CNSVAC FROM VAC  WHERE  VAC.EMPLEADO  = "
// ... (built into `statement`, the caller's statement buffer) and each is fetched whole by
// VAC:VACLLAVE0 (a record removed meanwhile is skipped). False when the records cannot be read:
// the error is left pending for the caller's report, and `suspended` is not to be trusted.
bool readSuspendedVacation(std::string& statement, bool& suspended);

// The report of a vacation-record statement that failed (the error pending): under the web front
// one trace row " error " + the error text, the file error message and the statement; on the
// desktop a trace row of the procedure's failure and a stop box with the same text, from which
// the user may end the program.
void reportVacationStatementError(std::string_view procedure, std::string_view statement,
                                  std::string_view employee, std::string_view conceptCode);

}  // namespace tobra::concepts
