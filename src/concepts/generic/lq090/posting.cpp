// LQ090's subtraction of a grouping and its posting step: after the vacation restriction, the
// value is handed on to later concepts, recomputed from paid hours, posted under the concept or
// under another one, split between two concepts, or distributed (distribution.cpp).
#include <string>

#include "concepts/common/switches.h"
#include "concepts/generic/lq090/lq090_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/rates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/rates.h"

namespace tobra::concepts::lq090_detail {

using rt::numberText;

bool Lq090Module::refundUnderCptDev() {
  TBC.read(F::CPTDEV);
  if (TBC.blank(F::CPTDEV)) return false;
  GLO.TAB_C.Concepto = TBC.trimmed(F::CPTDEV);
  GLO.TAB_C.Tipo = rt::trim(GLO.TAB_C.Tipo.raw()) == "1" ? "2" : "1";
  W_VLR_d = -W_VLR_d;
  return true;
}

void Lq090Module::RESTAR() {
  // 1.
  TBC.read(F::AGRRESTAR);
  if (TBC.blank(F::AGRRESTAR)) return;
  // 2.
  const double subtracted = veks::O_BASELQ(TBC.text(F::AGRRESTAR), EMP.EMPLEADO, 0, GLO.WSUMAJU);
  // 3.
  if (subtracted > 0) {
    GLO.W_VLR_LIQ = GLO.W_VLR_LIQ - subtracted;
    if (!(GLO.W_VLR_LIQ > 0)) GLO.W_VLR_LIQ = 0;
  }
  debug([&] {
    return " LQ090 AgrRestar " + TBC.trimmed(F::AGRRESTAR) + " " + numberText(subtracted) +
           " GLO:W_VLR_LIQ " + numberText(GLO.W_VLR_LIQ);
  });
}

void Lq090Module::MVTLIQ() {
  // 1. The vacation restriction.
  if (!restrictionAllowsPosting()) {
    debug([&] { return " LQ090 Concepto " + conceptCode() + " restringido por vacaciones"; });
    return;
  }
  // 2.
  const std::string how = TBC.code(F::VLRINFORMADO);
  if (how == "S") {
    INFORMADO();
    return;
  }
  if (how == "C") {
    CALCULADO();
  } else if (how == "D") {
    DISTRIBUIR();
  } else if (how == "O") {
    // Under another concept. A blank "OtroCpt" or "TipoCpt" keeps the entry's own code or type:
    // a movement without a concept code, or of no type, is no movement anyone can pay or read.
    TBC.read(F::OTROCPT);
    TBC.read(F::TIPOCPT);
    if (!TBC.blank(F::TIPOCPT)) GLO.TAB_C.Tipo = TBC.trimmed(F::TIPOCPT);
    if (!TBC.blank(F::OTROCPT)) GLO.TAB_C.Concepto = TBC.trimmed(F::OTROCPT);
  } else if (how == "A") {
    GLO.W_VLR_LIQ = 0;
    GLO.W_HRS_LIQ = 0;
    AGRUPACION();
    return;
  } else if (how == "F") {
    split();
  } else if (how == "DA") {
    if (DISTRIBUIRASE()) return;
  }
  // 3.
  finalPosting();
}

void Lq090Module::finalPosting() {
  const bool negativeToo = TBC.code(F::PROCNEG) == "S";
  if (negativeToo ? GLO.W_VLR_LIQ != 0 : GLO.W_VLR_LIQ > 0) post();
}

void Lq090Module::INFORMADO() {
  GLO.VALOR_A = GLO.W_VLR_LIQ;
  GLO.W_VLR_LIQ = 0;
  debug([&] { return " LQ090 GLO:VALOR_A " + numberText(GLO.VALOR_A); });
}

void Lq090Module::split() {
  // 1. "S" as stored, but for blanks.
  TBC.read(F::DISTRIBUIR);
  if (TBC.trimmed(F::DISTRIBUIR) != "S") return;
  // 2. A percentage with two implied decimals, into the entry.
  GLO.TAB_C.Factor = ConceptVariables().hundredths("Factor");
  TBC.read(F::OTROCPT);
  // 3.
  if (!(GLO.TAB_C.Factor > 0) || TBC.blank(F::OTROCPT)) return;
  const double total = GLO.W_VLR_LIQ;
  const double Valor1 = rt::roundTo(total * GLO.TAB_C.Factor / 100, 1);
  double Valor2 = total - Valor1;
  GLO.W_VLR_LIQ = Valor1;
  post();
  if (Valor2 < 0) Valor2 = 0;
  GLO.W_VLR_LIQ = Valor2;
  GLO.TAB_C.Concepto = TBC.trimmed(F::OTROCPT);
  debug([&] {
    return " LQ090 Division " + numberText(Valor1) + " y " + numberText(Valor2) + " bajo " +
           TBC.trimmed(F::OTROCPT);
  });
}

void Lq090Module::CALCULADO() {
  // 1.
  W_VLr_Liq_d = 0;
  w_VLr_org_d = GLO.W_VLR_LIQ;
  // 2.
  TBC.read(F::AGRUPPAGA);
  if (TBC.blank(F::AGRUPPAGA)) return;
  TBC.read(F::TPFACTOR);
  if (TBC.blank(F::TPFACTOR)) return;
  // 3.
  w_HrsPag_d = veks::O_BASELQ(TBC.text(F::AGRUPPAGA), EMP.EMPLEADO, 1, GLO.WSUMAJU);
  // 4.
  const double v = GLO.W_VLR_LIQ;
  const std::string kind = TBC.code(F::TPFACTOR);
  const auto byDividingGrouping = [&]() -> bool {
    TBC.read(F::AGRUPPAGADIV);
    if (TBC.blank(F::AGRUPPAGADIV)) return false;
    w_HrsPagDiv_d = veks::O_BASELQ(TBC.text(F::AGRUPPAGADIV), EMP.EMPLEADO, 1, GLO.WSUMAJU);
    if (!(w_HrsPagDiv_d > 0)) return false;
    W_VLr_Liq_d = v / w_HrsPagDiv_d * w_HrsPag_d;
    return true;
  };
  if (kind == "T") {
    TBC.read(F::TABLAIMPTO);
    if (TBC.blank(F::TABLAIMPTO)) return;
    if (!(veks::O_TABIMP(TBC.text(F::TABLAIMPTO), w_VLr_org_d) > 0)) return;
    W_VLr_Liq_d = w_HrsPag_d * TIM.VAR_IMP_01 / 100;
    GLO.W_HRS_LIQ = w_HrsPag_d;
  } else if (kind == "M") {
    if (!divisible(TNM.HORS_POR_MES, "TNM:HORS_POR_MES")) return;
    W_VLr_Liq_d = v / TNM.HORS_POR_MES * w_HrsPag_d;
  } else if (kind == "S") {
    w_HrsPag_d = TNM.HRS_DIA;
    TBC.read(F::HRSDIV);
    if (!(TBC.number(F::HRSDIV) > 0)) return;
    W_VLr_Liq_d = v / TBC.number(F::HRSDIV) * w_HrsPag_d;
  } else if (kind == "L") {
    if (!byDividingGrouping()) return;
  } else if (kind == "H") {
    w_HrsPag_d = TNM.HRS_DIA;
    if (!byDividingGrouping()) return;
  } else {
    W_VLr_Liq_d = v * w_HrsPag_d;
  }
  // 5.
  GLO.W_VLR_LIQ = W_VLr_Liq_d;
  debug([&] {
    return " LQ090 Calculado TpFactor " + kind + " horas " + numberText(w_HrsPag_d) + " valor " +
           numberText(W_VLr_Liq_d);
  });
  if (!(GLO.W_VLR_LIQ > 0)) return;
  // 6. Posted under the concept, then shared out; the final posting adds nothing.
  post();
  DISTRIBUYE();
  GLO.W_VLR_LIQ = 0;
}

}  // namespace tobra::concepts::lq090_detail
