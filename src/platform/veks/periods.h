// The period calendar: the current-period globals and the in-memory calendar queue.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/runtime/dates.h"
#include "platform/veks/call_log.h"

namespace tobra::veks {

// Positions the current-period globals for the run identity (GLO:TIPO_NOM, CLASE_NOM, ANO, MES,
// PRD as they stand; the identity itself is never changed):
// - the CPR buffer holds the identity's calendar row (cleared when there is none);
// - GLO:F_I / GLO:F_F := first and last day of the identity's month;
// - GLO:PRDACT := ordinal (1-based, in period order) of the identity's period among the
//   calendar periods of that type, class, year and month; GLO:PRDMES := their number;
//   GLO:F_CIERRE := the row's closing date;
// - in runs of kind "V" and "D" the run period GLO:F_INICIAL..GLO:F_FINAL := the row's dates.
// Without a row: PRDACT = PRDMES = 1 and the run period and closing date are left as they are.
void O_PRDACT();

// The previous period in the period globals: GLO:F_I / GLO:F_F := the first and last day of the
// calendar month before the one GLO:F_I is in, GLO:PRDACT := the number of calendar periods of
// that month for the run's payroll type and class (its last period; 1 when it has none). The
// identity, the run period, the CPR buffer and GLO:PRDMES are not moved. GLO:F_I of 0: nothing.
void O_PERANT();

// The current period in the period globals again: GLO:F_I / GLO:F_F := the first and last day of
// the identity's month, GLO:PRDACT := the ordinal of the identity's period among that month's
// calendar periods (1 when it has none), as O_PRDACT positions them; nothing else is moved.
void O_PERACT();

// GLO:QCPR := every calendar period, in type, class, year, month and period order. Always
// reloads; a failed read leaves the queue empty (traced).
void O_CARGARCPR();

// The end date (CPR:F_FIN) of the latest closed period (CPR:ESTADO not blank) of the run's
// payroll type and class (GLO:TIPO_NOM, GLO:CLASE_NOM) that ends on or before `date`; 0 when
// there is none. The closed periods are read once per run.
std::int32_t O_PRDULT(rt::Day date);

// The last day of the period of the payroll calendar that follows the payroll period (type,
// class, year, month, period): the first calendar row of that type and class after it in year,
// month and period order that ends after it. This is "the next period" of every rule that asks
// how far a period reaches ahead (the days a period pays in advance before a leave): all of them
// ask here, so they agree. Without a following row, and for a period the calendar has no row
// for (or a row without its dates: the first row after such a period may be any distance
// ahead), the next period is taken to end one payroll period (`daysPerPeriod`, TNM:DIAS_P)
// after the period's own end: the calendar row's last day, or `endWithoutRow` when the calendar
// has no row for the period. The calendar is read once per run; a calendar that cannot be read
// is traced and leaves the same fallback.
rt::Day followingPeriodEnd(std::string_view type, std::string_view cls, std::string_view year,
                           std::string_view month, std::string_view period, rt::Day endWithoutRow,
                           double daysPerPeriod);
// The last day of the payroll period (type, class, year, month, period) by the payroll
// calendar: its row's last day, or `endWithoutRow` when the calendar has no row for it (or a
// row without its dates, or cannot be read).
rt::Day calendarPeriodEnd(std::string_view type, std::string_view cls, std::string_view year,
                          std::string_view month, std::string_view period, rt::Day endWithoutRow);

}  // namespace tobra::veks
