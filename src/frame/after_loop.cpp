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
// trace row a run and posts nothing.
void RunContext::CONTROL_AJUSTEBASICO() {
  if (VSY.CPTO_PARM.blank()) return;
  static const veks::SettingKey kAdjustment("Lq:CtrAjustBasico");
  const std::string mode = rt::upper(rt::trim(veks::LEERVSV(kAdjustment)));
  if (mode != "A" && mode != "H" && mode != "V") return;
  if (firstInRun("control_ajusteBasico"))
    data::trace(" control_ajusteBasico no realizado: ajuste no disponible");
}

}  // namespace tobra::frame
