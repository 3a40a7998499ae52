// Grouping sums over the run's movements and over earlier liquidations, and the load of the
// employee's accumulated amounts.
//
// A member concept counts with its sign and percentage (see groupings.h). A blank grouping or a
// grouping without members sums 0. A failed read is traced and sums 0.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/data/globals.h"
#include "platform/runtime/dates.h"
#include "platform/veks/call_log.h"

namespace tobra::veks {

// The grouping's total in the current run's movements of `employee`: value (mode 0) or hours
// (mode 1). The source is GLO:QMLQ when it holds that employee's rows:
// - `employee` is the current employee (EMP:EMPLEADO) and the queue is not empty: the queue,
//   unless the library itself loaded it for another employee or run identity (then reloaded);
// - the queue is empty: loaded from MLQ (run identity, that employee, ESTADO blank or "2");
// - another employee while the queue holds rows: MLQ directly, the queue untouched (unless the
//   library loaded the queue for exactly that employee and identity).
// `adjustment` (GLO:WSUMAJU as the callers pass it) is logged and has no effect.
double O_BASELQ(TextArg grouping, TextArg employee, std::int32_t mode,
                std::optional<double> adjustment = std::nullopt);

// The grouping's total over `employee`'s earlier liquidations of the payroll type and class
// (trimmed; blank matches any) paid from `from` to `to`, both included: value (mode 0) or hours
// (mode 1). The run identity's own rows never count. `to` < `from`, or `to` of 0: 0. The source
// is GLO:QACU when O_CARGARACU loaded it for that employee, the same run identity and a window
// reaching `to`; else ACU. The three trailing bytes are logged and have no effect.
double O_SALPRO(TextArg grouping, TextArg employee, TextArg payrollType, TextArg payrollClass,
                rt::Day from, rt::Day to, std::int32_t mode,
                std::optional<std::uint8_t> flag1 = std::nullopt,
                std::optional<std::uint8_t> flag2 = std::nullopt,
                std::optional<std::uint8_t> flag3 = std::nullopt);

// The rows of O_SALPRO with the same arguments (the window, the payroll type and class, the run
// identity's rows left out), summed apart by the reference each accumulated row carries
// (ACU.N_PRESTAMO, trimmed; the rows without one under ""): what was paid under each loan or
// order. `byReference` holds only the references with rows of the grouping. False when the rows
// cannot be read (traced and counted; `byReference` empty).
bool salproByReference(TextArg grouping, TextArg employee, TextArg payrollType,
                       TextArg payrollClass, rt::Day from, rt::Day to, std::int32_t mode,
                       std::map<std::string, double>& byReference);

// The value (mode 0) or hours (mode 1) of the one concept `conceptCode` (trimmed; compared
// without regard to case) over `employee`'s earlier liquidations, as O_SALPRO sums a grouping's:
// the same rows, window, source and failure, each row counting once as it stands. A blank code,
// `to` < `from`, or `to` of 0: 0.
double accruedOfConcept(TextArg conceptCode, TextArg employee, TextArg payrollType,
                        TextArg payrollClass, rt::Day from, rt::Day to, std::int32_t mode);

// The grouping's total over `employee`'s liquidations of the payroll periods that end (CPR:F_FIN
// of the movement's own payroll type, class, year, month and period) from `from` to `to`, both
// included, of the payroll type and class (trimmed; blank matches any): value (mode 0) or hours
// (mode 1). The source is MLQ, so the current run's movements count; movements in the state "1"
// do not. `to` < `from`, or `to` of 0: 0. A failed read is traced (and counted) and sums 0. The
// trailing byte is logged and has no effect.
double O_SALPROLQ(TextArg grouping, TextArg employee, TextArg payrollType, TextArg payrollClass,
                  rt::Day from, rt::Day to, std::int32_t mode,
                  std::optional<std::uint8_t> flag = std::nullopt);

// What was already paid in advance on the grouping for the days from `from` to `to`, both
// included: the grouping's total over `employee`'s advance movements (those the writer dates by
// the days after their own period that they pay, MLQ:FECHA_INICIO to MLQ:FECHA_FINAL, the first
// after the movement's date MLQ:F_LIQ) whose days meet the window, of the payroll type and class
// (trimmed; blank matches any), whatever their run. A movement whose days reach beyond the window
// counts for the share of its days inside it (calendar days: the advance was valued by them).
// Value (mode 0) or hours (mode 1). Movements in the state "1" do not count; when the loan number of `reference`
// (GLO:TBW) is not blank only that loan's movements count. `to` < `from`, or `to` of 0: 0. A
// failed read is traced (and counted) and sums 0. With `debug` set the total is traced.
double O_BASEMLQF(TextArg grouping, TextArg employee, TextArg payrollType, TextArg payrollClass,
                  rt::Day from, rt::Day to, std::int32_t mode, std::uint8_t debug,
                  const TBW_Group& reference);

// GLO:QACU := every ACU row of `employee` paid (date part) on or before `to`, in payment order,
// except the rows of the run identity; the owner (employee, identity, `to`) is recorded. `from`
// and `types` ("1" = every payroll type; the caller filters in O_SALPRO) are logged only.
void O_CARGARACU(rt::Day from, rt::Day to, TextArg employee, TextArg types);

}  // namespace tobra::veks
