// Currencies of the salary: whether a salary agreed in another currency can be handled.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/veks/call_log.h"

namespace tobra::veks {

// 0 when the salary's currency GLO:MONEDA is the payroll's own currency NOM:MND_PATRON (codes
// compared trimmed, without regard to case) or the rate store holds a positive rate from
// GLO:MONEDA to NOM:MND_PATRON; 1 otherwise (also when the rates cannot be read, traced).
// `NOM` is the thread's buffer of the run's payroll.
std::uint8_t POLSALARIOMND();

// `amount` in currency `from` converted to currency `to`, rounded by the concept rounding code
// `rounding` as the movement writer rounds (veks/rounding.h). Codes are compared trimmed and
// without regard to case. The same currency, or a blank one, leaves the amount as it is (then
// rounded). Otherwise the rate is that of the rate store MONEDA_TASA from `from` to `to` in
// force at the end of the run period (the row of the latest FECHA on or before GLO:F_FINAL;
// any date when the period end is 0), amount x rate; without one, the inverse rate from `to` to
// `from`, amount / rate. Rates of 0 or less do not count. With no usable rate, or when the rates
// cannot be read, the answer is 0 and the failure is traced and counted as a failed read
// (readFailures()), so a procedure never posts money worked out from an amount left in the wrong
// currency. A non-finite amount gives 0. The rates are read once per run. `reserved` and the
// three optional numbers are only logged; `debug` adds a trace row with the conversion.
double O_MULTIPLEMND(TextArg reserved, double amount, TextArg from, TextArg to,
                     std::optional<double> extra1 = std::nullopt,
                     std::optional<double> extra2 = std::nullopt,
                     std::optional<double> extra3 = std::nullopt, TextArg rounding = "",
                     std::uint8_t debug = 0);

}  // namespace tobra::veks
