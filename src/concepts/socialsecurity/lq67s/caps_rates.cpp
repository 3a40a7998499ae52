// LQ67S: the caps and rates (REVISA_TOPE). The month's base is capped (cap.cpp), reduced for an
// integral salary where asked, the rate is found (the enrolment's for risks and the family fund,
// otherwise the rate table's for the base in minimum salaries, the pensioners' table for a
// pensioner contributor type), the base to liquidate is set, the minimum base applied and the
// value worked out with the concept's rounding; then the pension-fund sub-accounts and the
// separate postings (minimum_funds.cpp).
//
// The step may run once per month of the split by month (distribution.cpp): each run adds its
// value to GLO:W_VLR_LIQ and its base to GLO:MLQBASE.
#include <string>

#include "concepts/common/integral_salary.h"
#include "concepts/socialsecurity/lq67s/lq67s_module.h"
#include "platform/data/enrolment_queue.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/rates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/currency.h"
#include "platform/veks/rates.h"

namespace tobra::concepts::lq67s_detail {

namespace {

using rt::numberText;

// The value rounded by the concept's rounding code as the caps step reads it: "C" to hundreds,
// "U" to units, any other code unrounded.
double roundedByCode(double v, const std::string& rounding) {
  if (rounding == "C") return rt::roundTo(v, 100);
  if (rounding == "U") return rt::roundTo(v, 1);
  return v;
}

}  // namespace

void Lq67sModule::REVISA_TOPE() {
  notifyCapsStepObserver(*this);
  debug([&] { return " ****REVISA_TOPE vertope maximo w_Base_T$ " + numberText(w_Base_T_d); });
  // 1-3. The cap.
  Contabla_n = 1;
  VALIDA_TOPE();
  VERTOPEMAX();
  const bool integral = earnsIntegralSalary();
  // 4. The integral-salary factor applied here.
  if (isCode(TBC.FACTPRESD25M.raw(), "S") && integral) {
    w_Base_T_d *= integralFactor();
    w_Bas_Liq_d *= integralFactor();
  }
  // 5. The rate of an integral salary looked up on the grossed-up salary (put back after the
  // lookup by the rate table; a rate from the enrolment keeps it). A factor of 0 ("Vlr_1" 100)
  // grosses nothing up.
  if (isCode(TBC.BASESALIN.raw(), "S") && integral) {
    WbaseSalin_d = w_Base_T_d;
    if (usableDivisor(integralFactor(), "1 - Vlr_1 / 100", "la base bruta de la tabla"))
      w_Base_T_d /= integralFactor();
  }
  // 6-7. The rate: the enrolment's for risks and the family fund, else the rate table's.
  TIM.VAR_IMP_01 = 0;
  w_TImp_n = 0;
  const std::string service = code(QESE.SERTIPO.raw());
  if (service == "R" || service == "C") POR_ESEAPORTE();
  else POR_TABLAIMPUESTOS();
  // 8. No rate: the step ends, unless "VerDevol" "S" goes on at rate 0 to find a refund.
  if (w_TImp_n <= 0) {
    if (TBC.VERDEVOL != "S") {
      Contabla_n = 0;
      debug([&] {
        return GLO.TAB_C.Tabla.trim() + "No liquidado por Factor de Tabla de Impuestos " +
               " no encontrado Contabla# " + std::to_string(Contabla_n);
      });
      return;
    }
    TIM.VAR_IMP_01 = 0;
    TIM.VAR_IMP_02 = 0;
    TIM.VAR_IMP_03 = 0;
  }
  // 9. The divisor of the rates, 100 by default for the rest of the liquidation.
  if (TBC.VLR_2 <= 0) TBC.VLR_2 = 100;
  // 10.
  BASEAPLICAR();
  // 11. Whether the minimum control applies to the employee.
  BUSCACTLMIN_n = 0;
  TBC.AGRUPEMPCTLMIN = vars.asRead("AgrupEmpCtlMin");
  if (TBC.AGRUPEMPCTLMIN.blank()) {
    BUSCACTLMIN_n = 1;
  } else {
    TBC.TIPAGRUPEMP = vars.asRead("TipAgrupEmp");
    if (TBC.TIPAGRUPEMP.blank()) TBC.TIPAGRUPEMP = "I";
    const std::string kind = code(TBC.TIPAGRUPEMP.raw());
    if (isCode(TBC.AGRUPEMPCTLMIN.raw(), "S")) BUSCACTLMIN_n = kind == "I" ? 1 : 0;
    else BUSCACTLMIN_n = kind == "E" ? 1 : 0;
  }
  // 12. The minimum base.
  VlrMinAjuste_d = 0;
  if (BUSCACTLMIN_n == 1) {
    TBC.CTLMINIMO = vars.asRead("CtlMinimo");
    TBC.CTLMINNPAG = vars.asRead("CtlMinNPag");
    if (!isCode(TBC.CTLMINNPAG.raw(), "S")) CONTROLMINIMO();
  }
  // 13. A per-worker rate.
  if (!TBC.VAREMPPORF.blank()) {
    TBC.VAREMPPORTAB = workerVariable(TBC.VAREMPPORF.raw());
    if (TBC.VAREMPPORTAB > 0) {
      TIM.VAR_IMP_01 = TBC.VAREMPPORTAB * 1000;
      debug([&] { return " Se cambia TIM:Var_Imp_01 " + numberText(TIM.VAR_IMP_01); });
    }
  }
  // 14-15. The value, and the sub-accounts.
  LOC.CTASOLIDARIDAD = 0;
  LOC.CTASUBSISTENCIA = 0;
  LOC.PORCSOLIDARIDAD = 0;
  LOC.PORSUBSISTENCIA = 0;
  const double rate = TIM.VAR_IMP_01 / TBC.VLR_2;
  if (isCode(TBC.MNJFNDCUENTA.raw(), "S")) {
    // 15.1. The value is only the sub-accounts.
    FNDCUENTA();
    GLO.W_VLR_LIQ += LOC.W_VLR_LIQ;
  } else {
    FNDCUENTA();
    w_vlr_liqO_d = GLO.W_VLR_LIQ;
    if (NEGATIVO_n == 1) {
      // 15.3. A negative own base takes the contribution off, unrounded.
      GLO.W_VLR_LIQ = w_vlr_liqO_d - rate * w_Bas_Liq_d / 100;
    } else {
      // 15.4-15.5. The value by the rounding code, split over the sub-accounts in proportion to
      // their percentages; without fund shares there is nothing to split.
      GLO.W_VLR_LIQ =
          w_vlr_liqO_d + roundedByCode(rate * w_Bas_Liq_d / 100, code(GLO.TAB_C.Redondeo.raw()));
      const double shares = LOC.PORCSOLIDARIDAD + LOC.PORSUBSISTENCIA;
      if (shares != 0) {
        LOC.CTASOLIDARIDAD = rt::roundTo(GLO.W_VLR_LIQ / shares * LOC.PORCSOLIDARIDAD, 1);
        LOC.CTASUBSISTENCIA = GLO.W_VLR_LIQ - LOC.CTASOLIDARIDAD;
      }
    }
    // 16.
    REPARTEMINIMO();
  }
  debug([&] {
    return " Valor Liquidado " + numberText(GLO.W_VLR_LIQ) + " w_Bas_Liq$ " +
           numberText(w_Bas_Liq_d) + " Porcentaje " + numberText(rate);
  });
  // 17. The base and the rate stored with the movement.
  GLO.MLQBASE += w_Bas_Liq_d;
  GLO.MLQPRO_BASE = rate;
  // 18.
  VERSIAPLICASUBSITENCIA();
  // 19. The fund fields the movement takes from the novelty buffer.
  GLO.TAB_N.PORCENTAJE = GLO.MLQPRO_BASE;
  GLO.TAB_N.PORC_F_SOLIDARIDAD = LOC.PORCSOLIDARIDAD;
  GLO.TAB_N.PORC_F_SUBSISTENCIA = LOC.PORSUBSISTENCIA;
  GLO.TAB_N.VALOR_F_SOLIDARIDAD = LOC.CTASOLIDARIDAD;
  GLO.TAB_N.VALOR_F_SUBSISTENCIA = LOC.CTASUBSISTENCIA;
  // 20-21.
  RUTINA_SAVETO();
  ASUMEPORC();
  devol_n = 0;
}

void Lq67sModule::POR_TABLAIMPUESTOS() {
  // 1. A pensioner contributor type takes the pensioners' table.
  OTRATABLA();
  // 2. The base of the lookup: the total base, or the (capped) monthly salary.
  basetabla_d = w_Base_T_d;
  if (isCode(TBC.TOPEMAXSAL.raw(), "S"))
    basetabla_d = TopeadoSal_n == 1 ? Wsaltopeado_d : SalarioMes_d;
  // 3. The minimum salary, in the currency of payment for a payroll paid in another one.
  VSYSAL_MIN_LEGA_d = VSY.SAL_MIN_LEGA;
  if (NOM.OTRAMND == 1) CONVERTIR_VSY_MOND();
  // 4. A base to liquidate above the capped salary comes down to it.
  if (TopeadoSal_n == 1 && w_Bas_Liq_d > basetabla_d) w_Bas_Liq_d = basetabla_d;
  // 5. The worker variable's additional base.
  if (TBC.VALORADICIBC > 0) basetabla_d += TBC.VALORADICIBC;
  // 6. In minimum salaries (the rounding of order 0 leaves the base as it is).
  if (VSYSAL_MIN_LEGA_d > 0) basetabla_d = rt::decDiv(rt::roundTo(basetabla_d, 0), VSYSAL_MIN_LEGA_d);
  // 7-8. A fraction below a hundredth is nudged past the bracket's limit (4.004 is looked up as
  // 4.014), except for a payroll paid in another currency.
  basetablaENT_d = rt::truncWhole(basetabla_d);
  basetablaDEC_d = basetabla_d - basetablaENT_d;
  if (NOM.OTRAMND != 1 && basetablaDEC_d > 0 && basetablaDEC_d < 0.01) basetabla_d += 0.01;
  debug([&] { return " Base PARA LA TABLA basetabla$ " + numberText(basetabla_d); });
  // 9.
  w_TImp_n = veks::O_TABIMP(GLO.TAB_C.Tabla.raw(), basetabla_d);
  // 10.
  if (isCode(TBC.BASESALIN.raw(), "S") && earnsIntegralSalary()) w_Base_T_d = WbaseSalin_d;
}

void Lq67sModule::OTRATABLA() {
  if (TBC.TABLAFNDPEN.blank()) return;
  TCOT.clear();
  TCOT.TIPO_COTIZANTE = EMP.TIPO_COTIZANTE.trim();
  const int rc = TCOT.get(TCOT.TCOTLLAVE);
  if (rc != data::kNoError) {
    // A type that is not in the table keeps the concept's own table; a table that cannot be
    // read leaves the rate unknown, so nothing is posted.
    if (rc != data::kRecordNotFound) readFailed("TCOT");
    debug([&] {
      return " ERROR ABRIENDO TABLA TCOT " + data::errorText() + " " + data::errorFile() + " " +
             std::to_string(rc);
    });
    return;
  }
  if (TCOT.PENSIONADO == "1") {
    GLO.TAB_C.Tabla = TBC.TABLAFNDPEN.raw();
    debug([&] { return " Nueva tabla para pensionados " + GLO.TAB_C.Tabla.trim(); });
  }
}

void Lq67sModule::CONVERTIR_VSY_MOND() {
  if (TBC.TOPEOTRAMONEDA == 0 || TBC.TOPEMND_PATRON.blank() || TBC.TOPEMND_PAGO.blank()) return;
  VSYSAL_MIN_LEGA_d =
      veks::O_MULTIPLEMND("", VSYSAL_MIN_LEGA_d, TBC.TOPEMND_PATRON.raw(), TBC.TOPEMND_PAGO.raw(),
                          std::nullopt, std::nullopt, std::nullopt, GLO.TAB_C.Redondeo.raw(),
                          TBC.DEBUG);
}

void Lq67sModule::POR_ESEAPORTE() {
  // The enrolment carries only its percentage: no fund shares go with it.
  TIM.VAR_IMP_01 = QESE.APORTE;
  TIM.VAR_IMP_02 = 0;
  TIM.VAR_IMP_03 = 0;
  w_TImp_n = QESE.APORTE > 0 ? 1 : 0;
  debug([&] { return " Porcentaje de aporte por CAJA / Riesgos " + numberText(QESE.APORTE); });
}

void Lq67sModule::BASEAPLICAR() {
  const std::string mode = code(TBC.BASEIGPORC.raw());
  if (mode == "S") {
    w_Bas_Liq_d = w_Base_T_d;
  } else if (mode == "BO") {
    TBC.BASEFIJARST = vars.hundredths("BaseFijaRst");
    if (TBC.BASEFIJARST <= 0) TBC.BASEFIJARST = 13000;
    w_Bas_Liq_d = w_Base_T_d - TBC.BASEFIJARST;
    if (w_Bas_Liq_d <= 0) w_Bas_Liq_d = 0;
  }
}

}  // namespace tobra::concepts::lq67s_detail
