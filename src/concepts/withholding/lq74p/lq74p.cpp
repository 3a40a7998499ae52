// LQ74P, the annualised withholding for Panama: the body, the calculation with its variants, the
// period gate and the posting.
#include "concepts/withholding/lq74p/lq74p.h"

#include <cmath>
#include <string>

#include "concepts/withholding/lq74p/lq74p_module.h"
#include "platform/data/alias_queue.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/movements.h"
#include "platform/veks/novelties.h"
#include "platform/veks/settings.h"

namespace tobra::concepts {

namespace lq74p_detail {

namespace {

using rt::numberText;

Variant variantOf(std::string_view tipCalc) {
  const std::string c = code(tipCalc);
  if (c == "E") return Variant::E;
  if (c == "E1") return Variant::E1;
  if (c == "C") return Variant::C;
  if (c == "M") return Variant::M;
  return Variant::Standard;
}

}  // namespace

std::string Lq74pModule::conceptCode() const { return rt::trim(GLO.TAB_C.Concepto.raw()); }

std::string Lq74pModule::employee() const { return rt::trim(EMP.EMPLEADO.raw()); }

void Lq74pModule::run() {
  // 1. Local data cleared (a fresh instance); GLO:W_HRS_LIQ stays as the driver set it.
  GLO.W_VLR_LIQ = 0;
  GLO.MLQBASE = 0;
  GLO.MLQPRO_BASE = 0;
  LOC_FILTRADO = "";
  alias.AGRBASEALIAS = "    ";

  // 2.
  TBC.DEBUG = vars.byte("Debug");
  alias.DEBUG = TBC.DEBUG;

  // 3. Values reported for the concept replace the calculation.
  W_REP_n = veks::O_NOVREP(conceptCode());
  if (W_REP_n > 0) {
    GLO.W_HRS_LIQ += GLO.W_HRS;
    GLO.W_VLR_LIQ += GLO.W_VLR;
  }
  // 4.
  debug([&] {
    return "ENTRO A LIQUIDAR LQ74p PARA EMPLEADO " + employee() + " w_rep# " +
           std::to_string(W_REP_n) + " GLO:w_Hrs_Liq " + numberText(GLO.W_HRS_LIQ) +
           " GLO:w_vlr_liq " + numberText(GLO.W_VLR_LIQ);
  });
  // 5.
  if (W_REP_n <= 0) LIQUIDAR();
  // 6. A value carried in.
  if (GLO.W_VLR_P > 0) {
    GLO.W_VLR_LIQ += GLO.W_VLR_P;
    GLO.W_HRS_LIQ += GLO.W_HRS_P;
  }
  // 7. A value of 0 or less is never posted; nor one worked out after a read that failed or a
  // division that could not be made.
  if (alias.readFailed) guard.readFailed();
  if (!std::isfinite(GLO.W_VLR_LIQ)) {
    guard.block("Valor no finito");
    GLO.W_VLR_LIQ = 0;
  }
  if (!guard.mayPost()) {
    GLO.W_VLR_LIQ = 0;
    return;
  }
  if (GLO.W_VLR_LIQ > 0) MVTLIQ();
}

void Lq74pModule::LIQUIDAR() {
  // 1.
  TBC.TIPCALC = vars.asRead("TipCalc");
  variant_ = variantOf(TBC.TIPCALC.raw());
  debug([&] {
    return "INICIA LIQUIDAR EMP:Procedimto " + EMP.PROCEDIMTO.trim() + " EMP:Porc_Rfte " +
           numberText(EMP.PORC_RFTE) + " Emp:IdEmpleadoor " + EMP.IDEMPLEADOOR.trim() +
           " TipCalc " + TBC.TIPCALC.trim();
  });
  // 2. Procedure gate: withholding procedure "3", except for variant "E".
  if (variant_ != Variant::E && (EMP.PROCEDIMTO.blank() || EMP.PROCEDIMTO.raw() != "3")) return;
  // 3. Alias gate: an employee who is an alias of another is liquidated with "PagAlias" "S" or
  // when the alias state in the queue's buffer is "R".
  if (!EMP.IDEMPLEADOOR.blank()) {
    TBC.PAGALIAS = vars.asRead("PagAlias");
    debug([&] {
      return "TBC:PagAlias " + code(TBC.PAGALIAS.raw()) + " QALIAS:ESTADOO " +
             QALIAS.ESTADOO.trim();
    });
    if (code(TBC.PAGALIAS.raw()) != "S" && rt::trim(QALIAS.ESTADOO.raw()) != "R") return;
  }
  // 4.
  TBC.N_CON_PER = vars.byte("N_Con_Per");
  TBC.RESTVAC = vars.asRead("RestVac");
  TBC.TIPOIMP = vars.asRead("TipoImp");
  TBC.TIPCLD = vars.asRead("TipCld");
  if (TBC.TIPCLD.blank()) TBC.TIPCLD = NOM.CALENDARIO.raw();
  debug([&] {
    return " Antes del condicionador N_Con_Per " + std::to_string(TBC.N_CON_PER) +
           " o_ConPer(TBC:N_Con_Per) " + std::to_string(veks::O_CONPER(TBC.N_CON_PER)) +
           " RestVac " + TBC.RESTVAC.trim() + " GLO:w_vac " + std::to_string(GLO.W_VAC) +
           " TBC:TipoImp " + TBC.TIPOIMP.trim();
  });
  // 5. The period gate.
  VERCONDICIONADOR();
  if (refused_) {
    debug([&] { return "No Liquidado por Condicionador " + std::to_string(TBC.N_CON_PER); });
    return;
  }
  // 6. The parameters of the year.
  TBC.AGRUP_CPT_AC = vars.asRead("Agrup_Cpt_AC");
  TBC.AGRUP_CPT_BA = vars.asRead("Agrup_Cpt_BA");
  TBC.AGRUP_CPT_RT = vars.asRead("Agrup_Cpt_RT");
  TBC.FINIANO = vars.whole("FIniAno");
  TBC.FFINANO = vars.whole("FFinAno");
  TBC.DIASPRD = vars.whole("DiasPRd");
  TBC.NROMESES = vars.whole("NroMeses");
  TBC.DIVMESES = vars.asRead("DivMeses");
  TBC.SUMDIASPAGA = vars.number("SumDiasPaga");
  TBC.MNJRFTEXIII = vars.asRead("MnjRftexiii");
  TBC.DIVRFTEXIII = vars.number("DivRftexiii");
  if (code(TBC.MNJRFTEXIII.raw()) == "S" && TBC.DIVRFTEXIII <= 0) TBC.DIVRFTEXIII = 3;
  if (TBC.DIASPRD <= 0) TBC.DIASPRD = static_cast<std::int32_t>(rt::truncWhole(TNM.DIAS_P));
  debug([&] {
    return " Sigue lecturas TipCalc " + TBC.TIPCALC.trim() + " Agrup_Cpt_AC " +
           TBC.AGRUP_CPT_AC.trim() + " Agrup_Cpt_BA " + TBC.AGRUP_CPT_BA.trim() +
           " Agrup_Cpt_RT " + TBC.AGRUP_CPT_RT.trim();
  });
  debug([&] {
    return " Tbc:DiasPRd " + std::to_string(TBC.DIASPRD) + " FIniAno " +
           rt::dayText(TBC.FINIANO) + " FFinAno " + rt::dayText(TBC.FFINANO) + " NroMeses " +
           std::to_string(TBC.NROMESES) + " DivMeses " + TBC.DIVMESES.trim();
  });
  debug([&] {
    return " MnjRftexiii " + TBC.MNJRFTEXIII.trim() + " DivRftexiii " +
           numberText(TBC.DIVRFTEXIII) + " SumDiasPaga " + numberText(TBC.SUMDIASPAGA) +
           " TipCld " + TBC.TIPCLD.raw();
  });
  // 7.
  TBC.FINIACU = TBC.FINIANO;
  TBC.FFINACU = TBC.FFINANO;
  // 8. The days paid.
  CALCULO_DIAS();
  if (guard.blocked()) return;
  // 9. The projection days, the earlier-liquidation window and the periods.
  if (!projectionDays()) return;
  // 10.
  DEVENGADO();
  PROYECTA();
  OTROS();
  // 11. The total earnings.
  switch (variant_) {
    case Variant::C: WDevTot_d = WDeveng_d; break;
    case Variant::M: WDevTot_d = WDevotr_d + WDevPry_d; break;
    default: WDevTot_d = WDeveng_d + WDevotr_d + WDevPry_d; break;
  }
  debug([&] {
    if (variant_ == Variant::C || variant_ == Variant::M)
      return " DEVENGADO TOTALES " + numberText(WDevTot_d) + " WDeveng$ " +
             numberText(WDeveng_d) + " WDevotr$ " + numberText(WDevotr_d) + " WDevPry$ " +
             numberText(WDevPry_d);
    return " Calcular DEVENGADO TOTALES WDevTot$ = " + numberText(WDevTot_d) +
           " + DEVENGADO WDeveng$ " + numberText(WDeveng_d) + " + OTROS DEVENGADOS WDevotr$ " +
           numberText(WDevotr_d) + " + DEVENGADO PROYECTADO WDevPry$ " + numberText(WDevPry_d);
  });
  // 12.
  UTILIDADES();
  DEDUCCIONES();
  // 13. The taxable base: variant "C" takes its deductions off the tax instead.
  BaseGrv_d = variant_ == Variant::C ? WDevTot_d : WDevTot_d - Deduccion_d - LOC_UTILIDADES;
  debug([&] {
    return " BASE GRAVABLE BaseGrv$ " + numberText(BaseGrv_d) + " DEVENGADO TOTAL WDevTot$ " +
           numberText(WDevTot_d) + " - DEDUCCIONES Deduccion$ " + numberText(Deduccion_d) +
           " LOC:UTILIDADES " + numberText(LOC_UTILIDADES) + " TipCalc " + TBC.TIPCALC.trim();
  });
  // 14.
  PAGOS();
  RETENCION();
  RETENCIONMES();
}

void Lq74pModule::VERCONDICIONADOR() {
  gate.VERCONDICIONADOR(TBC.N_CON_PER, TBC.RESTVAC.raw());
  refused_ = gate.notLiquidated;
}

void Lq74pModule::MVTLIQ() {
  if (!restrictionAllowsPosting()) return;
  if (GLO.W_VLR_LIQ > 0) veks::O_MVTLIQ();
}

}  // namespace lq74p_detail

void LQ74P() {
  lq74p_detail::Lq74pModule procedure;
  procedure.run();
}

}  // namespace tobra::concepts
