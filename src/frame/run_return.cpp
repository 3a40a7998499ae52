#include "frame/run_context.h"
#include "platform/data/trace.h"

namespace tobra::frame {

void RunContext::PROCEDURERETURN() {
  if (LOC.DEBUG != 0) data::trace(" Glo:DscCPT " + GLO.DSCCPT.trim() + " RETURN");
  throw RunReturn{};
}

}  // namespace tobra::frame
