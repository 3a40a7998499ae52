// LQ010: the posting through the vacation restriction and the extra day 31 of a month in which
// the employee leaves on vacation.
#include <string>

#include "concepts/employee/lq010/lq010_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/bases.h"
#include "platform/veks/calendar.h"
#include "platform/veks/movements.h"

namespace tobra::concepts::lq010_detail {

using rt::numberText;

void Lq010Module::MVTLIQ() {
  // 1.
  ValorLIQANTESRst_d = GLO.W_VLR_LIQ;
  debug([&] { return " Liquidacion Antes de Restriccion " + numberText(ValorLIQANTESRst_d); });
  // 2. The restriction layer may change or forbid the value.
  if (!restrictionAllowsPosting()) return;
  debug([&] { return " Liquidacion Despues de Restriccion " + numberText(GLO.W_VLR_LIQ) +
                     " Concepto " + conceptCode() + " Tipo " + GLO.TAB_C.Tipo.raw(); });
  // 3.
  veks::O_MVTLIQ();
  // 4.
  MANEJODIA31();
}

void Lq010Module::MANEJODIA31() {
  // 1. Leaving on vacation in a month of 31 days.
  if (GLO.W_VAC != 2 || !(GLO.W_VLR_LIQ > 0) || veks::O_LASTDAY(GLO.F_FINAL) != 31) return;
  // 2.
  TBC.BASEDIA31 = vars.asRead("BaseDia31");
  if (rt::code(TBC.BASEDIA31.raw()) == "A") GLO.W_VLR_LIQ = ValorLIQANTESRst_d;
  // 3.
  TBC.MNJDIA31 = vars.asRead("MnjDia31");
  const std::string how = rt::code(TBC.MNJDIA31.raw());
  if (how == "C")
    PORCONCEPTO31();
  else if (how == "A")
    PORAGRUPACION31();
}

void Lq010Module::PORCONCEPTO31() {
  // 4.
  TBC.CPTDIA31 = vars.asRead("CptDia31");
  if (TBC.CPTDIA31.blank()) return;
  if (!guard_.divisible(TNM.HORS_POR_MES, "TNM:HORS_POR_MES") || !guard_.mayPost()) return;
  Valordia31_d = rt::decDiv(GLO.W_VLR_LIQ, TNM.HORS_POR_MES) * TNM.HRS_DIA;
  if (Valordia31_d <= 0) return;
  GLO.W_VLR_LIQ = Valordia31_d;
  LOC.CONCEPTO = GLO.TAB_C.Concepto.raw();
  GLO.TAB_C.Concepto = TBC.CPTDIA31.trim();
  GLO.TAB_C.Tipo = "1";
  debug([&] { return " LQ010 Dia 31 Concepto " + TBC.CPTDIA31.trim() + " Valordia31$ " +
                     numberText(Valordia31_d); });
  veks::O_MVTLIQ();
  // The entry's own code again; the type stays "1".
  GLO.TAB_C.Concepto = LOC.CONCEPTO.raw();
}

void Lq010Module::PORAGRUPACION31() {
  // 5.
  TBC.AGRDIA31 = vars.asRead("AgrDia31", VariableKind::Grouping);
  if (TBC.AGRDIA31.blank()) return;
  if (!guard_.divisible(TNM.HORS_POR_MES, "TNM:HORS_POR_MES") || !guard_.mayPost()) return;
  Valordia31_d =
      rt::decDiv(veks::O_BASELQ(TBC.AGRDIA31.trim(), EMP.EMPLEADO, 0, GLO.WSUMAJU),
                 TNM.HORS_POR_MES) *
      TNM.HRS_DIA;
  if (!(Valordia31_d > 0)) return;
  GLO.W_VLR_LIQ = Valordia31_d;
  debug([&] { return " LQ010 Dia 31 Agrupacion " + TBC.AGRDIA31.trim() + " Valordia31$ " +
                     numberText(Valordia31_d); });
  veks::O_MVTLIQ();  // a second movement under the concept itself
}

}  // namespace tobra::concepts::lq010_detail
