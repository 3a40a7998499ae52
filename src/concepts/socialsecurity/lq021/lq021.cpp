// LQ021, the contribution by method base: the procedure's body and its calculation.
//
// The rate-table row is found with a monthly base derived from the period's base by the method of
// "Pm1Ps1" (methods.cpp); the rate applies to the period's base, which a worker value on vacation
// days and the excess of the employee's union relation may raise, an integral salary reduces to
// its share, and a monthly cap scales down.
#include "concepts/common/switches.h"
#include "concepts/socialsecurity/lq021/lq021.h"

#include <string>

#include "concepts/common/employee_grouping.h"
#include "concepts/common/integral_salary.h"
#include "concepts/common/reported_values.h"
#include "concepts/socialsecurity/lq021/lq021_module.h"
#include "concepts/socialsecurity/rate_contribution.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/rates.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/factor.h"
#include "platform/veks/novelties.h"
#include "platform/veks/periods.h"
#include "platform/veks/rates.h"
#include "platform/veks/settings.h"

namespace tobra::concepts {

namespace lq021_detail {

using rt::Decimal;
using rt::numberText;

void Lq021Module::debug(const std::function<std::string()>& line) const {
  if (TBC.DEBUG != 0) data::trace(line());
}

bool Lq021Module::method(const char* letter) const {
  return switchCode(TBC.PM1PS1.raw()) == letter;
}

bool Lq021Module::VERCONDICIONADOR() {
  return socialsecurity::standardGateAdmits(gate, TBC.N_CON_PER, TBC.RESTVAC.raw(), TBC.DEBUG);
}

void Lq021Module::O_LIQUIDAR() {
  // Method "P" reads the previous period with the period globals moved there: the current
  // period is positioned again on every way out, a stop box that ends the run included.
  struct CurrentPeriodAgain {
    bool& positioned;
    ~CurrentPeriodAgain() {
      if (!positioned) return;
      veks::O_PERACT();
      positioned = false;
    }
  } currentAgain{previousPositioned_};

  // 1. Only the employees of the entry's employee grouping and datum.
  if (!employeeHasConceptDatum("LQ021")) return;
  // 2. The period gate.
  TBC.N_CON_PER = vars.byte("N_Con_Per");
  TBC.DEBUG = vars.byte("Debug");
  TBC.RESTVAC = vars.asRead("RestVac");
  if (!VERCONDICIONADOR()) return;
  // 3. The period's base.
  TBC.PM1PS1 = vars.asRead("Pm1Ps1");
  TBC.AGRUP_CPT_BA = vars.asRead("Agrup_Cpt_BA", VariableKind::Grouping);
  w_Base_V_d = veks::O_BASELQ(TBC.AGRUP_CPT_BA, EMP.EMPLEADO, 0, GLO.WSUMAJU);
  // 4. The method is required.
  if (TBC.PM1PS1.blank()) {
    data::trace("Debe indicar P,M,N,C en parametro 1 del concepto " + conceptCode());
    return;
  }
  // 5.
  TBC.AGRUP_CPT_AC = vars.asRead("Agrup_Cpt_AC", VariableKind::Grouping);
  TBC.AGRUP_CPT_AH = vars.asRead("Agrup_Cpt_AH", VariableKind::Grouping);
  TBC.AGRUP_CPT_BH = vars.asRead("Agrup_Cpt_BH", VariableKind::Grouping);
  TBC.N_VAR_SYS = vars.byte("N_Var_Sys");
  TBC.N_VAR_TRAB = vars.byte("N_Var_Trab");
  TBC.PM1PS2 = vars.asRead("Pm1Ps2");
  TBC.PM1PS3 = vars.asRead("Pm1Ps3");
  TBC.VLR_1 = vars.whole("Vlr_1");
  TBC.VLR_2 = vars.whole("Vlr_2");
  // 6. The monthly base of the lookup.
  if (!monthlyBase()) return;
  // 7. At the employee's share of a full working time.
  w_Base_M_d *= veks::O_FACTOR(EMP.JORNADA);
  // 8-9. The worker value on vacation days and the union relation's excess.
  if (!additions()) return;
  debug([&] {
    return " Metodo " + TBC.PM1PS1.trim() + " Base " + numberText(w_Base_V_d) + " Base Mensual " +
           numberText(w_Base_M_d) + " Valor Anterior " + numberText(w_Vlr_d) + " Dias " +
           numberText(w_Dias_d);
  });
  // 10.
  if (w_Base_V_d <= 0) return;
  // 11.
  w_Bas_Liq_d = w_Base_V_d;
  // 12. An integral salary: both bases at the share that is salary.
  if (earnsIntegralSalary()) {
    const double share =
        (Decimal::fromInt(1) - Decimal::fromDouble(VSY.PORC_SAL_INT) / Decimal::fromInt(100))
            .toDouble();
    w_Base_M_d *= share;
    w_Bas_Liq_d *= share;
  }
  // 13. The row of the monthly base.
  w_TImp_n = veks::O_TABIMP(GLO.TAB_C.Tabla, w_Base_M_d);
  if (w_TImp_n == 0) return;
  // 14-17. The cap and the rate.
  rateStep();
}

bool Lq021Module::additions() {
  // 8. A worker value for the vacation days of the spell. The days are those the vacation pay
  // paid in the run (GLO vacationDaysPaid: the days the hours of its spells in time were counted
  // on, the days in money), not GLO:DIAS_VR, which holds them in the entitlement's working days
  // for the premiums that divide by the entitlement: the worker value is a day's value for every
  // day paid as vacation (a 15-working-day vacation 9 March back on the 31st is 22 days of March,
  // not 15).
  const double vacationDays = GLO.vacationDaysPaid;
  if (switchCode(TBC.PM1PS3.raw()) == "V" && vacationDays > 0) {
    if (TBC.N_VAR_TRAB == 0) {
      data::trace("Se requiere # de Variable de Trabajador");
    } else {
      // The worker value is a month's: over the hours of a month it is an hour's, and the
      // vacation days are days, so the hour is taken at the hours of a day before the days
      // multiply it (the value of an hour times a number of days would add 1/8 of a day each).
      if (!guard.divisible(TNM.HORS_POR_MES, "TNM:HORS_POR_MES")) return false;
      w_Base_V_d +=
          veks::LEERVRBTRB(TBC.N_VAR_TRAB) / TNM.HORS_POR_MES * TNM.HRS_DIA * vacationDays;
    }
  }
  // 9. The excess percentage agreed for the employee's union relation.
  if (switchCode(TBC.PM1PS2.raw()) == "R") {
    const std::string relation = EMP.REL_SINDICAL.raw();
    TBC.REL_SINDICAL = vars.asRead("Rel_Sindical", "RS", relation);
    // The relations compared as stored, trailing blanks aside.
    if (!TBC.REL_SINDICAL.blank() &&
        rt::rtrimView(TBC.REL_SINDICAL.raw()) == rt::rtrimView(relation)) {
      TBC.POR_EXCESO = rt::toNumber(vars.asRead("Por_Exceso", "RS", relation));
      w_Base_V_d *= (Decimal::fromInt(1) +
                     Decimal::fromDouble(TBC.POR_EXCESO) / Decimal::fromInt(100)).toDouble();
    }
  }
  return true;
}

bool Lq021Module::rateStep() {
  // 14. A monthly cap below the monthly base scales the base to liquidate down; the row stays.
  if (TBC.N_VAR_SYS > 0) {
    const double cap = veks::LEERVRBSYS(TBC.N_VAR_SYS);
    if (cap > 0 && cap < w_Base_M_d) {
      if (method("M")) {
        // The cap prorated to the period's hours; on leaving for vacation at most the cap.
        if (!guard.divisible(TNM.HORS_POR_MES, "TNM:HORS_POR_MES")) return false;
        w_Bas_Liq_d = cap / TNM.HORS_POR_MES * TNM.HRS_DIA * TNM.DIAS_P;
        if (GLO.W_VAC == 2 && cap < w_Bas_Liq_d) w_Bas_Liq_d = cap;
      } else {
        w_Bas_Liq_d = w_Bas_Liq_d / w_Base_M_d * cap;
      }
    }
  }
  // 15-16. Method "P": the month's contribution per day of the current period, for the days of
  // the period's hours.
  if (method("P") && !TBC.AGRUP_CPT_AC.blank()) {
    const double monthly = socialsecurity::tableContribution(w_Base_M_d, TBC.VLR_2);
    veks::O_PERACT();
    previousPositioned_ = false;
    if (!guard.divisible(GLO.PRDACT * TNM.DIAS_P, "GLO:PRDACT x TNM:DIAS_P") ||
        !guard.divisible(TNM.HRS_DIA, "TNM:HRS_DIA"))
      return false;
    const double perDay = monthly / (GLO.PRDACT * TNM.DIAS_P);
    GLO.W_VLR_LIQ += w_Base_V_d / TNM.HRS_DIA * perDay;
    return true;
  }
  // 17. Any other method: the rate on the base to liquidate.
  GLO.W_VLR_LIQ += socialsecurity::tableContribution(w_Bas_Liq_d, TBC.VLR_2);
  return true;
}

}  // namespace lq021_detail

void LQ021() {
  lq021_detail::Lq021Module procedure;
  procedure.run();
}

}  // namespace tobra::concepts
