// The employer's self-settlement of social security: the contribution base declared for an
// employee's enrolment in a month, and the value of absence days at the previous month's base.
#pragma once

#include <cstdint>

#include "platform/runtime/dates.h"
#include "platform/veks/call_log.h"

namespace tobra::veks {

// The contribution base of the self-settlement line (AMA) of `document`, `entity`, `branch` and
// `service` (matched trimmed, without regard to case) for the year and month of `from`: per day
// (kind "D": IBC / DIAS) or per hour (kind "H": IBC / (DIAS x TNM:HRS_DIA)). GLO:QGCIG's amount
// is cleared first and then holds the line's contribution value (VALOR_APORTE). No line, a
// line without days, another kind, or a table that cannot be read (traced): 0. `to` and `debug`
// are logged only (the line is the month's).
double O_IBCAMA(TextArg document, TextArg entity, TextArg branch, TextArg service, rt::Day from,
                rt::Day to, TextArg kind, std::uint8_t debug);

// The value of `employee`'s absence days in [from, to] at the previous month's contribution
// base of `service`: the absence days (every absence code, as O_REVAPE counts them) times the
// daily base that O_IBCAMA gives for the employee's document and the first enrolment of that
// service (ESE, by entity and branch) in the month before `from`. No absence days, no
// enrolment or no declared base: 0 (a failed read is traced and gives 0).
double O_AUSENIBC(TextArg employee, rt::Day from, rt::Day to, TextArg service);

}  // namespace tobra::veks
