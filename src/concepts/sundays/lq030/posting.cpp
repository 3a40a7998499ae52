// LQ030: the end of the concept. The end subtraction takes off what the employee already
// received through another concept grouping in the run; the reported rows can be posted one by
// one (or one total per cost centre) instead of the computed value; the value is posted through
// the posting step (the restriction layer first, under vacations); the hours of the Sundays
// lost by the weekly controls are posted as hours only, under another concept.
#include <cmath>
#include <string>
#include <vector>

#include "concepts/common/posting_step.h"
#include "concepts/sundays/lq030/lq030_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/movements.h"

namespace tobra::concepts::lq030_detail {

namespace {

using rt::numberText;

bool is(std::string_view value, std::string_view code) { return rt::eqCode(value, code); }

bool sameConcept(const TBN_Entry& e, std::string_view conceptCode) {
  return rt::eqCode(e.CONCEPTO.raw(), conceptCode);
}

}  // namespace

void Lq030Module::RESTARALFINAL_() {
  // 1.
  paidValue_d = 0;
  paidHours_d = 0;
  TBC.AGRUP_RSTA = vars.asRead("Agrup_Rsta", VariableKind::Grouping);
  if (TBC.AGRUP_RSTA.blank()) return;
  TBC.RESTAQUE = vars.asRead("RestaQue", VariableKind::Grouping);
  TBC.TIPORESTA = vars.asRead("TipoResta", VariableKind::Grouping);

  // 2-3. The amount of the grouping.
  const std::string what = rt::upper(rt::trim(TBC.RESTAQUE.raw()));
  const double hours = veks::O_BASELQ(TBC.AGRUP_RSTA, EMP.EMPLEADO, 1, GLO.WSUMAJU);
  double amount = hours;
  if (what == "V") amount = veks::O_BASELQ(TBC.AGRUP_RSTA, EMP.EMPLEADO, 0, GLO.WSUMAJU);
  if (what == "A") amount = hours + veks::O_BASELQ(TBC.AGRUP_RSTA, EMP.EMPLEADO, 0, GLO.WSUMAJU);
  if (amount <= 0) return;
  unpaidHours_d = GLO.W_HRS_LIQ;

  // 4. The rule.
  const std::string rule = rt::upper(rt::trim(TBC.TIPORESTA.raw()));
  if (rule == "T") {
    GLO.W_VLR_LIQ = 0;
    GLO.W_HRS_LIQ = 0;
  } else if (rule == "P") {
    unpaidHours_d = amount;
    GLO.W_HRS_LIQ = GLO.W_HRS_LIQ - amount;
    if (GLO.W_HRS_LIQ <= 0) GLO.W_HRS_LIQ = 0;
    paidHours_d = GLO.W_HRS_LIQ;
    GLO.W_VLR_LIQ = paidHours_d * w_Sal_Hr_d;
    paidValue_d = GLO.W_VLR_LIQ;
  } else if (rule == "C") {
    VERNOVEDADCPTCOND();
    if (conditionAmount_d > 0) return;  // the condition keeps the concept paid
    GLO.W_VLR_LIQ = 0;
    GLO.W_HRS_LIQ = 0;
  } else {
    const double value = veks::O_BASELQ(TBC.AGRUP_RSTA, EMP.EMPLEADO, 0, GLO.WSUMAJU);
    GLO.W_VLR_LIQ = GLO.W_VLR_LIQ - value;
    if (GLO.W_VLR_LIQ <= 0) GLO.W_VLR_LIQ = 0;
    paidValue_d = GLO.W_VLR_LIQ;
    unpaidHours_d = amount;
    GLO.W_HRS_LIQ = GLO.W_HRS_LIQ - amount;
    if (GLO.W_HRS_LIQ <= 0) GLO.W_HRS_LIQ = 0;
    paidHours_d = GLO.W_HRS_LIQ;
  }
  debug([&] {
    return " LQ030 RESTARALFINAL_ " + rule + " " + TBC.AGRUP_RSTA.trim() + " cantidad " +
           numberText(amount) + " no pagadas " + numberText(unpaidHours_d) + " pagadas " +
           numberText(paidHours_d) + " " + numberText(paidValue_d);
  });

  // 5. The unpaid hours, as a movement of hours only under CptNoPag (restricted as any
  // posting); the concept keeps what the rule left.
  TBC.CPTNOPAG = vars.asRead("CptNoPag");
  if (TBC.CPTNOPAG.blank() || !(unpaidHours_d > 0)) return;
  const double keptValue = GLO.W_VLR_LIQ;
  const double keptHours = GLO.W_HRS_LIQ;
  LOC.CONCEPTO = GLO.TAB_C.Concepto.raw();
  GLO.W_VLR_LIQ = 0;
  GLO.W_HRS_LIQ = unpaidHours_d;
  GLO.TAB_C.Concepto = TBC.CPTNOPAG.raw();
  // The carried-in value and hours belong to the concept itself, which its own posting adds
  // under "SumVlrPen": the hours-only row would post them a second time.
  MVTLIQ(false);
  GLO.TAB_C.Concepto = LOC.CONCEPTO.raw();
  GLO.W_VLR_LIQ = keptValue;
  GLO.W_HRS_LIQ = keptHours;
}

void Lq030Module::VERNOVEDADCPTCOND() {
  conditionAmount_d = 0;
  TBC.CPTCOND = vars.asRead("CptCond", VariableKind::Grouping);
  if (TBC.CPTCOND.blank()) return;
  for (const TBN_Entry& e : GLO.TAB_N.entries()) {
    if (!sameConcept(e, TBC.CPTCOND.raw())) continue;
    conditionAmount_d = std::abs(e.HORAS) + std::abs(e.VALOR);
    return;
  }
}

void Lq030Module::NOVEDAD_() {
  // 1.
  if (W_REP_n <= 0) return;
  TBC.NOVEDAD_IND = vars.asRead("Novedad_Ind");
  TBC.TOTCPT = vars.asRead("TotCpt");
  if (!is(TBC.NOVEDAD_IND.raw(), "S")) return;
  const bool byCostCentre = is(TBC.TOTCPT.raw(), "S");

  // 2. The rows of the concept (they are consecutive). Under "SumVlrPen" "S" the posting adds
  // the value and hours carried in (GLO:W_VLR_P, GLO:W_HRS_P: the concept's rows of operation
  // "2") once, to the first movement it writes, so those rows are not walked: walked too, the
  // carried value was posted as a row of its own and added once more at every row. Otherwise a
  // carried row is posted as the reported ones are, in its own cost centre.
  TBC.SUMVLRPEN = vars.asRead("SumVlrPen");
  const bool carriedAdded = is(TBC.SUMVLRPEN.raw(), "S");
  GLO.W_HRS_LIQ = 0;
  GLO.W_VLR_LIQ = 0;
  carriedToAdd_ = true;
  const std::string code = conceptCode();
  const auto& novelties = GLO.TAB_N.entries();
  std::vector<std::size_t> rows;
  std::size_t first = 0;
  while (first < novelties.size() && !sameConcept(novelties[first], code)) ++first;
  for (std::size_t i = first; i < novelties.size() && sameConcept(novelties[i], code); ++i)
    if (!(carriedAdded && rt::trim(novelties[i].OPERACION.raw()) == "2")) rows.push_back(i);
  if (rows.empty()) return;
  GLO.W_CCOSTO = novelties[rows.front()].CCOSTO.raw();

  // 3. Each row walked. The novelty buffer stays on the row being posted, whose dates and
  // percentage the movement takes.
  for (std::size_t n = 0; n < rows.size(); ++n) {
    const std::size_t i = rows[n];
    GLO.TAB_N.get(i + 1);
    const TBN_Entry novelty = GLO.TAB_N.buffer();
    GLO.W_CCOSTO = novelty.CCOSTO.raw();
    if (novelty.VALOR <= 0) {
      TIPO_CAMBIO(novelty);
    } else if (!byCostCentre) {
      GLO.W_HRS_LIQ = novelty.HORAS;
      GLO.W_VLR_LIQ = novelty.VALOR;
    } else {
      GLO.W_HRS_LIQ += novelty.HORAS;
      GLO.W_VLR_LIQ += novelty.VALOR;
    }
    const bool last = n + 1 >= rows.size();
    debug([&] {
      return " LQ030 NOVEDAD_ " + novelty.CCOSTO.trim() + " HORAS " + numberText(novelty.HORAS) +
             " VALOR " + numberText(novelty.VALOR) + " ACUMULADO " +
             numberText(GLO.W_HRS_LIQ) + " " + numberText(GLO.W_VLR_LIQ);
    });
    if (!byCostCentre) {
      MVTLIQ_();
    } else if (last || !(novelties[rows[n + 1]].CCOSTO == novelty.CCOSTO)) {
      MVTLIQ_();
      GLO.W_VLR_LIQ = 0;
      GLO.W_HRS_LIQ = 0;
      if (!last) GLO.W_CCOSTO = novelties[rows[n + 1]].CCOSTO.raw();
    }
  }

  // 4. Nothing more is posted for the concept.
  QDIAS.free();
  LOC.PROCEDURERETURN = 1;
}

void Lq030Module::TIPO_CAMBIO(const TBN_Entry& novelty) {
  const double hours = novelty.HORAS;
  double value = 0;
  if (GLO.W_F_CAMBIO > 0)
    value = hours * (novelty.F_P_LIQ < GLO.W_F_CAMBIO ? GLO.W_SALH_ANT : GLO.W_SALH_ACT);
  else
    value = hours * w_Sal_Hr_d;
  if (is(TBC.TOTCPT.raw(), "S")) {
    // One total per cost centre: the valued row joins the rows before it.
    GLO.W_HRS_LIQ += hours;
    GLO.W_VLR_LIQ += value;
  } else {
    GLO.W_HRS_LIQ = hours;
    GLO.W_VLR_LIQ = value;
  }
}

void Lq030Module::MVTLIQ_() {
  if (!(GLO.W_VLR_LIQ > 0)) return;
  // The run's Sunday and holiday hours grow by the hours the movement carries, once written.
  if (MVTLIQ()) GLO.HORAS_DFS += GLO.W_HRS_LIQ;
}

bool Lq030Module::MVTLIQ(bool withCarried) {
  if (!guard_.mayPost()) return false;
  if (!restrictionAllowsPosting()) return false;
  TBC.LIQSOLHRS = vars.asRead("LiqSolHrs");
  if (rt::trim(TBC.LIQSOLHRS.raw()) == "S") GLO.W_VLR_LIQ = 0;
  TBC.SUMVLRPEN = vars.asRead("SumVlrPen");
  // The value and hours carried in are the concept's once: they are added only while what is
  // posted does not hold them yet. A value that stands from the reported and carried values the
  // concept started from holds them already (added again, the carried value was paid twice);
  // with the rows posted one by one (or by cost centre) they go with the first movement written.
  const bool carried = withCarried && carriedToAdd_ && is(TBC.SUMVLRPEN.raw(), "S");
  if (carried) {
    GLO.W_VLR_LIQ += GLO.W_VLR_P;
    GLO.W_HRS_LIQ += GLO.W_HRS_P;
  }
  const bool written = veks::O_MVTLIQ();
  if (written && carried) carriedToAdd_ = false;
  return written;
}

void Lq030Module::GRABARCPT() {
  if (TBC.GRAB_CPT.blank() || !(LOC.HRSNOLIQ > 0)) return;
  LOC.TBCTIPO = GLO.TAB_C.Tipo.raw();
  LOC.TBCCONCEPTO = GLO.TAB_C.Concepto.raw();
  GLOW_VLR_LIQ = GLO.W_VLR_LIQ;
  GLOW_HRS_LIQ = GLO.W_HRS_LIQ;
  GLO.TAB_C.Tipo = "1";
  GLO.TAB_C.Concepto = rt::trim(TBC.GRAB_CPT.raw());
  GLO.W_VLR_LIQ = 0;
  GLO.W_HRS_LIQ = LOC.HRSNOLIQ;
  // Hours only, whatever the vacations: no restriction call, no other posting option.
  if (GLO.W_HRS_LIQ > 0 && guard_.mayPost()) veks::O_MVTLIQ();
  GLO.TAB_C.Tipo = LOC.TBCTIPO.raw();
  GLO.TAB_C.Concepto = LOC.TBCCONCEPTO.raw();
  GLO.W_VLR_LIQ = GLOW_VLR_LIQ;
  GLO.W_HRS_LIQ = GLOW_HRS_LIQ;
}

}  // namespace tobra::concepts::lq030_detail
