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
  // 9. The integrated daily base: the pay amount over the days it covers. Without the hours of
  // a month or of a day there are no days to divide by: not liquidated, as for the other values.
  Divisor_Base_d = TNM.HRS_DIA != 0 ? TNM.HORS_POR_MES / TNM.HRS_DIA : 0;
  if (!(Divisor_Base_d > 0) || !std::isfinite(Divisor_Base_d)) {
    data::trace("No Liquidado por VALOR Divisor_Base$ MENOR O IGUAL A CERO Divisor_Base$ " +
                numberText(rt::finiteOrZero(Divisor_Base_d)) + " TNM:HORS_POR_MES " +
                numberText(TNM.HORS_POR_MES) + " TNM:HRS_DIA " + numberText(TNM.HRS_DIA));
    return;
  }
  DAYS_COVERED();
  if (!(DiasBase_d > 0)) {
    data::trace("No Liquidado por VALOR DiasBase$ MENOR O IGUAL A CERO DiasBase$ " +
                numberText(DiasBase_d) + " TNM:DIAS_P " + numberText(TNM.DIAS_P));
    return;
  }
  ValosBaseCotiz_d = VlrBolsaCotizacion_d / DiasBase_d * FactorIntegracion_d;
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

// The days the pay amount of the base covers, and the days the quotas are owed for. Dividing
// every base by the days of the month and owing the quotas for the period's days is right for a
// month's pay only: a half-month's buckets over the month's 30 days give half the daily base, so
// each half-month paid half its quotas, and the month's second half, netting the first's quotas
// out of a half-month's, half again (4,000,000 a half-month owed 214,090 for the month and was
// paid 107,045). Each bucket is therefore divided by the days it covers:
//   - the hourly salary's month (not "Tipo_Calc" "B"): the days of the month, the quotas for
//     the period's days;
//   - a period that is the whole month (a monthly payroll): the same;
//   - the buckets of the period alone (the month's first period, not at its end, or a later
//     period whose month paid nothing that was gathered: CALC_POR_BOLSA): the period's days
//     (TNM:DIAS_P), the quotas for the period's days;
//   - the buckets with the month's earlier parts of a later period: the month to date, the
//     whole month (Divisor_Base$) at its end, else the days before the period and the period's;
//     the quotas are then owed for the month to date, its days lost included, and what the
//     month already paid comes off.
void Lq67mModule::DAYS_COVERED() {
  monthToDate_ = false;
  const bool buckets = code(TBC.TIPO_CALC.raw()) == "B";
  if (!buckets || (wFinMes_n == 1 && GLO.F_INICIAL <= GLO.F_I)) {
    DiasBase_d = Divisor_Base_d;
    DiasCotiz_d = Dias_Tnm_d;
  } else if (!earlierParts_) {
    DiasBase_d = Dias_Tnm_d;
    DiasCotiz_d = Dias_Tnm_d;
  } else {
    monthToDate_ = true;
    const double before = static_cast<double>(GLO.F_INICIAL - GLO.F_I);
    // The month's days to the hundredth: 220 hours over 220 / 30 a day is 30 days, not a
    // binary tail above or below it (whose whole part would lose a day).
    DiasBase_d = GLO.F_FINAL == GLO.F_F ? rt::roundTo(Divisor_Base_d, 0.01) : before + Dias_Tnm_d;
    DiasCotiz_d = DiasBase_d;
  }
  DiasCotizMes_d = rt::truncWhole(DiasCotiz_d);
  debug([&] {
    return " DiasBase$ " + numberText(DiasBase_d) + " DiasCotiz$ " + numberText(DiasCotiz_d) +
           " Mes a la fecha " + (monthToDate_ ? "S" : "N");
  });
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
