// LQ67S: the cap of the month's contribution base, the first steps of the caps and rates.
// VALIDA_TOPE takes the other base back out; VERTOPEMAX caps the total base (or, under
// "TopeMaxSal", the monthly salary) at a number of minimum salaries, reduced by a worker
// variable, converted to the currency of payment and prorated to the month's days.
//
// A payroll type without hours (TNM:HORS_POR_MES or TNM:HRS_DIA 0) or a day count of 0 leaves the
// step that would divide by it out, with an always-written trace row: the amounts stay as they
// were, never an infinity.
#include <algorithm>
#include <string>

#include "concepts/socialsecurity/lq67s/lq67s_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/currency.h"
#include "platform/veks/settings.h"

namespace tobra::concepts::lq67s_detail {

namespace {

using rt::numberText;

}  // namespace

void Lq67sModule::VALIDA_TOPE() {
  // Every other-base mode but "RSV" and "CF" keeps the other base out of the capped base.
  const std::string mode = code(TBC.ADICSAL.raw());
  if (LOC.OTRABASE > 0 && mode != "RSV" && mode != "CF") {
    w_Bas_Liq_d -= LOC.OTRABASE;
    w_Base_T_d -= LOC.OTRABASE;
  }
}

void Lq67sModule::VERTOPEMAX() {
  debug([&] { return " --Inicia verTopeMax TBC:Concepto " + conceptCode(); });
  // 1. The cap in minimum salaries: "TopeMax" over the system variable "N_Var_Sys".
  N_salarios_Min_d = 0;
  if (TBC.N_VAR_SYS > 0) N_salarios_Min_d = veks::LEERVRBSYS(TBC.N_VAR_SYS);
  if (TBC.TOPEMAX > 0) N_salarios_Min_d = TBC.TOPEMAX;
  if (N_salarios_Min_d <= 0) return;
  // 2-3. In hundredths with "DivTope" "S" (as stored); in money.
  if (rt::rtrimView(TBC.DIVTOPE.raw()) == "S") N_salarios_Min_d /= 100;
  wTopMax_d = N_salarios_Min_d * VSY.SAL_MIN_LEGA;
  debug([&] { return "     Tope Maximo wTopMax$ " + numberText(wTopMax_d); });
  // 4. A base of 0 or less is never capped.
  if (w_Base_T_d <= 0) return;
  // 5-6. The worker's reduction and the currency of payment; the cap before it is prorated.
  VALIDATOPEMP();
  VETOPEOTRAMONEDA();
  wTopMaxSalMesO_d = wTopMax_d;
  wTopMaxSalMes_d = wTopMax_d;
  // 7. Prorated to the month's days, unless the base is projected.
  if (TBC.PM2PS1 != "P") VERSIPROYECTATOPE();
  // 8.
  Topedao_n = 0;
  LOC.TOPEMAXA = 0;
  const bool ctrol31 = isCode(TBC.CTROL31.raw(), "S");
  if (ctrol31 && wDiaMes_d == 31) wDiaMes_d = 30;
  // 9. The monthly salary capped instead: the base to liquidate becomes the capped salary for
  // the hours of the payroll period; the total base is not capped.
  if (isCode(TBC.TOPEMAXSAL.raw(), "S")) {
    if (SalarioMes_d > wTopMaxSalMes_d) {
      TopeadoSal_n = 1;
      Wsaltopeado_d = std::min(SalarioMes_d, wTopMaxSalMesO_d);
      if (usableDivisor(TNM.HORS_POR_MES, "TNM:HORS_POR_MES", "el tope del salario"))
        w_Bas_Liq_d = Fact_d * TNM.DIAS_P * TNM.HRS_DIA * Wsaltopeado_d / TNM.HORS_POR_MES;
    }
    debug([&] { return " fin ver Tope Maximo Wsaltopeado$ " + numberText(Wsaltopeado_d); });
    return;
  }
  const std::string projection = code(TBC.TPPROYECTA.raw());
  if (w_Base_T_d > wTopMax_d) {
    // 10. The base capped.
    LOC.TOPEMAXA = wTopMax_d;
    Topedao_n = 1;
    if (ctrol31 && wDiaMes_d == 31) wDiaMes_d = 30;
    w_Base_T_d = wTopMax_d;
    if (TBC.PM2PS1 == "P") {
      reviproy_n = projection == "BF" ? 1 : 0;
      const std::string method = code(TBC.BSCVAC_VECT.raw());
      if (reviproy_n == 0) {
        if (usableDivisor(TNM.HORS_POR_MES, "TNM:HORS_POR_MES", "el tope proyectado"))
          w_Bas_Liq_d = Fact_d * wDiaMes_d * TNM.HRS_DIA * w_Base_T_d / TNM.HORS_POR_MES;
      } else if (method == "C" || method == "A") {
        w_Bas_Liq_d = std::min(w_Bas_Liq_d, wTopMax_d);
      }
    } else {
      w_Bas_Liq_d = wTopMax_d;
    }
    BUSBASPROY();
  } else if (projection == "BF" && wDiaMes_d > 30) {
    // 11. The base brought to the days of a month.
    if (usableDivisor(TNM.HRS_DIA, "TNM:HRS_DIA", "la base a los dias del mes"))
      w_Base_T_d = w_Base_T_d / wDiaMes_d * (TNM.HORS_POR_MES / TNM.HRS_DIA);
  }
  debug([&] {
    return " fin ver Tope Maximo w_Base_T$ " + numberText(w_Base_T_d) + " w_Bas_Liq$ " +
           numberText(w_Bas_Liq_d) + " Topedao# " + std::to_string(Topedao_n);
  });
}

void Lq67sModule::VALIDATOPEMP() {
  LOC.VALOREMPTOP = 0;
  TBC.VALIDATOPEMP = vars.asRead("ValidaTopEMP", VariableKind::Grouping);
  if (rt::rtrimView(TBC.VALIDATOPEMP.raw()) != "S") return;
  VAREMPLEADO();
  MULTIPLEEMP();
}

void Lq67sModule::VAREMPLEADO() {
  // The worker variable holds an amount of money taken off the cap.
  TBC.NROVAREMP = vars.whole("NroVarEMP", VariableKind::Grouping);
  if (TBC.NROVAREMP <= 0) return;
  N_salarios_Min_d = workerVariable(std::to_string(TBC.NROVAREMP));
  if (N_salarios_Min_d <= 0) return;
  wTopMax_d -= N_salarios_Min_d;
  if (wTopMax_d <= 0) wTopMax_d = 0;
}

void Lq67sModule::VETOPEOTRAMONEDA() {
  if (wTopMax_d <= 0 || TBC.TOPEOTRAMONEDA == 0 || TBC.TOPEMND_PATRON.blank() ||
      TBC.TOPEMND_PAGO.blank())
    return;
  wTopMax_d = veks::O_MULTIPLEMND("", wTopMax_d, TBC.TOPEMND_PATRON.raw(), TBC.TOPEMND_PAGO.raw(),
                                  std::nullopt, std::nullopt, std::nullopt,
                                  GLO.TAB_C.Redondeo.raw(), TBC.DEBUG);
}

void Lq67sModule::VERSIPROYECTATOPE() {
  if (wDiaMes_d <= 0) return;
  TBC.PROYECTATOPE = vars.asRead("ProyectaTope");
  const std::string mode = code(TBC.PROYECTATOPE.raw());
  const bool withFactor =
      mode.empty() || mode == "S" || (mode == "C" && !isCode(EMP.JORNADA.raw(), "P"));
  if (!withFactor && mode != "D") return;
  if (!usableDivisor(TNM.HORS_POR_MES, "TNM:HORS_POR_MES", "el tope a los dias del mes")) return;
  const double factor = withFactor ? Fact_d : 1.0;
  wTopMax_d = factor * wDiaMes_d * TNM.HRS_DIA * wTopMax_d / TNM.HORS_POR_MES;
}

void Lq67sModule::BUSBASPROY() {
  if (!isCode(TBC.BUSBASPROY.raw(), "S") || TBC.PM2PS1 != "P") return;
  if (!usableDivisor(wDiaMes_d * TNM.HRS_DIA, "wDiaMes$ x TNM:HRS_DIA", "el tope proyectado"))
    return;
  w_Base_T_d = w_Base_T_d / (wDiaMes_d * TNM.HRS_DIA) * TNM.HORS_POR_MES;
  debug([&] {
    return "Tope Maximo Proyectado para buscar porcentaje " + numberText(w_Base_T_d);
  });
}

}  // namespace tobra::concepts::lq67s_detail
