// Vacation state of the employee for the period: the spells of the employee's vacation records
// against the run's period, each with its state and its day-by-day vector, and the vacation
// globals the route and the concept procedures read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/data/tables/vacation.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/text.h"
#include "platform/veks/call_log.h"

namespace tobra::veks {

inline constexpr std::size_t kVectorFechaDays = 90;

// One day of a spell's date vector.
struct VECTORFECHA_Slot {
  rt::Day FECHA = 0;
  rt::Text<1> NORMAL;      // "N": a day the basic salary may pay (not a vacation day)
  rt::Text<1> VACACIONES;  // "V": a vacation day of the spell
  rt::Text<1> WVAC;        // the spell's state as a digit on vacation days, else blank
  rt::Text<1> DINERO;      // "1": a day paid in money
  rt::Text<1> COLA;        // "1": the spell's pay month is earlier than the run's, else "0"
};

// One vacation spell of the employee in the period.
struct GLOQVAC_Entry {
  VAC_Record RECORD;        // the vacation record as read
  std::uint8_t W_VAC = 0;   // the spell's state
  std::array<VECTORFECHA_Slot, kVectorFechaDays> VECTORFECHA{};
};

using GLOQVAC_Queue = rt::Queue<GLOQVAC_Entry>;

// Fills `spells` (emptied first) with the vacation spells of the current employee (EMP) against
// the period GLO:F_INICIAL..GLO:F_FINAL and the run identity GLO:ANO/MES/PRD, and sets GLO:W_VAC,
// GLO:F_SAL_R, GLO:F_REG_R and GLO:IND_DINERO.
//
// A record counts when its ESTADO is not blank. It is *due* when ESTADO is "1" and it is not
// locked to another payment period (INDPER "1" with ANOP/MESP/PRDP other than the run's); else
// it is *prior*. A prior record is *paid earlier* when its payment period ANOP/MESP/PRDP (all
// three numbers) is before the run's GLO:ANO/MES/PRD. A record is a time spell when
// S = F_SAL_R > 0 and R = F_REG_R > S; its last vacation day is L = R - 1. The spell's state by
// its position against the period [FI, FF]:
//
//   position                                   due                       prior
//   leaves after the period (S > FF)           2 when S is within the    not a spell
//                                              next period, else not a
//                                              spell (locked or not)
//   leaves in it, back after it (FI<S<=FF, L>=FF)  2                     1 when paid earlier
//                                                                        in advance, else 4
//   away the whole period (S <= FI, L >= FF)   2                         1
//   left before, back in it (S<FI, FI<=L<FF)   2                         3
//   wholly inside (FI <= S, L < FF)            2                         5
//   ended before the period (L < FI)           7 when INDPER "1",        not a spell
//                                              else not a spell
//
// "The next period" of a period is the payroll calendar's period that follows it
// (followingPeriodEnd, periods.h): for the run's period it decides whether a due leave after the
// period is paid in advance now; for a record's payment period whether that period paid the
// days before the leave in advance ("paid earlier in advance": the payment period ANOP/MESP/PRDP
// is before the run's, its next period ends on or after S, and no other record of the employee
// with the same payment period leaves before S and is still away at that period's end: the
// period's advance stopped at that spell's leave, so the days after its return were not paid).
// A payment period the calendar has no row for (one before the calendar starts) ends on its
// month's last day, or, for a period before the month's last (the first half-month), after its
// share of the month (TNM:DIAS_P days a period); its next period ends one payroll period later.
//
// The payment history each prior state assumes (the basic salary pays by it):
//   1  the days before the leave were paid with the vacation by an earlier period, in advance
//      (the leave fell within that period's next period), or the employee is away the whole
//      period: the basic salary pays the days before the leave only under the pending-basic
//      rule;
//   4  the vacation was paid, but not the days before its leave (paid with a period further
//      ahead than the one before the leave, or with no earlier one): they are paid here (from
//      the period start to the day before the leave);
//   5  the vacation and the days before its leave were paid: the days after the return are
//      paid here, and the days before the leave too when the earlier period that paid the
//      vacation was too far ahead to pay them (paidWithoutTheDaysBefore).
// A run takes the record as the host left it: a record still due after the period that paid it
// is paid again (vacation pay and days in advance). After a period is paid the host locks each
// record the period paid to that period (INDPER "1" and ANOP/MESP/PRDP the period), or marks it
// paid (ESTADO other than "1") with that payment period; a re-run of the period itself pays a
// locked record again (it is due there), a record marked paid no more.
//
// Spells are queued in ascending S (then ANO, CNS), each with the same date vector: 90 days from
// D0 = max(min(FI, the first spell's S), FI - 31), every vacation day of every spell marked "V"
// with the digit of its own spell's state in WVAC, every other day "N"; DINERO "1" on the money
// days of any spell's record; COLA the tail of the spell the day belongs to (of the first spell
// on the other days). No spell: GLO:W_VAC 0 and both dates 0; one
// spell: its state, S and R; several: 9, the first spell's S and the last spell's R.
// GLO:IND_DINERO is "1" when a record with IND_DINERO "1" is due or has money days
// (F_ID..F_FD) that meet the period, else "0". A record that cannot be read empties the queue
// and leaves the state "no vacation" (traced).
void O_VACACI(GLOQVAC_Queue& spells);

// One vacation row of an employee as a read of VAC left it in the buffer, with its row number.
struct KeptVacation {
  VAC_Record record;
  long long rowid = 0;
};
// Every vacation row of the current employee (EMP:EMPLEADO) in year and sequence order, as
// "SELECT * FROM VAC WHERE VAC.EMPLEADO = <EMP:EMPLEADO> ORDER BY VAC.ANO, VAC.CNS" reads them,
// kept while the run works on that employee (veks::EmployeeScope) and read again after a write
// to VAC through the library or an undone transaction. nullptr outside an employee's scope (the
// caller reads the table itself) and when the rows cannot be read (`failed` set; the thread's
// error state tells why; nothing is kept).
const std::vector<KeptVacation>* keptVacations(bool& failed);

// Whether `record` is due in this run, as O_VACACI decides it: ESTADO "1" and, when INDPER is
// "1", locked to the run's own payment period (ANOP/MESP/PRDP the run's GLO:ANO/MES/PRD).
bool vacationRecordDue(const VAC_Record& record);

// Whether the days before the leave of `record`, a record not due in this run, were paid with an
// earlier period in advance: its payment period ANOP/MESP/PRDP is before the run's GLO:ANO/MES/
// PRD, the next period of that payment period (followingPeriodEnd) reached its leave, and no
// other spell of the run's spells queue (spellsQueue) paid by the same period left before it
// and was still away at that period's end (as O_VACACI decides it). What
// O_VACACI asks of a prior record that leaves in the period to make it 1 rather than 4, and what
// the basic salary asks of a spell wholly inside the period (5) to know whether it still owes the
// days before the leave.
bool paidBeforeLeave(const VAC_Record& record);
// The other side of it: the record was paid by an earlier period (payment period before the
// run's) that was too far ahead of the leave to pay the days before it; they are still owed.
// False for a record whose payment period is not known or not earlier.
bool paidWithoutTheDaysBefore(const VAC_Record& record);

// The employee's spells queue of the run (the module frame's GLOQVAC), which the operations that
// count vacation days use when their caller passes no queue. Set by the module frame at load.
void setSpellsQueue(const GLOQVAC_Queue* spells);
const GLOQVAC_Queue* spellsQueue();

// One spell's leave and return dates and its state into GLO:F_SAL_R, GLO:F_REG_R and GLO:W_VAC.
void loadSpell(const GLOQVAC_Entry& spell);

// Several spells in the period (GLO:W_VAC 9): a step that runs once per spell. Each spell of the
// run's spells queue, in the order O_VACACI queued them, is loaded (loadSpell) and `step` runs
// with the spell's number (1 for the first) and its entry. Afterwards GLO:W_VAC is 9 again and
// the dates stay those of the last spell. Without a spells queue no step runs. The entry is the
// queue's own: a step that reads it after adding to or emptying the queue must copy it first.
void forEachSpell(const std::function<void(std::size_t number, const GLOQVAC_Entry& spell)>& step);

}  // namespace tobra::veks
