// What the withholding and the contribution detail rows (MEFT) take alike.
#pragma once

namespace tobra::concepts {

// Copies the employee master as the run holds it (EMP) into the detail-row buffer (MEFT): every
// column the row repeats under the master's names, texts trimmed, dates as dates, numbers as
// numbers. The run's user and company are the caller's to set.
void copyEmployeeIntoDetailRow();

}  // namespace tobra::concepts
