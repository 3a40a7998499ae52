// LQ027, the amount of one garnishment: the non-garnishable part (minimum salaries, a fixed value,
// in proportion to the time worked, or two brackets), the percentage of the garnishable base or
// the fixed plus variable quota, the two maxima of all garnishments, the netting of earlier
// deductions of the month (a surplus refunded under another concept) and the remaining balance.
#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "concepts/employee/lq027/lq027_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/settings.h"

namespace tobra::concepts::lq027_detail {

using rt::numberText;

namespace {
double baselq(const std::string& grouping, std::int32_t mode) {
  return veks::O_BASELQ(grouping, EMP.EMPLEADO.raw(), mode, GLO.WSUMAJU);
}
double salpro(const std::string& grouping, std::int32_t mode) {
  return veks::O_SALPRO(grouping, EMP.EMPLEADO.raw(), EMP.TIPO_NOM.raw(), EMP.CLASE_NOM.raw(),
                        GLO.F_I, GLO.F_F, mode);
}
std::string first(const std::string& text, std::size_t n) { return text.substr(0, n); }
}  // namespace

void Lq027Module::LIQUIDAREBE() {
  // 1.
  const std::string all = first(vars.trimmed("Agrup_Cpt_AC", VariableKind::Grouping), 4);
  totalBase_ = 0;
  if (!all.empty()) totalBase_ = baselq(all, 0) + aliasBase(all);
  // 2.
  VLRNOEMB = 0;
  MNJNOEMB = first(vars.code("MnjNoEmb"), 4);
  Vlr_3 = 0;
  // 3.
  if (MNJNOEMB == "S") {
    VERTPSALARIONOEMB();
  } else if (MNJNOEMB != "CR") {
    Vlr_2 = vars.number("Vlr_2");
    VLRNOEMB = Vlr_2;
  }
  // 4.
  VERPROPOR();
  // 5.
  if (MNJNOEMB == "CR") {
    TOPENOEMB();
    VLRNOEMB = Vlr_2;
  }
  // 6.
  fullBase_ = base_;
  GLO.MLQBASE = base_;
  base_ -= VLRNOEMB;
  debug([&] { return " Valor no Embargable " + numberText(VLRNOEMB) +
                     " Base (menos) Valor No Embargable " + numberText(base_); });
  // 7.
  SIGUEPORPRCDEV();
  VERMAXPORVLR_1();
  VERMAXPORVARSYS();
  DEVOLUCION();
  // 8. The remaining balance caps every amount of a garnishment with a maximum total, whether
  // something was paid of it yet or not, and whatever way the amount was worked out: what is
  // deducted never goes past the total the court ordered. What this call already deducted for
  // the same order (another run of its novelties in the walk) is part of what was paid: the
  // paid total of the row is only brought up to date once the period is closed.
  if (maxBalance_ > 0) {
    const auto posted = postedFor_.find(CNSEBE);
    const double already = posted == postedFor_.end() ? 0.0 : posted->second;
    const double remaining = std::max(0.0, maxBalance_ - PAG_ACM - already);
    if (remaining < GLO.W_VLR_LIQ) GLO.W_VLR_LIQ = remaining;
  }
  debug([&] { return " Nuevo Valor Liquidado " + numberText(GLO.W_VLR_LIQ); });
}

void Lq027Module::VERTPSALARIONOEMB() {
  const std::string kind = vars.code("SalariosTope");
  if (kind.empty()) return;
  double count = vars.number("NSalTope");
  if (count <= 0) count = 1;
  if (kind == "CONVENCIONAL")
    VLRNOEMB = VSY.SAL_MIN_CONV * count;
  else if (kind == "LEGAL")
    VLRNOEMB = VSY.SAL_MIN_LEGA * count;
  else if (kind == "EMPRESA")
    VLRNOEMB = VSY.SAL_MIN_EMPR * count;
}

void Lq027Module::VERPROPOR() {
  if (!(VLRNOEMB > 0)) return;
  double full = vars.number("TiempoTope");
  const std::string grouping = vars.trimmed("AgrupTiempo");
  if (grouping.empty()) return;
  const std::string form = first(vars.code("NoEmbProp"), 4);
  double time = 0;
  if (form == "S") {
    time = baselq(grouping, 1);
    if (GLO.F_I < GLO.F_INICIAL) time += salpro(grouping, 1);
    if (full <= 0) full = TNM.DIAS_P * TNM.HRS_DIA;
    if (time > full) time = full;
  } else if (form == "P") {
    if (full <= 0) full = TNM.DIAS_P * TNM.HRS_DIA;
    time = baselq(grouping, 1);
  } else {
    return;
  }
  // No hours that count as full time: no proportion, the non-garnishable part stays whole (a
  // part of 0 would garnish what the law protects).
  if (!guard_.canDivide(full, "TiempoTope")) return;
  VLRNOEMB = time / full * VLRNOEMB;
}

void Lq027Module::TOPENOEMB() {
  TopeNoEmb = vars.hundredths("TopeNoEmb");
  Vlr_2 = vars.hundredths("Vlr_2");
  Vlr_3 = 0;
  // The value added in the upper bracket is the configured one in hundredths (20000 adds 200);
  // clearing it first and dividing the 0 would never add anything.
  if (TopeNoEmb > 0 && TopeNoEmb < base_) Vlr_3 = vars.hundredths("Vlr_3");
}

void Lq027Module::SIGUEPORPRCDEV() {
  // 1.
  if (first(vars.code("Pm1Ps1"), 5) == "V") {
    CUOTAFIJAMASVARIABLE();
    return;
  }
  // 2. Exactly "D", as stored.
  if (base_ <= 0) {
    if (FORMA_D == "D") GLO.W_VLR_LIQ = 0;
    return;
  }
  // 3-5.
  PorcExcEmb = vars.number("PorcExcEmb");
  if (MNJNOEMB == "CR") TOPENOEMB2();
  if (PorcExcEmb <= 0) PorcExcEmb = GLO.W_VLR;
  // 6.
  GLO.W_VLR_LIQ = base_ * PorcExcEmb / 100;
  if (MNJNOEMB == "CR") GLO.W_VLR_LIQ += Vlr_3;
  // 7.
  if (GLO.IND_CONVENIO == 1) {
    const std::string agreement = first(vars.trimmed("Agrup_Emb"), 4);
    if (!agreement.empty()) GLO.W_VLR_LIQ -= baselq(agreement, 0);
  }
  // 8.
  if (maxBalance_ > 0 && maxBalance_ < GLO.W_VLR_LIQ) GLO.W_VLR_LIQ = maxBalance_;
}

void Lq027Module::TOPENOEMB2() {
  PorcExcEmb = vars.hundredths("PorcExcEmb");
  if (TopeNoEmb > 0 && TopeNoEmb < fullBase_) {
    PorcExcEmb = vars.hundredths("PorcExcEmb2");
    base_ -= TopeNoEmb;
  }
}

void Lq027Module::CUOTAFIJAMASVARIABLE() {
  const std::string grouping = vars.trimmed("AgrupVariable", VariableKind::Grouping);
  if (grouping.empty()) return;
  const double percent = vars.hundredths("PorcVariable", VariableKind::Grouping);
  if (percent <= 0) return;
  const double variableBase = baselq(grouping, 0) + aliasBase(first(grouping, 4));
  GLO.W_VLR_LIQ += variableBase * percent / 100;
}

bool Lq027Module::baseForMaximum(const char* variable) const {
  if (fullBase_ > 0) return true;
  data::trace(" LQ027 " + std::string(variable) + " Sin Base de Embargo: no se aplica el Maximo" +
              " EMP:EMPLEADO " + employee() + " Concepto " + code_ + " EBE:CNSEBE " +
              std::to_string(CNSEBE));
  return false;
}

void Lq027Module::VERMAXPORVLR_1() {
  const double percent = vars.number("Vlr_1");
  if (percent <= 0) return;
  // A percentage of no base is no maximum: it would cut a fixed instalment to 0 or below.
  if (!baseForMaximum("Vlr_1")) return;
  const std::string grouping = first(vars.trimmed("Agrup_Cpt_BH", VariableKind::Grouping), 4);
  const double total = baselq(grouping, 0) + aliasBase(grouping) + GLO.W_VLR_LIQ;
  const double maximum = percent / 100 * fullBase_;
  debug([&] { return " Maximo a Deducir " + numberText(maximum) + " Total " + numberText(total); });
  if (total > maximum) GLO.W_VLR_LIQ += maximum - total;
}

void Lq027Module::VERMAXPORVARSYS() {
  const std::uint8_t slot = vars.byte("N_Var_Sys");
  if (slot == 0) return;
  if (!baseForMaximum("N_Var_Sys")) return;
  const double maximum = fullBase_ * (veks::LEERVRBSYS(slot) / 100.0);
  totalBase_ += GLO.W_VLR_LIQ;
  if (totalBase_ > maximum) GLO.W_VLR_LIQ += maximum - totalBase_;
}

void Lq027Module::readEarlierDeductions(const std::string& grouping) {
  earlierRead_ = true;
  std::map<std::string, double> byReference;
  // What the month deducted before this period: its accumulated rows paid from the first of the
  // month to the period's last day (another period of the month paid up to then, a special
  // period paid on the 10th of a monthly period included). Read to the month's end, a re-run of
  // the first half after the second half was closed would net the second half's deductions,
  // paid after it (the first half's 20 % cut to nothing and the second half's deduction
  // refunded). The period's own rows are never read: they are the run's.
  if (!veks::salproByReference(grouping, EMP.EMPLEADO.raw(), EMP.TIPO_NOM.raw(),
                               EMP.CLASE_NOM.raw(), GLO.F_I, std::min(GLO.F_FINAL, GLO.F_F), 0,
                               byReference))
    guard_.readFailed();
  // The other employments' deductions earlier in the month, by reference as well.
  alias_.paidByReference = &byReference;
  aliasPaid(grouping);
  alias_.paidByReference = nullptr;
  if (alias_.readFailed) guard_.readFailed();
  for (const auto& [reference, value] : byReference) {
    if (reference.empty()) {
      sharedLeft_ += value;
    } else if (const std::optional<std::int32_t> row = garnishmentRow(reference)) {
      // "0101" and "101" name the same order.
      ownLeft_[*row] += value;
    }
    // A reference that names no order belongs to none of the garnishments: it is not shared.
  }
}

void Lq027Module::DEVOLUCION() {
  // 1.
  const std::string grouping = first(vars.trimmed("Agrup_Cpt_DA"), 4);
  if (grouping.empty()) {
    exitFlag_ = 1;
    return;
  }
  // 2. The month's earlier deductions are netted order by order: a garnishment nets what was
  // deducted under its own order, then its part of what was deducted without a reference, which
  // the garnishments share in the order of the walk. Netting every deduction of the grouping
  // against each garnishment would refund money held for one creditor because of another's, or
  // deduct an order twice because another took its part.
  if (!earlierRead_) readEarlierDeductions(grouping);
  const auto own = ownLeft_.find(CNSEBE);
  const double ownEarlier = own == ownLeft_.end() ? 0.0 : own->second;
  debug([&] { return " Deducciones Anterior " + numberText(ownEarlier) + " Sin Referencia " +
                     numberText(sharedLeft_); });
  sharedPosition_ = position_;
  if (own != ownLeft_.end()) {
    bool listed = false;
    for (auto& [row, position] : netted_)
      if (row == CNSEBE) {
        position = position_;
        listed = true;
      }
    if (!listed) netted_.emplace_back(CNSEBE, position_);
  }
  // 3.-4. An amount that the maxima pushed below 0 is due nothing and nets nothing: what the
  // order had deducted earlier in the month is left over, and refunded once the walk is done.
  // The amount below 0 itself is the excess of the other garnishments over the maximum: it is
  // not refunded under this order (the refund would lower this order's paid total by money
  // that was never deducted for it), and stays unposted.
  const double due = std::max(GLO.W_VLR_LIQ, 0.0);
  if (own != ownLeft_.end() && own->second > 0) {
    const double taken = std::min(due, own->second);
    GLO.W_VLR_LIQ -= taken;
    own->second -= taken;
  }
  if (sharedLeft_ > 0) {
    const double taken = std::min(std::max(GLO.W_VLR_LIQ, 0.0), sharedLeft_);
    GLO.W_VLR_LIQ -= taken;
    sharedLeft_ -= taken;
  }
  // 5.-7. The refund of what is left over is posted by refundTheSurpluses, after every
  // garnishment of the call has netted its part.
}

void Lq027Module::refundTheSurpluses() {
  if (!earlierRead_) return;
  const std::string refundConcept = first(vars.trimmed("CptoDev"), 4);
  if (refundConcept.empty()) exitFlag_ = 1;
  // Without a refund concept nothing deducted earlier is given back here.
  if (exitFlag_ == 1) return;
  for (const auto& [row, position] : netted_) {
    double& left = ownLeft_[row];
    if (!(left > 0)) continue;
    const double value = left;
    left = 0;
    GLO.TAB_N.get(position);
    postRefund(value, position, GLO.TAB_N.buffer().N_PRESTAMO.raw());
  }
  if (sharedLeft_ > 0 && sharedPosition_ != 0) {
    // What was deducted under no order is given back under none.
    const double value = sharedLeft_;
    sharedLeft_ = 0;
    postRefund(value, sharedPosition_, "");
  }
}

void Lq027Module::postRefund(double value, std::size_t position, const std::string& reference) {
  // 7. The surplus deducted earlier in the month is given back under the refund concept, an
  // earning.
  GLO.TAB_N.get(position);
  GLO.TBW.N_Prestamo = reference;
  GLO.W_VLR_LIQ = value;
  GLO.W_HRS_LIQ = 0;
  GLO.TAB_C.Tipo = "1";
  GLO.TAB_C.Concepto = first(vars.trimmed("CptoDev"), 4);
  debug([&] { return " Devolucion " + numberText(value) + " Referencia " + rt::trim(reference); });
  post();
  restoreEntry();
  GLO.W_VLR_LIQ = 0;
}

}  // namespace tobra::concepts::lq027_detail
