// LQ074: the side concepts. The steps of the base post the amounts of their intermediate steps
// (applied deductions, exempt income, voluntary contributions, meal tickets, their refunds) under
// concepts named by the withholding concept's variables: the entry is switched to the side
// concept, posted at once or queued ("GrabCptFin" "S") and switched back. A side concept's own
// "REDONDEO" (else "Liq:Redondeo") is its rounding code while it is posted. The withholding of
// the detail row is rounded here too, by the withholding concept's own code.
#include <string>

#include "concepts/withholding/lq074/lq074_module.h"
#include "platform/data/globals.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/movements.h"
#include "platform/veks/rounding.h"
#include "platform/veks/settings.h"

namespace tobra::concepts::lq074_detail {

namespace {

std::string number(double v) { return rt::numberText(v); }

// Puts `amount` for `conceptCode` into `queue`, kept in concept order with one entry per
// concept: a concept already there has its amount replaced (its type stays the first one
// queued); an amount of 0 or less takes the concept out, so that an earlier round's amount is
// not posted after a later round found nothing.
void replaceInQueue(rt::Queue<QGRAB_Entry>& queue, std::string_view type,
                    std::string_view conceptCode, double amount) {
  queue.clearBuffer();
  queue.CONCEPTO = rt::trim(conceptCode);
  const bool found = queue.getKey(&QGRAB_Entry::CONCEPTO) == 0;
  if (amount <= 0) {
    if (found) queue.del();
    return;
  }
  if (found) {
    queue.VALOR = amount;
    queue.put();
    return;
  }
  queue.TIPO = rt::trim(type);
  queue.CONCEPTO = rt::trim(conceptCode);
  queue.VALOR = amount;
  queue.addSorted(&QGRAB_Entry::CONCEPTO);
}

}  // namespace

void Lq074Module::postSideConcept(const char* type, std::string_view conceptCode, double amount) {
  // 1-3. The entry switched to the side concept.
  LOC.TBCTIPO = GLO.TAB_C.Tipo;
  LOC.TBCCONCEPTO = GLO.TAB_C.Concepto;
  GLOW_VLR_LIQ = GLO.W_VLR_LIQ;
  GLO.TAB_C.Tipo = type;
  GLO.TAB_C.Concepto = rt::trim(conceptCode);
  GLO.W_VLR_LIQ = amount;
  // 4. Posted at once, queued, or held while a gross-up may re-run the steps.
  const bool queued = TBC.GRABCPTFIN.trim() == "S";
  if (GLO.W_VLR_LIQ > 0) {
    REDONDEO();
    if (queued)
      CREAR_QBRAB(GLO.TAB_C.Tipo.trim(), GLO.TAB_C.Concepto.trim(), GLO.W_VLR_LIQ);
    else if (holdSides_)
      replaceInQueue(heldSides_, GLO.TAB_C.Tipo.trim(), GLO.TAB_C.Concepto.trim(), GLO.W_VLR_LIQ);
    else if (mayPost())
      veks::O_MVTLIQ();
    GLO.TAB_C.Redondeo = TBC.REDONDEOORG;
  } else if (queued) {
    CREAR_QBRAB(GLO.TAB_C.Tipo.trim(), GLO.TAB_C.Concepto.trim(), GLO.W_VLR_LIQ);
  } else if (holdSides_) {
    replaceInQueue(heldSides_, GLO.TAB_C.Tipo.trim(), GLO.TAB_C.Concepto.trim(), GLO.W_VLR_LIQ);
  }
  // 5.
  GLO.TAB_C.Tipo = LOC.TBCTIPO;
  GLO.TAB_C.Concepto = LOC.TBCCONCEPTO;
  GLO.W_VLR_LIQ = GLOW_VLR_LIQ;
}

void Lq074Module::postNet(const char* type, std::string_view conceptCode, const char* refundType,
                          std::string_view refund, double amount, bool refundAllowed) {
  const bool hasRefund = !rt::trim(refund).empty();
  if (amount > 0) {
    postSideConcept(type, conceptCode, amount);
    if (hasRefund) postSideConcept(refundType, refund, 0);
    return;
  }
  postSideConcept(type, conceptCode, 0);
  if (hasRefund) postSideConcept(refundType, refund, refundAllowed ? -amount : 0);
}

void Lq074Module::REDONDEO() {
  // 1-2. The whole code is kept, to be put back.
  TBC.REDONDEOORG = GLO.TAB_C.Redondeo;
  GLO.TAB_C.Redondeo = veks::VARCPTGEN(conceptCode(), "No", "No", "REDONDEO");
  debug([&] {
    return " REDONDEO Redondeo del concepto " + conceptCode() + " " + GLO.TAB_C.Redondeo.trim() +
           " Liq:Redondeo " + LOC.REDONDEO.trim();
  });
  // 3. Its own code, else the run's default (which may be blank too).
  if (!GLO.TAB_C.Redondeo.blank() || LOC.REDONDEO.blank()) return;
  GLO.TAB_C.Redondeo = LOC.REDONDEO;
  debug([&] {
    return " Redondeo del concepto " + conceptCode() + " " + GLO.TAB_C.Redondeo.trim();
  });
}

void Lq074Module::CREAR_QBRAB(std::string_view type, std::string_view conceptCode,
                              double amount) {
  debug([&] {
    return "   INICIA CREAR_QBRAB GRAB:TIPO " + std::string(type) + " GRAB:CONCEPTO " +
           std::string(conceptCode) + " GRAB:VALOR " + number(amount) + " RECORDS(QGRAB) " +
           std::to_string(QGRAB.records());
  });
  const std::size_t before = QGRAB.records();
  replaceInQueue(QGRAB, type, conceptCode, amount);
  debug([&] {
    return std::string(QGRAB.records() > before ? "   MODIFICANDO QGRAB ADD QGRAB QGRAB:TIPO "
                                                : "   MODIFICANDO QGRAB PUT QGRAB QGRAB:TIPO ") +
           QGRAB.TIPO.trim() + " QGRAB:CONCEPTO " + QGRAB.CONCEPTO.trim() + " QGRAB:VALOR " +
           number(QGRAB.VALOR);
  });
}

void Lq074Module::MVTLIQ_QGRAB() {
  // 1. The entry as it stands (a refund's concept included) is put back afterwards.
  LOC.TBCTIPO = GLO.TAB_C.Tipo;
  LOC.TBCCONCEPTO = GLO.TAB_C.Concepto;
  GLOW_VLR_LIQ = GLO.W_VLR_LIQ;
  debug([&] { return "   INICIA MVTLIQ_QGRAB RECORDS(QGRAB) " + std::to_string(QGRAB.records()); });
  // 2. Nothing queued, or amounts worked out after a failed read.
  if (QGRAB.records() == 0 || !mayPost()) return;
  // 3. In concept order, with the rounding code the detail row left in the entry.
  const std::size_t n = QGRAB.records();
  for (std::size_t i = 1; i <= n; ++i) {
    if (QGRAB.get(i) != 0) continue;
    GLO.TAB_C.Tipo = QGRAB.TIPO.trim();
    GLO.TAB_C.Concepto = QGRAB.CONCEPTO.trim();
    GLO.W_VLR_LIQ = QGRAB.VALOR;
    debug([&] {
      return "   Antes o_MvtLiq TBC:Tipo " + GLO.TAB_C.Tipo.trim() + " TBC:Concepto " +
             GLO.TAB_C.Concepto.trim() + " GLO:W_VLR_LIQ " + number(GLO.W_VLR_LIQ);
    });
    veks::O_MVTLIQ();
  }
  // 4.
  GLO.TAB_C.Tipo = LOC.TBCTIPO;
  GLO.TAB_C.Concepto = LOC.TBCCONCEPTO;
  GLO.W_VLR_LIQ = GLOW_VLR_LIQ;
}

void Lq074Module::postHeldSideConcepts() {
  holdSides_ = false;
  if (heldSides_.records() == 0) return;
  if (mayPost()) {
    const Text<1> type = GLO.TAB_C.Tipo;
    const FText<4> own = GLO.TAB_C.Concepto;
    const double value = GLO.W_VLR_LIQ;
    // Each as it would have been posted at once: its own rounding code during the posting.
    for (const QGRAB_Entry& side : heldSides_.entries()) {
      GLO.TAB_C.Tipo = side.TIPO.trim();
      GLO.TAB_C.Concepto = side.CONCEPTO.trim();
      GLO.W_VLR_LIQ = side.VALOR;
      REDONDEO();
      veks::O_MVTLIQ();
      GLO.TAB_C.Redondeo = TBC.REDONDEOORG;
    }
    GLO.TAB_C.Tipo = type;
    GLO.TAB_C.Concepto = own;
    GLO.W_VLR_LIQ = value;
  }
  heldSides_.free();
}

void Lq074Module::REDONDEA_RET() {
  const std::string rounding = code(GLO.TAB_C.Redondeo.raw());
  if (rounding == "M") LOC.RENDONABAJO = var("RendonAbajo");
  const bool leaveSmall = rounding == "M" && code(LOC.RENDONABAJO.raw()) == "N";
  // Code "8" pays whole 8-hour blocks: the amount is raised with the hours, but only on a copy
  // of them; the hours liquidated stay as they are for what runs after the detail row.
  double hours = GLO.W_HRS_LIQ;
  LOC.RETENCION = veks::roundByCode(LOC.RETENCION, rounding, veks::RoundingTable::Withholding,
                                    leaveSmall ? "N" : "", &hours);
  if (rounding == "8" && !(rt::roundTo(GLO.W_HRS_LIQ, 0.01) > 0)) return;
  debug([&] {
    return "REDONDEA_RET Para el Concepto " + conceptCode() + " " + number(LOC.RETENCION) + " " +
           number(hours) + " " + rounding;
  });
}

}  // namespace tobra::concepts::lq074_detail
