// LQ090's association methods: the fixed value of the employee's association row with the
// reported value (FOME), the same scaled and capped and moved to another concept after some
// months of affiliation (FOMF), the run's value moved by seniority between two concepts (FOMM),
// a seniority-table percentage of the salary, or the association's within limits (FOMR), and
// the allowances limited in tax value units (UVT) restricted as association concepts (AUXI,
// AUX2, ASOC).
#include <algorithm>
#include <string>

#include "concepts/common/own_seniority.h"
#include "concepts/common/switches.h"
#include "concepts/generic/lq090/lq090_module.h"
#include "platform/data/concept_notices.h"
#include "platform/data/globals.h"
#include "platform/data/tables/associations.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/seniority.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/factor.h"
#include "platform/veks/novelties.h"
#include "platform/veks/seniority.h"
#include "platform/veks/settings.h"
#include "restriction/special_association.h"

namespace tobra::concepts::lq090_detail {

using rt::numberText;

namespace {

const std::string& AC(const GRPTBC& tbc) { return tbc.text(F::AGRUP_CPT_AC); }

bool blankCode(const std::string& text) { return rt::trim(text).empty(); }

// The date with the month and day of `anniversary` in `year`; a 29 February is the 28th in a
// common year (a date past the month's end would fall into March and outside the period).
Day anniversaryIn(Day anniversary, int year) {
  const int month = rt::monthOf(anniversary);
  int day = rt::dayOf(anniversary);
  const int last = rt::lastDayOfMonth(month, year);
  if (day > last) day = last;
  return rt::date(month, day, year);
}

}  // namespace

bool Lq090Module::associationRow(const std::string& association, const std::string& conceptCode) {
  return restriction::findSpecialAssociation(EMP.EMPLEADO.raw(), association, conceptCode,
                                             "LQ090");
}

void Lq090Module::missingAssociation() const {
  debug([&] {
    return " LQ090 No existe la Asociacion " + GLO.TAB_C.Asociacion.trim() + " Concepto " +
           TBC.trimmed(F::CPTASOCIACION) + " del Empleado " + EMP.EMPLEADO.trim();
  });
}

bool Lq090Module::rowValueWithReported(bool configured) {
  if (!configured) return false;
  if (!associationRow(GLO.TAB_C.Asociacion.raw(), TBC.text(F::CPTASOCIACION))) {
    missingAssociation();
    return false;
  }
  w_vlr1_d = ASE.VR_FIJO > 0 ? ASE.VR_FIJO : 0;
  W_VLR_d = w_vlr1_d;
  if (W_VlrNVN_d > 0) W_VLR_d += W_VlrNVN_d;
  return true;
}

bool Lq090Module::readAssociation() {
  GLO.TAB_C.Asociacion = ConceptVariables().asRead("Asociacion");
  TBC.read(F::CPTASOCIACION);
  return !blankCode(GLO.TAB_C.Asociacion.raw()) && !TBC.blank(F::CPTASOCIACION);
}

double Lq090Module::conditionedFixedValue() {
  if (!(ASE.VR_FIJO > 0)) return 0;
  return ASE.COND_PER > 0 ? ASE.VR_FIJO : ASE.VR_FIJO / 2;
}

double Lq090Module::daysUpToPeriodEnd(Day start) {
  if (switchCode(NOM.CALENDARIO.raw()) != "C") return GLO.F_FINAL - start + 1;
  const int first = std::min(rt::dayOf(start), 30);
  const int last = std::min(rt::dayOf(GLO.F_FINAL), 30);
  double days = 360.0 * (rt::yearOf(GLO.F_FINAL) - rt::yearOf(start)) +
                30.0 * (rt::monthOf(GLO.F_FINAL) - rt::monthOf(start)) + (last - first) + 1;
  MANEJOFEBRERO();
  days += sumdia_n;
  return days;
}

bool Lq090Module::yearUvt() {
  TBC.setNumber(F::VLRUVT, rt::toNumber(veks::LEERESSO_P(GLO.ANO.raw(), "UVT", 1, 0)));
  if (TBC.number(F::VLRUVT) > 0) return true;
  // Without the year's UVT the limits cannot be told: nothing is paid, and the run's report
  // lists the concept as not liquidated, with the reason, for the clerk to load the value.
  data::trace("   Tabla ESSO ValorUVT No encontrado , para el AÑO " + rt::trim(GLO.ANO.raw()));
  data::noteConceptNotLiquidated(conceptCode(),
                                 "no UVT for " + rt::trim(GLO.ANO.raw()) + " in the legal values",
                                 EMP.EMPLEADO.raw());
  return false;
}

bool Lq090Module::uvtLimitsAndRunValue() {
  // A year without its UVT would make both limits 0: every amount would exceed them.
  TBC.read(F::TOPE);
  if (!(TBC.number(F::TOPE) > 0)) TBC.setNumber(F::TOPE, 41);
  TBC.read(F::TOPESAL);
  if (!(TBC.number(F::TOPESAL) > 0)) TBC.setNumber(F::TOPESAL, 310);
  TBC.read(F::OTROCPT);
  if (!yearUvt()) return false;
  w_vlrPago_d = veks::O_BASELQ(AC(TBC), EMP.EMPLEADO, 0, GLO.WSUMAJU);
  if (!(w_vlrPago_d > 0)) return false;
  TBC.setNumber(F::TOPE, TBC.number(F::TOPE) * TBC.number(F::VLRUVT));
  TBC.setNumber(F::TOPESAL, TBC.number(F::TOPESAL) * TBC.number(F::VLRUVT));
  return true;
}

void Lq090Module::applyUvtLimits() {
  Fact_d = veks::O_FACTOR(EMP.JORNADA);
  monthlySalary(Fact_d);
  // Both limits are strict: an amount or a salary at its limit keeps the concept.
  const bool exceeded = W_VLR_d > TBC.number(F::TOPE) || LOC.SALARIOMES > TBC.number(F::TOPESAL);
  GLO.TAB_C.Pol_Period = "LQ012";
  if (!TBC.blank(F::OTROCPT) && exceeded) GLO.TAB_C.Concepto = TBC.trimmed(F::OTROCPT);
  debug([&] {
    return " LQ090 Tope " + numberText(TBC.number(F::TOPE)) + " TopeSal " +
           numberText(TBC.number(F::TOPESAL)) + " Valor " + numberText(W_VLR_d) + " Salario " +
           numberText(LOC.SALARIOMES) + " Concepto " + conceptCode();
  });
}

Outcome Lq090Module::base_FOME() {
  // 1.
  const bool configured = readAssociation();
  TBC.read(F::ASOCIACION2);
  TBC.read(F::CPTASOCIACION2);
  // 2.
  W_VLR_d = 0;
  W_VlrNVN_d = veks::O_BASENV(AC(TBC), EMP.EMPLEADO, 0);
  // 3. Without a reported value the association is what pays.
  if (!(W_VlrNVN_d > 0) && !configured) return Outcome::End;
  // 4.
  w_vlr1_d = 0;
  w_vlr2_d = 0;
  if (configured && associationRow(GLO.TAB_C.Asociacion.raw(), TBC.text(F::CPTASOCIACION)))
    w_vlr1_d = conditionedFixedValue();
  // 5. The second association only stands in for a first that gives nothing.
  if (!(w_vlr1_d > 0) && !TBC.blank(F::ASOCIACION2) && !TBC.blank(F::CPTASOCIACION2) &&
      associationRow(TBC.text(F::ASOCIACION2), TBC.text(F::CPTASOCIACION2)))
    w_vlr2_d = conditionedFixedValue();
  // 6-7.
  if (!(w_vlr1_d > 0)) w_vlr1_d = 0;
  if (!(w_vlr2_d > 0)) w_vlr2_d = 0;
  W_VLR_d = w_vlr1_d + w_vlr2_d;
  if (W_VlrNVN_d > 0) W_VLR_d += 2 * W_VlrNVN_d;
  debug([&] {
    return " LQ090 FOME Asociacion " + numberText(w_vlr1_d) + " Asociacion2 " +
           numberText(w_vlr2_d) + " Novedades " + numberText(W_VlrNVN_d) + " Base " +
           numberText(W_VLR_d);
  });
  // 8.
  return W_VLR_d > 0 ? Outcome::HandOn : Outcome::End;
}

Outcome Lq090Module::base_FOMF() {
  // 1.
  const bool configured = readAssociation();
  TBC.read(F::FACTORD);
  if (!(TBC.number(F::FACTORD) > 0)) TBC.setNumber(F::FACTORD, 50);
  TBC.read(F::TOPE);
  if (!(TBC.number(F::TOPE) > 0)) TBC.setNumber(F::TOPE, 40000);
  TBC.read(F::TOPEMES);
  if (!(TBC.number(F::TOPEMES) > 0)) TBC.setNumber(F::TOPEMES, 36);
  TBC.read(F::OTROCPT);
  TBC.setNumber(F::TOPEMES, TBC.number(F::TOPEMES) * 30);
  // 2.
  W_VLR_d = 0;
  W_VlrNVN_d = veks::O_BASENV(AC(TBC), EMP.EMPLEADO, 0);
  // 3-4, 6.
  if (!rowValueWithReported(configured)) return Outcome::End;
  // 5. Strictly longer than the months configured: the other concept.
  DIASAFIL_d = daysUpToPeriodEnd(ASE.FECHA_INI.date);
  if (DIASAFIL_d > TBC.number(F::TOPEMES) && !TBC.blank(F::OTROCPT))
    GLO.TAB_C.Concepto = TBC.trimmed(F::OTROCPT);
  // 7.
  if (!(W_VLR_d > 0)) return Outcome::End;
  // 8-9.
  W_VLR_d = W_VLR_d * TBC.number(F::FACTORD) / 100;
  if (W_VLR_d > TBC.number(F::TOPE)) W_VLR_d = TBC.number(F::TOPE);
  debug([&] {
    return " LQ090 FOMF Dias afiliacion " + numberText(DIASAFIL_d) + " TopeMes " +
           numberText(TBC.number(F::TOPEMES)) + " Concepto " + conceptCode() + " Base " +
           numberText(W_VLR_d);
  });
  return Outcome::HandOn;
}

Outcome Lq090Module::base_FOMM() {
  // 1.
  W_VLR_d = veks::O_BASELQ(AC(TBC), EMP.EMPLEADO, 0, GLO.WSUMAJU);
  if (!(W_VLR_d > 0)) {
    W_VLR_d = 0;
    return Outcome::End;
  }
  // 2.
  TBC.read(F::TOPEMES);
  if (!(TBC.number(F::TOPEMES) > 0)) TBC.setNumber(F::TOPEMES, 36);
  TBC.read(F::OTROCPT);
  TBC.read(F::TIPOCPT);
  TBC.read(F::OTROCPT2);
  TBC.read(F::TIPOCPT2);
  TBC.setNumber(F::TOPEMES, TBC.number(F::TOPEMES) * 30);
  // 3.
  DIASAFIL_d = daysUpToPeriodEnd(ownSeniority());
  // 4-5. After the months configured under "OtroCpt", before them under "OtroCpt2".
  if (DIASAFIL_d > TBC.number(F::TOPEMES) && !TBC.blank(F::OTROCPT)) {
    GLO.TAB_C.Concepto = TBC.trimmed(F::OTROCPT);
    if (!TBC.blank(F::TIPOCPT)) GLO.TAB_C.Tipo = TBC.trimmed(F::TIPOCPT);
  } else if (!TBC.blank(F::OTROCPT2)) {
    GLO.TAB_C.Concepto = TBC.trimmed(F::OTROCPT2);
    if (!TBC.blank(F::TIPOCPT2)) GLO.TAB_C.Tipo = TBC.trimmed(F::TIPOCPT2);
  }
  debug([&] {
    return " LQ090 FOMM Dias antiguedad " + numberText(DIASAFIL_d) + " TopeMes " +
           numberText(TBC.number(F::TOPEMES)) + " Concepto " + conceptCode();
  });
  // 6.
  return W_VLR_d > 0 ? Outcome::HandOn : Outcome::End;
}

Outcome Lq090Module::base_FOMR() {
  // 1.
  TBC.read(F::DIAS_ANTG);
  TBC.read(F::TABLAANTG);
  TBC.read(F::TOPEMIN);
  TBC.read(F::TOPEMAX);
  const bool configured = readAssociation();
  if (!(TBC.number(F::TOPEMIN) > 0)) TBC.setNumber(F::TOPEMIN, 5);
  if (!(TBC.number(F::TOPEMAX) > 0)) TBC.setNumber(F::TOPEMAX, 7);
  if (!TBC.blank(F::TABLAANTG)) GLO.CLASE_ANTG = TBC.text(F::TABLAANTG);
  if (!(TBC.number(F::DIAS_ANTG) > 0)) TBC.setNumber(F::DIAS_ANTG, 360);
  // 2.
  Fact_d = veks::O_FACTOR(EMP.JORNADA);
  monthlySalary(Fact_d);
  LOC.SALARIOPRD = TNM.HRS_DIA * TNM.DIAS_P * Fact_d * GLO.W_SALH_ACT;
  // 3-4. The seniority is counted to the anniversary when it falls in the period. The
  // anniversary is the seniority date's month and day in the year the period starts or ends in,
  // taken when that date lies in the period: comparing months and days apart would miss an
  // anniversary of a period that runs over the turn of a month (28 January in a period from 25
  // January to 5 February).
  const Day seniorityDate = ownSeniority();
  Day reference = GLO.F_FINAL;
  if (seniorityDate > 0) {
    for (const int year : {rt::yearOf(GLO.F_FINAL), rt::yearOf(GLO.F_INICIAL)}) {
      const Day anniversary = anniversaryIn(seniorityDate, year);
      if (anniversary >= GLO.F_INICIAL && anniversary <= GLO.F_FINAL) {
        reference = anniversary;
        break;
      }
    }
  }
  // 5-6.
  const std::uint8_t found = veks::O_TBANTG(
      reference, seniorityDate, static_cast<std::int32_t>(rt::truncWhole(TBC.number(F::DIAS_ANTG))));
  debug([&] {
    return " LQ090 FOMR Clase " + GLO.CLASE_ANTG.trim() + " Antiguedad " +
           rt::formatDate(seniorityDate, "@D12") + " Fecha de referencia " +
           rt::formatDate(reference, "@D12") + " Fila " + std::to_string(found) + " Porcentaje " +
           numberText(TAG.VAR_ANTG_01);
  });
  if (found == 0) return Outcome::End;
  // 7.
  W_PORC_d = 0;
  if (configured) {
    if (associationRow(GLO.TAB_C.Asociacion.raw(), TBC.text(F::CPTASOCIACION)))
      W_PORC_d = ASE.PORCENT;
    else
      missingAssociation();
  }
  // 8-9. The association's percentage within the limits, and never above the table's.
  if (W_PORC_d > 0) {
    if (!(W_PORC_d > TBC.number(F::TOPEMIN))) W_PORC_d = TBC.number(F::TOPEMIN);
    if (!(W_PORC_d < TBC.number(F::TOPEMAX))) W_PORC_d = TBC.number(F::TOPEMAX);
    if (!(W_PORC_d < TAG.VAR_ANTG_01)) W_PORC_d = TAG.VAR_ANTG_01;
    TAG.VAR_ANTG_01 = W_PORC_d;
  }
  // 10-11.
  TBC.read(F::TP_PRIM);
  if (TBC.blank(F::TP_PRIM)) TBC.setText(F::TP_PRIM, TAG.TP_PRIM.raw());
  const std::string type = TBC.code(F::TP_PRIM);
  W_VLR_d = 0;
  if (type == "P")
    W_VLR_d = TAG.VAR_ANTG_01 / 100 * LOC.SALARIOPRD;
  else if (type == "M")
    W_VLR_d = LOC.SALARIOMES * TAG.VAR_ANTG_01 / 100;
  debug([&] {
    return " LQ090 FOMR Porcentaje asociacion " + numberText(W_PORC_d) + " Porcentaje " +
           numberText(TAG.VAR_ANTG_01) + " Tp_Prim " + type + " Salario mes " +
           numberText(LOC.SALARIOMES) + " Salario periodo " + numberText(LOC.SALARIOPRD) +
           " Base " + numberText(W_VLR_d);
  });
  // 12.
  if (!(W_VLR_d > 0)) {
    W_VLR_d = 0;
    return Outcome::End;
  }
  return Outcome::HandOn;
}

// AUXI and AUX2: the run's value of the grouping, tested with the reported value (AUXI) or with
// the run's value (AUX2) and the monthly salary against the UVT limits.
Outcome Lq090Module::uvtLimitedAllowance(bool reportedValue) {
  // 1-3.
  if (!uvtLimitsAndRunValue()) return Outcome::End;
  // 4-6.
  W_VLR_d = 0;
  W_VlrNVN_d = reportedValue ? veks::O_BASENV(AC(TBC), EMP.EMPLEADO, 0) : w_vlrPago_d;
  if (!(W_VlrNVN_d > 0)) W_VlrNVN_d = 0;
  if (W_VlrNVN_d > 0) W_VLR_d = W_VlrNVN_d;
  if (!(W_VLR_d > 0)) return Outcome::End;
  // 7-11. What is paid is always the run's value. These methods read no association row, but
  // the "LQ012" they write makes the restriction value the row in the ASE buffer: the one an
  // earlier lookup left there may be another concept's or another employee's, so the buffer is
  // cleared and the restriction finds no association row of this concept.
  ASE.clear();
  applyUvtLimits();
  W_VLR_d = w_vlrPago_d;
  return Outcome::HandOn;
}

Outcome Lq090Module::base_AUXI() { return uvtLimitedAllowance(true); }

Outcome Lq090Module::base_AUX2() { return uvtLimitedAllowance(false); }

Outcome Lq090Module::base_ASOC() {
  // 1-3.
  const bool configured = readAssociation();
  if (!uvtLimitsAndRunValue()) return Outcome::End;
  // 4.
  W_VLR_d = 0;
  W_VlrNVN_d = veks::O_BASENV(AC(TBC), EMP.EMPLEADO, 0);
  // 5-9. The row found stays in the ASE buffer for the restriction of the posting.
  if (!rowValueWithReported(configured) || !(W_VLR_d > 0)) return Outcome::End;
  // 10-11. The amount stays the association's.
  applyUvtLimits();
  return Outcome::HandOn;
}

}  // namespace tobra::concepts::lq090_detail
