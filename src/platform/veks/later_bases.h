// Bases and numbering first needed by the transport, vacation-pay and advance-payment
// procedures. Their interface is fixed now; until they are built each answers its absence value
// (0) and writes one trace row " <NAME> NO DISPONIBLE".
#pragma once

#include <cstdint>
#include <optional>

#include "platform/data/globals.h"
#include "platform/runtime/dates.h"
#include "platform/veks/call_log.h"

namespace tobra::veks {

// The grouping over the movements of a payroll period ending within [from, to], the current run
// included.
double O_SALPROLQ(TextArg grouping, TextArg employee, TextArg payrollType, TextArg payrollClass,
                  rt::Day from, rt::Day to, std::int32_t mode,
                  std::optional<std::uint8_t> flag = std::nullopt);

// The employee's average salary for the settings of the averaging block. `block` points to the
// caller's 133-byte averaging block (the module's packed block of averaging settings); the
// library will read it by field offsets and writes nothing through it yet.
double O_PROMSAL(void* block);

// The daily ("D") or hourly ("H") contribution base declared for the document, entity, branch
// and service in the month of `from`.
double O_IBCAMA(TextArg document, TextArg entity, TextArg branch, TextArg service, rt::Day from,
                rt::Day to, TextArg kind, std::uint8_t debug);

// The next number of module GLO:MODULO into CNS:CONSECUTIVO.
void OGENCNS();

}  // namespace tobra::veks
