/*
 * Holds the restriction layer's shared state and snapshots the current GLO values into QRCALL
 * entries, so a procedure must set its value and text before adding its entry.
 */
#include "restriction/restriction_values.h"

#include "platform/data/globals.h"

namespace tobra::restriction {

RT_Values RT;
RCAL_Values RCAL;
RGLO_Values RGLO;
RLOC_Values RLOC;
rt::Queue<QRCALL_Entry> QRCALL;
VECTORFECHA_Group VECTORFECHA;

namespace {

void add(std::int32_t vernov, double value) {
  QRCALL.clearBuffer();
  QRCALL.POL_RESTRIC = GLO.TAB_C.Pol_Restric;
  QRCALL.CONCEPTO = GLO.TAB_C.Concepto;
  QRCALL.W_VLR_PRO = GLO.W_VLR_PRO;
  QRCALL.W_VLR_LIQ = value;
  QRCALL.W_VAC = GLO.W_VAC;
  // Only the low byte is kept: a verdict of 256 would become 0 and not count.
  QRCALL.VERNOV = static_cast<std::uint8_t>(vernov);
  QRCALL.STRING = rt::rtrim(GLO.STRING.raw());
  QRCALL.add();
}

// An entry of this concept's walk over its spells already counts.
bool valueAlreadyAllowed() {
  for (const QRCALL_Entry& e : QRCALL.entries())
    if (entryCounts(e)) return true;
  return false;
}

}  // namespace

void addEntry(std::int32_t vernov) { add(vernov, GLO.W_VLR_LIQ); }

bool entryCounts(const QRCALL_Entry& e) { return !rt::isBlank(e.STRING.raw()) && e.VERNOV != 0; }

void addSpellEntry(std::int32_t vernov, double received) {
  const bool later = RLOC.W_VAC == 9 && valueAlreadyAllowed();
  // Received 100 and left 130, the first counting spell records 130; the next, taking 130 to 150,
  // records 20, so the sum is 150.
  add(vernov, later ? GLO.W_VLR_LIQ - received : GLO.W_VLR_LIQ);
}

void freeRestrictionQueues() {
  QRCALL.free();
  QRCALL.clearBuffer();
}

}  // namespace tobra::restriction
