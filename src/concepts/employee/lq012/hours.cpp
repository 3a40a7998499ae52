// LQ012: the flexible and integral salary of the percentage methods, the hours of the grouping
// already paid in the month and the day 31 of the hour base.
#include <string>

#include "concepts/common/day31_control.h"
#include "concepts/common/integral_salary.h"
#include "concepts/employee/lq012/lq012_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/bases.h"

namespace tobra::concepts::lq012_detail {

using rt::numberText;

void Lq012Module::VERSALFLEXIBLE() {
  // 1. Flexible salary only.
  if (rt::code(GLO.HSLTPSALARIO.raw()) != "F") return;
  // 2. "70": the stored (desalarised) hourly salary is the one to use.
  read(Tbc::MNJSALARIO);
  if (TBC.code(Tbc::MNJSALARIO) == "70") return;
  // 3.
  if (GLO.HSLPORCDESAL <= 0) {
    data::trace(" Empleado Con Flexible Sin % DESALARIZACION Se calcula con el 70 - Indicado en HSL " +
                employee());
    return;
  }
  // 4. The hourly salary at 100 %.
  LOC.W_SALH_ACT = rt::decDiv(LOC.W_SALH_ACT, rt::decDiv(GLO.HSLPORCDESAL, 100));
  debug([&] { return " Salario Hora al 100 " + numberText(LOC.W_SALH_ACT) + " % DESALARIZACION " +
                     numberText(GLO.HSLPORCDESAL); });
}

double Lq012Module::withoutBenefitPart(double amount) {
  if (!earnsIntegralSalary()) return amount;
  read(Tbc::FACT_PRES);
  const std::string how = TBC.code(Tbc::FACT_PRES);
  if (how != "S" && how != "D") return amount;
  const double factor = EMP.FACT_PREST > 0 ? EMP.FACT_PREST : VSY.PORC_SAL_INT;
  if (factor <= 0) return amount;
  const double result = how == "S" ? (1 - rt::decDiv(factor, 100)) * amount
                                   : rt::decDiv(amount, rt::decDiv(factor, 100) + 1);
  debug([&] { return " Fact_Prest$ " + numberText(factor) + " " + how + " " + numberText(amount) +
                     " -> " + numberText(result); });
  return result;
}

void Lq012Module::SALARIOINTEGRAL() { w_SalhAct_d = withoutBenefitPart(w_SalhAct_d); }

void Lq012Module::PAGAMES() {
  Hpagado_d = 0;
  if (TBC.blank(Tbc::AGRUP_CPT_BH)) return;
  Hpagado_d += veks::O_SALPRO(rt::trim(TBC.text(Tbc::AGRUP_CPT_BH)), EMP.EMPLEADO, EMP.TIPO_NOM,
                              EMP.CLASE_NOM, GLO.F_I, GLO.F_F, 1);
  debug([&] { return " LQ012 PAGAMES Hpagado$ " + numberText(Hpagado_d) + " Agrupacion " +
                     rt::trim(TBC.text(Tbc::AGRUP_CPT_BH)) + " " + rt::dayText(GLO.F_I) + " " +
                     rt::dayText(GLO.F_F); });
}

void Lq012Module::CTROLDIA31() {
  read(Tbc::CTROLDIA31);
  if (TBC.code(Tbc::CTROLDIA31) != "S") return;
  const auto trace = [&](const std::string& line) { debug([&] { return " LQ012" + line; }); };
  const Day31 day = day31Worked(Fact_d, vars, vacationDays_, trace);
  if (!day.readable) {
    LOC.FILTRADO = day.statement;
    failedStatement("VAC");
    return;
  }
  // Worked on the 31st: the hour base counts a commercial month of 30 days.
  if (day.worked()) w_Base_H_d -= TNM.HRS_DIA * Fact_d;
}

}  // namespace tobra::concepts::lq012_detail
