// LQ085, the exempt and taxable split: an employee whose monthly salary is under "NSalTope"
// minimum salaries has his base posted as exempt up to "NSalTope2" minimum salaries and the rest
// as taxable, under the concepts "CptExcento" and "CptGrabable"; from that salary up the whole
// base is taxable. The parts are parts of the base as the caps left it (the factor is not applied
// to them) and the concept itself then posts nothing of its own.
#include <string>

#include "concepts/common/salary_cap.h"
#include "concepts/values/lq085/lq085_module.h"
#include "platform/data/tables/emp.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"

namespace tobra::concepts::lq085_detail {

using rt::numberText;

void Lq085Module::VERIFICAGRABABLE() {
  // 1.
  TBC.VERGRABABLE = vars.code("VerGrabable");
  if (TBC.VERGRABABLE.blank() || TBC.VERGRABABLE.raw() == "N") return;
  // 2.
  SALARIOINTEGRAL();
  // 3.
  TBC.CPTEXCENTO = vars.asRead("CptExcento");
  TBC.CPTGRABABLE = vars.asRead("CptGrabable");
  // A part without a concept would be posted nowhere and its money lost: with either concept
  // missing there is no split, and the factor applies to the base as usual.
  if (TBC.CPTEXCENTO.blank() || TBC.CPTGRABABLE.blank()) {
    data::trace(" LQ085 VerGrabable " + TBC.VERGRABABLE.raw() + " sin CptExcento (" +
                TBC.CPTEXCENTO.trim() + ") o sin CptGrabable (" + TBC.CPTGRABABLE.trim() +
                "): no se separa exento y gravado EMP:EMPLEADO " + EMP.EMPLEADO.trim() +
                " Concepto " + conceptCode());
    return;
  }
  TBC.NSALTOPE = positiveOr(rt::finiteOrZero(vars.number("NSalTope")), 1.0);
  LOC.NSALTOPE = TBC.NSALTOPE;
  // 4. The salary threshold.
  VERTOPE();
  // 5.
  LOC.CONCEPTO = GLO.TAB_C.Concepto;
  // 6.
  if (TopeSalarios_d > LOC.SALARIOMES) {
    VERIFICAOTROTOPE();
  } else {
    GLO.TAB_C.Concepto = TBC.CPTGRABABLE;
    GLO.W_VLR_LIQ = W_VLR_d;
    VERLIQ();
    GLO.W_VLR_LIQ = 0;
  }
  // 7.
  W_VLR_d = 0;
  // 8.
  debug([&] {
    return " LQ085 VERIFICAGRABABLE Concepto " + conceptCode() + " GLO:W_VLR_LIQ " +
           numberText(GLO.W_VLR_LIQ);
  });
  // 9.
  GLO.TAB_C.Concepto = LOC.CONCEPTO;
}

void Lq085Module::VERTOPE() {
  TopeSalarios_d = 0;
  TBC.SALARIOSTOPE = vars.asRead("SalariosTope");
  if (TBC.SALARIOSTOPE.blank()) return;
  if (const auto minimum = minimumSalaryOfKind(TBC.SALARIOSTOPE.raw()))
    TopeSalarios_d = rt::finiteOrZero(*minimum * LOC.NSALTOPE);
  debug([&] {
    return "Tope Minimo por SalariosTope  " + TBC.SALARIOSTOPE.trim() + " " +
           numberText(TopeSalarios_d) + " " + numberText(LOC.NSALTOPE) + " " +
           TBC.CPTEXCENTO.trim() + " " + TBC.CPTGRABABLE.trim();
  });
}

void Lq085Module::VERIFICAOTROTOPE() {
  // 1-2. The exempt limit.
  TBC.NSALTOPE = positiveOr(rt::finiteOrZero(vars.number("NSalTope2")), 1.0);
  LOC.NSALTOPE = TBC.NSALTOPE;
  VERTOPE();
  if (TopeSalarios_d > W_VLR_d) {
    // 3. All exempt.
    GLO.TAB_C.Concepto = TBC.CPTEXCENTO;
    GLO.W_VLR_LIQ = W_VLR_d;
    VERLIQ();
  } else {
    // 4. The taxable part first, then the limit as exempt.
    GLO.TAB_C.Concepto = TBC.CPTGRABABLE;
    GLO.W_VLR_LIQ = W_VLR_d - TopeSalarios_d;
    VERLIQ();
    GLO.TAB_C.Concepto = TBC.CPTEXCENTO;
    GLO.W_VLR_LIQ = TopeSalarios_d;
    VERLIQ();
  }
  GLO.W_VLR_LIQ = 0;
}

void Lq085Module::VERLIQ() {
  if (!GLO.TAB_C.Concepto.blank() && GLO.W_VLR_LIQ > 0) MVTLIQ();
}

}  // namespace tobra::concepts::lq085_detail
