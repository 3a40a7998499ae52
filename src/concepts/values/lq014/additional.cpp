// LQ014: the movements posted beside the concept under other concepts, each through the posting
// step (so the vacation restriction applies to them too), with the concept entry's own code and
// type put back on every way out:
//   "VerVlrAdic" "S"  the rate table's employee and employer contributions under "CptAdic";
//   "VerVlrAdic" "F"  a surcharge for the novelty's shift ("Turno", "CptAdicRec", "FactorRec")
//                     and one for the day type of its date ("TipoDia", "CptAdicDom",
//                     "FactorDom"), factors in ten-thousandths of the value;
//   "VerVlrAdic" "A"  an employer contribution: the rate of "TablaImp" for the salary base in
//                     legal minimum salaries, on the value just valued;
//   mode "S"          an entry without a value also earns its hours x "VlrAdic" x the factor
//                     under "CptAdic".
#include <string>

#include "concepts/common/entry_restore.h"
#include "concepts/common/switches.h"
#include "concepts/values/lq014/lq014_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/rates.h"
#include "platform/data/trace.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/veks/bases.h"
#include "platform/veks/days.h"
#include "platform/veks/novelties.h"
#include "platform/veks/rates.h"

namespace tobra::concepts::lq014_detail {

using rt::numberText;

void Lq014Module::LIQVLRADIC() {
  if (debugOn()) {
    data::trace("");
    data::trace("-------- INICIA LIQUIDACION CONCEPTO ADICIONAL-------------- ");
  }
  const std::string how = switchCode(TBC.VERVLRADIC.raw());
  if (how == "S")
    VLR_ADIC1();
  else if (how == "F")
    VLR_ADIC2();
  else if (how == "A")
    AUXILIO_EMPRESA();
}

void Lq014Module::VLR_ADIC1() {
  if (TBC.CPTADIC.blank()) return;
  EntryRestore own;
  GLO.TAB_C.Concepto = TBC.CPTADIC.raw();
  GLO.W_VLR_LIQ = LOC.APORTETRAB + LOC.APORTEEMPR;
  if (GLO.W_VLR_LIQ > 0) MVTLIQ();
}

void Lq014Module::VLR_ADIC2() {
  RECARGOS();
  DOMINICAL();
}

// A surcharge of factor / 10000 of the concept's value under `conceptCode`; the concept's code
// and value are put back afterwards.
static void postSurcharge(Lq014Module& m, const std::string& conceptCode, double factor) {
  EntryRestore own;
  m.LOC.W_VLR_LIQ = GLO.W_VLR_LIQ;
  GLO.TAB_C.Concepto = conceptCode;
  GLO.W_VLR_LIQ = GLO.W_VLR_LIQ * factor / 10000;
  m.VERLIQ();
  GLO.W_VLR_LIQ = m.LOC.W_VLR_LIQ;
}

void Lq014Module::RECARGOS() {
  // 1. The novelty's shift is the one that earns the surcharge.
  TBC.TURNO = vars.asRead("Turno");
  if (TBC.TURNO.blank()) return;
  if (switchCode(GLO.TAB_N.TURNO.raw()) != switchCode(TBC.TURNO.raw())) return;
  // 2. The factor is read as a number from the whole text: a surcharge of 100 % or more
  // (10000 and up) must not lose its last digit.
  TBC.CPTADIC = vars.asRead("CptAdicRec");
  TBC.FACTOR_ = vars.number("FactorRec");
  if (TBC.CPTADIC.blank() || !(TBC.FACTOR_ > 0)) return;
  // 3.-4.
  postSurcharge(*this, TBC.CPTADIC.raw(), TBC.FACTOR_);
  EMP.TURNO = TBC.TURNO.raw();
}

void Lq014Module::DOMINICAL() {
  // 1. The day type of the novelty's date is one of "TipoDia"; a date without a day type earns
  // nothing (the empty text occurs in every list).
  TBC.TIPODIA = vars.asRead("TipoDia");
  LOC.WTIPDIA = veks::O_TOMTIP(GLO.TAB_N.F_NOVEDAD);
  const std::string dayType = rt::upper(rt::trim(LOC.WTIPDIA.raw()));
  if (dayType.empty() || !rt::contains(rt::upper(rt::trim(TBC.TIPODIA.raw())), dayType)) return;
  // 2.
  TBC.CPTADIC = vars.asRead("CptAdicDom");
  TBC.FACTOR_ = vars.number("FactorDom");
  if (TBC.CPTADIC.blank() || !(TBC.FACTOR_ > 0)) return;
  // 3.
  postSurcharge(*this, TBC.CPTADIC.raw(), TBC.FACTOR_);
}

void Lq014Module::PROMEDIOMAC_() {
  W_BASE_V_d = 0;
  w_VlrAgr_d = 0;
  TBC.AGRUP_CPT_BA = vars.asRead("Agrup_Cpt_BA", VariableKind::Grouping);
  if (TBC.AGRUP_CPT_BA.blank()) return;
  W_BASE_V_d = veks::O_BASENV(TBC.AGRUP_CPT_BA, EMP.EMPLEADO, 0);
  const rt::Day monthStart = rt::date(rt::monthOf(GLO.F_F), 1, rt::yearOf(GLO.F_F));
  w_VlrAgr_d = veks::O_SALPRO(TBC.AGRUP_CPT_BA, EMP.EMPLEADO, EMP.TIPO_NOM, EMP.CLASE_NOM,
                              monthStart, GLO.F_F, 0);
}

void Lq014Module::AUXILIO_EMPRESA() {
  // 1.-2. The salary base raised by the grouping's earnings, for the rest of the call. Raised
  // once: run again for every entry of the individual modes, it would add the same earnings
  // once more per entry and climb the rate table with the number of novelties.
  if (!baseRaised_) {
    PROMEDIOMAC_();
    w_SalhMES_d = w_SalhMES_d + W_BASE_V_d + w_VlrAgr_d;
    baseRaised_ = true;
  }
  TBC.AJUSTMIN = vars.asRead("AjustMin", VariableKind::Grouping);
  // 3.-4. In legal minimum salaries.
  if (!(VSY.SAL_MIN_LEGA > 0)) return;
  if (switchCode(TBC.AJUSTMIN.raw()) == "S" && VSY.SAL_MIN_LEGA > w_SalhMES_d)
    w_SalhMES_d = VSY.SAL_MIN_LEGA;
  EnSalMIN_d = w_SalhMES_d / VSY.SAL_MIN_LEGA;
  // 5.-7.
  if (TBC.CPTADIC.blank()) return;
  EntryRestore own;
  GLO.TAB_C.Concepto = TBC.CPTADIC.raw();
  if (veks::O_TABIMP(TBC.TABLAIMP, EnSalMIN_d) == 0) return;
  // 8. On the value of the entry (or the sum) just valued: the value saved by the main flow is
  // that of an earlier entry when the contribution runs from a posting entry by entry.
  LOC.APORTEEMPR = TIM.VAR_IMP_01 * valued_d / 100;
  GLO.W_VLR_LIQ = LOC.APORTEEMPR;
  GLO.TAB_C.Tipo = "1";
  // 9.
  debug([&] {
    return " FINAL Aporte Empresa " + numberText(LOC.APORTEEMPR) +
           " Buscado en la tabla de impuesto " + TBC.TABLAIMP.raw() + " Base " +
           numberText(EnSalMIN_d) + " TIM:Var_Imp_01 " + numberText(TIM.VAR_IMP_01) +
           " TBC:CONCEPTO " + GLO.TAB_C.Concepto.trim();
  });
  // 10.
  if (GLO.W_VLR_LIQ > 0) MVTLIQ();
}

void Lq014Module::CPTOADIC() {
  if (TBC.CPTADIC.blank() || !(TBC.VLRADIC > 0)) return;
  EntryRestore own;
  GLO.TAB_C.Concepto = TBC.CPTADIC.raw();
  GLO.W_VLR_LIQ = GLO.W_HRS_LIQ * TBC.VLRADIC * wFctPag_d;
  if (GLO.W_VLR_LIQ > 0) MVTLIQ();
}

}  // namespace tobra::concepts::lq014_detail
