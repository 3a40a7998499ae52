// LQ67T: the month's earlier periods (their bases, their vacation hours and the contribution they
// already deducted) and the cap of the month's base.
#include <string>

#include "concepts/socialsecurity/lq67t/lq67t_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/settings.h"

namespace tobra::concepts::lq67t_detail {

void Lq67tModule::VER_ATRAS() {
  // Every sum is over the employee's earlier liquidations from the month's first day to
  // FFINACU.
  auto earlier = [&](const Text<4>& grouping, std::int32_t mode) {
    return veks::O_SALPRO(grouping, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM, GLO.F_I, FFINACU,
                          mode);
  };
  debug([&] { return " Buscar Mes " + TBC.AGRUPBASV.trim(); });
  // 1. The earlier bases and base hours.
  earlierBase = earlier(TBC.AGRUPBASV, 0) + earlier(TBC.AGRUPVST, 0);
  baseHours += earlier(TBC.AGRUPBASH, 1);
  debug([&] {
    return "Base Anterior Tbc:AgrupBasV,Tbc:AgrupVST " + rt::numberText(earlierBase) +
           " valorliq " + rt::numberText(GLO.W_VLR_LIQ) + " Basico en Horas " +
           rt::numberText(baseHours);
  });
  // 2. The contribution already deducted in the month.
  TBC.AGRUP_CPT_AC = vars.asRead("Agrup_Cpt_AC", VariableKind::Grouping);
  GLO.W_VLR_LIQ -= earlier(TBC.AGRUP_CPT_AC, 0);
  debug([&] { return "Pagos Anterior TBC:Agrup_CPT_AC " + rt::numberText(GLO.W_VLR_LIQ); });
  // 3. The earlier periods' vacation hours at the current hourly salary, unless the vacation is
  // taken from the vacation records.
  const std::string method = code(TBC.INDVAC.raw());
  if (method == "N" || method == "P" || method == "M") return;
  TBC.AGRUP_CPT_VC = vars.asRead("Agrup_Cpt_VC");
  if (TBC.AGRUP_CPT_VC.blank()) return;
  vacationHours = earlier(TBC.AGRUP_CPT_VC, 1);
  if (vacationHours > 0) earlierBase += vacationHours * GLO.W_SALH_ACT;
  debug([&] {
    return "Base Anterior Total " + rt::numberText(earlierBase) + " + Base Vacaciones " +
           rt::numberText(vacationHours * GLO.W_SALH_ACT) + " Horas de Vacaciones " +
           rt::numberText(vacationHours);
  });
}

void Lq67tModule::TOPE_MAX() {
  // 1. The cap of the month in the system variable "N_Var_Sys" (none when 0).
  if (TBC.N_VAR_SYS == 0) return;
  const std::int32_t month = veks::LEERVRBSYS(TBC.N_VAR_SYS);
  if (month <= 0) return;
  // 2. The cap grows by the next month's vacation days at the cap of a day. A month without
  // days (an employee hired after it ends) has no daily cap.
  cap = month;
  dailyCap = divide(cap, TBC.DIASMES, "TBC:DIASMES");
  cap = cap + dailyCap * nextMonthVacationDays;
  debug([&] { return "Tope Maximo " + rt::numberText(cap); });
  // 3-4. A base above it: both bases become the cap less the projected days' share.
  if (cap >= totalBase) return;
  cap = cap - dailyCap * projectedDays;
  debug([&] { return "Tope Maximo Sin Proyeccion " + rt::numberText(cap); });
  if (cap >= liquidationBase) return;
  totalBase = cap;
  liquidationBase = cap;
  debug([&] {
    return "Base Total " + rt::numberText(totalBase) + " Base Liquidacion " +
           rt::numberText(liquidationBase);
  });
}

}  // namespace tobra::concepts::lq67t_detail
