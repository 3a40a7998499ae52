// The seniority procedures' reads of the re-hiring history EMR, the liquidation settings VLD and
// the absence types APT.
//
// A statement the database refuses is never read as "no rows": the procedure would then pay the
// premium without the earlier employments. The read reports the failure (an always-written trace
// row naming the procedure, the concept and the table; the stop box on the desktop) and tells the
// procedure's guard, which then posts nothing for the employee.
#pragma once

#include <string>
#include <string_view>

#include "concepts/common/posting_guard.h"

namespace tobra::concepts {

// Sends "SELECT * FROM EMR  WHERE  EMR.EMPLEADO = <employee> ORDER BY EMR.F_ANTIGUEDAD" (the
// employee as an SQL literal, FNSQLFMT) through the thread's EMR table, built in `statement` (the
// procedure's LOC:FILTRADO). True when the rows can be read with nextEmployment().
bool sendRehiringHistory(std::string_view employee, std::string& statement, PostingGuard& guard);

// The next earlier employment into the EMR buffer: false at the end of the rows, and false with
// the guard told when a row cannot be read.
bool nextEmployment(PostingGuard& guard);

// The first row of VLD ("SELECT * FROM VLD") into the VLD buffer, or the buffer cleared when the
// table has none (VLD:F_RET_INCL is then blank). False, with the guard told, when the statement
// is refused.
bool readLiquidationSettings(PostingGuard& guard);

// The absence type `code` (APT by APTLLAVE, the buffer cleared first) into the APT buffer: false
// when the code has no row (the caller skips the absence); a row that cannot be read also tells
// the guard.
bool readAbsenceType(std::string_view code, PostingGuard& guard);

}  // namespace tobra::concepts
