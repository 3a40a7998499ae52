// LQ002, per-cost-centre liquidation: the walk over the concept's novelties, the valuation of
// one novelty into the group registers, the split at a salary change and the valuation and
// posting of one group.
#include <algorithm>
#include <string>

#include "concepts/salary/lq002/lq002_module.h"

namespace tobra::concepts::lq002_detail {

using rt::eqCode;
using rt::numberText;

bool Lq002Module::groupKeyDiffers() const {
  const TBN_Entry& n = GLO.TAB_N;
  return !(n.CCOSTO == GLO.W_CCOSTO) || !(n.N_PRESTAMO == GLO.TBW.N_Prestamo) ||
         !(n.LABOR == LOC.LABOR);
}

void Lq002Module::takeGroupKey() {
  GLO.W_CCOSTO = GLO.TAB_N.CCOSTO.raw();
  GLO.TBW.N_Prestamo = GLO.TAB_N.N_PRESTAMO.raw();
  LOC.LABOR = GLO.TAB_N.LABOR.raw();
}

void Lq002Module::LIQUIDA_NVN() {
  const std::size_t last =
      std::min<std::size_t>(GLO.N_NVN > 0 ? static_cast<std::size_t>(GLO.N_NVN) : 0,
                            GLO.TAB_N.records());
  std::size_t pos = GLO.TAB_N.pointer();
  if (pos == 0) return;
  while (pos <= last) {
    VALORIZA();
    ++pos;
    const bool beyond = pos > last;
    if (!beyond) GLO.TAB_N.get(pos);
    const bool otherConcept =
        !beyond && !rt::eqTrim(rt::trim(GLO.TAB_N.CONCEPTO.raw()), conceptCode_);
    if (otherConcept || beyond || groupKeyDiffers()) LIQ_CCOSTO();
    if (otherConcept || beyond) break;
  }
}

void Lq002Module::VALORIZA() {
  TBN_Entry& n = GLO.TAB_N;
  if (!rt::eqTrim(rt::trim(n.CONCEPTO.raw()), conceptCode_)) return;
  if (n.OPERACION == "3") return;
  if (groupKeyDiffers()) return;
  if (!(TBC.PROCNEG == "S") && n.HORAS <= 0 && n.VALOR <= 0) return;
  novHours_ = n.HORAS;
  novValue_ = n.VALOR;
  n.HORAS = novHours_;
  n.VALOR = novValue_;

  // Shift surcharge: a novelty whose own shift earns it has its hours priced at
  // 1 + Vlr_1 / Vlr_2 (Vlr_2 of 0 or less counts as 100). It weighs that novelty only: its extra
  // hours (hours x Vlr_1 / Vlr_2) are priced with the group but not posted, and the payment
  // factor itself is never raised, so later novelties and groups are not affected.
  double surchargeHours = 0;
  if (TBC.PM1PS1 == "I" && n.TURNO == TBC.TURNO) {
    const double den = TBC.VLR_2 <= 0 ? 100.0 : TBC.VLR_2;
    surchargeHours = novHours_ * rt::decDiv(TBC.VLR_1, den);
  }

  if (novValue_ > 0) {
    W_HRS_d += novHours_;
    W_VLR_d += novValue_;
  } else if (Xw_F_Cambio_d <= 0) {
    W_HRS2_d += novHours_;
    surchargeHrsAct_ += surchargeHours;
  } else {
    TIPO_CAMBIO(novHours_, surchargeHours);
  }
}

void Lq002Module::TIPO_CAMBIO(double hours, double surchargeHours) {
  const TBN_Entry& n = GLO.TAB_N;
  const double fNovedad = rt::trim(TBC.REVF_NOVEDAD.raw()) == "S" ? n.F_NOVEDAD : n.F_P_LIQ;
  const std::string code = rt::upper(rt::trim(TBC.FCAMBIO.raw()));
  bool before = false;
  if (code == "I") before = fNovedad <= Xw_F_Cambio_d;
  else if (code == "A") before = true;
  else before = fNovedad < Xw_F_Cambio_d;
  if (before) {
    GLO.W_HRS_BASA += hours;
    surchargeHrsAnt_ += surchargeHours;
  } else {
    GLO.W_HRS_BASD += hours;
    surchargeHrsAct_ += surchargeHours;
  }
}

void Lq002Module::LIQ_CCOSTO() {
  const double savedAct = W_SALHACT_d;
  const double savedAnt = w_SalH_Ant_d;

  GLO.W_VLR_LIQ = ((GLO.W_HRS_BASA + surchargeHrsAnt_) * w_SalH_Ant_d +
                   (GLO.W_HRS_BASD + W_HRS2_d + surchargeHrsAct_) * W_SALHACT_d) *
                      WFCTPAG_d * LOC.FACTOR +
                  W_VLR_d;
  GLO.W_HRS_LIQ = GLO.W_HRS_BASA + GLO.W_HRS_BASD + W_HRS_d + W_HRS2_d;
  debug("Horas Antes " + numberText(GLO.W_HRS_BASA) + " Horas Despues " +
        numberText(GLO.W_HRS_BASD) + " Horas a Liquidar " + numberText(GLO.W_HRS_LIQ) +
        " W_VLR$ " + numberText(W_VLR_d) + "     Fecha Cambio " +
        rt::dayText(static_cast<Day>(Xw_F_Cambio_d)) + " Fcambio " +
        TBC.FCAMBIO.str() + "     Valor Liquidado  " + numberText(GLO.W_VLR_LIQ) +
        " Salario Hora " + numberText(W_SALHACT_d) + " Factor de Pago " +
        numberText(WFCTPAG_d) + " factor adicional " + numberText(LOC.FACTOR) + " w_Hrs$ " +
        numberText(W_HRS_d) + " w_Hrs2$ " + numberText(W_HRS2_d));

  const bool capped = !rt::trim(TBC.MNJTOPE.raw()).empty() &&
                      std::string("VLS").find(rt::upper(rt::trim(TBC.MNJTOPE.raw()))) !=
                          std::string::npos;
  TOPE_();
  GLO.MLQBASE = 0;
  if (!capped && GLO.W_VLR_LIQ > 0) MVTLIQ();

  W_HRS_d = W_HRS2_d = W_VLR_d = 0;
  GLO.W_HRS_BASA = GLO.W_HRS_BASD = 0;
  surchargeHrsAnt_ = surchargeHrsAct_ = 0;
  takeGroupKey();
  W_SALHACT_d = savedAct;
  w_SalH_Ant_d = savedAnt;
}

// The caps of hours and salaries are not built yet: a group of a concept with a cap code is
// not posted (a trace row says so); any other code applies no cap.
void Lq002Module::TOPE_() {
  const std::string code = rt::upper(rt::trim(TBC.MNJTOPE.raw()));
  if (code == "V" || code == "L" || code == "S")
    data::trace(" LQ002 TOPE_ " + code + " NO DISPONIBLE concepto " + conceptCode_);
}

}  // namespace tobra::concepts::lq002_detail
