// LQ090's hour-valuation methods: hours of the run, of the period's novelties or of a rate table
// valued at an average hourly value of a grouping (COML, INCE), at the hourly salary (THN, PH),
// at a monthly base spread over the month's hours (NLC) or at a paid value per paid hour (DPR);
// and the two methods on the salary average: the average hourly salary times the concept's hours
// (SALP) and an amount split into a taxable and a non-taxable part by the average in tax value
// units (CES, with its average PROMEDIO).
#include <string>

#include "concepts/generic/lq090/lq090_module.h"
#include "platform/data/averaging_block.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/rates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/absences.h"
#include "platform/veks/averages.h"
#include "platform/veks/bases.h"
#include "platform/veks/factor.h"
#include "platform/veks/novelties.h"
#include "platform/veks/settings.h"

namespace tobra::concepts::lq090_detail {

using rt::numberText;

namespace {

const std::string& AC(const GRPTBC& tbc) { return tbc.text(F::AGRUP_CPT_AC); }

double runValue(const std::string& grouping) {
  return veks::O_BASELQ(grouping, EMP.EMPLEADO, 0, GLO.WSUMAJU);
}
double runHours(const std::string& grouping) {
  return veks::O_BASELQ(grouping, EMP.EMPLEADO, 1, GLO.WSUMAJU);
}

// The extra pay of the average's block from the "Ext_*" variables as read.
void extraPayFields(PRS_Block& b, const GRPTBC& tbc) {
  setPrsText(b.EXT_AGRUP, 4, tbc.text(F::EXT_AGRUP));
  setPrsText(b.EXT_APLIC, 1, tbc.text(F::EXT_APLIC));
  b.EXTF_FIN = tbc.whole(F::EXTF_FIN);
  b.EXT_DIAS = tbc.whole(F::EXT_DIAS);
  setPrsText(b.EXT_FTE, 1, tbc.text(F::EXT_FTE));
  b.EXT_DIV = tbc.number(F::EXT_DIV);
}

}  // namespace

Outcome Lq090Module::base_COML() {
  // 1.
  w_HrsPago_d = runHours(AC(TBC));
  if (!(w_HrsPago_d > 0)) return Outcome::End;
  // 2. Paid only above the threshold of hours.
  TBC.read(F::TOPE);
  if (!(TBC.number(F::TOPE) > 0)) TBC.setNumber(F::TOPE, 4);
  TBC.read(F::HRSLIQ);
  if (!(TBC.number(F::HRSLIQ) > 0)) TBC.setNumber(F::HRSLIQ, 8);
  if (TBC.number(F::TOPE) >= w_HrsPago_d) return Outcome::End;
  // 3. The groupings of the average.
  TBC.read(F::CPTOPAGO, "Agrup_PromHrs");
  TBC.read(F::CPTOPAGOANT, "Agrup_PromVlr");
  if (TBC.blank(F::CPTOPAGO) || TBC.blank(F::AGRUP_CPT_AC) || TBC.blank(F::CPTOPAGOANT))
    return Outcome::End;
  // 4.
  const double hours = runHours(TBC.trimmed(F::CPTOPAGO));
  const double value = runValue(TBC.trimmed(F::CPTOPAGOANT));
  if (!(hours > 0) || !(value > 0)) return Outcome::End;
  // 5-6.
  W_VLR_d = value / hours * TBC.number(F::HRSLIQ);
  debug([&] {
    return " LQ090 COML Horas " + numberText(w_HrsPago_d) + " Tope " +
           numberText(TBC.number(F::TOPE)) + " promedio " + numberText(value) + " / " +
           numberText(hours) + " x " + numberText(TBC.number(F::HRSLIQ)) + " = " +
           numberText(W_VLR_d);
  });
  if (!(W_VLR_d > 0)) {
    W_VLR_d = 0;
    return Outcome::End;
  }
  W_HRS_d = TBC.number(F::HRSLIQ);
  return Outcome::HandOn;
}

Outcome Lq090Module::base_THN() {
  // 1.
  w_HrsPago_d = runHours(AC(TBC));
  if (!(w_HrsPago_d > 0)) return Outcome::End;
  // 2. A blank table or no row for the hours ends it.
  if (!tableRow(w_HrsPago_d)) return Outcome::End;
  // 3. The table holds hours with two implied decimals.
  W_HRS_d = TIM.VAR_IMP_01 / 100;
  W_VLR_d = GLO.W_SALH_ACT * W_HRS_d;
  debug([&] {
    return " LQ090 THN Horas " + numberText(w_HrsPago_d) + " horas de tabla " +
           numberText(W_HRS_d) + " valor " + numberText(W_VLR_d);
  });
  return Outcome::HandOn;
}

Outcome Lq090Module::base_INCE() {
  // 1-2.
  if (TBC.blank(F::AGRUP_CPT_AC)) return Outcome::End;
  TBC.read(F::AGRUP_CPT_BH, "Agrup_Cpt_BH", VariableKind::Plain);
  TBC.read(F::AGRUP_CPT_AH);
  if (TBC.blank(F::AGRUP_CPT_BH) || TBC.blank(F::AGRUP_CPT_AH)) return Outcome::End;
  // 3. In this order: the value, the hours worked, the hours to pay.
  const double value = runValue(AC(TBC));
  if (!(value > 0)) return Outcome::End;
  const double worked = runHours(TBC.text(F::AGRUP_CPT_BH));
  if (!(worked > 0)) return Outcome::End;
  const double toPay = runHours(TBC.text(F::AGRUP_CPT_AH));
  if (!(toPay > 0)) return Outcome::End;
  // 4.
  W_VLR_d = value / worked * toPay;
  debug([&] {
    return " LQ090 INCE valor " + numberText(value) + " / horas " + numberText(worked) + " x " +
           numberText(toPay) + " = " + numberText(W_VLR_d);
  });
  return Outcome::HandOn;
}

Outcome Lq090Module::base_NLC() {
  // 1.
  TBC.read(F::AGRUP_CPT_BH, "Agrup_Cpt_BH", VariableKind::Plain);
  if (TBC.blank(F::AGRUP_CPT_BH)) return Outcome::End;
  W_VLR_d = 0;
  // 2. The run's hours, or the period's novelty hours when the run has none.
  w_vlrLQ_d = runValue(AC(TBC));
  W_HRS_d = runHours(TBC.text(F::AGRUP_CPT_BH));
  if (W_HRS_d == 0) W_HRS_d = veks::O_BASENV(TBC.text(F::AGRUP_CPT_BH), EMP.EMPLEADO, 1);
  // 3. Exactly "S", as stored but for blanks: the month's earlier hours too.
  TBC.read(F::PAGOMES);
  if (TBC.trimmed(F::PAGOMES) == "S") {
    w_HrsaCUM_d = veks::O_SALPRO(TBC.text(F::AGRUP_CPT_BH), EMP.EMPLEADO, EMP.TIPO_NOM,
                                 EMP.CLASE_NOM, GLO.F_I, GLO.F_F, 1);
    W_HRS_d = W_HRS_d + w_HrsaCUM_d;
  }
  // 4.
  if (!(w_vlrLQ_d > 0) || !(W_HRS_d > 0)) return Outcome::End;
  // 5.
  if (!divisible(TNM.HORS_POR_MES, "TNM:HORS_POR_MES")) return Outcome::End;
  W_VLR_d = W_HRS_d * (w_vlrLQ_d / TNM.HORS_POR_MES);
  debug([&] {
    return " LQ090 NLC valor " + numberText(w_vlrLQ_d) + " horas " + numberText(W_HRS_d) +
           " del mes " + numberText(w_HrsaCUM_d) + " base " + numberText(W_VLR_d);
  });
  return Outcome::HandOn;
}

void Lq090Module::PROP_DPR() {
  // 1.
  W_HRS_d = runHours(AC(TBC));
  if (!(W_HRS_d > 0)) return;
  // 2.
  TBC.read(F::AGRUPHRSPAG, "AgrupHrsPag", VariableKind::Plain);
  W_HrsPagProp_d = runHours(TBC.trimmed(F::AGRUPHRSPAG));
  if (!(W_HrsPagProp_d > 0)) return;
  // 3.
  TBC.read(F::AGRUPVLRPAG);
  const double paid = runValue(TBC.trimmed(F::AGRUPVLRPAG));
  // 4.
  W_VLR_d = paid / W_HrsPagProp_d * W_HRS_d;
  debug([&] {
    return " LQ090 Proporcion dominical pagado " + numberText(paid) + " / horas pagadas " +
           numberText(W_HrsPagProp_d) + " x horas " + numberText(W_HRS_d) + " = " +
           numberText(W_VLR_d);
  });
}

Outcome Lq090Module::base_DPR() {
  // Whatever the routine leaves: with a stop the base is still 0, and the final operation adds
  // no hours without a base.
  PROP_DPR();
  return Outcome::HandOn;
}

void Lq090Module::PROP_PH() {
  // 1. Here "FACTOR" is read as written (a divisor of the hours of the proportion).
  TBC.read(F::HRSPROP);
  TBC.read(F::FACTORD, "FACTOR", Scale::Plain);
  if (!(TBC.number(F::FACTORD) > 0)) TBC.setNumber(F::FACTORD, 1);
  TBC.setNumber(F::HRSPROP, TBC.number(F::HRSPROP) / TBC.number(F::FACTORD));
  if (!(TBC.number(F::HRSPROP) > 0)) return;
  // 2. The hours worked less the novelty hours to deduct.
  W_HRS_d = runHours(AC(TBC));
  TBC.read(F::AGRUPHRSDED);
  w_HrsDed_d = TBC.blank(F::AGRUPHRSDED)
                   ? 0
                   : veks::O_BASENV(TBC.trimmed(F::AGRUPHRSDED), EMP.EMPLEADO, 1);
  W_HRS_d = W_HRS_d - w_HrsDed_d;
  if (!(W_HRS_d > 0)) return;
  // 3. Proportioned to the period's hours.
  const double periodHours = TNM.HRS_DIA * TNM.DIAS_P;
  if (!divisible(periodHours, "TNM:HRS_DIA x TNM:DIAS_P")) {
    W_HRS_d = 0;
    return;
  }
  W_HrsPagProp_d = W_HRS_d * TBC.number(F::HRSPROP) / periodHours;
  // 4.
  W_VLR_d = W_HrsPagProp_d * GLO.W_SALH_ACT * GLO.TAB_C.Factor;
  W_HRS_d = W_HrsPagProp_d;
  debug([&] {
    return " LQ090 PROP_PH horas " + numberText(W_HRS_d) + " HrsProp " +
           numberText(TBC.number(F::HRSPROP)) + " deducidas " + numberText(w_HrsDed_d) +
           " valor " + numberText(W_VLR_d);
  });
}

Outcome Lq090Module::base_PH() {
  PROP_PH();
  return Outcome::HandOn;
}

Outcome Lq090Module::base_SALP() {
  // 1. The hours the concept already holds.
  W_HRS_d = GLO.W_HRS_LIQ;
  // 2. Every field of the block, read straight from the concept's variables.
  const ConceptVariables vars;
  TBC.read(F::TIPO_SAL);
  TBC.read(F::DIAS_ACU);
  TBC.read(F::AGRUP_CPT_BSV, "Agrup_Cpt_BsV", VariableKind::Plain);
  TBC.read(F::DIASBSV);
  TBC.read(F::EXT_AGRUP);
  TBC.read(F::EXT_APLIC);
  if (TBC.blank(F::EXT_APLIC)) TBC.setText(F::EXT_APLIC, "B");
  TBC.read(F::EXTF_FIN);
  TBC.read(F::EXT_DIAS);
  TBC.read(F::EXT_FTE);
  TBC.read(F::EXT_DIV);
  TBC.read(F::TIPO_PROM);
  PRS_Block& b = LOCGRPPRS;
  setPrsText(b.CPTPAG, 4, GLO.TAB_C.Concepto.raw());
  setPrsText(b.TIPO_SAL, 1, TBC.text(F::TIPO_SAL));
  setPrsText(b.AGRUP_CPT_BA, 4, TBC.text(F::AGRUP_CPT_AC));
  b.F_FIN = static_cast<std::int32_t>(TBC.whole(F::F_FINACU));
  b.DIASLRPRM = TBC.whole(F::DIAS_ACU);
  setPrsText(b.AGRUP_CPT_BH, 4, TBC.text(F::AGRUP_CPT_BH));
  setPrsText(b.TIPCLD, 1, TBC.text(F::TIPCLD).substr(0, 1));
  b.DIASCHGSAL = vars.whole("Dias_Chg_Sal");
  b.DIASMENOS = 0;
  setPrsText(b.TIPDMENOS, 1, "");
  b.VAR_TOPSUB = 0;
  b.VLRSUB = 0;
  setPrsText(b.AGRUP_CPT_BSV, 4, TBC.text(F::AGRUP_CPT_BSV));
  b.DIASBSV = TBC.whole(F::DIASBSV);
  b.FACTOR_BSV = 0;
  setPrsText(b.TIPPROY, 1, "");
  b.DIASPRY = 0;
  setPrsText(b.AGRUP_CPT_PRY, 4, "0");
  b.POR_EXCESO = 0;
  b.VLR_EXCESO = 0;
  setPrsText(b.CLASESAL, 1, "H");
  extraPayFields(b, TBC);
  b.DIASAUSE = 0;
  b.DEBUG = static_cast<std::uint8_t>(TBC.whole(F::DEBUG));
  setPrsText(b.TIPO_PROM, 4, TBC.text(F::TIPO_PROM));
  b.FECHABSV = vars.whole("FechaBsV");
  b.FECHAIBSV = 0;
  setPrsText(b.TIPPOREXC, 4, "");
  b.FECHASALARIO = 0;
  // 3.
  LOC.PROMMES = veks::O_PROMSAL(b);
  // 4. The hours stay those the concept holds: handing them on as well would add them a second
  // time to the concept's hours.
  W_VLR_d = LOC.PROMMES * W_HRS_d;
  debug([&] {
    return " LQ090 SALP promedio hora " + numberText(LOC.PROMMES) + " x horas " +
           numberText(W_HRS_d) + " = " + numberText(W_VLR_d);
  });
  W_HRS_d = 0;
  return Outcome::HandOn;
}

void Lq090Module::PROMEDIO() {
  // 1.
  TBC.read(F::TIPO_SAL);
  TBC.read(F::AGRUP_CPT_AH, "Agrup_Cpt_AH", VariableKind::Grouping);
  TBC.read(F::AGRUP_CPT_BA);
  TBC.read(F::AGRUP_CPT_BSV);
  TBC.read(F::DIASBSV);
  TBC.read(F::FACTOR_BSV);
  TBC.read(F::TIPPROY);
  TBC.read(F::DIASPRY);
  TBC.read(F::AGRUP_CPT_PRY);
  TBC.read(F::EXT_AGRUP);
  TBC.read(F::EXT_APLIC);
  TBC.read(F::EXTF_FIN);
  TBC.read(F::EXT_DIAS);
  TBC.read(F::EXT_FTE);
  TBC.read(F::EXT_DIV);
  TBC.read(F::CALENDARIO);
  if (TBC.blank(F::CALENDARIO)) TBC.setText(F::CALENDARIO, NOM.CALENDARIO.raw().substr(0, 1));
  TBC.read(F::DIASMENOS);
  TBC.read(F::TIPDMENOS);
  TBC.read(F::TIPO_PROM);
  TBC.read(F::POR_EXCESO);
  TBC.read(F::CLASESAL);
  TBC.read(F::VLRSUB);
  TBC.read(F::VAR_TOPSUB);
  TBC.read(F::APLICFACTJOR);
  TBC.read(F::DIAS_ACU);
  TBC.read(F::TIPAU);
  TBC.read(F::FI_AU);
  TBC.read(F::FF_AU);
  TBC.read(F::AGRUP_CPT_AU);
  // 2. The absence days of the configured type.
  DiasAusencia_d = 0;
  const std::string absence = TBC.code(F::TIPAU);
  if (!absence.empty() && absence != "N")
    DiasAusencia_d = veks::O_REVAPE(TBC.trimmed(F::TIPAU), TBC.whole(F::FI_AU),
                                    TBC.whole(F::FF_AU), TBC.text(F::AGRUP_CPT_AU),
                                    static_cast<std::uint8_t>(TBC.whole(F::DEBUG)));
  // 3. The block cleared, then filled.
  PRS_Block& b = LOCGRPPRS;
  clearPrsBlock(b);
  setPrsText(b.CPTPAG, 4, GLO.TAB_C.Concepto.raw());
  setPrsText(b.TIPO_SAL, 1, TBC.text(F::TIPO_SAL));
  setPrsText(b.AGRUP_CPT_BA, 4, TBC.text(F::AGRUP_CPT_AC));
  b.F_FIN = static_cast<std::int32_t>(F_fin_d);
  b.DIASLRPRM = TBC.whole(F::DIAS_ACU);
  setPrsText(b.AGRUP_CPT_BH, 4, TBC.text(F::AGRUP_CPT_AH));
  setPrsText(b.TIPCLD, 1, TBC.text(F::CALENDARIO));
  b.DIASCHGSAL = 0;
  b.DIASMENOS = TBC.whole(F::DIASMENOS);
  setPrsText(b.TIPDMENOS, 1, TBC.text(F::TIPDMENOS));
  b.POR_EXCESO = TBC.number(F::POR_EXCESO);
  setPrsText(b.CLASESAL, 1, TBC.text(F::CLASESAL).substr(0, 1));
  b.DEBUG = static_cast<std::uint8_t>(TBC.whole(F::DEBUG));
  b.FACTOR_BSV = TBC.number(F::FACTOR_BSV);
  setPrsText(b.AGRUP_CPT_BSV, 4, TBC.text(F::AGRUP_CPT_BSV));
  b.DIASBSV = TBC.whole(F::DIASBSV);
  setPrsText(b.TIPO_PROM, 4, TBC.text(F::TIPO_PROM));
  b.VLRSUB = TBC.number(F::VLRSUB);
  b.VAR_TOPSUB = static_cast<std::uint8_t>(TBC.whole(F::VAR_TOPSUB));
  setPrsText(b.TIPPROY, 1, TBC.text(F::TIPPROY));
  b.DIASPRY = TBC.whole(F::DIASPRY);
  setPrsText(b.AGRUP_CPT_PRY, 4, TBC.text(F::AGRUP_CPT_PRY));
  extraPayFields(b, TBC);
  b.DIASAUSE = DiasAusencia_d;
  // 4.
  LOC.PROMMES = veks::O_PROMSAL(b);
  // The average of a reduced working day brought back to a full one: by the employee's
  // working-day factor (computed here, as the other methods do) times the salary row's factor;
  // a product of 0 leaves the average as it is.
  if (TBC.code(F::APLICFACTJOR) == "S") {
    Fact_d = veks::O_FACTOR(EMP.JORNADA);
    const double product = Fact_d * GLO.HSLFCT;
    if (guard.canDivide(product, "O_FACTOR x GLO:HSLFCT"))
      LOC.PROMMES = LOC.PROMMES / product;
  }
  debug([&] {
    return " LQ090 PROMEDIO F_FIN " + rt::dayText(F_fin_d) + " Dias_Acu " +
           std::to_string(TBC.whole(F::DIAS_ACU)) + " ausencias " + numberText(DiasAusencia_d) +
           " LOC:PROMMES " + numberText(LOC.PROMMES);
  });
}

Outcome Lq090Module::base_CES() {
  // 1-2.
  TBC.read(F::CPTOPAGO);
  TBC.read(F::CPTONOGRAV);
  TBC.setNumber(F::VLRUVT, rt::toNumber(veks::LEERESSO_P(GLO.ANO.raw(), "UVT", 1, 0)));
  if (TBC.blank(F::CPTOPAGO) || TBC.blank(F::CPTONOGRAV) || !(TBC.number(F::VLRUVT) > 0)) {
    debug([&] { return " LQ090 CES sin CptoPago, CptoNoGrav o UVT del ano"; });
    return Outcome::End;
  }
  // 3. The amount to split.
  W_VLR_d = runValue(TBC.trimmed(F::CPTOPAGO));
  TBC.read(F::TABLAIMP);
  if (!(W_VLR_d > 0)) return Outcome::End;
  // 4. The average is taken up to the end of the month before the run month.
  F_fin_d = rt::date(rt::monthOf(GLO.F_I), 1, rt::yearOf(GLO.F_I)) - 1;
  // 5. The average in tax value units.
  PROMEDIO();
  LOC.PROMMES = LOC.PROMMES / TBC.number(F::VLRUVT);
  // 6. The band of the average.
  if (!tableRow(LOC.PROMMES)) return Outcome::End;
  // 7.
  W_vlrGrab_d = TIM.VAR_IMP_01 > 0 ? W_VLR_d * TIM.VAR_IMP_01 / 100 : 0;
  // A band above 100 % makes the whole amount taxable, never more than the amount: the two
  // parts always add up to it.
  if (W_vlrGrab_d > W_VLR_d) W_vlrGrab_d = W_VLR_d;
  W_vlrNoGrab_d = W_VLR_d - W_vlrGrab_d;
  if (!(W_vlrGrab_d > 0)) W_vlrGrab_d = 0;
  if (!(W_vlrNoGrab_d > 0)) W_vlrNoGrab_d = 0;
  debug([&] {
    return " LQ090 CES valor " + numberText(W_VLR_d) + " promedio UVT " +
           numberText(LOC.PROMMES) + " gravado " + numberText(W_vlrGrab_d) + " no gravado " +
           numberText(W_vlrNoGrab_d);
  });
  // 8. The non-taxable part posted at once under its own concept, straight to the library; the
  // concept's value and hours so far go with it, so the final operation adds the taxable part
  // alone.
  if (W_vlrNoGrab_d > 0) {
    LOC.CONCEPTO_ORG = GLO.TAB_C.Concepto.raw();
    LOC.TIPO_ORG = GLO.TAB_C.Tipo.raw();
    GLO.W_HRS_LIQ = 0;
    GLO.W_VLR_LIQ = W_vlrNoGrab_d;
    GLO.TAB_C.Concepto = TBC.trimmed(F::CPTONOGRAV);
    post();
    GLO.W_VLR_LIQ = 0;
    GLO.TAB_C.Concepto = LOC.CONCEPTO_ORG;
    GLO.TAB_C.Tipo = LOC.TIPO_ORG;
  }
  // 9.
  W_VLR_d = W_vlrGrab_d;
  W_HRS_d = 0;
  return Outcome::HandOn;
}

}  // namespace tobra::concepts::lq090_detail
