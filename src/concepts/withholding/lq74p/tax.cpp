// LQ74P, the deductions and the tax: the personal deductions of each variant, the tax of the
// year from its bracket of the tax table, and the spread of what is still owed.
#include <string>

#include "concepts/withholding/lq74p/lq74p_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/rates.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/bases.h"
#include "platform/veks/rates.h"
#include "platform/veks/settings.h"

namespace tobra::concepts::lq74p_detail {

namespace {

using rt::numberText;

// A worker-variable number as the 16-bit field keeps it.
std::int16_t variableNumber(std::int32_t whole) {
  return static_cast<std::int16_t>(static_cast<std::uint32_t>(whole) & 0xFFFFu);
}

}  // namespace

void Lq74pModule::DEDUCCIONES() {
  debug([&] {
    return " Inicia deducciones para el concepto " + conceptCode() + " SEGUN TipCalc " +
           TBC.TIPCALC.trim();
  });
  // 1.
  Deduccion_d = 0;
  // 2. Variant "E": the run's sum of a grouping.
  if (variant() == Variant::E) {
    TBC.AGRDEDUCBASICA = vars.asRead("Deducbasica");
    Deduccion_d += veks::O_BASELQ(TBC.AGRDEDUCBASICA, EMP.EMPLEADO, 0, GLO.WSUMAJU);
    debug([&] {
      return "Valor DEDUCION Deduccion$ " + numberText(Deduccion_d) + " DE LA AGRUPACION " +
             "Deducbasica " + TBC.AGRDEDUCBASICA.trim();
    });
    return;
  }
  // 3. Variant "E1": one worker variable.
  if (variant() == Variant::E1) {
    PRF_VRB_GASTPER = variableNumber(vars.whole("PRF:Vrb_GastPer"));
    debug([&] { return " Por E PRF:Vrb_GastPer " + std::to_string(PRF_VRB_GASTPER); });
    if (PRF_VRB_GASTPER > 0) {
      TOMARVRBTRB(PRF_VRB_GASTPER);
      if (Wvar_d > 0) Deduccion_d = Wvar_d;
      debug([&] {
        return " Por E1 PRF:Vrb_GastPer " + std::to_string(PRF_VRB_GASTPER) + " Deduccion$ " +
               numberText(Deduccion_d);
      });
    }
    return;
  }
  // 4. The personal deductions: basic, dependants, education, spouse.
  TBC.DEDUCBASICA = vars.number("Deducbasica");
  debug([&] { return " VALOR Deducbasica " + numberText(TBC.DEDUCBASICA); });
  VERDEPENDIENTES();
  TBC.TARIFACONY = vars.number("TarifaCONY");
  TBC.TARIFADEE = vars.number("TarifaDEE");
  dependantsAmount_d = TBC.TARIFADEE * dependants_n;
  PRF_FACTOREDU = rt::decDiv(vars.number("FactorEdu"), 10000);
  PRF_VRB_CONY = variableNumber(vars.whole("PRF:Vrb_Cony"));
  PRF_VRB_DEPEN = variableNumber(vars.whole("PRF:Vrb_Depen"));
  debug([&] {
    return " PRF:Vrb_Cony " + std::to_string(PRF_VRB_CONY) + " PRF:Vrb_Depen " +
           std::to_string(PRF_VRB_DEPEN);
  });
  VLrAcuEduc_d = WDevTot_d;
  if (PRF_VRB_CONY > 0) {
    TOMARVRBTRB(PRF_VRB_CONY);
    if (Wvar_d >= 0) DescuentoCony_d = Wvar_d * TBC.TARIFACONY;
    debug([&] {
      return " DescuentoCony$ " + numberText(DescuentoCony_d) + " Wvar$ " + numberText(Wvar_d) +
             " TarifaCONY " + numberText(TBC.TARIFACONY);
    });
  }
  // The dependants of the worker variable replace those of the employee record, even when the
  // variable holds none.
  if (PRF_VRB_DEPEN > 0) {
    dependantsAmount_d = 0;
    TOMARVRBTRB(PRF_VRB_DEPEN);
    if (Wvar_d > 0) DescuentoDep_d = Wvar_d * TBC.TARIFADEE;
    debug([&] {
      return " DescuentoDep$ " + numberText(DescuentoDep_d) + " Wvar$ " + numberText(Wvar_d);
    });
  }
  TBC.TARIFACONY = DescuentoDep_d + DescuentoCony_d;
  VLrAcuEduc_d = VLrAcuEduc_d * PRF_FACTOREDU;
  Deduccion_d = TBC.DEDUCBASICA + dependantsAmount_d + VLrAcuEduc_d + TBC.TARIFACONY;
  debug([&] {
    return " TOTAL DEDUCCIONES " + numberText(Deduccion_d) + " DEDUCCION BASICA " +
           numberText(TBC.DEDUCBASICA) + " DEPENDIENTES " + numberText(dependantsAmount_d) +
           " VLrAcuEduc$ " + numberText(VLrAcuEduc_d) + " TARIFA CONYUGUE " +
           numberText(TBC.TARIFACONY);
  });
}

void Lq74pModule::VERDEPENDIENTES() {
  dependants_n = EMP.P_CARGO > 0 ? EMP.P_CARGO : 0;
  debug([&] {
    return " NRO DEPENDIENTES " + std::to_string(dependants_n) + " PERSONAS A CARGO " +
           std::to_string(EMP.P_CARGO);
  });
}

void Lq74pModule::TOMARVRBTRB(std::int32_t number) {
  Wvar_d = veks::LEERVRBTRB(static_cast<std::uint8_t>(static_cast<std::uint32_t>(number) & 0xFFu));
  debug([&] {
    return " --En TomarVrbTrb Nro. Variable " + std::to_string(number) + " Valor encontrado " +
           numberText(Wvar_d);
  });
}

void Lq74pModule::RETENCION() {
  debug([&] {
    return " RETENCION " + numberText(BaseGrv_d) + " TipoImp " + TBC.TIPOIMP.trim() +
           " TipCalc " + TBC.TIPCALC.trim();
  });
  // 1-3. No base or no bracket: no withholding.
  if (BaseGrv_d <= 0) return;
  wBaseT_d = BaseGrv_d;
  LOC_VALORRFTE = 0;
  found_n = veks::O_TABIMP(TBC.TIPOIMP, wBaseT_d);
  if (found_n == 0) return;
  switch (variant()) {
    case Variant::E:
    case Variant::E1:
      // 4. The flat formula: the row's second value is a fraction.
      WVALOr_1_d = wBaseT_d - TIM.LIMITE_INF;
      WVALOr_2_d = WVALOr_1_d * TIM.VAR_IMP_02;
      LOC_VALORRFTE = WVALOr_2_d + TIM.VAR_IMP_01;
      GLO.W_VLR_LIQ = LOC_VALORRFTE;
      debug([&] {
        return " Ubica_RFT wBaseT$  " + numberText(wBaseT_d) + " TIM:LIMITE_INF " +
               numberText(TIM.LIMITE_INF) + " WVALOr_1$ " + numberText(WVALOr_1_d) +
               " tIM:Var_Imp_02 " + numberText(TIM.VAR_IMP_02) + " WVALOr_2$ " +
               numberText(WVALOr_2_d) + " TIM:Var_Imp_01 " + numberText(TIM.VAR_IMP_01) +
               " LOC:VALORRFTE " + numberText(LOC_VALORRFTE) + " GLO:w_vlr_liq " +
               numberText(GLO.W_VLR_LIQ);
      });
      return;
    case Variant::C:
      // 5. The percentage formula, less the deductions and what was already withheld.
      WVALOr_1_d = wBaseT_d - TIM.LIMITE_INF;
      WVALOr_2_d = WVALOr_1_d * TIM.VAR_IMP_02 / 100;
      LOC_VALORRFTE = WVALOr_2_d + TIM.VAR_IMP_03;
      GLO.W_VLR_LIQ = LOC_VALORRFTE;
      if (Deduccion_d > 0) {
        GLO.W_VLR_LIQ -= Deduccion_d;
        debug([&] {
          return " GLO:w_vlr_liq " + numberText(GLO.W_VLR_LIQ) + " Deduccion$ " +
                 numberText(Deduccion_d);
        });
      }
      if (wDedRtf_d > 0) {
        GLO.W_VLR_LIQ -= wDedRtf_d;
        debug([&] {
          return " GLO:w_vlr_liq " + numberText(GLO.W_VLR_LIQ) + " wDedRtf$ " +
                 numberText(wDedRtf_d);
        });
      }
      return;
    default:
      // 6.
      RET_PANAMA();
  }
}

void Lq74pModule::RET_PANAMA() {
  // 1-4. The row holds the rate in hundredths of a percent and the fixed tax in hundredths; the
  // threshold is taken as it stands.
  LOC_PORCENTAJE = TIM.VAR_IMP_01 / 100;
  LOC_SOBREEXCESO = TIM.VAR_IMP_02;
  WVALOREXCESO_d = wBaseT_d - LOC_SOBREEXCESO;
  debug([&] {
    return " 1-.ret_panama WVALOREXCESO$ " + numberText(WVALOREXCESO_d) + " wBaseT$ " +
           numberText(wBaseT_d) + " TIM:Var_Imp_02 LOC:SOBREEXCESO " +
           numberText(LOC_SOBREEXCESO) + " TIM:Var_Imp_01 % " + numberText(TIM.VAR_IMP_01) +
           " LOC:PORCENTAJE / 100 " + numberText(LOC_PORCENTAJE);
  });
  WVALORPORCETAJE_d = WVALOREXCESO_d * LOC_PORCENTAJE / 100;
  debug([&] { return " 2-.WVALORPORCETAJE$ " + numberText(WVALORPORCETAJE_d); });
  WVALORPORCETAJE_d += TIM.VAR_IMP_03 / 100;
  // 5. The tax of the year.
  LOC_VALORRFTE += WVALORPORCETAJE_d;
  LOC_BASE += wBaseT_d;
  debug([&] {
    return " 3-.Ubica_RFT LOC:VALORRFTE " + numberText(LOC_VALORRFTE) + " Porcentaje " +
           "TIM:Var_Imp_01 " + numberText(TIM.VAR_IMP_01) + " LOC:SOBREEXCESO Variable 2 Tabla " +
           numberText(LOC_SOBREEXCESO) + " TIM:Var_Imp_03 " + numberText(TIM.VAR_IMP_03) +
           " Base " + numberText(LOC_BASE) + " Deduciones Anteriores wDedRtf$ " +
           numberText(wDedRtf_d) + " mesesfaltan$ " + numberText(mesesfaltan_d);
  });
  // 6-8. What is still owed, over the periods that remain.
  if (variant() == Variant::M) {
    if (mesesfaltan_d <= 0) mesesfaltan_d = 1;
    GLO.W_VLR_LIQ = (LOC_VALORRFTE - wDedRtf_d) / mesesfaltan_d;
  } else {
    // The periods after this one, and this one: the last period of the year divides by 1, so
    // what is still owed is withheld by then. (Raising the periods after it to 1 before adding
    // this one left half of it for after the year.)
    if (mesesfaltan_d < 0) mesesfaltan_d = 0;
    mesesfaltan_d += 1;
    // "DivMeses" "S" spreads the year's tax evenly over its "NroMeses" payments, which holds
    // while what was already withheld is not counted ("Agrup_Cpt_RT" blank). With it counted,
    // what is left is owed by the periods left: divided again by all the year's payments in
    // every period, about 38 % of the year's tax was still unwithheld after twelve months.
    if (code(TBC.DIVMESES.raw()) == "S" && code(TBC.AGRUP_CPT_RT.raw()).empty())
      mesesfaltan_d = TBC.NROMESES;
    GLO.W_VLR_LIQ = (LOC_VALORRFTE - wDedRtf_d) / mesesfaltan_d;
  }
  // 9.
  GLO.MLQBASE = BaseGrv_d;
  debug([&] {
    return " VALOR LIQUIDADO GLO:w_vlr_liq  " + numberText(GLO.W_VLR_LIQ) + " BASE GLO:MLQBASE " +
           numberText(GLO.MLQBASE) + " VALOR RETENCION LOC:VALORRFTE " +
           numberText(LOC_VALORRFTE) + " PERIODOS QUE FALTAN mesesfaltan$ " +
           numberText(mesesfaltan_d) + " DivMeses " + TBC.DIVMESES.trim() + " DivRftexiii " +
           numberText(TBC.DIVRFTEXIII) + " MnjRftexiii " + TBC.MNJRFTEXIII.trim();
  });
  // 10. The XIII-month withholding.
  if (TBC.DIVRFTEXIII > 0 && code(TBC.MNJRFTEXIII.raw()) == "S") {
    GLO.W_VLR_LIQ = GLO.W_VLR_LIQ / TBC.DIVRFTEXIII;
    debug([&] {
      return " VALOR LIQUIDADO XIII GLO:w_vlr_liq  " + numberText(GLO.W_VLR_LIQ) +
             " DivRftexiii " + numberText(TBC.DIVRFTEXIII);
    });
  }
}

}  // namespace tobra::concepts::lq74p_detail
