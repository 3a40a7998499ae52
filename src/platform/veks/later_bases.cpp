#include "platform/veks/later_bases.h"

#include <string>

#include "platform/data/trace.h"
#include "platform/veks/unavailable.h"

namespace tobra::veks {

namespace {

std::string optionalByte(std::optional<std::uint8_t> b) {
  return b ? logArg(*b) : std::string("(omitido)");
}

}  // namespace

double O_SALPROLQ(TextArg grouping, TextArg employee, TextArg payrollType, TextArg payrollClass,
                  rt::Day from, rt::Day to, std::int32_t mode, std::optional<std::uint8_t> flag) {
  notAvailable("O_SALPROLQ");
  VEKS_LOG("O_SALPROLQ",
           {logArg(grouping), logArg(employee), logArg(payrollType), logArg(payrollClass),
            logArg(from), logArg(to), logArg(mode), optionalByte(flag)},
           logArg(0.0));
  return 0.0;
}

double O_PROMSAL(void* block) {
  notAvailable("O_PROMSAL");
  VEKS_LOG("O_PROMSAL", {block != nullptr ? "bloque" : "(nulo)"}, logArg(0.0));
  return 0.0;
}

double O_IBCAMA(TextArg document, TextArg entity, TextArg branch, TextArg service, rt::Day from,
                rt::Day to, TextArg kind, std::uint8_t debug) {
  notAvailable("O_IBCAMA");
  VEKS_LOG("O_IBCAMA",
           {logArg(document), logArg(entity), logArg(branch), logArg(service), logArg(from),
            logArg(to), logArg(kind), logArg(debug)},
           logArg(0.0));
  return 0.0;
}

void OGENCNS() {
  notAvailable("OGENCNS");
  VEKS_LOG("OGENCNS", {}, "");
}

}  // namespace tobra::veks
