// LQ034: the refund of the vacation savings with the vacation pay (AHORROVACA, LIQUIDA_AHE): the
// amount saved in the employee's plans of the savings concept, under the refund concept of the
// plans' savings class, and the interest on it over the days since the first deposit.
#include <string>

#include "concepts/common/concept_variables.h"
#include "concepts/common/vacation_savings.h"
#include "concepts/vacations/lq034/lq034_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/bases.h"
#include "platform/veks/messages.h"
#include "platform/veks/movements.h"
#include "platform/veks/novelties.h"

namespace tobra::concepts::lq034_detail {

namespace {
using rt::numberText;
}  // namespace

void Lq034Module::AHORROVACA() {
  // 1.
  const std::string savingsConcept = vars.trimmed("CptAhorro");
  if (savingsConcept.empty()) return;
  // 2. - 3. A refund already liquidated in the run is not paid again.
  const std::string grouping = vars.trimmed("AgrAhorro");
  const double base = veks::O_BASELQ(grouping, EMP.EMPLEADO, 0, GLO.WSUMAJU);
  debug([&] {
    return " LQ034 AHORROVACA CptAhorro " + savingsConcept + " AgrAhorro " + grouping +
           " base " + numberText(base);
  });
  if (base > 0) return;
  LIQUIDA_AHE(savingsConcept);
}

void Lq034Module::LIQUIDA_AHE(const std::string& savingsConcept) {
  // 1. - 3. The employee's plans of the savings concept.
  const VacationSavings saved = readVacationSavings("LQ034", savingsConcept, guard_);
  if (!saved.read) return;
  // 4.
  if (!(saved.sum > 0) || !rt::isFiniteNumber(saved.sum)) return;
  // 5. The class's refund concept.
  const std::string refundConcept = refundConceptOf("LQ034", saved.savingsClass, guard_);
  if (refundConcept.empty()) return;
  // 6. A refund reported by hand takes precedence.
  if (veks::O_NOVREP(refundConcept) > 0) {
    veks::O_CREAMG("Hay Ahorro reportado ");
    return;
  }
  if (!guard_.mayPost()) return;
  // 7. The refund, with the plan's number as the movement's reference.
  GLO.TAB_C.Concepto = refundConcept;
  GLO.TAB_C.Tipo = "1";
  GLO.TBW = TBW_Group{};
  GLO.TBW.N_Prestamo = saved.plan;
  GLO.W_VLR_LIQ = saved.sum + GLO.VALOR_A;
  GLO.W_HRS_LIQ = 0;
  veks::O_MVTLIQ();
  // 8. The interest concept is a variable of the refund concept.
  const std::string interestConcept = ConceptVariables(refundConcept).trimmed("CptIntAhorro");
  if (interestConcept.empty()) return;
  // 9. The days since the first deposit, a year at most.
  double days = 0;
  const Day end = GLO.F_FINAL;
  if (rt::eqCode(NOM.CALENDARIO.raw(), "C")) {
    days = interestDays360(saved.earliest, end);
  } else {
    days = static_cast<double>(end - saved.earliest) + 1;
    if (days > 360) days = 360;
  }
  // 10. - 11.
  const double interest = GLO.TAB_C.Factor / 100 * (days / 360) * saved.sum;
  debug([&] {
    return " LQ034 LIQUIDA_AHE ahorro " + numberText(saved.sum) + " desde " +
           rt::dayText(saved.earliest) + " dias " + numberText(days) + " interes " +
           numberText(interest);
  });
  if (!(interest > 0) || !rt::isFiniteNumber(interest)) return;
  GLO.TAB_C.Concepto = interestConcept;
  GLO.TAB_C.Tipo = "1";
  GLO.TBW = TBW_Group{};
  GLO.W_VLR_LIQ = interest;
  veks::O_MVTLIQ();
}

}  // namespace tobra::concepts::lq034_detail
