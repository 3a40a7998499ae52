// LQ67M, the Mexican-style social-insurance quotas: the body, the calculation, the period gate
// and the posting.
#include "concepts/socialsecurity/lq67m/lq67m.h"

#include <cmath>
#include <string>

#include "concepts/common/reported_values.h"
#include "concepts/socialsecurity/lq67m/lq67m_module.h"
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

namespace lq67m_detail {

namespace {

using rt::numberText;

}  // namespace

std::string Lq67mModule::conceptCode() const { return rt::trim(GLO.TAB_C.Concepto.raw()); }

std::string Lq67mModule::employee() const { return rt::trim(EMP.EMPLEADO.raw()); }

bool Lq67mModule::mayPost() {
  if (veks::readFailures() == readFailuresAtStart_) return true;
  data::trace(" Cuotas No Liquidadas por ERROR DE LECTURA Para " + employee() + " Concepto " +
              conceptCode());
  return false;
}

void Lq67mModule::run() {
  GLO.W_HRS_LIQ = 0;
  GLO.W_VLR_LIQ = 0;
  GLO.MLQBASE = 0;
  TBC.DEBUG = vars.byte("Debug");
  debug([&] { return " Inicio Liquidacion del Concepto " + conceptCode() + " Politica LQ67M"; });
  W_REP_n = veks::O_NOVREP(conceptCode());
  INICIA_PROC_LIQ();
}

void Lq67mModule::INICIA_PROC_LIQ() {
  // 1-2. A value carried in is the starting value; reported values are added to it.
  startFromCarriedAndReported(W_REP_n);
  if (W_REP_n > 0) {
    debug([&] {
      return " Reportado  glo:w_hrs_liq " + numberText(GLO.W_HRS_LIQ) + " glo:w_vlr_liq " +
             numberText(GLO.W_VLR_LIQ);
    });
  }
  // 3-4.
  if (W_REP_n <= 0) LIQUIDAR();
  if (GLO.W_VLR_LIQ > 0 && mayPost()) MVTLIQ();
}

void Lq67mModule::LIQUIDAR() {
  // 1. Not paid.
  TBC.NPAG = vars.asRead("Npag");
  if (TBC.NPAG.raw() == "S") {
    debug([&] { return " Concepto no Liquidado  por " + TBC.NPAG.trim(); });
    return;
  }
  // 2. The period conditioner, only when "ManejConPer" asks for it.
  TBC.N_CON_PER =
      vars.byte("N_Con_Per");
  TBC.MANEJCONPER = vars.asRead("ManejConPer");
  if (code(TBC.MANEJCONPER.raw()) == "S") {
    VERCONDICIONADOR();
    if (refused_n != 0) {
      debug([&] { return "No Liquidado por Condicionador " + std::to_string(TBC.N_CON_PER); });
      return;
    }
  }
  // 3-6.
  LOC_SALARIOMES = GLO.W_SALH_ACT * TNM.HORS_POR_MES;
  wFinMes_n = (GLO.F_F == GLO.F_FINAL || GLO.F_I < GLO.F_INICIAL) ? 1 : 0;
  Vlr_Pagado_d = 0;
  Dias_Tnm_d = TNM.DIAS_P;
  Dias_Mes_d = rt::truncWhole(Dias_Tnm_d);
  TBC.TIPO_CALC = vars.asRead("Tipo_Calc", VariableKind::Grouping);
  debug([&] {
    return "Iniciar Tipo_Calc " + TBC.TIPO_CALC.trim() + " " + numberText(Dias_Tnm_d) + " " +
           numberText(TNM.HORS_POR_MES) + " " + std::to_string(wFinMes_n);
  });
  // 7. The pay amount of the base.
  CALCULO_BASE_DE_COTIZACION();
  if (VlrBolsaCotizacion_d <= 0) {
    data::trace("No Liquidado por VALOR DE LA BOLSA DE COTIZACION MENOR QUE CERO "
                "VlrBolsaCotizacion$ " + numberText(VlrBolsaCotizacion_d));
    return;
  }
  // 8. The integration factor.
  CALCULO_FACTOINTEGRACION();
  if (FactorIntegracion_d <= 0) {
    data::trace("No Liquidado por VALOR FactorIntegracion$ MENOR QUE CERO FactorIntegracion$ " +
                numberText(FactorIntegracion_d));
    return;
  }
  // 9. The integrated daily base over the days of the month. Without the hours of a month or
  // of a day there are no days to divide by: not liquidated, as for the other values.
  Divisor_Base_d = TNM.HRS_DIA != 0 ? TNM.HORS_POR_MES / TNM.HRS_DIA : 0;
  if (!(Divisor_Base_d > 0) || !std::isfinite(Divisor_Base_d)) {
    data::trace("No Liquidado por VALOR Divisor_Base$ MENOR O IGUAL A CERO Divisor_Base$ " +
                numberText(rt::finiteOrZero(Divisor_Base_d)) + " TNM:HORS_POR_MES " +
                numberText(TNM.HORS_POR_MES) + " TNM:HRS_DIA " + numberText(TNM.HRS_DIA));
    return;
  }
  ValosBaseCotiz_d = VlrBolsaCotizacion_d / Divisor_Base_d * FactorIntegracion_d;
  debug([&] {
    return "BASE DE COTIZACION  ValosBaseCotiz$ " + numberText(ValosBaseCotiz_d) + " " +
           numberText(VlrBolsaCotizacion_d) + " " + numberText(Divisor_Base_d) + " " +
           numberText(FactorIntegracion_d);
  });
  // 10. The days lost and the five branches.
  CALCULO_AUSENCIAS();
  CALCULO_ENFERMEDAD_MATERNIDAD();
  CALCULO_INVALIDEZ_VIDA();
  CALCULO_CESANTIA_VEJEZ();
  // 11-12. The quotas, less what the month already paid.
  GLO.W_VLR_LIQ = ValorEnfer_Mater_d + ValorInvaVida_d + ValorCesanVej_d;
  if (Vlr_Pagado_d != 0) {
    GLO.W_VLR_LIQ -= Vlr_Pagado_d;
    debug([&] {
      return "GLO:w_vlr_liq " + numberText(GLO.W_VLR_LIQ) + " DESPUES DE restar Vlr_Pagado$ " +
             numberText(Vlr_Pagado_d);
    });
  }
}

void Lq67mModule::VERCONDICIONADOR() {
  gate.VERCONDICIONADOR(TBC.N_CON_PER, "");
  refused_n = gate.notLiquidated ? 1 : 0;
}

void Lq67mModule::MVTLIQ() {
  debug([&] {
    return " MvtLiq ANTES de Rcall glo:w_Vac " + std::to_string(GLO.W_VAC) +
           " TBC:Pol_Restric " + GLO.TAB_C.Pol_Restric.trim() + " glo:w_Vlr_Liq " +
           numberText(GLO.W_VLR_LIQ);
  });
  if (!restrictionAllowsPosting()) return;
  debug([&] {
    return " IR A Liquidar " + numberText(GLO.W_VLR_LIQ) + " " + EMP.CCOSTO.trim();
  });
  veks::O_MVTLIQ();
}

}  // namespace lq67m_detail

void LQ67M() {
  lq67m_detail::Lq67mModule procedure;
  procedure.run();
}

}  // namespace tobra::concepts
