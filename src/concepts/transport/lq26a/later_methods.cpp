// LQ26A: the methods by time and by days and the month-end reliquidation of a payroll of several
// periods a month are not built yet. A concept that asks for one of the methods keeps the value
// it had reached, with a trace row that says so whatever the debug settings; the reliquidation
// changes nothing and says so when it is configured.
//
// Their callers already run in order, so each routine here is replaced in place by its family's
// file: TIEMPO and CTL_TIEMPO (the value in W_LQ$ by the hours against a control base), DIAS_
// (W_LQ$ and the hours W_LH$ from the days payable, LOC:IND_P_LIQ "1" on a contract expiry), and
// RELIQUIDA_, which MVTLIQ calls after the payment under another concept and before the
// inhibition; the reliquidation's refund goes through DEVOLUCION (posting.cpp), as the refund of
// the method by minimum does. What they read from the rest of the procedure is set already:
// LOC:SUBSIDIO_TRANSP, LOC:HRSDIA, Fact$, w_finmes#, LOC:INDDIASPEND with LOC:F_INICIAL and
// LOC:F_FINAL, sumdia#, LOC:BASE_MES and LOC:VLRTOPE, LOC:HORAS_T, VERLQE# and BUSCAR_LQE.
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
