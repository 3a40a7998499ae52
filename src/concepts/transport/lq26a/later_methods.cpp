// LQ26A: the methods by time and by days and the month-end reliquidation of a payroll of several
// periods a month are not built yet. A concept that asks for one of the methods keeps the value
// it had reached, with a trace row that says so whatever the debug settings; the reliquidation
// changes nothing and says so when it is configured.
#include <string>

#include "concepts/transport/lq26a/lq26a_module.h"
#include "platform/data/globals.h"
#include "platform/runtime/numbers.h"

namespace tobra::concepts::lq26a_detail {

namespace {

void notBuilt(const Lq26aModule& m, const char* routine, const char* what) {
  data::trace(std::string(" LQ26A ") + routine + " NO DISPONIBLE: " + what +
              " no se calcula, W_LQ$ " + rt::numberText(m.W_LQ_d) + " EMPLEADO " + m.employee() +
              " CONCEPTO " + m.conceptCode());
}

}  // namespace

void Lq26aModule::CTL_TIEMPO() { notBuilt(*this, "CTL_TIEMPO", "el control por tiempo"); }

void Lq26aModule::TIEMPO() { notBuilt(*this, "TIEMPO", "el subsidio por tiempo"); }

void Lq26aModule::DIAS_() { notBuilt(*this, "DIAS_", "el subsidio por dias"); }

void Lq26aModule::RELIQUIDA_() {
  if (!(TBC.RELIQUIDA == "V") && !(TBC.RELIQUIDA == "F")) return;
  data::trace(" LQ26A RELIQUIDA_ NO DISPONIBLE: la reliquidacion del mes (Reliquida " +
              TBC.RELIQUIDA.trim() + ") no se calcula, GLO:W_VLR_LIQ " +
              rt::numberText(GLO.W_VLR_LIQ) + " EMPLEADO " + employee() + " CONCEPTO " +
              conceptCode());
}

}  // namespace tobra::concepts::lq26a_detail
