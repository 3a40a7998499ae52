// LQ002, salary-basis methods from a minimum, the flexible salary or an association: the
// minimum salary per hour ("MIN"), the monthly salary plus the flexible quota ("FLEX"), the
// flexible salary at 100 % ("CF", "FS", and the first step of the flexible-salary parts) and the
// association's fixed value of method "BH".
#include <string>

#include "concepts/common/flexible_quota.h"
#include "concepts/salary/lq002/lq002_module.h"
#include "platform/data/errors.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/salary.h"
#include "platform/veks/sql_literal.h"

namespace tobra::concepts::lq002_detail {

using rt::eqCode;
using rt::numberText;
using veks::FNSQLFMT;

void Lq002Module::PROMEDIOMIN() {
  // 1.
  TBC.CTLMINIMO = var("CtlMinimo");
  TBC.SOLOMINIMO = var("SoloMinimo");
  debug(" PromedioMIN CtlMinimo " + TBC.CTLMINIMO.str() + " SoloMinimo " + TBC.SOLOMINIMO.str());
  if (TBC.CTLMINIMO.blank()) return;
  // 2.
  const std::string kind = rt::upper(rt::trim(TBC.CTLMINIMO.raw()));
  if (kind == "VSY") TBC.VLRMINIMO = VSY.SAL_MIN_LEGA;
  else if (kind == "VAR") TBC.VLRMINIMO = rt::decDiv(number("VlrMinimo"), 100);
  else if (kind == "EMPR") TBC.VLRMINIMO = VSY.SAL_MIN_EMPR;
  // 3-4. A payroll type without hours a month has no minimum per hour.
  if (!(TBC.VLRMINIMO > 0) || !(TNM.HORS_POR_MES > 0)) return;
  const double w_SalhMIN_d = TBC.VLRMINIMO / TNM.HORS_POR_MES;
  // 5.
  if (rt::trim(TBC.SOLOMINIMO.raw()) == "S") {
    debug(" ANTES HORA BASICO w_SalhAct$ " + numberText(W_SALHACT_d));
    W_SALHACT_d = w_SalhMIN_d;
    debug(" DESPUES HORA BASICO w_SalhAct$ " + numberText(W_SALHACT_d));
  }
  // 6.
  if (w_SalhMIN_d > W_SALHACT_d) W_SALHACT_d = w_SalhMIN_d;
}

void Lq002Module::PROMEDIOFLEX() {
  // 1.
  TBC.AGRUPFLEX = var("AgrupFLEX", "AG");
  TBC.TIPSALFLEX = var("TipSalFlex", "AG");
  // 2.
  if (!eqCode(GLO.HSLTPSALARIO.raw(), "F")) return;
  // 3-5. The quota: the employee's template rows of the grouping.
  const FlexibleQuota quota = flexibleQuotaOf(TBC.AGRUPFLEX.raw());
  CUPOTOTAL_d = quota.total;
  if (!quota.readable) {
    statementFailed("PROMEDIOFLEX ERROR LEYENDO EMPC", quota.statement,
                    data::errorText() + " EMPC " + data::fileError() + " " + quota.statement);
    return;
  }
  // 6-8. A payroll type without hours gives no hourly basis: the basis stays.
  if (!(TNM.HORS_POR_MES > 0)) return;
  double BASESMES_d = salHAct() * TNM.HORS_POR_MES;
  if (rt::upper(rt::trim(TBC.TIPSALFLEX.raw())) == "P") {
    // A quota of the period, brought to the month.
    const double periodHours = TNM.DIAS_P * TNM.HRS_DIA;
    if (!(periodHours > 0)) return;
    CUPOTOTAL_d = CUPOTOTAL_d / periodHours * TNM.HORS_POR_MES;
  }
  BASESMES_d = BASESMES_d + CUPOTOTAL_d;
  W_SALHACT_d = BASESMES_d / TNM.HORS_POR_MES;
  debug(" PROMEDIOFLEX CUPOTOTAL$ " + numberText(CUPOTOTAL_d) + " BASESMES$ " +
        numberText(BASESMES_d) + " w_SalhAct$ " + numberText(W_SALHACT_d));
}

void Lq002Module::VERSALARIOFLEXIBLE() {
  // 1-2.
  LOC.W_SALH_ACT = salHAct();
  LOC.SALARIOMES = salHAct() * TNM.HORS_POR_MES * GLO.HSLFCT;
  // 3. The salary at 100 %: the salary over the percentage it is of the full remuneration. A
  // percentage or a month of 0 leaves the basis as it is and no flexible part of the salary.
  const auto at100 = [&] {
    if (!(GLO.HSLPORCDESAL > 0) || !(TNM.HORS_POR_MES > 0)) {
      LOC.SALARIOMES100 = LOC.SALARIOMES;
      return false;
    }
    LOC.SALARIOMES100 = LOC.SALARIOMES / (GLO.HSLPORCDESAL / 100);
    W_SALHACT_d = LOC.SALARIOMES100 / TNM.HORS_POR_MES;
    return true;
  };
  const bool defined = at100();
  debug(" LOC:SALARIOMES  " + numberText(LOC.SALARIOMES) + " Loc:w_SalH_Act " +
        numberText(LOC.W_SALH_ACT) + " LOC:SALARIOMES100 " + numberText(LOC.SALARIOMES100) +
        " GLO:HSLPORCDESAL " + numberText(GLO.HSLPORCDESAL));
  if (!defined) return;
  // 4. Only an employee under the integral-salary relation takes the benefit factor off.
  if (!(EMP.REL_LABORAL == VSY.REL_SALIN)) return;
  // 5.
  TBC.FACT_PRES = var("FACT_PRES");
  const std::string how = rt::upper(rt::trim(TBC.FACT_PRES.raw()));
  if (how != "S" && how != "D") return;
  // 6.
  double FactorPrest_d = VSY.PORC_SAL_INT;
  if (EMP.FACT_PREST > 0) FactorPrest_d = EMP.FACT_PREST;
  debug("ANTES DE Salario Integral , Basico Mes " + numberText(LOC.SALARIOMES) +
        " Factor Prestacional " + numberText(FactorPrest_d) + " Salario al 100 " +
        numberText(LOC.SALARIOMES100) + " Tbc:FACT_PRES " + TBC.FACT_PRES.str());
  if (!(FactorPrest_d > 0)) return;
  // 7.
  if (how == "S") LOC.SALARIOMES = (1 - FactorPrest_d / 100) * LOC.SALARIOMES;
  else LOC.SALARIOMES = LOC.SALARIOMES / (FactorPrest_d / 100 + 1);
  // 8.
  at100();
  debug(" Factor Prestacional " + numberText(FactorPrest_d) + " Basico Mes por Salario Integral " +
        numberText(LOC.SALARIOMES) + " Salario al 100  " + numberText(LOC.SALARIOMES100) +
        " w_SalhAct$ " + numberText(W_SALHACT_d));
}

void Lq002Module::ASO_() {
  // 1.
  debug(" Empleado " + EMP.EMPLEADO.str() + " Concepto " + conceptCode_ + " Asociacion " +
        LOC.ASOCIACION.str());
  // 2-3. The association row under the concept being liquidated.
  associationFixedValue(conceptCode_);
}

}  // namespace tobra::concepts::lq002_detail
