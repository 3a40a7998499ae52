// LQ67S: the month sum of a grouping, shared by the parts of the base that add a grouping, and
// the non-salary pay. Non-salary payments (and meal tickets above their exempt amount) enter the
// contribution base only for what exceeds a share of the employee's total pay ("PorcNS", 40 %
// unless configured); an integral salary may count part of itself as non-salary pay.
#include <string>

#include "concepts/socialsecurity/lq67s/lq67s_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/factor.h"

namespace tobra::concepts::lq67s_detail {

namespace {

using rt::numberText;

// A value compared "trimmed", case-sensitive: trailing blanks dropped only.
std::string asStored(std::string_view s) { return std::string(rt::rtrimView(s)); }

}  // namespace

double Lq67sModule::currentPart(const Text<4>& grouping, std::int32_t mode) {
  const double own = veks::O_BASELQ(grouping, EMP.EMPLEADO, mode, GLO.WSUMAJU);
  alias.AGRBASEALIAS = grouping;
  alias.TIPOALIAS = static_cast<std::uint8_t>(mode);
  BASELQALIAS();
  WBaseLqAlias_d = alias.WBaseLqAlias_d;
  return own + WBaseLqAlias_d;
}

double Lq67sModule::earlierPart(const Text<4>& grouping, std::int32_t mode, Day end) {
  const double own = veks::O_SALPRO(grouping, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM, GLO.F_I,
                                    end, mode);
  alias.AGRBASEALIAS = grouping;
  alias.TIPOALIAS = static_cast<std::uint8_t>(mode);
  SALPROALIAS();
  WSalproAlias_d = alias.WSalproAlias_d;
  return own + WSalproAlias_d;
}

bool Lq67sModule::earlierPeriodsCount() const {
  // "BuscaMes" as stored: only a capital "S" seeks the earlier liquidations of a period that
  // starts the month.
  return GLO.F_I < GLO.F_INICIAL || TBC.BUSCAMES == "S";
}

Lq67sModule::MonthSum Lq67sModule::monthSum(const Text<4>& grouping, std::int32_t mode, Day end) {
  MonthSum sum;
  sum.current = currentPart(grouping, mode);
  if (earlierPeriodsCount()) sum.earlier = earlierPart(grouping, mode, end);
  return sum;
}

void Lq67sModule::BASENOSALAR() {
  // 1. The variables, with their defaults.
  basetik_d = 0;
  TBC.AGRUP_CPT_TIK = vars.asRead("Agrup_Cpt_TIK", VariableKind::Grouping);
  TBC.TOPETIK = vars.number("TopeTik", VariableKind::Grouping);
  TBC.AGRUP_CPT_NS = vars.asRead("Agrup_Cpt_NS", VariableKind::Grouping);
  TBC.PORCNS = rt::decDiv(vars.number("PorcNS", VariableKind::Grouping), 10000);
  TBC.TIPPROCNS = vars.asRead("TipProcNS", VariableKind::Grouping);
  TBC.NSSINFACPRES = vars.asRead("NSSinFacPres", VariableKind::Grouping);
  if (TBC.TIPPROCNS.blank()) TBC.TIPPROCNS = "N";
  if (TBC.PORCNS <= 0) TBC.PORCNS = 0.4;
  // 2. No grouping of non-salary pay: the base is unchanged, tickets or not.
  if (TBC.AGRUP_CPT_NS.blank()) return;
  debug([&] { return " --Inicia BASENOSALAR TBC:Concepto " + conceptCode(); });
  // 3-4. The month's non-salary pay and tickets.
  const MonthSum nonSalary = monthSum(TBC.AGRUP_CPT_NS, 0, GLO.F_F);
  w_Base_NSal_d = nonSalary.current;
  w_Base_NSalAnt_d = nonSalary.earlier;
  TIKETS();
  // 5.
  LOC.BASENSAL = w_Base_NSal_d + w_Base_NSalAnt_d + basetik_d;
  LOC.BASESALO = LOC.BASESAL;
  debug([&] { return " BASE TOTAL NO SALARIAL " + numberText(LOC.BASENSAL); });
  debug([&] { return " % NO SALARIAL " + numberText(TBC.PORCNS); });
  // 6. The excess over the exempt share, by the procedure type (compared as stored).
  const bool integral = earnsIntegralSalary();
  const double factor = integralFactor();
  const std::string type = asStored(TBC.TIPPROCNS.raw());
  const std::string unreduced = asStored(TBC.NSSINFACPRES.raw());
  if (type == "P") {
    // The share of the non-salary pay alone.
    LOC.BASESAL = LOC.BASENSAL;
    LOC.TOPENSAL = LOC.BASESAL * TBC.PORCNS;
    LOC.BASENSALF = LOC.TOPENSAL;
    debug([&] { return " BASE NO SALARIAL FINAL POR P " + numberText(LOC.BASENSALF); });
  } else {
    if (type == "S") {
      if (integral) LOC.BASESAL *= factor;
    } else if (integral && unreduced == "T" &&
               usableDivisor(factor, "factor de salario integral", "BASENOSALAR T")) {
      // The salary share grossed up to the whole integral salary.
      LOC.BASESAL /= factor;
    }
    LOC.BASESAL += LOC.BASENSAL;  // the total pay
    LOC.TOPENSAL = LOC.BASESAL * TBC.PORCNS;
    debug([&] { return " TOPE NO SALARIAL " + numberText(LOC.TOPENSAL); });
    if (integral && unreduced == "I") {
      BASE_NSALINT();
      if (w_Base_NSalInt_d > 0) LOC.BASENSAL += w_Base_NSalInt_d;
    }
    LOC.BASENSALF = LOC.BASENSAL - LOC.TOPENSAL;
    debug([&] {
      return (type == "S" ? " BASE NO SALARIAL FINAL POR S " : " BASE NO SALARIAL GENERAL ") +
             numberText(LOC.BASENSALF);
    });
  }
  // 7. Never negative.
  if (LOC.BASENSALF <= 0) LOC.BASENSALF = 0;
  debug([&] { return " BASE NO SALARIAL FINAL " + numberText(LOC.BASENSALF); });
  // 8.
  if (integral && unreduced != "S" && unreduced != "I") {
    LOC.BASENSALF *= factor;
    debug([&] { return " POR factor integral " + numberText(LOC.BASENSALF); });
  }
  // 9. Into both bases; the concept entry's factor holds it while the procedure posts.
  w_Bas_Liq_d += LOC.BASENSALF;
  w_Base_T_d += LOC.BASENSALF;
  GLO.TAB_C.Factor = LOC.BASENSALF;
  debug([&] { return "  FIN BASENOSALAR NUEVA BASE A LIQUIDAR " + numberText(w_Bas_Liq_d); });
}

void Lq67sModule::TIKETS() {
  basetik_d = 0;
  basetikAnt_d = 0;
  if (TBC.AGRUP_CPT_TIK.blank()) return;
  // The earlier tickets only up to the period's first day.
  const MonthSum tickets = monthSum(TBC.AGRUP_CPT_TIK, 0, GLO.F_INICIAL);
  basetikAnt_d = tickets.earlier;
  basetik_d = tickets.total();
  if (basetik_d <= 0) {
    basetik_d = 0;
    return;
  }
  // Above the exempt amount; none configured, the whole amount counts.
  TBC.TOPETIK = vars.number("TopeTik", VariableKind::Grouping);
  if (TBC.TOPETIK <= 0) return;
  basetik_d -= TBC.TOPETIK;
  if (basetik_d <= 0) basetik_d = 0;
}

void Lq67sModule::BASE_NSALINT() {
  TBC.TIPBASEINT = vars.asRead("TipBaseInt", VariableKind::Grouping);
  const std::string method = code(TBC.TIPBASEINT.raw());
  if (method == "H") {
    // The working-day factor alone, from here on for the rest of the liquidation.
    Fact_d = veks::O_FACTOR(EMP.JORNADA);
    LOC.SALARIOMES = GLO.W_SALH_ACT * wDiaMes_d * TNM.HRS_DIA * Fact_d;
    w_Base_NSalInt_d = TBC.VLR_1 / 100 * LOC.SALARIOMES;
  } else if (method == "D") {
    w_Base_NSalInt_d = TBC.VLR_1 / 100 * LOC.BASESALO;
  } else {
    AGRUPA_INT();
  }
}

void Lq67sModule::AGRUPA_INT() {
  TBC.AGRUP_CPT_NS_INT = vars.asRead("Agrup_Cpt_NS_INT", VariableKind::Grouping);
  if (TBC.AGRUP_CPT_NS_INT.blank()) return;
  w_Base_NSalInt_d = monthSum(TBC.AGRUP_CPT_NS_INT, 0, GLO.F_F).total();
}

}  // namespace tobra::concepts::lq67s_detail
