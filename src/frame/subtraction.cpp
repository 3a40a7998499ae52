// The subtraction of the time not worked (absences, incapacities, vacations, days outside the
// contract) from the hours of a novelty before it enters the novelty table.
#include <string>

#include "frame/run_context.h"
#include "platform/data/tables/novelties.h"
#include "platform/data/trace.h"
#include "platform/runtime/text.h"
#include "platform/veks/settings.h"

namespace tobra::frame {

// The subtraction of the time not worked from the novelty's hours. It applies only to a
// concept whose variable "HcpRestar" is set; with the default (blank) the hours stay as
// reported. The configured subtractions are not built yet: such a novelty keeps its hours
// and one trace row says so.
void RunContext::RESTAR_() {
  if (!(NVN.HORAS > 0)) return;
  const std::string mode = veks::VARCPTGEN(NVN.CONCEPTO, "No", "No", "HcpRestar", 0);
  if (rt::isBlank(mode)) return;
  data::trace(" RESTAR_ Nvn:Concepto " + NVN.CONCEPTO.trim() + " loc:HcpRestar " + rt::trim(mode) +
              " no restado: resta no disponible");
}

}  // namespace tobra::frame
