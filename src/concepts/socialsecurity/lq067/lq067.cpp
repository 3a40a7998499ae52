// LQ067, the contribution with the month's vacation days: the procedure's body and the
// calculation.
//
// The base covers the whole month: the current run's base, the base of the month's earlier
// periods and the value of the month's vacation days outside the period (vacations.cpp). An
// integral salary contributes on its share; the base may be projected to the month and capped;
// the rate comes from the concept's rate table, looked up with the base in money; the
// contributions the month already deducted come off, and a negative result is a refund.
#include "concepts/common/switches.h"
#include "concepts/socialsecurity/lq067/lq067.h"

#include <cstdlib>
#include <string>

#include "concepts/common/employee_grouping.h"
#include "concepts/common/integral_salary.h"
#include "concepts/common/reported_values.h"
#include "concepts/socialsecurity/lq067/lq067_module.h"
#include "concepts/socialsecurity/rate_contribution.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/factor.h"
#include "platform/veks/novelties.h"
#include "platform/veks/rates.h"
#include "platform/veks/settings.h"

namespace tobra::concepts {

namespace lq067_detail {

using rt::Decimal;
using rt::numberText;

void Lq067Module::debug(const std::function<std::string()>& line) const {
  if (TBC.DEBUG != 0) data::trace(line());
}

bool Lq067Module::VERCONDICIONADOR() {
  return socialsecurity::standardGateAdmits(gate, TBC.N_CON_PER, TBC.RESTVAC.raw(), TBC.DEBUG);
}

void Lq067Module::LIQUIDAR() {
  // 1. Only the employees of the entry's employee grouping and datum, silently.
  TBC.DEBUG = vars.byte("Debug");
  if (!employeeHasConceptDatum("LQ067")) return;
  // 2. The period gate.
  TBC.N_CON_PER = vars.byte("N_Con_Per");
  TBC.RESTVAC = vars.asRead("RestVac");
  if (!VERCONDICIONADOR()) return;
  // 3.
  Factor_d = veks::O_FACTOR(EMP.JORNADA);
  // 4. The current run's base.
  TBC.AGRUP_CPT_BA = vars.asRead("Agrup_Cpt_BA", VariableKind::Grouping);
  Base_d = veks::O_BASELQ(TBC.AGRUP_CPT_BA, EMP.EMPLEADO, 0, GLO.WSUMAJU);
  if (Base_d <= 0) return;
  // 5.
  TBC.CAMPO_2 = vars.asRead("Campo_2");
  TBC.CAMPO_1 = vars.asRead("Campo_1");
  TBC.N_VAR_SYS = vars.byte("n_var_sys");
  TBC.PM2PS1 = vars.asRead("Pm2Ps1");
  TBC.VLR_1 = vars.whole("Vlr_1");
  TBC.VLR_2 = vars.whole("Vlr_2");
  TBC.TOPEMAX = vars.number("TopeMax");
  // 6. After the month's first period: the month's earlier base, less its contributions.
  valueBeforeEarlier_d = GLO.W_VLR_LIQ;
  ValorAcumulado_d = 0;
  if (GLO.F_I < GLO.F_INICIAL) {
    TBC.AGRUP_CPT_AC = vars.asRead("Agrup_Cpt_AC", VariableKind::Grouping);
    ValorAcumulado_d = veks::O_SALPRO(TBC.AGRUP_CPT_BA, EMP.EMPLEADO, EMP.TIPO_NOM,
                                      EMP.CLASE_NOM, GLO.F_I, GLO.F_INICIAL, 0);
    ValorLiqAnt_d = veks::O_SALPRO(TBC.AGRUP_CPT_AC, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM,
                                   GLO.F_I, GLO.F_INICIAL, 0);
    GLO.W_VLR_LIQ -= ValorLiqAnt_d;
  }
  // 7. The month's vacation days outside the period, when the employee has a vacation in the run.
  ValorVac_d = 0;
  DiasVac_d = 0;
  FechaSalida = GLO.F_SAL_R;
  FechaRegreso = GLO.F_REG_R;
  if (std::abs(FechaSalida) + std::abs(FechaRegreso) > 0) {
    TOMARVACMES();
    if (guard.blocked()) return;  // the vacation records are not known: nothing is liquidated
    DIAS_VAC();
    if (guard.blocked()) return;
  }
  // 8-17.
  capAndRate();
}

bool Lq067Module::capAndRate() {
  // 8.
  BaseTotal_d = Base_d + ValorAcumulado_d + ValorVac_d;
  // 9. An integral salary contributes on its share (1 - "Vlr_1" / 100, in decimal).
  if (earnsIntegralSalary())
    BaseTotal_d *= (Decimal::fromInt(1) - Decimal::fromInt(TBC.VLR_1) / Decimal::fromInt(100))
                       .toDouble();
  // 10.
  BaseLiq_d = BaseTotal_d;
  // 11. The days of the month the base covers: up to the period's end, with the vacation days.
  DiasMes_d = GLO.F_F - GLO.F_I + 1;
  DiasCubiertos_d = GLO.F_FINAL - GLO.F_I + 1 + DiasVac_d;
  if (DiasCubiertos_d > DiasMes_d) DiasCubiertos_d = DiasMes_d;
  // 12. Projected to the month's hours.
  const bool projected = switchCode(TBC.PM2PS1.raw()) == "P";
  if (projected) {
    if (!guard.divisible(DiasCubiertos_d * TNM.HRS_DIA, "dias cubiertos x TNM:HRS_DIA"))
      return false;
    BaseTotal_d = BaseTotal_d / (DiasCubiertos_d * TNM.HRS_DIA) * TNM.HORS_POR_MES;
  }
  // 13. The cap, prorated to the days covered: before the comparison, or after it when the base
  // was projected.
  Tope_d = 0;
  if (TBC.N_VAR_SYS > 0) {
    const std::int32_t capOfSystem = veks::LEERVRBSYS(TBC.N_VAR_SYS);
    if (capOfSystem > 0) {
      Tope_d = TBC.TOPEMAX > 0 ? TBC.TOPEMAX : capOfSystem;
      debug([&] { return "Tope Maximo " + numberText(Tope_d); });
      if (!guard.divisible(TNM.HORS_POR_MES, "TNM:HORS_POR_MES")) return false;
      const auto prorated = [&] {
        return Factor_d * DiasCubiertos_d * TNM.HRS_DIA * Tope_d / TNM.HORS_POR_MES;
      };
      if (!projected) Tope_d = prorated();
      if (BaseTotal_d > Tope_d) {
        if (projected) Tope_d = prorated();
        debug([&] { return "Tope Maximo Proyectado " + numberText(Tope_d); });
        BaseTotal_d = Tope_d;
        BaseLiq_d = Tope_d;
      }
    }
  }
  debug([&] {
    return " Factor " + numberText(Factor_d) + " Base " + numberText(Base_d) +
           " Valor Acumulado " + numberText(ValorAcumulado_d) + " Valor Liquidado Anterior " +
           numberText(ValorLiqAnt_d) + " Valor vacaciones " + numberText(ValorVac_d) +
           " Dias Vac " + numberText(DiasVac_d) + " Base de Liquidacion " +
           numberText(BaseLiq_d) + " Dias Mes " + numberText(DiasMes_d) + " Base proyectada " +
           numberText(BaseTotal_d) + " Base Busqueda " + numberText(BaseTotal_d);
  });
  // 14. The row of the total base, in money.
  w_TImp_n = veks::O_TABIMP(GLO.TAB_C.Tabla, BaseTotal_d);
  if (w_TImp_n == 0) {
    // Without a rate the month's contribution is not known: what the month already deducted is
    // not given back as a refund (the value is what was carried in, if anything).
    if (GLO.W_VLR_LIQ != valueBeforeEarlier_d)
      data::trace(" LQ067 Sin fila de la tabla " + rt::trim(GLO.TAB_C.Tabla.raw()) +
                  " para la base " + numberText(BaseTotal_d) +
                  ": no se devuelve el aporte anterior del mes EMP:EMPLEADO " +
                  EMP.EMPLEADO.trim() + " Concepto " + conceptCode());
    GLO.W_VLR_LIQ = valueBeforeEarlier_d;
    return false;
  }
  // 15-16. The table's rate on the base to liquidate, unrounded.
  GLO.W_VLR_LIQ += socialsecurity::tableContribution(BaseLiq_d, TBC.VLR_2);
  // 17. A negative result is a refund.
  socialsecurity::refundNegative(TBC.CAMPO_2.raw());
  return true;
}

}  // namespace lq067_detail

void LQ067() {
  lq067_detail::Lq067Module procedure;
  procedure.run();
}

}  // namespace tobra::concepts
