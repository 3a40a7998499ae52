// LQ074: the capped deductions. Each capped group (voluntary pension and savings accounts, and a
// second capped group) is the month's sum of a grouping, cut to a share of the base and then to
// a cap in tax value units, yearly (less what the year already deducted) or monthly (brought to
// the period). What the month has not yet posted of a group is posted as a side concept.
#include <string>

#include "concepts/withholding/lq074/lq074_module.h"
#include "platform/data/globals.h"
#include "platform/data/module_values.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"

namespace tobra::concepts::lq074_detail {

namespace {

// "TipDed" (as written) makes the caps yearly.
bool yearlyCap(const Text<5>& kind, bool withC = true) {
  const std::string k = kind.trim();
  return k == "A" || k == "TA" || (withC && k == "C");
}

// A capped group's cap in money for this period, from the configured cap: yearly, less what
// the year already deducted (worked out by `accumulate` into `yearSoFar`), never below 0;
// monthly, brought to the period by both cap projections.
double periodCap(Lq074Module& m, double cap, bool yearly, void (Lq074Module::*accumulate)(),
                 const double& yearSoFar) {
  cap *= m.TBC.VLRUVT;
  if (yearly) {
    (m.*accumulate)();
    if (yearSoFar > 0) cap -= yearSoFar;
    return cap <= 0 ? 0 : cap;
  }
  m.LOC.TOPE = cap;
  m.PROYECTA_TOPE();
  m.PROYECTA_TOPE_DEP();
  return m.LOC.TOPE;
}

}  // namespace

void Lq074Module::CALCULADEDUTOPE() {
  wDedTopGral_d = 0;
  if (GRPPRF.DED_AGR.blank()) return;
  wDedTopGral_d = veks::O_BASELQ(GRPPRF.DED_AGR, EMP.EMPLEADO, 0, GLO.WSUMAJU);
  if (TIPODED_n == 1)
    LOC.TEXTDED = "APV y AFC";
  else if (TIPODED_n == 2)
    LOC.TEXTDED = "APV Obl";
  else if (TIPODED_n == 3)
    LOC.TEXTDED = "2";
  alias.AGRBASEALIAS = GRPPRF.DED_AGR;
  alias.TIPOALIAS = 0;
  BASELQALIAS();
  wDedTopGral_d += alias.WBaseLqAlias_d;
  debug([&] {
    return " --Inicia Calculadedutope Ded_Agr " + GRPPRF.DED_AGR.trim() + " TIPODED " +
           std::to_string(TIPODED_n) + " wDedTopGral$ " + rt::numberText(wDedTopGral_d);
  });
  if (!monthSoFar()) return;
  double own = 0;
  const double earlier = earlierInMonth(GRPPRF.DED_AGR, 0, &own);
  wDedTopGralA_d = own;
  wDedTopGral_d += earlier;
  summary(" Deduciones con Tope " + LOC.TEXTDED.trim(), wDedTopGral_d, GRPPRF.DED_AGR.trim());
}

void Lq074Module::VERAPLIQUETOPE() {
  wDedTopG_d = wDedTop_d;
  wMxmOblG_d = wMxmObl_d;
  COMPAR_TOPE();
  wDedTop_d = wDedTopG_d;
  wDedTopG_d = wDedTopAPV_d;
  wMxmOblG_d = wMxmOblAPV_d;
  COMPAR_TOPE();
  wDedTopAPV_d = wDedTopG_d;
}

void Lq074Module::COMPAR_TOPE() {
  if (TBC.MNJAPORVOLNEG.trim() != "S" && wDedTopG_d <= 0) {
    wDedTopG_d = 0;
    return;
  }
  if (wDedTopG_d > wMxmOblG_d) wDedTopG_d = wMxmOblG_d;
}

void Lq074Module::TOPEDEDUCCIONES() {
  // 1-2. The configured cap, never changed in place, so every gross-up round starts from it.
  const std::string kind = TBC.TIPDED.trim();
  double cap = TBC.TOPDED;
  if (cap <= 0) {
    if (yearlyCap(TBC.TIPDED))
      cap = 3800;
    else if (kind == "P")
      cap = rt::decDiv(3800, 12);
    else
      cap = 317;
  }
  // 3. Yearly: what the year already deducted comes off. Monthly: brought to the period.
  cap = periodCap(*this, cap, yearlyCap(TBC.TIPDED), &Lq074Module::ACUMULA_DEDUC, wDedTopAcum_d);
  // 4-5.
  LOC.TOP_REXE = cap;
  if (wDedTop_d > cap) wDedTop_d = cap;
  LOC.DED_TOPEF = wDedTop_d;
  debug([&] {
    return " --Topededucciones tope " + rt::numberText(cap) + " wDedTop$ " +
           rt::numberText(wDedTop_d);
  });
  GRABAR_DED();
}

void Lq074Module::ACUMULA_DEDUC() {
  accumulated(TBC.AGRUP_CPT_DED.raw(), wDedTopAcum_d, wDedTopMes_d);
}

void Lq074Module::GRABAR_DED() {
  // No refund for this group: an amount of 0 or less posts nothing. The posting is net of what
  // the month already posted under the group's grouping under a monthly cap too (the group's
  // amount is the month's, so a second period of the month would post it again).
  if (TBC.GRAB_DED.blank()) return;
  if (!yearlyCap(TBC.TIPDED)) ACUMULA_DEDUC();
  postSideConcept("2", TBC.GRAB_DED.trim(), wDedTop_d - wDedTopMes_d);
}

void Lq074Module::PROYECTA_TOPE() {
  const std::string rule = code(TBC.VARALMES.raw());
  const double H = TNM.HORS_POR_MES;
  // LQ74A projects a cap by "PC" only.
  if (lq74a_ && rule != "PC") return;
  if (rule == "PC") {
    if (LOC.PRDMES != 0)
      LOC.TOPE = LOC.TOPE / LOC.PRDMES * LOC.PRDACT;
    else
      divisible(0, "PROYECTA_TOPE", "LOC:PRDMES");
  } else if (rule == "P2") {
    if (!procedure("1") && !procedure("2")) return;
    wHrsVar_d = wHrsPgd_d > 0 ? wHrsPgd_d : H;
    if (divisible(H, "PROYECTA_TOPE", "TNM:HORS_POR_MES")) LOC.TOPE = LOC.TOPE / H * wHrsVar_d;
  } else if (rule == "MP" || rule == "PM") {
    if (!procedure("1") && !procedure("2")) return;
    wHrsVar_d = wHrsPgd_d;
    const bool keepHours = TBC.PROYECPERADC.trim() == "S" && MOD.TIPOPERIODO.blank();
    if (!keepHours && wHrsVar_d <= 0) wHrsVar_d = H;
    if (!divisible(H, "PROYECTA_TOPE", "TNM:HORS_POR_MES")) return;
    if (TBC.APLFACTORTOP.trim() == "S") {
      if (divisible(Fact_d, "PROYECTA_TOPE", "Fact$")) LOC.TOPE = LOC.TOPE / H * (wHrsVar_d / Fact_d);
    } else {
      LOC.TOPE = LOC.TOPE / H * wHrsVar_d;
    }
  }
}

void Lq074Module::TOPEDEDUCCIONESAPV() {
  // 1-2. The configured cap, for every round alike.
  double cap = TBC.TOPDEDAPV;
  if (cap <= 0) cap = yearlyCap(TBC.TIPDED) ? 2500 : rt::decDiv(2500, 12);
  // 3.
  cap = periodCap(*this, cap, yearlyCap(TBC.TIPDED), &Lq074Module::ACUMULA_DEDUCAPV,
                  wDedTopAcumAPV_d);
  // 4-5.
  LOC.TOP_DEDAPV = cap;
  if (wDedTopAPV_d > cap) wDedTopAPV_d = cap;
  debug([&] {
    return "   ***Deducciones final (APV Obl) " + rt::numberText(wDedTopAPV_d) + " tope " +
           rt::numberText(cap);
  });
  GRABAR_DEDAPV();
}

void Lq074Module::ACUMULA_DEDUCAPV() {
  accumulated(TBC.AGRUP_CPT_DEDAPV.raw(), wDedTopAcumAPV_d, wDedTopMesAPV_d);
}

void Lq074Module::GRABAR_DEDAPV() {
  if (TBC.GRAB_DEDAPV.blank()) return;
  if (!yearlyCap(TBC.TIPDED)) ACUMULA_DEDUCAPV();  // net of the month, as GRABAR_DED
  postSideConcept("2", TBC.GRAB_DEDAPV.trim(), wDedTopAPV_d - wDedTopMesAPV_d);
}

}  // namespace tobra::concepts::lq074_detail
