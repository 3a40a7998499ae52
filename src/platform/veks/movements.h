// The movement writers: one MLQ row for the current concept from the concept entry (GLO:TAB_C),
// the value and hours registers, the posting context, the novelty buffer (GLO:TAB_N), the run
// identity and the employee buffer (EMP).
//
// Every row whose ESTADO is blank or "2" is also appended to GLO:QMLQ, so that later grouping
// sums of the run see it. A second posting of the same concept is a new row, never merged.
// Zero and negative values are written. A value, hours or amount that is not a finite number
// is never written: no row, an always-written trace row, nothing queued, registers unchanged.
// A failed add writes an always-written trace row and queues nothing. Both leave a failure of
// the data library set (kRefusedValue, or the add's own), so the employee's transaction is not
// kept without the movement.
#pragma once

#include "platform/data/tables/movements.h"

namespace tobra::veks {

// Appends one GLO:QMLQ entry for the movement `row`: its concept, hours, value and quantity. The
// one way a movement enters the run's queue (the writers, the library's load, the alias bases'
// re-read).
void queueMovement(const MLQ_Record& row);

// The mark of a movement that pays days after its own period in advance: its first day
// (MLQ:FECHA_INICIO) at the start of the day, 00:00:00.00, and its last day (MLQ:FECHA_FINAL)
// at its very end, 23:59:59.99: the advance pays those days whole. The writer dates every other
// movement by dates alone (no time), so no other movement it writes carries both times; the
// days of a vacation pay, dated after the period too, are not an advance and carry no time.
inline constexpr rt::Time kAdvanceFirstTime = 1;
inline constexpr rt::Time kAdvanceLastTime = 8640000;
inline bool isAdvanceMovement(const MLQ_Record& row) {
  return row.FECHA_INICIO.time == kAdvanceFirstTime && row.FECHA_FINAL.time == kAdvanceLastTime;
}

// Rounds GLO:W_VLR_LIQ by the entry's rounding code (TBC:Redondeo, movement table) and writes
// the rounded value back, writes the row, and keeps the employee's net total GLO:W_T_DEV: + the
// value for an entry of type "1" (earning), - for "2" (deduction), unchanged for other types.
// True when the row was written.
bool O_MVTLIQ();

// The organisation, contract and payment fields a movement takes from the employee master
// (EMP): the writers' and those of the procedures that write their rows themselves.
void copyEmployeeFields(MLQ_Record& row);

// The same row and queue rule without rounding and without touching GLO:W_T_DEV: the caller has
// already rounded the value and counted it.
void O_GRABMVTO();

}  // namespace tobra::veks
