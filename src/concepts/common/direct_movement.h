// What the procedures that write their movement rows themselves (without the payroll function
// library's writer) share: the value made ready for the row and the report of a row the database
// refused.
#pragma once

namespace tobra::concepts {

// Rounds GLO:W_VLR_LIQ by the current entry's rounding code on the direct writers' table (a
// blank code rounds to units) and clears the posting context's base, base percentage and
// average salary: such a row carries none. False, with nothing changed, when the value or the
// hours are not finite numbers (the caller traces it and writes no row).
bool prepareDirectMovement();

// The trace row of a movement row the database refused to add, written whatever the debug
// settings: the error text, code and file, with the row's hours and value.
void traceRefusedMovementRow(double hours, double value);

}  // namespace tobra::concepts
