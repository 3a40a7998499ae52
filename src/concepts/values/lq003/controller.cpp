// LQ003, the posting controller: the controls a concept switches on, in a fixed order, before the
// value of a group goes down the proportional posting chain: the allowance type's conditioner,
// the vacation restriction or the proportion to a grouping's hours, the proportion to the hours
// paid, the associated value, the integral-salary split, the balance of the module the novelty's
// reference names and the reported value of the concept.
#include <string>

#include "concepts/common/integral_salary.h"
#include "concepts/values/lq003/lq003_module.h"
#include "platform/data/allowance_queues.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/allowances.h"
#include "platform/data/tables/associations.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/bases.h"
#include "platform/veks/factor.h"

namespace tobra::concepts::lq003_detail {

using rt::eqCode;
using rt::numberText;

namespace {

// The entry's liquidation policy code is "LQ003" again on every way out of the controller: the
// allowance type's day bands may have left "LQ012" in it, and a refused posting must not leave
// it there for the concepts that read the entry after this one.
struct PolicyCodeBack {
  ~PolicyCodeBack() { GLO.TAB_C.Pol_Period = "LQ003"; }
};

}  // namespace

void Lq003Module::MVTLIQ() {
  PolicyCodeBack policyCodeBack;
  moduleLeftNothing_ = false;
  const bool referenced = !GLO.TBW.N_Prestamo.blank();
  const std::string controlAxe = rt::code(TBC.CONTROLAXE.raw());

  // 1. The allowance type's test.
  if (!(MOD.TIPOPERIODO == "D")) {
    CONTINUARCall_n = 1;
    if ((controlAxe == "S" || controlAxe == "C") && referenced) {
      TBC.PROPORCOM = var("ProporCom");
      REV_COND();
      if (SALIRPORVAC_n == 1) {
        GLO.W_VLR_LIQ = 0;
        CONTINUARCall_n = 0;
        debug([&] { return " No Liquidado por Condicionador " + std::to_string(AXT.COND_PER); });
        return;
      }
      if (SALIRPORVAC_n == 2) CONTINUARCall_n = 0;
    }
    if (controlAxe == "S" && !referenced) CONTINUARCall_n = 0;
  } else {
    CONTINUARCall_n = 0;
    GLO.TAB_C.Pol_Period = "LQ003";
  }

  // 2. The vacation restriction, or the proportion to the grouping's hours.
  if (CONTINUARCall_n == 1) {
    if (!(rt::trim(TBC.SIEMPREPROP.raw()) == "S")) {
      if (GLO.W_VAC != 0) {
        if (!restrictionAllowsPosting()) {
          debug([&] { return std::string(" LQ003 RCALL no permite grabar"); });
          return;
        }
      } else {
        CONTINUAPROPOR_n = 0;
        if (GLO.F_INICIAL < EMP.F_ANTIGUEDAD) CONTINUAPROPOR_n = 1;
        if (EMP.F_VCMT_CONTR > 0 && EMP.F_VCMT_CONTR >= GLO.F_INICIAL &&
            EMP.F_VCMT_CONTR <= GLO.F_FINAL)
          CONTINUAPROPOR_n = 1;
        if ((controlAxe == "S" || controlAxe == "C") && CONTINUAPROPOR_n == 1) PROPORCION_AGR();
      }
    } else if (!rt::trim(AGRUP_CPT_BH.raw()).empty()) {
      if (!eqCode(GLO.TAB_C.Pol_Period.raw(), "LQ012") || ASE.COND_PER < 1 ||
          ASE.CONCEPTO.blank())
        PROPORCION_AGR();
    }
  }

  // 3.
  GLO.TAB_C.Pol_Period = "LQ003";

  // 4. The proportion to the hours paid.
  wHrsPgd_d = 1.0;
  whrsPro_d = 1.0;
  Fact_d = veks::O_FACTOR(EMP.JORNADA.raw());
  VERPROP();
  if (guard_.canDivide(whrsPro_d, "whrsPro$"))
    GLO.W_VLR_LIQ = GLO.W_VLR_LIQ / whrsPro_d * wHrsPgd_d;

  // 5.
  if (GLO.W_VLR_ASO > 0) {
    addCarriedValue(GLO.W_VLR_ASO);
    GLO.W_VLR_ASO = 0;
  }

  // 6-7.
  DISTRIBUIRINT();
  Sal_d = 0;

  // 8. The balance of the module the novelty's reference names.
  if (referenced) {
    TBC.SALDOMODULO = var("SaldoModulo");
    std::string module = rt::code(TBC.SALDOMODULO.raw());
    if ((module.empty() || module == "N") && GLO.TAB_C.Mod_Prest == "S") module = "PR";
    if (module == "PR") {
      BUSCAR_BASE_MSP();
      CTL_PRESTAMO();
    } else if (module == "AH") {
      CTLAHE();
    } else if (module == "AX") {
      CTL_AUXILIO();
    } else if (module == "PB") {
      CTL_PRESTAMO();
      if (!moduleLeftNothing_) CTL_BONIFICA();
    }
  }
  // A module with nothing left to pay, or one that refuses the posting, posts nothing.
  if (moduleLeftNothing_) return;

  // 9.
  TBC.SUMINFORMADO = var("SumInformado");
  if (eqCode(TBC.SUMINFORMADO.raw(), "S")) addCarriedValue(GLO.VALOR_A);

  // 10.
  debug([&] {
    return " LQ003 MVTLIQ GLO:W_VLR_LIQ " + numberText(GLO.W_VLR_LIQ) + " GLO:W_HRS_LIQ " +
           numberText(GLO.W_HRS_LIQ) + " CONTINUARCall# " + std::to_string(CONTINUARCall_n) +
           " Sal$ " + numberText(Sal_d);
  });
  O_MVTLIQ_();
  VALORICEBAS();
}

void Lq003Module::REV_COND() {
  SALIRPORVAC_n = 0;
  if (!(rt::trim(TBC.REVCONDIC.raw()) == "S")) return;
  QAXE.N_AUXILIO1 = rt::trim(GLO.TBW.N_Prestamo.raw());
  if (QAXE.getKey(&QAXE_Entry::N_AUXILIO1) != 0) return;
  QAXT.AUXILIO1 = rt::trim(QAXE.RECORD.AUXILIO.raw());
  if (QAXT.getKey(&QAXT_Entry::AUXILIO1) != 0) {
    data::trace(" ERROR ABRIENDO QAXT  - " + std::to_string(rt::kQueueEntryNotFound) +
                " -  QAXT");
    return;
  }
  AXT.rec() = QAXT.RECORD;
  AXT.COND_PER = static_cast<std::int16_t>(QAXT.COND_PER1);
  if (AXT.COND_PER == 0) return;
  // The day bands of the allowance type's conditioner.
  if (rt::trim(TBC.PROPORCOM.raw()) == "S") {
    PROPORCION_COMP();
  } else {
    PROPORCION();
  }
}

void Lq003Module::CTL_AUXILIO() {
  AXE.clear();
  AXE.N_AUXILIO = GLO.TBW.N_Prestamo.raw();
  if (AXE.get(AXE.AXELLAVE) != 0) return;
  Sal_d = AXE.MONTO - AXE.ACUMULADO;
  GLO.MLQBASE = Sal_d;
  // An allowance with nothing left (a balance of 0 or below) pays nothing: a negative balance is
  // never posted as the value of a payment.
  if (Sal_d <= 0) {
    GLO.W_VLR_LIQ = 0;
    moduleLeftNothing_ = true;
    debug([&] {
      return " LQ003 Auxilio " + GLO.TBW.N_Prestamo.trim() + " sin saldo " + numberText(Sal_d);
    });
    return;
  }
  if (Sal_d < GLO.W_VLR_LIQ) GLO.W_VLR_LIQ = Sal_d;
}

void Lq003Module::PROPORCION_AGR() {
  w_Base_H_d = veks::O_BASELQ(rt::trim(AGRUP_CPT_BH.raw()), EMP.EMPLEADO.raw(), 1, GLO.WSUMAJU);
  LOC.TIEMPO = TNM.DIAS_P * TNM.HRS_DIA;
  if (w_Base_H_d > 0) {
    // A payroll type without the hours of a period leaves the value as it was.
    if (!guard_.canDivide(LOC.TIEMPO, "LOC:TIEMPO")) return;
    GLOW_VLR_LIQ_d = GLO.W_VLR_LIQ * w_Base_H_d / LOC.TIEMPO;
  } else {
    GLOW_VLR_LIQ_d = 0;
  }
  GLO.W_VLR_LIQ = GLOW_VLR_LIQ_d;
  debug([&] {
    return " LQ003 PROPORCION_AGR w_Base_H$ " + numberText(w_Base_H_d) + " LOC:TIEMPO " +
           numberText(LOC.TIEMPO) + " GLO:W_VLR_LIQ " + numberText(GLO.W_VLR_LIQ);
  });
}

void Lq003Module::DISTRIBUIRINT() {
  TBC.DISTRIINTEG = var("DistriInteg");
  if (!(rt::trim(TBC.DISTRIINTEG.raw()) == "S")) return;
  if (!earnsIntegralSalary() || !(GLO.W_VLR_LIQ > 0)) return;
  TBC.CPTO_PREST = var("Cpto_Prest");
  if (TBC.CPTO_PREST.blank()) return;
  LOC.CONCEPTO_ORG = GLO.TAB_C.Concepto.raw();
  LOC.TIPO_ORG = GLO.TAB_C.Tipo.raw();
  LOC.VALOR_ORG = GLO.W_VLR_LIQ;
  GLO.W_VLR_LIQ = rt::roundTo(VSY.PORC_SAL_INT / 100 * GLO.W_VLR_LIQ, 1);
  if (!(GLO.W_VLR_LIQ > 0)) {
    GLO.W_VLR_LIQ = LOC.VALOR_ORG;
  } else {
    GLO.TAB_C.Concepto = TBC.CPTO_PREST.raw();
    writeMovement();
    GLO.W_VLR_LIQ = LOC.VALOR_ORG - GLO.W_VLR_LIQ;
  }
  if (!(GLO.W_VLR_LIQ > 0)) GLO.W_VLR_LIQ = 0;
  GLO.TAB_C.Concepto = LOC.CONCEPTO_ORG.raw();
  GLO.TAB_C.Tipo = LOC.TIPO_ORG.raw();
}

}  // namespace tobra::concepts::lq003_detail
