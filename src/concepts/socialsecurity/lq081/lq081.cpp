// LQ081, the contribution by rate table: the procedure's body, the gates of the calculation and
// its rate step.
//
// The base is the value of a concept grouping in the current run, with the month's earlier base
// at the month's end; an integral salary contributes on its reduced share; the base may be
// projected to a full month, capped in minimum salaries and raised to the minimum salary
// (base.cpp). The rate comes from the concept's rate table, looked up with the base in legal
// minimum salaries; at the month's end the contributions the month already deducted come off, and
// a negative result is a refund.
#include "concepts/common/switches.h"
#include "concepts/socialsecurity/lq081/lq081.h"

#include <string>

#include "concepts/common/employee_grouping.h"
#include "concepts/common/integral_salary.h"
#include "concepts/common/reported_values.h"
#include "concepts/socialsecurity/lq081/lq081_module.h"
#include "concepts/socialsecurity/rate_contribution.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/rates.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/novelties.h"
#include "platform/veks/rates.h"

namespace tobra::concepts {

namespace lq081_detail {

using rt::numberText;

void Lq081Module::debug(const std::function<std::string()>& line) const {
  if (TBC.DEBUG != 0) data::trace(line());
}

std::string Lq081Module::employee() const { return EMP.EMPLEADO.trim(); }

bool Lq081Module::VERCONDICIONADOR() {
  return socialsecurity::standardGateAdmits(gate, TBC.N_CON_PER, TBC.RESTVAC.raw(), TBC.DEBUG);
}

void Lq081Module::LIQUIDAR() {
  // 1. Only the employees of the entry's employee grouping and datum, silently.
  if (!employeeHasConceptDatum("LQ081")) return;
  // 2. The period gate.
  TBC.N_CON_PER = vars.byte("N_Con_Per");
  TBC.DEBUG = vars.byte("Debug");
  TBC.RESTVAC = vars.asRead("RestVac");
  if (!VERCONDICIONADOR()) return;
  // 3. The hours of the period from a grouping need the grouping.
  TBC.PM1PS4 = vars.asRead("Pm1Ps4");
  const bool hoursGrouping = switchCode(TBC.PM1PS4.raw()) == "H";
  if (hoursGrouping) {
    TBC.AGRUP_CPT_BH = vars.asRead("Agrup_Cpt_BH", VariableKind::Grouping);
    if (TBC.AGRUP_CPT_BH.blank()) {
      data::trace("Se requiere agrupacion de horas en BLH");
      return;
    }
  }
  // 4. The base of the current run.
  TBC.AGRUP_CPT_BA = vars.asRead("Agrup_Cpt_BA", VariableKind::Grouping);
  w_Base_V_d = veks::O_BASELQ(TBC.AGRUP_CPT_BA, EMP.EMPLEADO, 0, GLO.WSUMAJU);
  debug([&] {
    return "Base " + numberText(w_Base_V_d) + " TBC:Agrup_CPT_BA " + TBC.AGRUP_CPT_BA.trim();
  });
  if (w_Base_V_d <= 0) return;
  // 5.
  TBC.AGRUP_CPT_AC = vars.asRead("Agrup_Cpt_AC", VariableKind::Grouping);
  TBC.CAMPO_2 = vars.asRead("Campo_2");
  TBC.N_VAR_SYS = vars.byte("N_Var_Sys");
  TBC.PM1PS1 = vars.asRead("Pm1Ps1");
  TBC.PM1PS2 = vars.asRead("Pm1Ps2");
  TBC.PM1PS3 = vars.asRead("Pm1Ps3");
  TBC.VLR_1 = vars.whole("Vlr_1");
  TBC.VLR_2 = vars.whole("Vlr_2");
  TBC.TOPEMAX = vars.number("TopeMax");
  // 6-9. The hours, the month-end rule and the month's earlier base and contributions.
  hoursOfPeriod();
  monthEnd();
  // 10-15. The total base and the base to liquidate.
  if (!capAndFloor()) return;
  // 16-22. The rate, the rounding and the refund.
  rate();
}

void Lq081Module::rate() {
  // 16. The total base in legal minimum salaries.
  if (!guard.divisible(VSY.SAL_MIN_LEGA, "VSY:SAL_MIN_LEGA")) return;
  w_Bas_tAB_d = w_Base_T_d / VSY.SAL_MIN_LEGA;
  // 17.
  w_TImp_n = veks::O_TABIMP(GLO.TAB_C.Tabla, w_Bas_tAB_d);
  debug([&] {
    return " w_Base_V$ " + numberText(w_Base_V_d) + " w_Vlr$ " + numberText(w_Vlr_d) +
           " w_Base_T$ " + numberText(w_Base_T_d) + " w_Bas_Liq$ " + numberText(w_Bas_Liq_d) +
           " wHrsMes# " + std::to_string(wHrsMes_n) + " VrfTop# " + std::to_string(VrfTop_n) +
           " FinMes# " + std::to_string(FinMes_n) + " wTopMax$ " + numberText(wTopMax_d) +
           " SlrMinPrd# " + std::to_string(SlrMinPrd_n) + " w_Bas_tAB$ " +
           numberText(w_Bas_tAB_d) + " w_TImp# " + std::to_string(w_TImp_n);
  });
  // 18. Nothing computed and no rate: nothing to liquidate.
  if (GLO.W_VLR_LIQ == 0 && w_TImp_n == 0) return;
  if (w_TImp_n == 0) {
    // Without a rate the month's contribution is not known: the contributions the month already
    // deducted are not given back as a refund. The value is what it was before they came off
    // (what was carried in, if anything).
    GLO.W_VLR_LIQ = valueBeforeEarlier_d;
    data::trace(" LQ081 Sin fila de la tabla " + rt::trim(GLO.TAB_C.Tabla.raw()) +
                " para la base en salarios minimos " + numberText(w_Bas_tAB_d) +
                ": no se liquida ni se devuelve el aporte EMP:EMPLEADO " + employee() +
                " Concepto " + conceptCode());
  } else {
    // 19-20. The table's rate on the base to liquidate.
    GLO.W_VLR_LIQ += socialsecurity::tableContribution(w_Bas_Liq_d, TBC.VLR_2);
  }
  // 21. To whole pesos.
  GLO.W_VLR_LIQ = rt::roundTo(GLO.W_VLR_LIQ, 1);
  // 22. A negative result is a refund.
  socialsecurity::refundNegative(TBC.CAMPO_2.raw());
}

}  // namespace lq081_detail

void LQ081() {
  lq081_detail::Lq081Module procedure;
  procedure.run();
}

}  // namespace tobra::concepts
