// The adjustments of an employee after the concept loop.
#include <string>

#include "frame/run_context.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/trace.h"
#include "platform/runtime/text.h"
#include "platform/veks/settings.h"

namespace tobra::frame {

// The basic-salary tolerance adjustment after the concept loop. It applies only with a
// parameters concept VSY:CPTO_PARM and "Lq:CtrAjustBasico" "A", "H" or "V"; with the default
// (not configured) nothing is posted. The configured adjustment is not built yet: it leaves one
// trace row and posts nothing.
void RunContext::CONTROL_AJUSTEBASICO() {
  if (VSY.CPTO_PARM.blank()) return;
  const std::string mode = rt::upper(rt::trim(veks::LEERVSV("Lq:CtrAjustBasico")));
  if (mode != "A" && mode != "H" && mode != "V") return;
  data::trace(" control_ajusteBasico PARA EMPLEADO " + EMP.EMPLEADO.trim() +
              " no realizado: ajuste no disponible");
}

}  // namespace tobra::frame
