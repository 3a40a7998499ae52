// LQ074: procedure 2, the employee's own fixed percentage on the taxable base (with its two
// optional prorations to the hours of the month), and the legal premiums of the month where they
// are taxed apart (LQ74A, and LQ074 under advances): their taxable share is converted to tax
// value units and taxed at the effective rate of the marginal table, apart from the rest of the
// base.
#include <string>

#include "concepts/withholding/lq074/lq074_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"

namespace tobra::concepts::lq074_detail {

namespace {

std::string number(double v) { return rt::numberText(v); }

// The first character of a code as written (no trimming, case kept).
bool startsWith(std::string_view s, char c) { return !s.empty() && s.front() == c; }

}  // namespace

void Lq074Module::PORPRCD2() {
  // 1. The table base, for the trace only.
  const std::string projection = code(TBC.PROYECTARRET.raw());
  // LQ74A: only "ME" leaves it unprojected.
  const bool unprojected = lq74a_ ? projection == "ME"
                                  : projection == "ME" || projection == "MT" ||
                                        projection == "P1" || projection == "NP";
  if (!unprojected && divisible(wHrsMes_d, "PORPRCD2", "wHrsMes$"))
    wBaseT_d = w_Base_V_d / wHrsMes_d * TNM.HORS_POR_MES;
  debug([&] {
    return "   Procedimiento 2 wBaseT$ " + number(wBaseT_d) + " w_Base_V$ " + number(w_Base_V_d) +
           " EMP:Porc_Rfte " + number(EMP.PORC_RFTE) + " wHrsMes$ " + number(wHrsMes_d);
  });
  // 2-3.
  PROYBASEFINAL();
  CALCULALIQPRD2();
  GLO.MLQBASE = w_Base_V_d;
  GLO.MLQPRO_BASE = EMP.PORC_RFTE;
}

void Lq074Module::PROYBASEFINAL() {
  if (wFinMes_n != 0) return;
  const std::string rule = code(TBC.PROYMES.raw());
  if (!((rule == "A" && !procedure("1")) || (rule == "S" && procedure("1")))) return;
  // Premiums in the base are paid whole in the month: only the rest is prorated.
  const double premiums = premiumsInTaxedBase();
  if (divisible(TNM.HORS_POR_MES, "PROYBASEFINAL", "TNM:HORS_POR_MES"))
    w_Base_V_d = (w_Base_V_d - premiums) / TNM.HORS_POR_MES * wHrsMes_d + premiums;
}

void Lq074Module::CALCULALIQPRD2() {
  // 1. No percentage, no withholding.
  if (EMP.PORC_RFTE <= 0) return;
  // 2. The percentage, on the base or on its share of the month's hours ("TipoImp" "V").
  if (code(TBC.TIPOIMP.raw()) == "V") {
    if (divisible(TNM.HORS_POR_MES, "CALCULALIQPRD2", "TNM:HORS_POR_MES"))
      GLO.W_VLR_LIQ += (w_Base_V_d / TNM.HORS_POR_MES * wHrsMes_d) * EMP.PORC_RFTE / 100;
  } else {
    GLO.W_VLR_LIQ += w_Base_V_d * EMP.PORC_RFTE / 100;
  }
  // 3. The premiums taxed apart (they add nothing without a rate row, which only procedure 1
  // looks up); premiums in the base were withheld with it.
  if (code(TBC.MNJSOBDIF.raw()) != "S" && !premiumsInBase_) VERPRIMAS();
  // 4. Prorated to the month's hours before the month's last period.
  const std::string projection = code(TBC.PROYECTARRET.raw());
  // LQ74A: "ME" in every period, "MT" never.
  const bool prorate = lq74a_ ? projection == "ME"
                              : (projection == "ME" || projection == "MT") && wFinMes_n == 0;
  if (prorate && divisible(TNM.HORS_POR_MES, "CALCULALIQPRD2", "TNM:HORS_POR_MES"))
    GLO.W_VLR_LIQ = GLO.W_VLR_LIQ / TNM.HORS_POR_MES * wHrsMes_d;
  // 5.
  GLO.MLQBASE = w_Base_V_d;
  GLO.MLQPRO_BASE = EMP.PORC_RFTE;
  debug([&] {
    return "   Retencion Procedimiento 2 GLO:W_VLR_LIQ " + number(GLO.W_VLR_LIQ) + " TipoImp " +
           TBC.TIPOIMP.trim() + " ProyectarRet " + TBC.PROYECTARRET.trim();
  });
}

void Lq074Module::VERPRIMAS() {
  // 1.
  if (wVlrPrm_d <= 0) return;
  // 2. The share of the premiums that stays taxable.
  xPorcExcento_d = LOC.PORCMAXSAL;
  if (xPorcExcento_d <= 0) xPorcExcento_d = 0.25;
  // 3. Procedure 1: the taxable share in tax value units, its rate row and effective rate.
  if (procedure("1")) {
    // LQ74A has no cap on the premiums' exempt amount.
    if (!lq74a_ && TBC.MNJTOPEEXEPRIM.trim() == "S") {
      // The exempt amount, capped: what is left above the cap goes to the table.
      wVlrPrmExc_d = wVlrPrm_d - wVlrPrm_d * xPorcExcento_d;
      if (wVlrPrmExc_d < 0) wVlrPrmExc_d = 0;
      TOPE_EXT_PRIMA();
      wBaseconvertir_d = wVlrPrm_d - wVlrPrmExc_d;
    } else {
      wBaseconvertir_d = wVlrPrm_d * xPorcExcento_d;
    }
    CONVERTIRAUVT();
  }
  // 4. No rate row for the share: the main withholding stands.
  if (w_TImp_n <= 0) return;
  // 5. The rate chosen on the table share applies to the taxable share of the premiums.
  w_vlr_liqUVT_d = wVlrPrm_d * xPorcExcento_d * (LOC.RFTE_ACT / 100) / TBC.VLR_2;
  // 6.
  if (code(TBC.TIPOIMP.raw()) == "V") PROYECTA_(w_vlr_liqUVT_d);
  debug([&] {
    return "   Primas wVlrPrm$ " + number(wVlrPrm_d) + " xPorcExcento$ " + number(xPorcExcento_d) +
           " wVlrPrmExc$ " + number(wVlrPrmExc_d) + " Tarifa " + number(LOC.RFTE_ACT) +
           " Valor de Tabla " + number(w_vlr_liqUVT_d);
  });
  // 7.
  GLO.W_VLR_LIQ += w_vlr_liqUVT_d;
  // 8. The whole withholding so far prorated to the month's hours.
  const std::string projection = code(TBC.PROYECTARRET.raw());
  // LQ74A: "ME" in every period; "MT" and "P1" never.
  const bool prorate =
      lq74a_ ? projection == "ME"
             : projection == "ME" || projection == "MT" || (projection == "P1" && wFinMes_n == 0);
  if (prorate && divisible(TNM.HORS_POR_MES, "VERPRIMAS", "TNM:HORS_POR_MES"))
    GLO.W_VLR_LIQ = GLO.W_VLR_LIQ / TNM.HORS_POR_MES * wHrsMes_d;
  // 9. The premiums' effective rate is the percentage stored with the movement, in percent as
  // every rate step stores it: stored as a fraction (the rate / 100), a concept that takes its
  // percentage from this movement ("TipPorc" "C") withheld a hundredth of it.
  GLO.MLQBASE = w_Base_V_d;
  GLO.MLQPRO_BASE = LOC.RFTE_ACT;
}

void Lq074Module::TOPE_EXT_PRIMA() {
  if (code(TBC.MNJTOPEEXEPRIM.raw()) != "S") return;
  const double units = rt::toNumber(var("TopeExcPrim"));
  TBC.TOPEEXCPRIM = rt::isFiniteNumber(units) && units > 0 ? units : rt::decDiv(790, 12);
  TBC.TOPEEXCPRIM = TBC.TOPEEXCPRIM * TBC.VLRUVT;
  if (wVlrPrmExc_d > TBC.TOPEEXCPRIM) wVlrPrmExc_d = TBC.TOPEEXCPRIM;
}

void Lq074Module::PROYECTA_(double& value) {
  if (code(TBC.PM1PS3.raw()) == "T") {
    if (divisible(wHrsTtl_d, "PROYECTA_", "wHrsTtl$")) value = value / wHrsTtl_d * wHrsMes_d;
  } else if (wFinMes_n == 0) {
    if (startsWith(TBC.PM1PS1.raw(), 'P') && TNM.DIAS_P < 30 &&
        divisible(TNM.HORS_POR_MES, "PROYECTA_", "TNM:HORS_POR_MES"))
      value = value / TNM.HORS_POR_MES * wHrsMes_d;
  } else if (startsWith(TBC.PM1PS3.raw(), 'C') &&
             divisible(TNM.HORS_POR_MES, "PROYECTA_", "TNM:HORS_POR_MES")) {
    value = value / TNM.HORS_POR_MES * wHrsMes_d;
  }
}

}  // namespace tobra::concepts::lq074_detail
