// LQ074: the exempt share of labour income. A percentage of the base (the profile's exempt
// percentage), capped by an amount in tax value units brought to the period (yearly, less what
// the year already exempted, when so configured); or a fixed exempt amount taken off the base.
// The month's exempt amount not yet posted is posted as a side concept, and a month that
// exempted more than is due now gets the difference back under another concept.
#include <string>

#include "concepts/withholding/lq074/lq074_module.h"
#include "platform/data/globals.h"
#include "platform/data/tables/emp.h"
#include "platform/data/tables/payroll.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"

namespace tobra::concepts::lq074_detail {

namespace {

// "TipDed" (as written) "TA" or "E": a yearly exempt cap.
bool yearlyExempt(const Text<5>& kind) {
  const std::string k = kind.trim();
  return k == "TA" || k == "E";
}

}  // namespace

void Lq074Module::MANTOPEMAXEXC() {
  // 1.
  if (code(TBC.MNJTOPEXC.raw()) != "S") return;
  debug([&] { return " --ManTopeMaxExc INICIA CALCULO DEL EXCENTO "; });
  // 2-3. The cap in tax value units: from 2023 the yearly 790 units or their twelfth; up to
  // 2022 (or with the earlier rules kept) as many units as the payroll type's hours per month.
  const double configured = rt::toNumber(var("TopeExc"));
  TBC.TOPEEXC = rt::isFiniteNumber(configured) ? configured : 0;
  if (TBC.TOPEEXC <= 0) {
    if (rt::trim(GLO.ANO.raw()) > "2022" && TBC.APLICARESANT.trim() != "S")
      TBC.TOPEEXC = yearlyExempt(TBC.TIPDED) ? 790 : rt::decDiv(790, 12);
    else
      TBC.TOPEEXC = TNM.HORS_POR_MES;
  }
  // 4-5.
  TBC.PROYTOPSEXC = var("ProyTopSExc");
  TBC.EXCFIJO = var("ExcFijo");
  TBC.TOPEEXC *= TBC.VLRUVT;
  // 6-7. What is left of the year's cap.
  wDedTopExcMes_d = 0;
  wDedTopExcAcu_d = 0;
  if (yearlyExempt(TBC.TIPDED)) {
    ACUMULA_EXCENTO();
    if (wDedTopExcAcu_d > 0) TBC.TOPEEXC -= wDedTopExcAcu_d;
    if (TBC.TOPEEXC <= 0) TBC.TOPEEXC = 0;
  }
  // 8.
  if (TBC.EXCFIJO.trim() == "S")
    EXCENTO_FIJO();
  else
    SALARIOEXCENTO();
}

void Lq074Module::ACUMULA_EXCENTO() {
  TBC.AGRUP_CPT_EXC = var("Agrup_Cpt_Exc");
  accumulated(TBC.AGRUP_CPT_EXC.trim(), wDedTopExcAcu_d, wDedTopExcMes_d);
}

void Lq074Module::EXCENTO_FIJO() {
  if (TBC.TOPEEXC <= 0) return;
  // After the overall cap, only what the cap left (exemptRoom_) is exempt.
  w_Base_V_d -= exemptRoom_ >= 0 && TBC.TOPEEXC > exemptRoom_ ? exemptRoom_ : TBC.TOPEEXC;
  if (w_Base_V_d <= 0) w_Base_V_d = 0;
}

void Lq074Module::SALARIOEXCENTO() {
  // 1. The exempt share of the base.
  xPorcExcento_d = 1 - LOC.PORCMAXSAL;
  LOC.BASE1 = w_Base_V_d;
  SlrExc_d = w_Base_V_d * xPorcExcento_d;
  LOC.EXENTOI = SlrExc_d;
  // 2-5. The cap brought to the period.
  LOC.TOPE = TBC.TOPEEXC;
  if (code(TBC.PROYTOPSEXC.raw()) == "CD" && wHrsPgd_d == 0) wHrsPgd_d = TNM.DIAS_P * TNM.HRS_DIA;
  const std::string rule = code(TBC.VARALMES.raw());
  const bool ownProjection = TBC.PROYEXENTO.trim() == "S";
  if (rule == "MP" || rule == "PM" || rule == "P2") {
    if (ownProjection) PROYECTA_TOPE();
  } else {
    PROYECTA_TOPE();
  }
  if (!ownProjection) PROYECTA_TOPE_DEP();
  TBC.TOPEEXC = LOC.TOPE;
  LOC.TOPEEXEN = TBC.TOPEEXC;
  // 6-8.
  if (SlrExc_d > TBC.TOPEEXC) SlrExc_d = TBC.TOPEEXC;
  // After the overall cap ("RentaExc" "D"), only what the deductions left of it.
  if (exemptRoom_ >= 0 && SlrExc_d > exemptRoom_) SlrExc_d = exemptRoom_;
  summary(" Salario Excento ,,", SlrExc_d, "");
  debug([&] {
    return " --SalarioExcento SlrExc$ " + rt::numberText(SlrExc_d) + " tope " +
           rt::numberText(TBC.TOPEEXC);
  });
  GRABAR_EXENTO();
}

void Lq074Module::GRABAR_EXENTO() {
  if (TBC.GRAB_EXENTO.blank()) return;
  // Net of what the month already exempted.
  const double amount = SlrExc_d - wDedTopExcMes_d;
  postWithRefund(TBC.GRAB_EXENTO.trim(), TBC.GRAB_DEVEXEN.trim(), amount);
  if (amount <= 0) DEVOLUCION_EXENTO();
}

void Lq074Module::DEVOLUCION_EXENTO() { spentCapClears(); }

void Lq074Module::postWithRefund(std::string_view conceptCode, std::string_view refund,
                                 double amount) {
  // A month that posted more gets the difference back (more than a peso) when refunds are
  // configured ("RevisarDevTop" "S").
  const bool refunds = TBC.REVISARDEVTOP.trim() == "S";
  postNet("2", conceptCode, "1", refund, amount, refunds && amount < -1);
}

void Lq074Module::spentCapClears() {
  // With refunds configured, a yearly overall cap already spent leaves no deduction under it.
  if (TBC.REVISARDEVTOP.trim() == "S" && SUPERATOPE_n == 1) LOC.TOTALDEDUC = 0;
}

}  // namespace tobra::concepts::lq074_detail
