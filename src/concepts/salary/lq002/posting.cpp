// LQ002, posting: the posting step through the restriction gate, the posting chain with the
// split at the legal minimum salary, and reliquidation by difference.
#include <string>
#include <vector>

#include "concepts/salary/lq002/lq002_module.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/veks/bases.h"

namespace tobra::concepts::lq002_detail {

using rt::eqCode;
using rt::numberText;

void Lq002Module::MVTLIQ() {
  if (!restrictionAllowsPosting()) return;
  debug(" Liquida el concepto " + conceptCode_ + " Horas " + numberText(GLO.W_HRS_LIQ) +
        " Valor " + numberText(GLO.W_VLR_LIQ) + " TBC:NoPagHrs " + TBC.NOPAGHRS.str() +
        " TBC:Reliquida " + TBC.RELIQUIDA.str());
  if (eqCode(TBC.NOPAGHRS.raw(), "S")) GLO.W_HRS_LIQ = 0;
  // A movement held back waits for the reliquidation review, which only the per-cost-centre
  // path runs: a movement of the novelty-by-novelty path is posted as valued.
  if (eqCode(TBC.RELIQUIDA.raw(), "S") && !perNovelty_) RELIQUIDA();
  else O_MVTLIQ_();
}

void Lq002Module::O_MVTLIQ_() {
  if (!mayPost()) return;
  PAGARSMIN();
  PROPORCIONAL();
  if (postFlag_) writeMovement();
}

void Lq002Module::PAGARSMIN() {
  postFlag_ = true;
  if (!eqCode(TBC.PAGARSMIN.raw(), "S") || VSY.SAL_MIN_LEGA <= 0 || TBC.CPTORMIN.blank()) return;
  // The minimum for the hours: the monthly minimum times the hours over the hours of a month
  // (multiplied first, so whole hours give a whole minimum). A payroll type without hours per
  // month has no hourly minimum: the value is posted whole.
  if (TNM.HORS_POR_MES <= 0) return;
  LOC.MINIMO = rt::safeDiv(VSY.SAL_MIN_LEGA * GLO.W_HRS_LIQ, TNM.HORS_POR_MES);
  if (!(LOC.MINIMO < GLO.W_VLR_LIQ)) return;
  postFlag_ = false;
  LOC.RETOSAL = GLO.W_VLR_LIQ - LOC.MINIMO;
  GLO.W_VLR_LIQ = LOC.MINIMO;
  writeMovement();
  GLO.W_VLR_LIQ = LOC.RETOSAL;
  GLO.W_HRS_LIQ = 0;
  writeMovementUnder(TBC.CPTORMIN.raw());
  debug(" tbc:PagarSMin " + TBC.PAGARSMIN.str() + " VSY:SAL_MIN_LEGA " +
        numberText(VSY.SAL_MIN_LEGA) + " tbc:CptoRMin " + TBC.CPTORMIN.str() + " LOC:MINIMO " +
        numberText(LOC.MINIMO) + " GLO:w_hrs_liq " + numberText(GLO.W_HRS_LIQ) +
        " GLO:w_vlr_liq " + numberText(GLO.W_VLR_LIQ) + " LOC:RETOSAL " +
        numberText(LOC.RETOSAL));
}

void Lq002Module::RELIQUIDA() {
  if (!eqCode(TBC.RELIQUIDA.raw(), "S")) return;
  QREL.clearBuffer();
  QREL.CCOSTO = GLO.W_CCOSTO.raw();
  QREL.N_PRESTAMO = GLO.TBW.N_Prestamo.raw();
  QREL.HORAS = GLO.W_HRS_LIQ;
  QREL.VALOR = GLO.W_VLR_LIQ;
  QREL.addSorted(&QREL_Entry::CCOSTO, &QREL_Entry::N_PRESTAMO);
  LOC.HRS_REL += GLO.W_HRS_LIQ;
  LOC.VLR_REL += GLO.W_VLR_LIQ;
  debug(" Horas Total Actuales " + numberText(LOC.HRS_REL) + " Valor Total Actual " +
        numberText(LOC.VLR_REL) + " QREL:CCOSTO " + QREL.CCOSTO.str() + " QREL:N_PRESTAMO " +
        QREL.N_PRESTAMO.str());
}

void Lq002Module::REV_RELIQU() {
  if (!eqCode(TBC.RELIQUIDA.raw(), "S")) return;
  TBC.AGRUP_CPT_RE = var("Agrup_Cpt_RE", "Ag");
  if (TBC.AGRUP_CPT_RE.blank()) return;
  // The window of earlier liquidations: as a salary-basis method loaded it, else the concept's
  // own "FIniAcu" and "FFinAcu".
  if (TBC.FINIACU <= 0 && TBC.FFINACU <= 0) {
    TBC.FINIACU = rt::toInt(rt::trim(var("FIniAcu", "Ag")));
    TBC.FFINACU = rt::toInt(rt::trim(var("FFinAcu", "Ag")));
  }
  const std::string group = rt::trim(TBC.AGRUP_CPT_RE.raw());
  const double paidValue = veks::O_SALPRO(group, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM,
                                          TBC.FINIACU, TBC.FFINACU, 0);
  const double paidHours = veks::O_SALPRO(group, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM,
                                          TBC.FINIACU, TBC.FFINACU, 1);
  const double totalHours = paidHours + LOC.HRS_REL;
  const double totalDue = rt::roundTo(totalHours * W_SALHACT_d * WFCTPAG_d, 1);
  const double paid = paidValue + LOC.VLR_REL;
  LOC.DIFERREL = totalDue - paid;
  const double toDistribute = LOC.VLR_REL + LOC.DIFERREL;
  debug(" Reliquidacion, Valor de la agrupacion RE " + numberText(paidValue) +
        " horas de la agrupacion RE " + numberText(paidHours) + " Fecha IniAcu " +
        rt::dayText(TBC.FINIACU) + " Fecha FinAcu " +
        rt::dayText(TBC.FFINACU) + " Horas a reliquidar Totales " +
        numberText(totalHours) + " Valor Total Reliquidacion " + numberText(totalDue) +
        " Valor Real Pagado " + numberText(paid) + " Diferencia " + numberText(LOC.DIFERREL) +
        " Valor Reliquidado " + numberText(toDistribute));

  if (QREL.records() > 0) {
    if (LOC.HRS_REL == 0) return;
    // Each held movement's share of the whole units to distribute: the truncated shares, and
    // the units they leave over given one each to the largest fractions (the first of equal
    // fractions first), so the movements add up to the whole.
    const std::size_t n = QREL.records();
    std::vector<double> part(n, 0.0);
    std::vector<double> fraction(n, 0.0);
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const double share = rt::decDiv(QREL.entries()[i].HORAS * toDistribute, LOC.HRS_REL);
      part[i] = rt::truncWhole(share);
      fraction[i] = share - part[i];
      sum += part[i];
    }
    double left = rt::truncWhole(toDistribute) - sum;
    while (left >= 1) {
      std::size_t best = n;
      for (std::size_t i = 0; i < n; ++i)
        if (fraction[i] > 0 && (best == n || fraction[i] > fraction[best])) best = i;
      if (best == n) break;
      part[best] += 1;
      fraction[best] = 0;
      left -= 1;
    }
    std::int32_t posted = 0;
    for (std::size_t i = 0; i < n; ++i) {
      debug("VALOR A LIQUIDAR " + numberText(part[i]));
      if (!(part[i] > 0)) continue;
      QREL.get(i + 1);
      GLO.W_HRS_LIQ = QREL.HORAS;
      GLO.W_VLR_LIQ = part[i];
      GLO.W_CCOSTO = QREL.CCOSTO.raw();
      GLO.TBW.N_Prestamo = QREL.N_PRESTAMO.raw();
      O_MVTLIQ_();
      ++posted;
    }
    debug(" Numero de novedades de reliquidacion grabadas " + std::to_string(posted));
  } else if (toDistribute > 0) {
    GLO.W_HRS_LIQ = 0;
    GLO.W_VLR_LIQ = toDistribute;
    GLO.W_CCOSTO = EMP.CCOSTO.raw();
    GLO.TBW.N_Prestamo = "";
    O_MVTLIQ_();
  }
}

}  // namespace tobra::concepts::lq002_detail
