// LQ007, the bases of the formulas: the percentage base Porc$ and the grouping or rate-table base
// wBaseT$ (VERPORCE), and the salary base w_Sal_Hr$ (TIPO_SAL, with the salary average).
#include <string>

#include "concepts/common/averaging_fill.h"
#include "concepts/premiums/lq007/lq007_module.h"
#include "platform/data/averaging_block.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/rates.h"
#include "platform/runtime/numbers.h"
#include "platform/veks/averages.h"
#include "platform/veks/bases.h"
#include "platform/veks/rates.h"

namespace tobra::concepts::lq007_detail {

using rt::numberText;

// Fills Porc_d, and under "V" also wBaseT_d, for the formulas O_PRIANT evaluates afterwards. Hours
// per day times days is computed first, so it stays in Porc_d when the code is blank or unknown,
// under "V", and under "H" without a grouping. With 8 hours and 15 days that is 120.
void Lq007Module::VERPORCE() {
  // 1.
  Porc_d = TNM.HRS_DIA * TNM.DIAS_P;
  // 2.
  TBC.TIPPORC = vars.asRead("TipPorc");
  const std::string kind = vars.code("TipPorc");
  if (kind == "M") {
    // Needs fact_d, which O_PRIANT loads through O_FACTOR before it calls this method.
    Porc_d = TNM.HORS_POR_MES * fact_d;
  } else if (kind == "C") {
    Porc_d = TNM.HORS_POR_MES;
  } else if (kind == "H") {
    AGRUPACION_PAG(1);
  } else if (kind == "V") {
    AGRUPACION_PAG(0);
  } else if (kind == "A") {
    POR_FACTOR_ANTIGUEDAD();
  }
  debug([&] {
    return " TipPorc " + kind + " Porc$ " + numberText(Porc_d) + " wBaseT$ " + numberText(wBaseT_d);
  });
}

void Lq007Module::AGRUPACION_PAG(std::int32_t mode) {
  TBC.AGRUPPAGA = vars.asRead("AgrupPaga", VariableKind::Grouping);
  if (rt::isBlank(TBC.AGRUPPAGA.raw())) return;
  const double sum =
      veks::O_BASELQ(TBC.AGRUPPAGA.raw(), EMP.EMPLEADO.raw(), mode, GLO.WSUMAJU);
  if (mode == 1) {
    Porc_d = sum;
  } else {
    // The sum is stored before TABLAIMP runs because that method searches with it and then
    // overwrites it.
    wBaseT_d = sum;
    TABLAIMP();
  }
}

void Lq007Module::TABLAIMP() {
  TBC.TABLATOPE = vars.asRead("TablaTope", VariableKind::Grouping);
  if (rt::isBlank(TBC.TABLATOPE.raw())) return;
  w_TImp_n = veks::O_TABIMP(TBC.TABLATOPE.raw(), wBaseT_d);
  // A hit replaces the sum with the table's value over 100, so a VAR_IMP_01 of 250 gives 2.5. No
  // hit gives 0, not the sum; the sum survives when TablaTope is blank.
  wBaseT_d = w_TImp_n > 0 ? TIM.VAR_IMP_01 / 100 : 0;
}

void Lq007Module::POR_FACTOR_ANTIGUEDAD() {
  // 1.
  Porc_d = 1;
  DiaTrbIng_d = static_cast<double>(GLO.F_FINAL) - EMP.F_ANTIGUEDAD + 1;
  // 2. Any calendar kind given, not only "C", counts on 30-day months.
  if (!rt::isBlank(TBC.TIPCLD.raw())) {
    const Day from = EMP.F_ANTIGUEDAD, to = GLO.F_FINAL;
    // Example: 15 March 2020 to 14 March 2021 gives 360 + 0 - 1 + 1 = 360. O_PRIANT fills a blank
    // TipCld from the payroll type's calendar, so the calendar-day count above stands only if both
    // are blank.
    DiaTrbIng_d = (rt::yearOf(to) - rt::yearOf(from)) * 360.0 +
                  (rt::monthOf(to) - rt::monthOf(from)) * 30.0 +
                  (rt::dayOf(to) - rt::dayOf(from)) + 1;
  }
  // 3.
  TBC.DIASFCTANTG = vars.whole("DiasFctAntg");
  if (TBC.DIASFCTANTG <= 0) TBC.DIASFCTANTG = 180;
  // Example: 90 days over the default 180 give a factor of 0.5; from 180 days on the cap below
  // holds it at 1.
  Porc_d = DiaTrbIng_d / TBC.DIASFCTANTG;
  if (Porc_d > 1) Porc_d = 1;
  debug([&] {
    return " DiaTrbIng$ " + numberText(DiaTrbIng_d) + " DiasFctAntg " +
           std::to_string(TBC.DIASFCTANTG) + " Porc$ " + numberText(Porc_d);
  });
}

// Has to run after VERPORCE, because under "L" BASE_LIQ replaces the Porc_d computed there. Under
// "N" w_Sal_Hr_d keeps its initial 0, which the "V" and "E" formulas of O_PRIANT do not use.
void Lq007Module::TIPO_SAL() {
  TBC.TIPO_SAL = vars.asRead("Tipo_Sal");
  const std::string kind = vars.code("Tipo_Sal");
  if (kind == "N") {
    // Formulas without salary.
  } else if (kind == "L") {
    BASE_LIQ();
  } else if (kind == "H") {
    w_Sal_Hr_d = GLO.W_SALH_ACT;
  } else if (kind == "VSY") {
    // A payroll type without hours a month gives no hourly minimum salary: nothing is posted.
    if (guard.divisible(TNM.HORS_POR_MES, "TNM:HORS_POR_MES"))
      w_Sal_Hr_d = VSY.SAL_MIN_LEGA / TNM.HORS_POR_MES;
  } else {
    O_PROMSALA();
  }
  debug([&] { return " Tipo_Sal " + kind + " w_Sal_Hr$ " + numberText(w_Sal_Hr_d); });
}

void Lq007Module::BASE_LIQ() {
  // Set before the blank test, so the factor is neutral even without a grouping. In formula "P", a
  // base of 1000 with VAR 50 and FctInt 100 then gives 500.
  Porc_d = 1;
  TBC.AGRUPBASE = vars.asRead("AgrupBase", VariableKind::Grouping, 1);
  if (rt::isBlank(TBC.AGRUPBASE.raw())) return;
  w_Sal_Hr_d = veks::O_BASELQ(TBC.AGRUPBASE.raw(), EMP.EMPLEADO.raw(), 0, GLO.WSUMAJU);
}

void Lq007Module::O_PROMSALA() {
  // 1.
  TBC.AGRUP_CPT_BA = vars.asRead("Agrup_Cpt_BA", "AG", "AG");
  TBC.AGRUP_CPT_BH = vars.asRead("Agrup_Cpt_BH", "AG", "AG");
  TBC.DIASCHGSAL = vars.whole("DiasChgSal");
  TBC.DIASMENOS = vars.whole("DiasMenos");
  TBC.DIASBSV = vars.whole("DiasBsV");
  TBC.DIASPRY = vars.whole("DiasPry");
  TBC.EXTF_FIN = vars.whole("ExtF_fin");
  TBC.EXT_DIAS = vars.whole("Ext_dias");
  TBC.TIPDMENOS = vars.asRead("tipDmenos");
  TBC.TIPPROY = vars.asRead("tipProy");
  TBC.CLASESAL = vars.asRead("ClaseSal");
  TBC.EXT_APLIC = vars.asRead("Ext_APlic");
  TBC.EXT_FTE = vars.asRead("Ext_Fte");
  TBC.VAR_TOPSUB = vars.byte("Var_topSub");
  TBC.VLRSUB = vars.number("VlrSub");
  TBC.FACTOR_BSV = vars.number("Factor_BsV");
  TBC.VLR_EXCESO = vars.number("Vlr_Exceso");
  TBC.EXT_DIV = vars.number("Ext_Div");
  TBC.POR_EXCESO = vars.hundredths("Por_Exceso");
  TBC.AGRUP_CPT_BSV = vars.asRead("Agrup_Cpt_BsV");
  TBC.AGRUP_CPT_PRY = vars.asRead("Agrup_Cpt_Pry");
  TBC.EXT_AGRUP = vars.asRead("Ext_Agrup");
  TBC.TIPO_PROM = vars.asRead("Tipo_Prom");
  if (TBC.DIASLRPRM <= 0) TBC.DIASLRPRM = rt::trim(TBC.TIPCLD.raw()) == "C" ? 360 : 365;
  // 2. The block is shared by every procedure that averages: it is cleared whole first, so no
  // field keeps what an earlier call left in it.
  PRS_Block& b = LOCGRPPRS;
  // Has to come before the assignments below: it clears the block, and run later it would wipe
  // them.
  fillAveragingBlock(b, TBC);
  setPrsText(b.CPTPAG, 4, conceptCode());
  setPrsText(b.TIPO_SAL, 1, rt::left(TBC.TIPO_SAL.raw(), 1));
  setPrsText(b.AGRUP_CPT_BA, 4, TBC.AGRUP_CPT_BA.raw());
  b.F_FIN = F_Ini;
  b.DIASLRPRM = TBC.DIASLRPRM;
  setPrsText(b.AGRUP_CPT_BH, 4, TBC.AGRUP_CPT_BH.raw());
  setPrsText(b.TIPCLD, 1, TBC.TIPCLD.raw());
  b.DIASCHGSAL = TBC.DIASCHGSAL;
  setPrsText(b.CLASESAL, 1, TBC.CLASESAL.raw());
  const std::string apply = rt::upper(TBC.APLICAAU.raw());
  // Absence days reach the average only under the codes "A", "T" and "U"; any other code, blank
  // included, passes 0.
  b.DIASAUSE = (apply == "A" || apply == "T" || apply == "U") ? diasAusencias : 0.0;
  b.DEBUG = TBC.DEBUG;
  // 3.
  PROMMES = veks::O_PROMSAL(b);
  // 4.
  if (!(PROMMES > 0)) {
    // Written straight to the trace rather than through debug, so it appears even when Debug is 0.
    // The return leaves w_Sal_Hr_d unchanged.
    data::trace("Empleado sin Salario Calculado Revise LQ007 " + EMP.EMPLEADO.trim() + " " +
                EMP.APELLIDO.trim() + " CONCEPTO " + conceptCode());
    return;
  }
  // 5. A payroll type without hours a month gives no hourly average: nothing is posted.
  if (!guard.divisible(TNM.HORS_POR_MES, "TNM:HORS_POR_MES")) return;
  // Turns the monthly average into an hourly one: 2400 over 240 hours gives 10.
  PROMHRA = PROMMES / TNM.HORS_POR_MES;
  w_Sal_Hr_d = PROMHRA;
}

}  // namespace tobra::concepts::lq007_detail
