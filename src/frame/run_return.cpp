/*
 * Ends a run early by throwing RunReturn; failRun traces the reason and marks the run failed
 * before leaving.
 */
#include "frame/run_context.h"
#include "platform/data/trace.h"

namespace tobra::frame {

void RunContext::PROCEDURERETURN() {
  if (LOC.DEBUG != 0) data::trace(" Glo:DscCPT " + GLO.DSCCPT.trim() + " RETURN");
  throw RunReturn{};
}

void RunContext::failRun(const std::string& reason) {
  data::trace(reason);
  GLO.DSCCPT = "Proceso no Continuado ERROR";
  runFailed = true;
  PROCEDURERETURN();
}

}  // namespace tobra::frame
