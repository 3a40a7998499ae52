// LQ67S: the split of the base by month (DISTRIBUYE_QMES) and the refund check (REVISA_DEV).
//
// A base valued by the date vector ("BscVac_vect" "C") that stands for more than 30 days belongs
// partly to later months: the current month is capped and rated on its own estimated base, then
// each later month of the vacation on its own value, each through the caps step, so that every
// month gets its own cap; their values add up to the concept's value. The loop ends as soon as
// nothing is left to distribute, even before the later months left in the queue are rated: a
// later month whose value with its salary days exceeds what is left takes it all and leaves the
// months after it without a base (an open point of the rules, kept as they give it).
#include <string>

#include "concepts/common/integral_salary.h"
#include "concepts/socialsecurity/lq67s/lq67s_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/messages.h"

namespace tobra::concepts::lq67s_detail {

namespace {

using rt::numberText;

}  // namespace

void Lq67sModule::DISTRIBUYE_QMES() {
  // 1-2.
  BaseMes_d = 0;
  BaseExcedente_d = 0;
  BaseExcedenteT_d = 0;
  w_DiasExced_d = 0;
  if (!isCode(TBC.BSCVAC_VECT.raw(), "C") || !(w_Bas_Liq_d > 0) || !(wDiaMes_d > 30)) return;
  // 3. The month's own base.
  year_d = rt::toNumber(GLO.ANO.raw());
  month_d = rt::toNumber(GLO.MES.raw());
  CREA_IBC();
  if (!(BaseMes_d > 0)) return;
  // 4. The split does the whole calculation.
  w_Bas_LiqOrg_d = w_Bas_Liq_d;
  w_Base_TOrf_d = w_Base_T_d;
  wDiaMesOrg_d = wDiaMes_d;
  CONTINUAREVTAB_n = 0;
  // 5. The current month.
  if (BaseMes_d < w_Bas_Liq_d) w_Bas_Liq_d = BaseMes_d;
  w_Base_T_d = BaseMes_d;
  wDiaMes_d = 30;
  BaseMesAntTop_d = BaseMes_d;
  w_Bas_LiqAntTop_d = w_Bas_Liq_d;
  debug([&] { return " DISTRIBUYE_QMES mes actual BaseMes$ " + numberText(BaseMes_d); });
  REVISA_TOPE();
  // 6. What is left for the later months.
  BaseExcedente_d = w_Bas_LiqOrg_d - w_Bas_LiqAntTop_d;
  BaseExcedenteT_d = w_Base_TOrf_d - BaseMesAntTop_d;
  w_DiasExced_d = wDiaMesOrg_d - 30;
  // 7. The later months, in the order the queue holds them.
  const std::size_t n = QVAC1.records();
  const std::string thisMonth = GLO.ANO.trim() + GLO.MES.trim();
  const bool integral = earnsIntegralSalary();
  for (std::size_t i = 1; i <= n; ++i) {
    QVAC1_n = static_cast<std::int32_t>(i);
    if (QVAC1.get(i) != 0) continue;
    if (BaseExcedente_d <= 0) break;
    if (n > 1 && i == 1 && QVAC1.PERIODO.trim() == thisMonth) continue;
    if (i < n) {
      BasicoAdel_d = 0;
      if (QVAC1.DIA_VAC < 30)
        BasicoAdel_d = (30 - QVAC1.DIA_VAC) * TNM.HRS_DIA * GLO.W_SALH_ACT * Fact_d;
      w_Bas_Liq_d = QVAC1.VLR_VAC + BasicoAdel_d;
      w_Base_T_d = w_Bas_Liq_d;
      if (integral) {
        w_Bas_Liq_d *= integralFactor();
        w_Base_T_d *= integralFactor();
      }
      wDiaMes_d = 30;
      BaseExcedente_d -= w_Bas_Liq_d;
      BaseExcedenteT_d -= w_Base_T_d;
      w_DiasExced_d -= 30;
    } else {
      w_Bas_Liq_d = BaseExcedente_d;
      w_Base_T_d = BaseExcedenteT_d;
      wDiaMes_d = w_DiasExced_d;
    }
    debug([&] {
      return " DISTRIBUYE_QMES mes " + QVAC1.PERIODO.trim() + " w_Bas_Liq$ " +
             numberText(w_Bas_Liq_d) + " wDiaMes$ " + numberText(wDiaMes_d);
    });
    if (w_Bas_Liq_d > 0) REVISA_TOPE();
  }
  // 8.
  REVISA_DEV();
}

void Lq67sModule::REVISA_DEV() {
  // 1. A residue of at most 100 either way is no value, under "C" (as stored) with "RedBase"
  // "N". This copy differs from the rate-table contributions' refund: it clears the residue,
  // rounds the refund to units and writes the value in the picture "n-12".
  if (rt::rtrimView(GLO.TAB_C.Redondeo.raw()) == "C" && TBC.REDBASE.trim() == "N" &&
      GLO.W_VLR_LIQ >= -100 && GLO.W_VLR_LIQ <= 100) {
    GLO.W_VLR_LIQ = 0;
    debug([&] { return " -- REVISA_DEV Nuevo Valor Liquidado " + numberText(GLO.W_VLR_LIQ); });
  }
  // 2.
  if (!(GLO.W_VLR_LIQ < 0)) return;
  // 3. A refund posted under "Campo_2" as an earning.
  if (!TBC.CAMPO_2.blank()) {
    GLO.W_VLR_LIQ = -GLO.W_VLR_LIQ;
    GLO.TAB_C.Tipo = "1";
    GLO.TAB_C.Concepto = TBC.CAMPO_2.trim();
    devol_n = 1;
    debug([&] {
      return " -- REVISA_DEV INICIA DEVOLUCION Valor Liquidado " + numberText(GLO.W_VLR_LIQ);
    });
    if (rt::roundTo(GLO.W_VLR_LIQ, 1) == 0) GLO.W_VLR_LIQ = 0;
    return;
  }
  // 4. Without a refund concept the user is told; the value stays negative.
  veks::O_CREAMG(conceptCode() + " Devolucion Seguridad Social " +
                 rt::formatNumber(GLO.W_VLR_LIQ, "n-12"));
}

}  // namespace tobra::concepts::lq67s_detail
