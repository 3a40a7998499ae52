// The route's steps that adjust what the concept loop will see: the month's accruals (the base of
// the minimum-deduction rule), the contract-expiry control, the cut at a retirement inside the
// period and the caps of the novelty hours.
#include <string>

#include "frame/run_context.h"
#include "platform/data/tables/emp.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/text.h"
#include "platform/veks/messages.h"

namespace tobra::frame {

using rt::dayNumber;

// The base of the minimum-deduction rule from the month's accruals; the route calls it only
// under "Liq:ManDescMin" "M" (the default is blank, and then it never runs). The accrual sums
// are not built yet: the base stays 0 and one trace row a run says so.
void RunContext::BUSCAR_ACU() {
  LOC.DEVENGADOSMES = 0;
  LOC.DEDUCCLEYMES = 0;
  LOC.DEDUCCIONMES = 0;
  LOC.DEVENGADOSSUM = 0;
  GLO.W_T_DEV = 0;
  if (firstInRun("BUSCAR_ACU")) data::trace(" BUSCAR_ACU base de descuento minimo no disponible");
}

// The contract-expiry control. With the defaults ("liq:CtlVcmtCtr" and "liq:CtlVcmtCtrAnt"
// "N", "liq:DiasVcmtCtr" 0) an expiry inside the period leaves two warning rows, the period is
// not cut and the route goes on; the alert for contracts about to expire is not written.
void RunContext::MANEJOVCMTOCTR() {
  LOC.SALIRVEN_n = 0;
  LOC.F_VCMT_CONTR_F = 0;
  const Day expiry = EMP.F_VCMT_CONTR;
  if (expiry <= 0) return;
  const std::string date = rt::formatDate(expiry, "@D6.");
  if (expiry < GLO.F_INICIAL) {
    if (!EMP.ESTADO.blank()) return;
    const std::string mode = rt::upper(LOC.CTLVCMTCTRANT.trim());
    if (mode == "S" || mode == "E") {
      veks::O_CREAMG("Vencimiento de Contrato Anteriores " + date);
      std::string row = " Vencimiento de Contrato Anteriores " + date + " Del Empleado " +
                        EMP.EMPLEADO.trim();
      if (mode == "E") row += " TIPO DE PERIODO " + MOD.TIPOPERIODO.trim();
      data::trace(row);
      if (mode == "S") {
        GLO.F_FINAL = expiry;
        LOC.F_VCMT_CONTR_F = expiry;
      } else if (MOD.TIPOPERIODO.blank()) {
        LOC.SALIRVEN_n = 1;
      }
    }
    return;
  }
  if (expiry < GLO.F_FINAL) {
    const std::string mode = rt::upper(LOC.CTLVCMTCTR.trim());
    const std::string row =
        " Vencimiento de Contrato " + date + " Del Empleado " + EMP.EMPLEADO.trim();
    if (mode == "S" || mode == "A") {
      GLO.F_FINAL = expiry;
      LOC.F_VCMT_CONTR_F = expiry;
    }
    if (mode == "M" || mode == "A") {
      veks::O_CREAMG("Vencimiento de Contrato " + date);
      data::trace(row);
    }
    if (mode != "S" && mode != "M" && mode != "A") {
      data::trace(row);
      data::trace(
          " No existe ningun Control !!!! ATENCION SIN CONTROL por Vencimiento de Contrato en "
          "fecha " +
          date);
    }
  }
}

void RunContext::CTROLRET() {
  const std::string mode = rt::upper(LOC.CTROLRET.trim());
  if (mode != "S" && mode != "H" && mode != "X") return;
  if (LOC.Ret_n != 2) return;
  if (EMP.F_RETIRO < GLO.F_INICIAL || EMP.F_RETIRO > GLO.F_FINAL) return;
  if (LOC.DEBUG != 0)
    data::trace(" Control por Retiro Inicia " + dayNumber(GLO.F_F) + " " + dayNumber(GLO.F_FINAL));
  if (GLO.F_F == GLO.F_FINAL) GLO.F_F = EMP.F_RETIRO;
  GLO.F_FINAL = EMP.F_RETIRO;
  if (LOC.DEBUG != 0)
    data::trace(" Control por Retiro Fin " + dayNumber(GLO.F_F) + " " + dayNumber(GLO.F_FINAL));
}

// The daily cap of novelty hours. With "LIQ:TOPEHEDIA" and "LIQ:TOPEHEPRD" at their default 0
// no entry is capped and the novelty table stays as loaded; the capping itself belongs to a
// later step and is not done here (one trace row a run says so).
void RunContext::REVISA_TOPE() {
  if (GLO.TAB_N.records() == 0 || LIQ.TOPEHEDIA == 0 || LIQ.TOPEHEPRD == 0) return;
  if (LOC.DEBUG != 0)
    data::trace(" REVISA_TOPE RECORDS(GLO:Tab_N)  LIQ:TOPEHEDIA " +
                std::to_string(GLO.TAB_N.records()) + " " + std::to_string(LIQ.TOPEHEDIA));
  if (firstInRun("REVISA_TOPE")) data::trace(" REVISA_TOPE tope diario no aplicado");
}

}  // namespace tobra::frame
