// LQ67S: what the caps and rates call once the rate is known. The minimum base (CONTROLMINIMO),
// the two pension-fund sub-accounts (FNDCUENTA), the contribution on the minimum-base adjustment
// posted apart (REPARTEMINIMO), the subsistence share above a threshold rate
// (VERSIAPLICASUBSITENCIA), the share of the vacation value taken off for vacations begun
// before the change date (RUTINA_SAVETO) and the employer-assumed share (ASUMEPORC).
//
// Each separate posting goes straight through the movement writer under the concept (and entry
// type) it names, and the concept entry is put back after it, so the procedure's own posting
// sees the concept it liquidates. Nothing is posted once a read of the liquidation failed.
#include <algorithm>
#include <string>

#include "concepts/socialsecurity/lq67s/lq67s_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/rates.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/absences.h"
#include "platform/veks/movements.h"

namespace tobra::concepts::lq67s_detail {

namespace {

using rt::numberText;

// The bias that makes an amount lying exactly halfway round down.
constexpr double kHalfDown = 0.000001;

// The switches of the minimum control (step 4).
#define LQ67S_MINIMUM_BLOCK(V)              \
  V("CtlMinimoIngr", Plain, CTLMINIMOINGR)   \
  V("CtrolMinSinFac", Plain, CTROLMINSINFAC) \
  V("CtrolMinCom", Plain, CTROLMINCOM)       \
  V("CtrolMinProy", Plain, CTROLMINPROY)
LQ67S_BLOCK(MinimumBlock, LQ67S_MINIMUM_BLOCK)

}  // namespace

void Lq67sModule::postSeparately() {
  if (mayPost()) veks::O_MVTLIQ();
}

double Lq67sModule::unpaidLeaveDays() {
  // The absence records whose type's concept is one of the unpaid leave ("Agrup_cpt_SLN"), day
  // by day over the absence's own hours of a day, from the month's first day (or the hiring) to
  // the end of the period; under the commercial calendar the 31st is no day of the month.
  diasSln_d = 0;
  if (TBC.AGRUP_CPT_SLN.blank()) return 0;
  Day from = GLO.F_I;
  if (EMP.F_ANTIGUEDAD > from) from = EMP.F_ANTIGUEDAD;
  Day to = GLO.F_FINAL;
  if (NOM.CALENDARIO == "C" && rt::dayOf(to) == 31) to -= 1;
  if (from > to) return 0;
  diasSln_d = veks::O_REVAPE("", from, to, TBC.AGRUP_CPT_SLN, TBC.DEBUG);
  if (!(diasSln_d > 0)) diasSln_d = 0;
  debug([&] { return " Licencias no remuneradas del mes diasSln$ " + numberText(diasSln_d); });
  return diasSln_d;
}

void Lq67sModule::CONTROLMINIMO() {
  debug([&] { return " --Inicia ControlMinimo TBC:Concepto " + conceptCode(); });
  // 1. Vacations.
  TBC.CTROLMINVAC = vars.asRead("CtrolMinVAC");
  const std::string vacations = code(TBC.CTROLMINVAC.raw());
  if (vacations == "S") {
    if (GLO.W_VAC > 0) return;
  } else if (vacations == "C") {
    TOMAHRSBASEMLQ();
    if (w_Dias_d <= 0) return;
  }
  // 2. The periods the control runs in.
  TBC.CTROLMINPRD = vars.asRead("CtrolMinPrd");
  const std::string periods = code(TBC.CTROLMINPRD.raw());
  const bool everyPeriod = periods == "S" || periods == "P";
  if (periods == "P") {
    if (!isCode(EMP.JORNADA.raw(), "P")) return;
  } else if (periods != "S") {
    if (GLO.F_F != GLO.F_FINAL) return;
  }
  // 3. The minimum.
  if (TBC.CTLMINIMO.blank()) return;
  const std::string source = code(TBC.CTLMINIMO.raw());
  TBC.VLRMINIMO = 0;
  if (source == "VSY") TBC.VLRMINIMO = VSY.SAL_MIN_LEGA;
  else if (source == "VAR") TBC.VLRMINIMO = vars.hundredths("VlrMinimo");
  // 4.
  takeBlock<MinimumBlock>(TBC, [&] {
    TBC.CTLMINIMOINGR = vars.asRead("CtlMinimoIngr");
    TBC.CTROLMINSINFAC = vars.asRead("CtrolMinSinFac");
    TBC.CTROLMINCOM = vars.asRead("CtrolMinCom");
    TBC.CTROLMINPROY = vars.asRead("CtrolMinProy");
  });
  if (TBC.VLRMINIMO <= 0) return;
  // 5. The hire rule or the standard one.
  const std::string hire = code(TBC.CTLMINIMOINGR.raw());
  bool standard = true;
  if (hire == "S") {
    if (EMP.F_ANTIGUEDAD > GLO.F_INICIAL) return;
  } else if (hire == "J" || hire == "I") {
    // 6.1. The case, each test overriding the earlier ones.
    SEGUIRMINIMO_n = 0;
    if (EMP.F_ANTIGUEDAD > GLO.F_INICIAL) SEGUIRMINIMO_n = 1;
    if (rt::toNumber(EMP.IND_P_LIQ.raw()) == 0) SEGUIRMINIMO_n = 1;
    if (isCode(EMP.JORNADA.raw(), "P")) SEGUIRMINIMO_n = 2;
    if (w_Dias_d > 0) SEGUIRMINIMO_n = 3;
    if (EMP.F_VCMT_CONTR > 0 && EMP.F_VCMT_CONTR >= GLO.F_INICIAL &&
        EMP.F_VCMT_CONTR <= GLO.F_FINAL)
      SEGUIRMINIMO_n = SEGUIRMINIMO_n == 1 ? 4 : 5;
    standard = SEGUIRMINIMO_n == 0;
  }
  const double minimum = TBC.VLRMINIMO;
  if (!standard) {
    // 6.3.
    if (w_Bas_Liq_d >= minimum) return;
    // 6.4. The days worked, counted as the payroll counts a stay (in 30-day months under the
    // commercial calendar, which completes February itself; calendar days otherwise, with
    // February's supplement for a stay from the hiring).
    const bool commercial = NOM.CALENDARIO == "C";
    switch (SEGUIRMINIMO_n) {
      case 3: DiastrabIng_d = w_Dias_d; break;
      case 1:
      case 2:
        DiastrabIng_d = stayDays(EMP.F_ANTIGUEDAD, GLO.F_FINAL) + (commercial ? 0 : sumdia_n);
        break;
      case 4: DiastrabIng_d = stayDays(EMP.F_ANTIGUEDAD, EMP.F_VCMT_CONTR); break;
      default: DiastrabIng_d = stayDays(GLO.F_INICIAL, EMP.F_VCMT_CONTR); break;
    }
    if (SEGUIRMINIMO_n != 3 && DiastrabIng_d > 30) {
      DiastrabIng_d = 30;
      diasajustados_n = 1;
    }
    // The days of unpaid leave are days of no contribution: the minimum stands for the others.
    // A count from the base's own hours (case 3) already holds only the days paid.
    if (SEGUIRMINIMO_n != 3) DiastrabIng_d = std::max(0.0, DiastrabIng_d - unpaidLeaveDays());
    // 6.5. The base projected to a month. No days worked (a hiring after the period, a contract
    // that ends before the hiring) or a payroll type without hours: no control.
    const double hoursWorked = DiastrabIng_d * TNM.HRS_DIA;
    if (!(hoursWorked > 0)) {
      data::trace(" LQ67S DiastrabIng$ x TNM:HRS_DIA en cero o negativo (" +
                  numberText(hoursWorked) + "): se omite el control del minimo EMP:EMPLEADO " +
                  employee() + " Concepto " + LOC.CONCEPTOO.trim());
      return;
    }
    if (!usableDivisor(TNM.HORS_POR_MES, "TNM:HORS_POR_MES", "el control del minimo")) return;
    VlrMinimo_d = w_Bas_Liq_d / hoursWorked * TNM.HORS_POR_MES;
    PROYECTAR();
    // 6.6-6.7.
    if (VlrMinimo_d >= minimum) return;
    w_Bas_Liq_d = minimum;
    // 6.8-6.9. The minimum for the days worked, except a hire (case 1) without "C".
    if (everyPeriod && DiastrabIng_d > wDiaMes_d) DiastrabIng_d = wDiaMes_d;
    if (isCode(TBC.CTROLMINCOM.raw(), "C") || SEGUIRMINIMO_n != 1)
      w_Bas_Liq_d = minimum / TNM.HORS_POR_MES * TNM.HRS_DIA * DiastrabIng_d;
    debug([&] { return " Minimo por ingreso w_Bas_Liq$ " + numberText(w_Bas_Liq_d); });
    return;
  }
  // 7. The standard rule: the minimum prorated to the day count in every period.
  // The day count of the month keeps the days of unpaid leave, for which the employee owes no
  // contribution (the contract is suspended and the contribution forms report them apart): the
  // minimum is held for the days contributed only, the month's days less those of the leave.
  if (everyPeriod && wDiaMes_d > 0) {
    if (!usableDivisor(TNM.HORS_POR_MES, "TNM:HORS_POR_MES", "el control del minimo")) return;
    const double contributed = std::max(0.0, wDiaMes_d - unpaidLeaveDays());
    const double days = isCode(TBC.CTROLMINSINFAC.raw(), "S") ? contributed : Fact_d * contributed;
    TBC.VLRMINIMO = TBC.VLRMINIMO / TNM.HORS_POR_MES * (days * TNM.HRS_DIA);
  }
  if (w_Bas_Liq_d >= TBC.VLRMINIMO) return;
  VlrMinAjuste_d = TBC.VLRMINIMO - w_Bas_Liq_d;
  w_Bas_LiqO_d = w_Bas_Liq_d;
  w_Bas_Liq_d = TBC.VLRMINIMO;
  debug([&] {
    return " Minimo w_Bas_Liq$ " + numberText(w_Bas_Liq_d) + " VlrMinAjuste$ " +
           numberText(VlrMinAjuste_d);
  });
}

void Lq67sModule::PROYECTAR() {
  debug([&] {
    return " Proyectar CtrolMinProy " + TBC.CTROLMINPROY.trim() + " VlrMinimo$ " +
           numberText(VlrMinimo_d);
  });
}

void Lq67sModule::FNDCUENTA() {
  // 1. No fund shares in the rate row: no sub-accounts.
  LOC.W_VLR_LIQ = 0;
  if (TIM.VAR_IMP_02 <= 0 || TIM.VAR_IMP_03 <= 0) return;
  // 2. The base of the sub-accounts, to thousands unless the codes say units.
  const std::string rounding = code(GLO.TAB_C.Redondeo.raw());
  const double base = w_Bas_Liq_d - kHalfDown;
  LOC.BASE = rounding == "U" || TBC.REDBASE.trim() == "N" ? rt::roundTo(base, 1)
                                                           : rt::roundTo(base, 1000);
  debug([&] { return " **BASE REDONDEADA " + numberText(LOC.BASE); });
  // 3. The sub-accounts.
  const double step = TBC.MNJFNDCUENTA.trim() == "S" ? 1 : rounding == "C" ? 100 : 1;
  LOC.CTASOLIDARIDAD = rt::roundTo(TIM.VAR_IMP_02 / TBC.VLR_2 * LOC.BASE / 100 - kHalfDown, step);
  LOC.CTASUBSISTENCIA = rt::roundTo(TIM.VAR_IMP_03 / TBC.VLR_2 * LOC.BASE / 100 - kHalfDown, step);
  // 4. Their percentages.
  LOC.PORCSOLIDARIDAD = TIM.VAR_IMP_02 / TBC.VLR_2;
  LOC.PORSUBSISTENCIA = TIM.VAR_IMP_03 / TBC.VLR_2;
  LOC.W_VLR_LIQ = LOC.CTASOLIDARIDAD + LOC.CTASUBSISTENCIA;
}

void Lq67sModule::REPARTEMINIMO() {
  // 1.
  TBC.REPARTEMINIMO = vars.asRead("ReparteMinimo");
  TBC.REPARTEMINIMOCPT = vars.asRead("ReparteMinimoCPT");
  if (VlrMinAjuste_d <= 0 || !isCode(TBC.REPARTEMINIMO.raw(), "S") || TBC.REPARTEMINIMOCPT.blank())
    return;
  // 2-3. The contribution on the base before the minimum, under the concept.
  LOC.CONCEPTOO = GLO.TAB_C.Concepto;
  const double rate = TIM.VAR_IMP_01 / TBC.VLR_2;
  GLO.W_VLR_LIQ = w_vlr_liqO_d + rate * w_Bas_LiqO_d / 100;
  debug([&] {
    return " 1-.ReparteMinimo GLO:w_vlr_liq  w_Bas_LiqO$ " + numberText(GLO.W_VLR_LIQ) + " " +
           numberText(w_Bas_LiqO_d);
  });
  if (GLO.W_VLR_LIQ > 0) {
    LOC.VALORLIQ += GLO.W_VLR_LIQ;
    postSeparately();
  }
  // 4. The contribution on the adjustment, under its own concept.
  GLO.TAB_C.Concepto = TBC.REPARTEMINIMOCPT.trim();
  GLO.W_VLR_LIQ = rate * VlrMinAjuste_d / 100;
  if (GLO.W_VLR_LIQ > 0) {
    LOC.VALORLIQ += GLO.W_VLR_LIQ;
    postSeparately();
  }
  // 5. Both are posted: nothing is left for the concept's own posting.
  GLO.W_VLR_LIQ = 0;
  w_vlr_liqO_d = 0;
  w_Bas_Liq_d = 0;
  GLO.TAB_C.Concepto = LOC.CONCEPTOO;
}

void Lq67sModule::VERSIAPLICASUBSITENCIA() {
  // 1. Every run starts from the threshold as read.
  TBC.PORCSUBST = LOC.PORCSUBSTORG;
  // 2-3.
  if (!isCode(TBC.INDFONDO.raw(), "S") || TBC.CPTSUBST.blank() || GLO.W_VLR_LIQ <= 0) return;
  LOC.CONCEPTO = GLO.TAB_C.Concepto;
  if (TBC.PORCSUBST <= 0) TBC.PORCSUBST = 1;
  TBC.PORCSUBST /= 100;
  // 4. Only a rate above the threshold has a subsistence share.
  Porcentajeapl_d = TIM.VAR_IMP_01 / TBC.VLR_2 / 100;
  if (!(Porcentajeapl_d > TBC.PORCSUBST)) return;
  // 5-6. The part of the rate above the threshold, less what the month already took.
  ValorLiqo_d = GLO.W_VLR_LIQ;
  double subsistence = (Porcentajeapl_d - TBC.PORCSUBST) * w_Bas_Liq_d - ValorSubsAnt_d;
  GLO.W_VLR_LIQ = subsistence;
  GLO.TAB_C.Concepto = TBC.CPTSUBST.trim();
  if (GLO.W_VLR_LIQ > 0) {
    LOC.VALORLIQ += GLO.W_VLR_LIQ;
    postSeparately();
    ValorSubsAnt_d = 0;
  } else {
    subsistence = 0;
  }
  debug([&] {
    return "   versiaplicasubsitencia Valor Liquidado Subsistencia " + numberText(subsistence);
  });
  // 7.
  GLO.W_VLR_LIQ = ValorLiqo_d - subsistence;
  GLO.TAB_C.Concepto = LOC.CONCEPTO;
}

void Lq67sModule::RUTINA_SAVETO() {
  // 1.
  TBC.PORCENTANT = vars.number("PorcentAnt") / 10000;
  if (TBC.PORCENTANT <= 0 || VVac_d <= 0) return;
  // 2. The vacation value without its days: the only sign of it is this row.
  if (w_Dias_d <= 0) {
    data::trace(" Error rutina_Saveto vvac$ " + numberText(VVac_d) + " SIN W_DIAS$ ");
    return;
  }
  // 3-4. Only a vacation begun before the month and before the change date.
  const rt::Day change = isCode(NOM.CALENDARIO.raw(), "C") ? rt::date(3, 30, 2020)
                                                           : rt::date(3, 31, 2020);
  if (!(LOC.F_SAL_R > 0 && LOC.F_SAL_R < change && LOC.F_SAL_R < GLO.F_I)) return;
  // 5-7.
  W_vvac_DIA_d = VVac_d / w_Dias_d;
  if (LOCQVAC.records() > 1) {
    SAVETO_FRACCION();
    if (PRD_DIF_n == 1) VVac_d = W_DIASdIF_d * W_vvac_DIA_d;
  }
  SAVETO_NORMAL();
}

void Lq67sModule::SAVETO_FRACCION() {
  const rt::Day change = isCode(NOM.CALENDARIO.raw(), "C") ? rt::date(3, 30, 2020)
                                                           : rt::date(3, 31, 2020);
  // 1.
  W_DIASdIF_d = 0;
  PRD_DIF_n = 0;
  LOCQVAC.sortBy(
      [](const LOCQVAC_Entry& a, const LOCQVAC_Entry& b) { return a.F_SAL_R < b.F_SAL_R; });
  // 2. The first spell.
  auto key = [](const VAC_Record& v) { return v.ANOP.trim() + v.MESP.trim() + v.PRDP.trim(); };
  LOCQVAC.get(1);
  LOC.ANOMESPEDVAC = key(LOCQVAC);
  F_SAL_R_d = LOCQVAC.F_SAL_R;
  F_REG_R_d = LOCQVAC.F_REG_R;
  // 3. Each following spell paid in another pay period counts the previous one's days up to
  // the change date.
  for (std::size_t i = 2; i <= LOCQVAC.records(); ++i) {
    LOCQVAC_n = static_cast<std::int32_t>(i);
    LOCQVAC.get(i);
    LOC.ANOMESPEDVAC_L = key(LOCQVAC);
    if (LOC.ANOMESPEDVAC_L.blank()) continue;
    if (LOC.ANOMESPEDVAC_L != LOC.ANOMESPEDVAC && !(F_SAL_R_d > change)) {
      if (F_REG_R_d > change) F_REG_R_d = change;
      PRD_DIF_n = 1;
      W_DIASdIF_d += F_REG_R_d - F_SAL_R_d + 1;
    }
    LOC.ANOMESPEDVAC = LOC.ANOMESPEDVAC_L;
    F_SAL_R_d = LOCQVAC.F_SAL_R;
    F_REG_R_d = LOCQVAC.F_REG_R;
  }
}

void Lq67sModule::SAVETO_NORMAL() {
  W_vvac_d = VVac_d * TBC.PORCENTANT;
  w_vlr_liq_d = GLO.W_VLR_LIQ - W_vvac_d;
  GLO.W_VLR_LIQ = w_vlr_liq_d;
}

void Lq67sModule::ASUMEPORC() {
  // 1.
  TBC.VAREMPPORC = vars.asRead("VarEmpPorc");
  if (!(rt::toNumber(TBC.VAREMPPORC.raw()) > 0)) return;
  TBC.CPTPORC = vars.asRead("CptPorc");
  TBC.TIPOPORC = vars.asRead("TipoPorc");
  if (TBC.CPTPORC.blank()) return;
  // 2-3.
  TBC.EMPPORC = workerVariable(TBC.VAREMPPORC.raw());
  if (!(TBC.EMPPORC > 0)) return;
  w_Vlr_d = GLO.W_VLR_LIQ;
  if (!(w_Vlr_d > 0)) return;
  // 4. The employer assumes at most the concept's rate. A value without a rate (from the
  // sub-accounts alone) has no share to assume.
  if (!usableDivisor(GLO.MLQPRO_BASE, "GLO:MLQPRO_BASE", "el aporte asumido por la empresa"))
    return;
  if (TBC.EMPPORC > GLO.MLQPRO_BASE) TBC.EMPPORC = GLO.MLQPRO_BASE;
  w_Vlr_d = w_Vlr_d * TBC.EMPPORC / GLO.MLQPRO_BASE;
  if (!(w_Vlr_d > 0)) return;
  // 5-7. Posted apart under its own concept and entry type; the concept is put back whole.
  LOC.CONCEPTOO = GLO.TAB_C.Concepto;
  LOC.TBCTIPO = GLO.TAB_C.Tipo;
  const double value = GLO.W_VLR_LIQ;
  GLO.W_VLR_LIQ = w_Vlr_d;
  GLO.TAB_C.Tipo = rt::left(TBC.TIPOPORC.raw(), 1);
  GLO.TAB_C.Concepto = TBC.CPTPORC.trim();
  debug([&] { return " AsumePorc Liquida GLO:w_vlr_liq " + numberText(GLO.W_VLR_LIQ); });
  if (GLO.W_VLR_LIQ > 0) postSeparately();
  GLO.TAB_C.Concepto = LOC.CONCEPTOO;
  GLO.W_VLR_LIQ = value;
  GLO.TAB_C.Tipo = LOC.TBCTIPO;
}

}  // namespace tobra::concepts::lq67s_detail
