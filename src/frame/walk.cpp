// The walk of the selected employees.
#include "frame/run_context.h"

namespace tobra::frame {

void RunContext::POR_COLA_EMP() {
  for (std::size_t i = 1; i <= SYF.QEMP.records(); ++i) {
    SYF.QEMP.get(i);
    walked.push_back(SYF.QEMP.EMPLEADO.trim());
  }
}

}  // namespace tobra::frame
