// LQ67S: two optional parts of the contribution base. The uncapped part (BASESINTOPE), a
// grouping that enters the base on top of everything, kept in LOC:LEY1393 for the detail row;
// and the other base (OTRABASE), another grouping added under "AdicSal".
//
// The other base and the caps step: the caps step takes LOC:OTRABASE out of both bases once when
// it is above 0 and "AdicSal" is neither "RSV" nor "CF". So "S" and "SF" add it twice here and
// "RSV" and "CF" once, and every mode leaves one copy in the base that is capped. With nothing
// added LOC:OTRABASE stays 0, so the caps step takes nothing out.
#include <string>

#include "concepts/socialsecurity/lq67s/lq67s_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"

namespace tobra::concepts::lq67s_detail {

namespace {

using rt::numberText;

}  // namespace

void Lq67sModule::BASESINTOPE() {
  // 1.
  w_Base_STope_d = 0;
  w_Base_STopeAnt_d = 0;
  TBC.AGRUP_CPT_ST = vars.asRead("Agrup_Cpt_ST", VariableKind::Grouping);
  if (TBC.AGRUP_CPT_ST.blank()) return;
  // 2. The month's uncapped pay.
  const MonthSum uncapped = monthSum(TBC.AGRUP_CPT_ST, 0, GLO.F_F);
  w_Base_STopeAnt_d = uncapped.earlier;
  w_Base_STope_d = uncapped.current + w_Base_STopeAnt_d;
  // 3.
  if (w_Base_STope_d <= 0) {
    debug([&] { return " Sin valor base sin tope Agrup_Cpt_ST " + TBC.AGRUP_CPT_ST.trim(); });
    return;
  }
  // 4. An integral salary's share, unless "STal100" (as stored) takes it whole.
  if (earnsIntegralSalary() && !(TBC.STAL100 == "S")) w_Base_STope_d *= integralFactor();
  // 5.
  w_Bas_Liq_d += w_Base_STope_d;
  w_Base_T_d += w_Base_STope_d;
  LOC.BASESAL += w_Base_STope_d;
  LOC.LEY1393 = w_Base_STope_d;
  debug([&] { return " Base sin tope w_Base_STope$ " + numberText(w_Base_STope_d); });
}

void Lq67sModule::APLICAFACTOR_OTRABASE() {
  if (!isCode(TBC.ADICSAL.raw(), "SF") && earnsIntegralSalary()) LOC.OTRABASE *= integralFactor();
}

void Lq67sModule::BUSCAR_OTRABASE() {
  LOC.OTRABASE = monthSum(TBC.AGRUPOTRABASE, 0, GLO.F_F).total();
  APLICAFACTOR_OTRABASE();
  w_Bas_Liq_d += LOC.OTRABASE;
  w_Base_T_d += LOC.OTRABASE;
}

void Lq67sModule::OTRABASE() {
  LOC.OTRABASE = 0;
  TBC.ADICSAL = vars.asRead("AdicSal", VariableKind::Grouping);
  TBC.AGRUPOTRABASE = vars.asRead("AgrupOtraBase", VariableKind::Grouping);
  const std::string mode = code(TBC.ADICSAL.raw());
  if (mode == "S") {
    // Without a grouping nothing is added, and nothing is left for the caps step to take out.
    if (TBC.AGRUPOTRABASE.blank()) return;
    BUSCAR_OTRABASE();
    // The second copy, which the caps step takes out again.
    APLICAFACTOR_OTRABASE();
    w_Bas_Liq_d += LOC.OTRABASE;
    w_Base_T_d += LOC.OTRABASE;
  } else if (mode == "RSV") {
    // This run's movements alone: no alias employments, no earlier liquidations.
    LOC.OTRABASE = veks::O_BASELQ(TBC.AGRUPOTRABASE, EMP.EMPLEADO, 0, GLO.WSUMAJU);
    APLICAFACTOR_OTRABASE();
    w_Bas_Liq_d += LOC.OTRABASE;
    w_Base_T_d += LOC.OTRABASE;
  } else if (mode == "CF") {
    // Once: the caps step leaves it in.
    BUSCAR_OTRABASE();
  } else if (mode == "SF") {
    BUSCAR_OTRABASE();
    // The second copy, which the caps step takes out again.
    w_Bas_Liq_d += LOC.OTRABASE;
    w_Base_T_d += LOC.OTRABASE;
  }
  debug([&] {
    return " Otra base AdicSal " + TBC.ADICSAL.trim() + " LOC:OTRABASE " +
           numberText(LOC.OTRABASE);
  });
}

}  // namespace tobra::concepts::lq67s_detail
