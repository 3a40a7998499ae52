// LQ74A, the withholding with minimum withholding: the procedure's body and its gates.
#include "concepts/withholding/lq74a/lq74a.h"

#include <string>

#include "concepts/withholding/lq74a/lq74a_module.h"
#include "platform/data/alias_queue.h"
#include "platform/data/globals.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/profile.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/movements.h"
#include "platform/veks/novelties.h"
#include "platform/veks/settings.h"

namespace tobra::concepts {

namespace lq74a_detail {

namespace {

using rt::numberText;

}  // namespace

void Lq74aModule::run() {
  // 1. Local data cleared (a fresh instance); the results the procedure sets.
  GLO.W_VLR_LIQ = 0;
  GLO.MLQBASE = 0;
  GLO.MLQPRO_BASE = 0;
  TBC.CONCEPTOORG = conceptCode();
  ownType_ = GLO.TAB_C.Tipo;

  // 2. The switches of the body and the head of the summary.
  TBC.DEBUG = byteVar("Debug");
  alias.DEBUG = TBC.DEBUG;
  TBC.RESUMENCPT = byteVar("ResumenCpt");
  summaryHead();

  // 3. Values reported for the concept replace the calculation.
  W_REP_n = veks::O_NOVREP(conceptCode());
  if (W_REP_n > 0) {
    GLO.W_HRS_LIQ += GLO.W_HRS;
    GLO.W_VLR_LIQ += GLO.W_VLR;
  }
  // 4.
  debug([&] {
    return "---ENTRO A LIQUIDAR LQ74A PARA EMPLEADO " + employee() + " W_REP# " +
           std::to_string(W_REP_n) + " GLO:W_HRS_LIQ " + numberText(GLO.W_HRS_LIQ) +
           " GLO:W_VLR_LIQ " + numberText(GLO.W_VLR_LIQ);
  });

  // 5. The tax-table class: the profile's own, else the run's.
  if (PRF.CLASE_TIMP.blank() && !MOD.PRFCLASE_TIMP.blank())
    PRF.CLASE_TIMP = rt::left(MOD.PRFCLASE_TIMP.raw(), 2);
  LOCCLASE_TIMP = PRF.CLASE_TIMP;
  {
    // 7. The minimum withholding's class lasts for this concept only; it is put back also when
    // the user ends the run from a stop box of the calculation.
    struct ClassBack {
      const Text<5>& saved;
      ~ClassBack() { PRF.CLASE_TIMP = saved; }
    } back{LOCCLASE_TIMP};
    // 6. The calculation, unless values were reported.
    if (W_REP_n < 1) LIQUIDAR();
  }

  // 8. A value carried in (netted against a refund of the month, as LQ074 does).
  if (GLO.W_VLR_P > 0) {
    carried_ = GLO.W_VLR_P;
    addCarriedIn();
    GLO.W_HRS_LIQ += GLO.W_HRS_P;
  }

  // 9. The posting, then the summary. A read of the calculation that failed is reported even
  // when nothing would be posted.
  const bool readsSound = mayPost();
  if (GLO.W_VLR_LIQ > 0) {
    if (readsSound) MVTLIQ();
    traceSummary();
  }
  // The side concepts of the base's steps, posted or not.
  postSides();

  // 10. The entry as the driver gave it (a refund switches it to "Campo_2").
  GLO.TAB_C.Tipo = ownType_;
  GLO.TAB_C.Concepto = TBC.CONCEPTOORG.trim();
  debug([&] { return " ---FINALIZA LQ74A PARA EMPLEADO " + employee(); });
  QRRU.free();
}

void Lq74aModule::LIQUIDAR() {
  // 1.
  TBC.RETMINIMA = var("RetMinima");
  TBC.CTROLMINIMA = var("CtrolMinima");
  TBC.PROYECTARRET = var("ProyectarRet");
  GRPPRF.CPT_RFT = var("Cpt_Rft", "Ag", 1);
  TBC.MNJANTICIPOS = var("MnjAnticipos");
  GRPPRF.CPT_RFTANT = var("Cpt_RftAnt", "Ag", 1);
  TBC.CAMPO_2 = var("Campo_2");
  wHrsPgd_d = 0;
  wIndMns_n = 0;

  // 2. The procedure gates, by the kind of withholding.
  const auto noPercentage = [&] {
    debug([&] {
      return "Empleado de Procedimiento 2 sin porcentaje " + EMP.PROCEDIMTO.trim() +
             " EMP:Porc_Rfte " + numberText(EMP.PORC_RFTE);
    });
  };
  if (!minimum()) {
    if (EMP.PROCEDIMTO.blank()) {
      debug([&] {
        return "Empleado sin Procedimiento " + EMP.PROCEDIMTO.trim() + " EMP:Porc_Rfte " +
               numberText(EMP.PORC_RFTE) + " - Revise ";
      });
      return;
    }
    if (procedure("2") && EMP.PORC_RFTE <= 0) {
      // Nothing is computed: what the month already withheld is given back under "Campo_2".
      PAGOS_ANTER();
      noPercentage();
      return;
    }
  } else if (TBC.CTROLMINIMA.trim() == "S" && procedure("2") && EMP.PORC_RFTE <= 0) {
    noPercentage();
    return;
  }

  // 3. An employee with an alias origin, unless "PagAlias" "S" or the alias retired.
  if (!EMP.IDEMPLEADOOR.blank()) {
    TBC.PAGALIAS = var("PagAlias");
    if (code(TBC.PAGALIAS.raw()) != "S" && QALIAS.ESTADOO.trim() != "R") return;
  }

  // 4. The period.
  TBC.N_CON_PER = byteVar("N_Con_Per");
  TBC.RESTVAC = var("RestVac");
  TBC.TIPOIMP = var("TipoImp");
  VERCONDICIONADOR();
  if (exit_n == 1) {
    debug([&] { return "No Liquidado por Condicionador " + std::to_string(TBC.N_CON_PER); });
    return;
  }

  // 5. The calculation.
  conper_n = TBC.N_CON_PER > 0 ? 1 : 0;
  PROCESONORMAL();
  // Without the year's tax value unit nothing was computed: the earlier-withholding step would
  // give back the month's earlier withholding from a withholding of 0.
  if (uvtMissing_) return;
  // 6. No base: no minimum withholding for this employee.
  if (minimum() && w_Base_V_d == 0) return;

  // 7-9. The basic-salary shortcut's proration, the rounding to units and the month's earlier
  // withholding: LQ074's closing step.
  SIGUEPROCESONOR();
}

void Lq74aModule::postSide(const char* type, std::string_view conceptCode, double amount) {
  if (!(amount > 0) || rt::trim(conceptCode).empty()) return;
  sides_.push_back({type, rt::trim(conceptCode), amount});
}

void Lq74aModule::postSides() {
  if (!sides_.empty() && mayPost()) {
    const Text<1> type = GLO.TAB_C.Tipo;
    const FText<4> own = GLO.TAB_C.Concepto;
    const double value = GLO.W_VLR_LIQ;
    const double base = GLO.MLQBASE;
    const double percentage = GLO.MLQPRO_BASE;
    for (const HeldSide& side : sides_) {
      GLO.TAB_C.Tipo = side.type;
      GLO.TAB_C.Concepto = side.conceptCode;
      GLO.W_VLR_LIQ = side.amount;
      GLO.MLQBASE = 0;
      GLO.MLQPRO_BASE = 0;
      veks::O_MVTLIQ();
    }
    GLO.TAB_C.Tipo = type;
    GLO.TAB_C.Concepto = own;
    GLO.W_VLR_LIQ = value;
    GLO.MLQBASE = base;
    GLO.MLQPRO_BASE = percentage;
  }
  sides_.clear();
}

}  // namespace lq74a_detail

void LQ74A() {
  lq74a_detail::Lq74aModule procedure;
  procedure.run();
}

}  // namespace tobra::concepts
