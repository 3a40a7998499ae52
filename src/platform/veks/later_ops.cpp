#include "platform/veks/later_ops.h"

#include <mutex>
#include <set>

#include "platform/data/trace.h"
#include "platform/veks/unavailable.h"
#include "platform/veks/settings.h"
#include "platform/veks/veks.h"

namespace tobra::veks {

double O_TBTAG(TextArg tableClass, TextArg controlType, std::int32_t periodEnd,
               std::int32_t seniorityDate, std::int32_t anniversaryDate, std::int32_t searchFrom,
               std::int32_t endDate, TextArg limitType, std::uint8_t withVacations,
               double daysPerYear, std::uint8_t debug) {
  notAvailable("O_TBTAG");
  VEKS_LOG("O_TBTAG",
           {logArg(tableClass), logArg(controlType), logArg(periodEnd), logArg(seniorityDate),
            logArg(anniversaryDate), logArg(searchFrom), logArg(endDate), logArg(limitType),
            logArg(withVacations), logArg(daysPerYear), logArg(debug)},
           "0");
  return 0.0;
}

}  // namespace tobra::veks
