// LQ67S: the second stage of the contribution base (CONTINUA_2_LIQ), and the next month's
// vacation days (VERIFICAVACMESSGT), which the calculation runs before it forms the total base.
//
// Two bases run through the stage: the total base w_Base_T$, which the caps step looks up in the
// rate table and holds against the caps, and the base to liquidate w_Bas_Liq$, which starts as
// the total base and parts from it where vacation days paid earlier in the month, a projection
// or the hire-date control change one and not the other. The stage also counts the days of the
// month the base stands for (wDiaMes$) and the month's salary (SalarioMes$) for the caps step.
#include <string>

#include "concepts/socialsecurity/lq67s/lq67s_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"

namespace tobra::concepts::lq67s_detail {

namespace {

using rt::numberText;

}  // namespace

void Lq67sModule::VERIFICAVACMESSGT() {
  // 1. The month's vacation as found, for the next-month vacation contributions.
  LOC.VVAC = VVac_d;
  LOC.DVAC = w_Dias_d;
  // 2. "S"/"F": the vacation days are those of the next month; none when the vacation ends
  // within this one.
  const std::string mode = code(TBC.MNJVACMSGTE.raw());
  if (mode != "S" && mode != "F") return;
  if (W_DIASSIG_d > 0) w_Dias_d = W_DIASSIG_d;
  else if (GLO.F_REG_R <= GLO.F_F) w_Dias_d = 0;
}

void Lq67sModule::CONTINUA_2_LIQ() {
  SecondStageHandOver h;
  h.W_VLR_LIQ = GLO.W_VLR_LIQ;
  h.w_Base_T = w_Base_T_d;
  h.w_Base_V = w_Base_V_d;
  h.w_Vlr = w_Vlr_d;
  h.w_Base_STope = w_Base_STope_d;
  h.w_Base_NSal = w_Base_NSal_d;
  h.NEGATIVO = NEGATIVO_n;
  h.APLICAFACTOR = APLICAFACTOR_n;
  h.Fact = Fact_d;
  h.ValorSubsAnt = ValorSubsAnt_d;
  h.VVac = VVac_d;
  h.BASESAL = LOC.BASESAL;
  h.VLR_AUSER = LOC.VLR_AUSER;
  h.rateTable = GLO.TAB_C.Tabla.trim();
  handedToSecondStage = h;
  debug([&] { return " ANTES DE DIAS MES w_Base_T$ " + numberText(w_Base_T_d); });

  const bool integral = earnsIntegralSalary();
  const double factor = integral ? integralFactor() : 1.0;
  // 1. The base to liquidate.
  w_Bas_Liq_d = w_Base_T_d;
  // 2. Vacation days already paid in an earlier period of the month: the base to liquidate is
  // rebuilt from the period's own base, the vacation days not yet paid and the earlier base,
  // while the total base keeps the whole vacation value.
  if (W_DIASANT_d > 0 && DIASANTVAC_d == 1) {
    xwvalor_d = w_diasvac_d > 0 ? VVac_d / w_diasvac_d : 0;
    xvalosum_d = (w_diasvac_d - W_DIASANT_d) * xwvalor_d;
    sumabase_d = w_Base_V_d * factor;
    w_Bas_Liq_d = sumabase_d + xvalosum_d;
    // The earlier base is added to the rebuilt base only: the total base it started from
    // already holds it.
    if (w_Vlr_d > 0) {
      sumabaseant_d = w_Vlr_d * factor;
      w_Bas_Liq_d += sumabaseant_d;
    }
  }
  // 3. The earlier salary and the vacations valued at the previous base.
  if (isCode(TBC.BSCVAC_VECT.raw(), "C")) w_Base_T_d += W_BasSalAnt_d + LOC.VLR_VACMT;
  // 4-10. The days of the month the base stands for.
  dayCounts();
  debug([&] {
    return " despues de ver Dias Mes wDiaMes$ " + numberText(wDiaMes_d) + " diasMes$ " +
           numberText(diasMes_d);
  });
  // 11. The projection of an incomplete month ("Pm2Ps1" exactly "P").
  VENCIMIN_n = 0;
  const bool project = TBC.PM2PS1 == "P";
  const std::string type = code(TBC.TPPROYECTA.raw());
  const std::string method = code(TBC.INDVAC.raw());
  if (project) {
    w_base_proy_d = w_Base_T_d;
    if (wDiaMes_d > 0) {
      if (type == "B") {
        PROYECTA_HEON();
      } else if (type == "BF") {
        PROYECTA_BASICO_FALT();
      } else if (type != "PF") {  // "PF" projects in step 17
        CONTROL_ING();
        if (CTOLIN_n == 0) monthProjection();
      }
    }
    if (wDiaMes_d <= 0 && type == "BF") PROYECTA_BASICO_FALT();
    TBC.RECALBASLIQ = vars.asRead("RecalBasliq");
    if (isCode(TBC.RECALBASLIQ.raw(), "S") && method == "HA" && w_Dias_d > 0)
      w_Bas_Liq_d = w_Base_T_d;
    debug([&] { return " Base Proyectada w_Base_T$ " + numberText(w_Base_T_d); });
  }
  // 12. The bases of the detail row, as they stand after the projection.
  LOC.BASE_TAB = w_Base_T_d;
  LOC.BASE_LIQ = w_Bas_Liq_d;
  // 13. Days to the leave plus the vacation days, and the total base to a month.
  if (isCode(TBC.MNJDIASVAC.raw(), "S") && w_Dias_d > 0 && GLO.F_SAL_R >= GLO.F_I) {
    wDiaMes_d = GLO.F_SAL_R - GLO.F_I + 1 + w_Dias_d;
    if (wDiaMes_d > 0) {
      const double hours = wDiaMes_d * TNM.HRS_DIA;
      if (usableDivisor(hours, "wDiaMes$ x TNM:HRS_DIA", "MnjDiasVac"))
        w_Base_T_d = w_Base_T_d / hours * TNM.HORS_POR_MES;
    }
  }
  // 14. The hire-date control.
  CTLINGRESO();
  debug([&] { return " despues de control de ingreso w_Base_T$ " + numberText(w_Base_T_d); });
  // 15-16. The uncapped part and the other base.
  BASESINTOPE();
  OTRABASE();
  // 17. Type "PF" projects the base with those parts in it.
  if (project) {
    w_base_proy_d = w_Base_T_d;
    if (wDiaMes_d > 0 && type == "PF") {
      CONTROL_ING();
      if (CTOLIN_n == 0) monthProjection();
    }
  }
  // 18. The non-salary pay above its exempt share.
  BASENOSALAR();
  debug([&] { return " despues de BASENOSALAR w_Base_T$ " + numberText(w_Base_T_d); });
  // 19. The monthly salary for the caps, with the working-day factor as it now stands.
  SalarioMes_d = GLO.W_SALH_ACT * TNM.HORS_POR_MES * Fact_d * factor;
  Wsaltopeado_d = 0;
  TopeadoSal_n = 0;
  TBC.TOPEOTRAMONEDA = vars.byte("TopeOtraMoneda");
  TBC.TOPEMND_PATRON = vars.asRead("TopeMND_PATRON");
  TBC.TOPEMND_PAGO = vars.asRead("TopeMND_PAGO");
  // 20. The month distribution, which may do the whole calculation itself; then the caps and
  // rates and the refund check.
  CONTINUAREVTAB_n = 1;
  DISTRIBUYE_QMES();
  if (CONTINUAREVTAB_n != 1) return;
  Contabla_n = 1;
  REVISA_TOPE();
  if (Contabla_n != 0) {
    REVISA_DEV();
    return;
  }
  debug([&] {
    return GLO.TAB_C.Tabla.trim() + "No REVISA DEVOLUCION por Factor de Tabla de Impuestos " +
           " no encontrado Contabla# " + std::to_string(Contabla_n);
  });
}

void Lq67sModule::dayCounts() {
  // 4. The calendar days of the month, February completed under the commercial calendar, which
  // counts 30 at most.
  MANEJOFEBRERO();
  diasMes_d = GLO.F_F - GLO.F_I + 1 + sumdia_n;
  if (NOM.CALENDARIO == "C" && diasMes_d >= 31) diasMes_d = 30;
  // 5. The month's days to the end of the period, from the hiring unless "ComIng" "S", plus the
  // vacation days and February's supplement. The days from the hiring are those of the stay
  // (under the commercial calendar a 31st is not a day, February's last completes the month, so
  // the supplement is already in them); the month's own days are calendar days, which the
  // method then limits to the month's.
  wDiaMes_d = GLO.F_FINAL - GLO.F_I + 1 + w_Dias_d;
  if (!isCode(TBC.COMING.raw(), "S") && EMP.F_ANTIGUEDAD > GLO.F_I)
    wDiaMes_d = stayDays(EMP.F_ANTIGUEDAD, GLO.F_FINAL) - sumdia_n + w_Dias_d;
  wDiaMes_d += sumdia_n;
  // 6. By the vacation method.
  const std::string method = code(TBC.INDVAC.raw());
  if (method == "H" || method == "HC") {
    if (w_Dias_d > 0) wDiaMes_d = w_Dias_d;
  } else if (method == "HP" || method == "HA" || method == "HM") {
    if (w_Dias_d > 0) wDiaMes_d = diasMes_d + w_Dias_d;
  } else if (method == "V") {
    wDiaMes_d = GLO.F_FINAL - GLO.F_I + 1;
    w_Dias_d = 0;
    w_Bas_Liq_d = w_Base_T_d - VVac_d;
  } else if (method == "AMA_M") {
    // The vacations at the previous month's base: the days of the base hours, with the
    // vacation days added or not by "SumDiasVac" (as stored).
    if (w_Dias_d > 0) w_diasvac_d = w_Dias_d;
    const double vacationDays = w_Dias_d;
    TOMAHRSBASEMLQ();
    const std::string add = std::string(rt::rtrimView(TBC.SUMDIASVAC.raw()));
    if (add == "N") {
      if (w_Dias_d >= 0) wDiaMes_d = w_Dias_d;
    } else if (w_Dias_d > 0) {
      wDiaMes_d = w_Dias_d;
    }
    if (add == "S") wDiaMes_d += w_diasvac_d;
    if (add == "N") wDiaMes_d += W_DIASVA_d + W_DLABANT_d;
    else w_Dias_d = vacationDays;
  } else if (wDiaMes_d > diasMes_d) {
    wDiaMes_d = diasMes_d;
  }
  // 7. A fixed day count.
  if (TBC.DIAS_PROY > 0) wDiaMes_d = TBC.DIAS_PROY;
  // 8. On vacation under "M" or "N": the days of a month of the payroll type.
  if (GLO.W_VAC > 0 && (method == "M" || method == "N") &&
      usableDivisor(TNM.HRS_DIA, "TNM:HRS_DIA", "dias mes por IndVac M/N"))
    wDiaMes_d = TNM.HORS_POR_MES / TNM.HRS_DIA;
  // 9. The second pass on the method.
  if (method == "HA") {
    if (w_Dias_d > 0) wDiaMes_d = w_Dias_d;
  } else if (method == "VA") {
    if (LOC.DIA31 == 1) wDiaMes_d += 1;
  }
  // 10. The projection type; "BscVac_vect" "A" counts a month of 30 days at least.
  TBC.TPPROYECTA = vars.asRead("TpProyecta");
  if (isCode(TBC.BSCVAC_VECT.raw(), "A") && wDiaMes_d < 30) wDiaMes_d = 30;
}

void Lq67sModule::monthProjection() {
  const double hours = wDiaMes_d * TNM.HRS_DIA;
  if (!usableDivisor(hours, "wDiaMes$ x TNM:HRS_DIA", "proyeccion del mes")) return;
  w_base_proy_d = w_base_proy_d / hours * TNM.HORS_POR_MES;
  w_Base_T_d = w_base_proy_d;
}

}  // namespace tobra::concepts::lq67s_detail
