// LQ027, the garnishments: the procedure, the walk of the concept's novelties (one garnishment per
// run of consecutive novelties with the same reference), the garnishment row and its base.
#include "concepts/employee/lq027/lq027.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "concepts/common/entry_restore.h"
#include "concepts/employee/lq027/lq027_module.h"
#include "platform/data/errors.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/garnishments.h"
#include "platform/data/trace.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/novelties.h"

namespace tobra::concepts {

namespace lq027_detail {

using rt::numberText;

Lq027Module::Lq027Module()
    : code_(rt::trim(GLO.TAB_C.Concepto.raw())),
      entryCode_(GLO.TAB_C.Concepto.raw()),
      entryType_(GLO.TAB_C.Tipo.raw()),
      vars(rt::trim(GLO.TAB_C.Concepto.raw())),
      guard_("LQ027"),
      alias_(AliasCopy::LQ027) {}

std::string Lq027Module::employee() const { return rt::trim(EMP.EMPLEADO.raw()); }

void Lq027Module::debug(const std::function<std::string()>& line) const {
  if (DEBUG != 0) data::trace(line());
}

double Lq027Module::aliasBase(const std::string& grouping) {
  alias_.AGRBASEALIAS = grouping;
  alias_.TIPOALIAS = 0;
  alias_.BASELQALIAS();
  if (alias_.readFailed) guard_.readFailed();
  return alias_.WBaseLqAlias_d;
}

double Lq027Module::aliasPaid(const std::string& grouping) {
  alias_.AGRBASEALIAS = grouping;
  alias_.TIPOALIAS = 0;
  alias_.SALPROALIAS();
  return alias_.WSalproAlias_d;
}

void Lq027Module::restoreEntry() {
  GLO.TAB_C.Concepto = entryCode_;
  GLO.TAB_C.Tipo = entryType_;
}

bool Lq027Module::ofTheConcept(std::size_t position) const {
  return rt::eqCode(GLO.TAB_N.entries()[position - 1].CONCEPTO.raw(), code_);
}

std::size_t Lq027Module::firstNovelty(bool reportedOnly) const {
  const std::size_t last = std::min<std::size_t>(
      GLO.N_NVN > 0 ? static_cast<std::size_t>(GLO.N_NVN) : 0, GLO.TAB_N.records());
  for (std::size_t i = 1; i <= last; ++i) {
    if (!ofTheConcept(i)) continue;
    if (reportedOnly && !rt::trim(GLO.TAB_N.entries()[i - 1].OPERACION.raw()).empty()) continue;
    return i;
  }
  return 0;
}

std::optional<std::int32_t> garnishmentRow(const std::string& reference) {
  if (reference.empty() || reference.size() > 12) return std::nullopt;
  std::int64_t row = 0;
  for (const char c : reference) {
    if (c < '0' || c > '9') return std::nullopt;
    row = row * 10 + (c - '0');
  }
  if (row > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(row);
}

void Lq027Module::amountOfTheGarnishment() {
  // A row that is missing or is another employee's names no order of this employee: nothing is
  // held back for it (its trace row says why), whatever was reported.
  if (!found_) {
    GLO.W_VLR_LIQ = 0;
    GLO.W_HRS_LIQ = 0;
    return;
  }
  if (value_ > 0 || hours_ > 0) LIQUIDAREBE();
}

bool Lq027Module::post() {
  // No NaN or infinity is ever posted; a calculation that could not read what it needed posts
  // nothing (the guard writes its row).
  if (!std::isfinite(GLO.W_VLR_LIQ) || !(GLO.W_VLR_LIQ > 0)) return false;
  return guard_.mayPost() && MVTLIQ();
}

void Lq027Module::run() {
  // 1.
  DEBUG = vars.byte("Debug");
  W_REP_n = veks::O_NOVREP(code_);
  GLO.MLQBASE = 0;
  // 2.
  const bool carriedIn = GLO.W_VLR_P > 0;
  if (carriedIn) {
    GLO.W_VLR_LIQ = GLO.W_VLR_P;
    GLO.W_HRS_LIQ = GLO.W_HRS_P;
  }
  // 3.
  bool walked = false;
  if (GLO.W_VLR > 0) walked = BUSCARAGRCPT();
  // 4.
  debug([&] { return " Valor Liquidado al Final " + numberText(GLO.W_VLR_LIQ); });
  if (!walked && carriedIn) {
    postCarriedIn();
    return;
  }
  post();
}

void Lq027Module::postCarriedIn() {
  // The value carried in (a pending novelty taken unchanged, operation "2") is posted as it came,
  // but under the reference of the novelty it comes from, one movement per order: the host
  // credits each order's paid total from its reference, and a later period of the month nets it
  // as that order's deduction. Posted as one sum without a reference, it would be credited to no
  // order and netted as a deduction every garnishment shares (100,000 carried in for one order
  // taken off another's percentage the next half-month, and deducted again for its own).
  struct Carried {
    std::string reference;  // trimmed
    double value = 0, hours = 0;
    std::size_t position = 0;  // the reference's last novelty: the movement is written from it
  };
  std::vector<Carried> carried;
  const std::size_t last = std::min<std::size_t>(
      GLO.N_NVN > 0 ? static_cast<std::size_t>(GLO.N_NVN) : 0, GLO.TAB_N.records());
  for (std::size_t i = 1; i <= last; ++i) {
    const TBN_Entry& novelty = GLO.TAB_N.entries()[i - 1];
    if (!ofTheConcept(i) || rt::trim(novelty.OPERACION.raw()) != "2") continue;
    const std::string reference = rt::trim(novelty.N_PRESTAMO.raw());
    auto same = std::find_if(carried.begin(), carried.end(),
                             [&](const Carried& c) { return c.reference == reference; });
    if (same == carried.end()) same = carried.insert(carried.end(), Carried{reference});
    same->value += rt::finiteOrZero(novelty.VALOR);
    same->hours += rt::finiteOrZero(novelty.HORAS);
    same->position = i;
  }
  for (const Carried& c : carried) {
    GLO.TAB_N.get(c.position);
    GLO.TBW.N_Prestamo = GLO.TAB_N.buffer().N_PRESTAMO.raw();
    GLO.W_VLR_LIQ = c.value;
    GLO.W_HRS_LIQ = c.hours;
    debug([&] { return " Valor Arrastrado " + numberText(c.value) + " Referencia " +
                       c.reference; });
    post();
  }
  GLO.W_VLR_LIQ = GLO.W_HRS_LIQ = 0;
}

bool Lq027Module::BUSCARAGRCPT() {
  // 1. A period the gate refuses leaves what was carried in to the procedure's end.
  const std::uint8_t slot = vars.byte("N_Con_Per");
  const std::string restVac = vars.asRead("RestVac").substr(0, 1);
  if (!gate_.admits(slot, restVac, DEBUG)) return false;

  // 2.
  base_ = value_ = hours_ = 0;
  EBE.clear();
  auto& table = GLO.TAB_N;
  const TBN_Entry& buffer = table.buffer();
  const std::size_t last = std::min<std::size_t>(static_cast<std::size_t>(GLO.N_NVN),
                                                 table.records());

  // 3. One value: the procedure's final posting posts it. The value is the one reported for the
  // garnishment (blank operation code), as the walk below takes them: a value carried in that is
  // listed first is not the garnishment's.
  if (W_REP_n <= 1) {
    const std::size_t reported = firstNovelty(true);
    GLO.W_VLR_LIQ = 0;
    GLO.W_HRS_LIQ = 0;
    if (reported == 0) return true;
    table.get(reported);
    hours_ = buffer.HORAS;
    value_ += buffer.VALOR;
    position_ = reported;
    TOMAREBE();
    GLO.W_VLR_LIQ = value_;
    GLO.W_HRS_LIQ = hours_;
    amountOfTheGarnishment();
    const double amount = GLO.W_VLR_LIQ;
    const double hours = GLO.W_HRS_LIQ;
    // Nothing left to deduct: what the month's earlier deductions leave over is refunded.
    if (!(amount > 0)) refundTheSurpluses();
    table.get(reported);
    // The movement carries its order's reference as the walk's do: the paid total of that order
    // is brought up to date from it once the period is closed, and without it the order's
    // maximum would never bind. (Posted without a reference, a lone garnishment could be
    // credited to no order.)
    GLO.TBW.N_Prestamo = buffer.N_PRESTAMO.raw();
    GLO.W_VLR_LIQ = amount > 0 ? amount : 0;
    GLO.W_HRS_LIQ = amount > 0 ? hours : 0;
    return true;
  }

  const std::size_t first = firstNovelty(false);
  if (first == 0) return true;
  table.get(first);

  // 4. Several garnishments: each run of consecutive novelties with one reference is posted
  // here, with the reference in the posting context.
  std::size_t position = first;
  std::size_t lastOfGarnishment = first;
  GLO.TBW.N_Prestamo = buffer.N_PRESTAMO.raw();
  for (std::size_t counter = position; counter <= last; ++counter) {
    // 4.1. A novelty with an operation code is not a garnishment's (it is skipped). The concept
    // is compared with its own code, whatever the entry holds.
    if (rt::eqCode(buffer.CONCEPTO.raw(), code_) && rt::trim(buffer.OPERACION.raw()).empty()) {
      if (rt::eqTrim(rt::trim(buffer.N_PRESTAMO.raw()), rt::trim(GLO.TBW.N_Prestamo.raw())) &&
          (buffer.HORAS > 0 || buffer.VALOR > 0)) {
        hours_ = buffer.HORAS;
        value_ += buffer.VALOR;
        lastOfGarnishment = position;
      }
      TOMAREBE();
    }
    // 4.2.
    ++position;
    if (position <= last) table.get(position);
    // 4.3. The garnishment is complete.
    if (position > last || !rt::eqCode(buffer.CONCEPTO.raw(), code_) ||
        !rt::eqTrim(rt::trim(buffer.N_PRESTAMO.raw()), rt::trim(GLO.TBW.N_Prestamo.raw()))) {
      GLO.W_VLR_LIQ = value_;
      GLO.W_VLR = value_;
      GLO.W_HRS_LIQ = hours_;
      position_ = lastOfGarnishment;
      amountOfTheGarnishment();
      if (GLO.W_VLR_LIQ > 0) {
        // The movement is written from the garnishment's own (last) novelty, not from the one
        // that closed it; the walk goes back to its position afterwards.
        table.get(lastOfGarnishment);
        // What was written (a vacation restriction may have cut it) comes off the order.
        if (post()) postedFor_[CNSEBE] += GLO.W_VLR_LIQ;
        if (position <= last) table.get(position);
      }
      hours_ = value_ = maxBalance_ = 0;
      GLO.W_VLR = GLO.W_VLR_P = GLO.W_HRS_P = GLO.W_VLR_LIQ = GLO.W_HRS_LIQ = 0;
      GLO.TBW.N_Prestamo = buffer.N_PRESTAMO.raw();
    }
  }
  // Earlier deductions that no garnishment of the walk took are given back once the walk is
  // done: each order's with its reference, the shared ones without; the procedure's final
  // posting then finds nothing.
  refundTheSurpluses();
  GLO.W_VLR_LIQ = GLO.W_HRS_LIQ = 0;
  return true;
}

void Lq027Module::TOMAREBE() {
  // 1.
  base_ = maxBalance_ = earlierPayments_ = 0;
  found_ = false;
  CNSEBE = 0;
  FORMA_D.clear();
  PAG_ACM = 0;
  // 2. A novelty that names no order has no row to hold money for: it is traced as a missing
  // row and posts nothing.
  const std::string reference = rt::trim(GLO.TAB_N.buffer().N_PRESTAMO.raw());
  const std::string tail = " TBN:N_Prestamo " + reference + " TBN:Concepto " + code_;
  const std::optional<std::int32_t> row = garnishmentRow(reference);
  // 3.
  std::string grouping = vars.asRead("Agrup_Cpt_BA", VariableKind::Grouping).substr(0, 4);
  const std::string perAnt = vars.code("PerAnt", VariableKind::Grouping).substr(0, 1);
  // 4.
  EBE.clear();
  int rc = data::kRecordNotFound;
  if (row) {
    EBE.CNSEBE = *row;
    rc = EBE.get(EBE.EBELLAVE0);
  }
  // 5.
  if (rc == data::kRecordNotFound) {
    data::trace("Embargo " + EBE.EMBARGO.trim() + " del Empleado " + employee() + " No Existe " +
                tail);
    return;
  }
  if (rc != data::kNoError) {
    // Not missing but unreadable: what the garnishment is is not known, and nothing is posted.
    data::trace(" LQ027 ERROR LEYENDO EBE " + data::errorText() + " " + data::fileError() + tail +
                " EMP:EMPLEADO " + employee());
    guard_.readFailed();
    return;
  }
  // 6.
  if (!rt::eqCode(EBE.EMPLEADO.raw(), EMP.EMPLEADO.raw())) {
    data::trace("Embargo " + EBE.EMBARGO.trim() + " del Empleado " + employee() +
                " No corresponde al EMPLEADO " + EBE.EMPLEADO.trim() + tail);
    return;
  }
  found_ = true;
  CNSEBE = EBE.CNSEBE;
  FORMA_D = EBE.FORMA_D.raw();
  PAG_ACM = EBE.PAG_ACM;
  debug([&] { return " EBE:CNSEBE " + std::to_string(EBE.CNSEBE) + " EBE:Embargo " +
                     EBE.EMBARGO.trim() + " EBE:Forma_D " + EBE.FORMA_D.trim() + " EBE:Sld_Mxm " +
                     numberText(EBE.SLD_MXM) + " EBE:Pag_Acm " + numberText(EBE.PAG_ACM); });
  // 7.
  if (!EBE.AGR_DVG.blank()) grouping = EBE.AGR_DVG.raw();
  agrupCpt_ = rt::trim(grouping);
  // 8.
  savedBase_ = base_;
  EBEPORCETDEV();
  // 9.
  if (perAnt == "S") base_ += GLO.W_SALA_ACT;
  // 10.
  if (EBE.SLD_MXM > 0) maxBalance_ = EBE.SLD_MXM;
  debug([&] { return " Base Embargo " + numberText(base_) + " Saldo Maximo " +
                     numberText(maxBalance_); });
}

void Lq027Module::EBEPORCETDEV() {
  // 1.
  if (rt::upper(rt::trim(FORMA_D)) != "D") return;
  // 2.
  const std::string basico = vars.code("Basico").substr(0, 1);
  // 3.
  if (!agrupCpt_.empty()) base_ += veks::O_BASELQ(agrupCpt_, EMP.EMPLEADO.raw(), 0, GLO.WSUMAJU);
  // 4.
  base_ += aliasBase(agrupCpt_);
  // 5.
  if (basico == "S") {
    base_ = savedBase_ + GLO.W_SALA_ACT;
  } else if (basico == "A" && GLO.F_I < GLO.F_INICIAL) {
    earlierPayments_ = veks::O_SALPRO(agrupCpt_, EMP.EMPLEADO.raw(), EMP.TIPO_NOM.raw(), EMP.CLASE_NOM.raw(),
                                      GLO.F_I, GLO.F_F, 0);
    base_ += earlierPayments_;
    base_ += aliasPaid(agrupCpt_);
  }
}

}  // namespace lq027_detail

void LQ027() {
  EntryRestore entry;
  lq027_detail::Lq027Module procedure;
  procedure.run();
}

}  // namespace tobra::concepts
