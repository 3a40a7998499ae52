// Continuation checks of the employee in the EMP buffer: whether it is liquidated in this run
// (seniority date, retirement limit, run kind) and, for a retired employee, against which final
// settlement (LQE) and under which retirement control mode ("liq:CtrolRet").
#include <string>

#include "frame/run_context.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/walk_tables.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/ui.h"
#include "platform/veks/settings.h"
#include "platform/veks/sql_literal.h"

namespace tobra::frame {

namespace {

using veks::FNSQLFMT;

}  // namespace

void RunContext::CONTINUAEMP() {
  GLO.E_D = EMP.EMPLEADO;
  // His earlier movements of the run that could not be removed stop him: liquidated, he would
  // have the new movements beside the old ones.
  bool removalFailed = false;
  if (LOC.DelMLQ_n == 1) {
    LIMPIARMLQ();
    removalFailed = LOC.BORRADOFALLO;
    if (removalFailed)
      employeeFailure = "no se pudieron borrar sus movimientos anteriores: " + removalFailure;
  }
  auto keepRemovalFailure = [&] {
    if (removalFailed) LOC.SEGUIR_n = 0;
  };
  if (LOC.DEBUG != 0)
    data::trace(" INICIO CONTINUAEMP EMP:Ind_P_Liq " + EMP.IND_P_LIQ.trim() + " EMPLEADO " +
                EMP.EMPLEADO.trim() + " EMP:ESTADO " + EMP.ESTADO.trim() + " EMP:F_ANTIGUEDAD " +
                std::to_string(EMP.F_ANTIGUEDAD) + " EMP:F_RETIRO " + std::to_string(EMP.F_RETIRO));

  // Not yet senior in the period: skipped unless marked as already liquidated once.
  if (LOC.LIQCONV == 0 && rt::toNumber(EMP.IND_P_LIQ.raw()) == 0 &&
      EMP.F_ANTIGUEDAD > GLO.F_FINAL)
    LOC.SEGUIR_n = 0;

  // Retired longer ago than the limit of days before the period.
  LOC.FCTROLRET = GLO.F_INICIAL - LOC.LIMITERETIRO;
  if (!EMP.ESTADO.blank() && EMP.F_RETIRO > 0 && EMP.F_RETIRO < LOC.FCTROLRET) LOC.SEGUIR_n = 0;
  if (LOC.DEBUG != 0) data::trace(" VALIDE RETIRO SEGUIR# " + std::to_string(LOC.SEGUIR_n));

  LOC.Ret_n = 0;
  const std::string kind = rt::upper(rt::trim(GLO.TIPNMN.raw()));
  if (kind == "P") {
    if (!runKindTakes(/*retired=*/!EMP.ESTADO.blank())) LOC.SEGUIR_n = 0;
  } else if (!EMP.ESTADO.blank()) {
    if (GLO.IND_CONVENIO == 0) {
      VERIFICARLQE();
    } else if (LOC.RETEMPV_n != 1) {
      keepRemovalFailure();
      return;  // a retired employee the agreement cycle did not accept: nothing more
    } else {
      LOC.Ret_n = 1;
    }
  } else {
    if (LOC.RETEMPV_n == 1) LOC.Ret_n = 1;
    if (!runKindTakes(/*retired=*/false)) LOC.SEGUIR_n = 0;
  }
  keepRemovalFailure();
  if (LOC.DEBUG != 0) data::trace(" FIN CONTINUAEMP SEGUIR# " + std::to_string(LOC.SEGUIR_n));

  // Progress, for skipped employees too. A run without employees counted shows no progress.
  ++LOC.PROCESADOS;
  GLO.TREG = LOC.TOTALEMP > 0
                 ? static_cast<std::int32_t>(static_cast<long long>(LOC.PROCESADOS) * 1000 /
                                             LOC.TOTALEMP)
                 : 0;
  GLO.NMBEMP = rt::trim(EMP.APELLIDO.raw()) + " " + rt::trim(EMP.NOMBRE.raw());
  rt::hostUi().refresh();
}

void RunContext::VERIFICARLQE() {
  auto search = [&](const char* state) {
    LQE.clear();
    LOC.LQEESTADO = state;
    VERLQE_ESTADO();
    return LOC.ENCONTRADOLQE_ESTADO_n == 1;
  };
  if (!search("1")) {
    LQE.clear();
    LOC.SEGUIR_n = 0;
  }
  LOC.Ret_n = 1;
  MOD.INDRET = 1;

  const bool retiresInPeriod = GLO.F_INICIAL <= EMP.F_RETIRO && EMP.F_RETIRO <= GLO.F_FINAL;
  auto retiringInPeriod = [&] {
    LOC.Ret_n = 2;
    MOD.CTROLRET = 1;
  };
  const std::string mode = rt::upper(rt::trim(LOC.CTROLRET.raw()));
  if (mode == "A") {
    if (LOC.SEGUIR_n == 0 && search("2")) LOC.SEGUIR_n = 1;
  } else if (mode == "S") {
    if (LOC.DEBUG != 0) data::trace(" liq:CtrolRet " + LOC.CTROLRET.trim());
    if (!search("2") && retiresInPeriod && LOC.SEGUIR_n == 0) {
      LOC.SEGUIR_n = 1;
      retiringInPeriod();
    }
  } else if (mode == "H") {
    if (LOC.SEGUIR_n == 1 && retiresInPeriod) retiringInPeriod();
  } else if (mode == "X") {
    if (LOC.SEGUIR_n == 0 && search("X")) LOC.SEGUIR_n = 1;
    if (LOC.SEGUIR_n == 1 && retiresInPeriod) retiringInPeriod();
  } else if (mode == "U") {
    if (LOC.SEGUIR_n == 0 && search("1")) LOC.SEGUIR_n = 1;
  } else if (mode == "P") {
    if (LOC.DEBUG != 0) data::trace(" liq:CtrolRet por P");
    if (search("1")) LOC.SEGUIR_n = 1;
    LOC.PERNOM = GLO.ANO.trim() + GLO.MES.trim() + GLO.PRD.trim();
    if (LOC.DEBUG != 0)
      data::trace(" Periodo acumulacion " + LOC.PERACUM.trim() + " Periodo NOM " +
                  LOC.PERNOM.trim());
    if (rt::trim(LOC.PERACUM.raw()) != rt::trim(LOC.PERNOM.raw())) LOC.SEGUIR_n = 0;
  }
  if (LOC.DEBUG != 0)
    data::trace(" LQE:ESTADO " + LQE.ESTADO.trim() + " LQE:EMPLEADO " + LQE.EMPLEADO.trim() +
                " LQE:F_RETIRO " + std::to_string(LQE.F_RETIRO) + " RET# " +
                std::to_string(LOC.Ret_n) + " LOC:LQEESTADO " + LOC.LQEESTADO.trim());
}

void RunContext::VERLQE_ESTADO() {
  LOC.ENCONTRADOLQE_ESTADO_n = 0;
  LOC.PERACUM = "";
  const std::string statement = " SELECT * FROM LQE  WHERE  LQE.EMPLEADO = " +
                                FNSQLFMT(EMP.EMPLEADO) + " AND " + " LQE.ESTADO   = " +
                                FNSQLFMT(LOC.LQEESTADO);
  LOC.FILTRADO = statement;
  if (LOC.DEBUG != 0) data::trace("FILTRADO verificarlqe " + statement);
  // A failed statement is reported and counts as no settlement.
  if (!send(LQE, statement)) return;
  int rc;
  while ((rc = LQE.next()) == 0) {
    if (LQE.F_RETIRO == EMP.F_RETIRO) {
      LOC.ENCONTRADOLQE_ESTADO_n = 1;
      MOD.CNSLQE = LQE.CNS;
      LOC.PERACUM = LQE.PER_PRO_ACUM;
      break;
    }
  }
  // A failed read is not "no settlement": it fails the employee's liquidation.
  readFailed(rc);
  if (LOC.DEBUG != 0)
    data::trace(" ENCONTRADOLQE_ESTADO# " + std::to_string(LOC.ENCONTRADOLQE_ESTADO_n) +
                " GLO:CNSLQE " + std::to_string(MOD.CNSLQE) + " LOC:CTROLRET " +
                LOC.CTROLRET.trim() + " LOC:LQEESTADO " + LOC.LQEESTADO.trim() + " LOC:PERACUM " +
                LOC.PERACUM.trim());
}

}  // namespace tobra::frame
